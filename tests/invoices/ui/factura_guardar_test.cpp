// Invoices made, found, changed and deleted from the screen, checked in their stored rows
// column by column; saves that fail or find their number taken; the customer of a stored
// invoice; and the faults of the old screen, each mended.
#include "factura_support.h"
#include "support/document_samples.h"
#include "support/ui/document_entry.h"

#include <QFile>
#include <QTest>

namespace {

// The screen as the printing will extend it: what the point after the save sees.
class FacturaConGancho : public FormFacturaVenta {
public:
    QStringList vistos;

protected:
    void PreguntarImpresion() override {
        vistos << Combonumerofactura->Text() + u' ' + QString::number(Gridfacturas->Rows() - 1);
    }
};

class FacturaGuardarTest : public FacturaTest {
protected:
    FacturaConGancho* AbrirConGancho() {
        WriteFile(QStringLiteral("config.ini"), "MARVOLENTICA\nCENTRAL\n");
        auto* g = OpenScreen<FacturaConGancho>();
        f = g;
        return g;
    }
    // The new invoice of the tests: a line typed by hand (with an apostrophe), a product by
    // its reference, a long description.
    void Teclear() {
        Linea("X1", "3", "10", "10", "PIEZA D'ACERO");
        Linea("P10", "2", nullptr, "");
        f->TextDescripcionLarga->SetText(QStringLiteral("Entrega el lunes.\nPortes pagados."));
    }
    // The stored rows, by column: what the test typed and chose, the rest as the screen leaves
    // it.
    QStringList Cabecera(const char* nombre, const char* domicilio, const char* bruto,
                         const char* descuento, qint64 numero = 1) {
        return TextosEnOrden(ColumnasCabecera(FormaEjemplo::Guardado),
                             {{"serie", "VD"},
                              {"ejercicio", "2026"},
                              {"numero", QString::number(numero)},
                              {"fecha", "15/03/2026"},
                              {"estado", "1"},
                              {"nif", "11111111H"},
                              {"nombre_fiscal", QString::fromUtf8(nombre)},
                              {"domicilio", QString::fromUtf8(domicilio)},
                              {"poblacion", "MADRID"},
                              {"codigo_postal", "28001"},
                              {"provincia", "MADRID"},
                              {"nacionalidad", QStringLiteral("ESPAÑA")},
                              {"forma_pago", "369"},
                              {"recibos", "3"},
                              {"banco", "0049"},
                              {"sucursal", "1500"},
                              {"digito_control", "12"},
                              {"numero_cuenta", "1234567890"},
                              {"total_bruto", QString::fromLatin1(bruto)},
                              {"descuento", QString::fromLatin1(descuento)},
                              {"iva", "21"},
                              {"recargo", "5.2"},
                              {"iban", "ES12"}});
    }
    static QStringList Detalle(const char* ref, const char* desc, const char* unidades,
                               const char* precio, const char* importe, const char* dto,
                               const char* neto, qint64 numero = 1) {
        return LineaFacturaGuardada(TextosEnOrden(ColumnasLinea(FormaEjemplo::Guardado),
                                                  {{"serie", "VD"},
                                                   {"ejercicio", "2026"},
                                                   {"numero", QString::number(numero)},
                                                   {"referencia", ref},
                                                   {"descripcion", QString::fromUtf8(desc)},
                                                   {"unidades", unidades},
                                                   {"pvp_neto", precio},
                                                   {"importe", importe},
                                                   {"descuento", dto},
                                                   {"neto", neto}}),
                                    QStringLiteral("Entrega el lunes.\nPortes pagados."));
    }
    void ExpectLinea(int i, const QStringList& esperado) {
        SCOPED_TRACE(i);
        const auto rows = Rows(QStringLiteral("SELECT rowid FROM detalle_factura_venta ORDER BY "
                                              "rowid"));
        ASSERT_LT(i, static_cast<int>(rows.size()));
        ExpectRow(QStringLiteral("detalle_factura_venta"), QStringLiteral("rowid = ?"),
                  {rows[i][0]}, esperado);
    }
    // A row taken back with a double click, given another quantity and committed again.
    void CambiarCantidad(int fila, const char* cantidad) {
        DoubleClickCell(f->Gridfacturas, fila, 0);
        f->Textcantidad->SetFocus();
        Teclea(cantidad);
        PressKey(f->Textprecio, Qt::Key_Return);
        PressKey(f->Textdescuento, Qt::Key_Return);
    }
    QString Contador() {
        const auto rows = Rows(QStringLiteral("SELECT * FROM series"));
        QStringList out;
        for (const QStringList& r : rows)
            out << r.join(u',');
        return out.join(u';');
    }
};

TEST_F(FacturaGuardarTest, ANewInvoiceIsStoredWithItsNumberAndTheNextOneIsProposed) {
    auto* g = AbrirConGancho();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Teclear();
    f->Commandaceptar->Press();

    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Contador(), QStringLiteral("VN,2026,0,FD,1"));
    ExpectRow(QStringLiteral("cabecera_factura_venta"), QStringLiteral("1 = 1"), {},
              Cabecera("ANA PÉREZ", "CALLE D'ALCALÁ 1", "46.53", "3"));
    ASSERT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
    ExpectLinea(0, Detalle("X1", "PIEZA D'ACERO", "3", "10", "30", "10", "27"));
    ExpectLinea(1, Detalle("P10", "PINTURA BLANCA 1 L", "2", "8.26", "16.53", "0", "16.53"));
    // The point after the save saw the invoice stored, before the next one was started.
    EXPECT_EQ(g->vistos, QStringList{"00001 2"});
    EXPECT_EQ(f->modo, Modo::Nuevo);
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00002"));
    EXPECT_EQ(f->Gridfacturas->Rows(), 1);
    EXPECT_EQ(Focused(), f->Comboejerciciofactura);

    // An empty grid saves nothing and ends the operation.
    f->Commandaceptar->Press();
    EXPECT_EQ(f->modo, Modo::Ninguno);
    EXPECT_EQ(Contador(), QStringLiteral("VN,2026,0,FD,1"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FacturaGuardarTest, ConsultingReplaysTheStoredLines) {
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Teclear();
    Linea("DSC", "1", "5", "", "DESCUENTO");
    f->Commandaceptar->Press();
    f->Commandcancelar->Press();

    f->Commandconsultar->Press();
    EXPECT_EQ(f->modo, Modo::Consultar);
    EXPECT_EQ(Entries(f->Comboejerciciofactura), QStringList{"2026"});
    EXPECT_EQ(Entries(f->Combonumerofactura), QStringList{"00001"});
    EXPECT_EQ(f->Textfechafactura->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(Entries(f->Comboformapagofactura), QStringList{"369"});
    EXPECT_EQ(Entries(f->Comborecibosfactura),
              (QStringList{"15/04/2026", "15/05/2026", "15/06/2026"}));
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("21"));
    EXPECT_EQ(f->Textrecargo->Text(), QStringLiteral("5.2"));
    ASSERT_EQ(f->Gridfacturas->Rows(), 4);
    // The price is stored as it was shown (8.26), the product's subtotal as it was committed
    // (2 x 8.264 = 16.53): the invoice shows the amounts it was typed, stored and printed with.
    EXPECT_EQ(FilaRejilla(1),
              (QStringList{"X1", "PIEZA D'ACERO", "3", "10.00", "30.00", "10", "27.00"}));
    EXPECT_EQ(FilaRejilla(2),
              (QStringList{"P10", "PINTURA BLANCA 1 L", "2", "8.26", "16.53", "0", "16.53"}));
    EXPECT_EQ(FilaRejilla(3), (QStringList{"DSC", "DESCUENTO", "1", "5.00", "5.00", "0", "5.00"}));
    EXPECT_EQ(Totales(), (QStringList{"46.53", "3.00", "43.53", "43.53", "9.14", "2.26", "49.93"}));
    EXPECT_EQ(f->TextDescripcionLarga->Text(),
              QStringLiteral("Entrega el lunes.\nPortes pagados."));
    EXPECT_EQ(Focused(), f->Combonumerofactura);
    EXPECT_TRUE(f->Cargada().has_value());

    // Aceptar only ends the consultation.
    f->Commandaceptar->Press();
    EXPECT_EQ(f->modo, Modo::Ninguno);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
}

TEST_F(FacturaGuardarTest, TheYearShownIsTheCurrentOneOrElseTheLastOne) {
    struct Case {
        std::vector<std::pair<int, qint64>> facturas;
        const char* anos;
        const char* ano;
        const char* numeros;
    };
    const Case cases[] = {
        {{{2024, 4}, {2025, 8}, {2025, 2}}, "2024 2025", "2025", "00002 00008"},
        {{{2027, 1}, {2026, 5}, {2025, 3}}, "2025 2026 2027", "2026", "00005"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ano);
        for (const auto& [ano, numero] : c.facturas)
            Guardada(QStringLiteral("11111111H"), ano, numero, QStringLiteral("02/01/2025"),
                     {L("A", 1, "1")});
        Abrir();
        ElegirCliente("11111111H");
        f->Commandconsultar->Press();
        EXPECT_EQ(Entries(f->Comboejerciciofactura).join(u' '), QString::fromLatin1(c.anos));
        EXPECT_EQ(f->Comboejerciciofactura->Text(), QString::fromLatin1(c.ano));
        EXPECT_EQ(Entries(f->Combonumerofactura).join(u' '), QString::fromLatin1(c.numeros));
        EXPECT_EQ(f->Cargada()->numero, Val(f->Combonumerofactura->List(0)));
        EXPECT_TRUE(boxes.Shown().empty());
        CloseAllWindows();
        Db().Execute(QStringLiteral("DELETE FROM cabecera_factura_venta"));
        Db().Execute(QStringLiteral("DELETE FROM series"));
    }
    // No invoice at all: consulting says so and ends.
    Abrir();
    ElegirCliente("22222222J");
    f->Commandconsultar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se encuentran facturas disponibles")});
    EXPECT_EQ(f->modo, Modo::Ninguno);
}

TEST_F(FacturaGuardarTest, ModifyingRewritesTheInvoiceOnlyWhenTheUserSaysYes) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"),
             {L("X1", 3, "10", 10, "PIEZA"), L("B", 1, "4")}, QStringLiteral("369"));
    Abrir();
    ElegirCliente("11111111H");
    f->Commandmodificar->Press();
    ASSERT_TRUE(f->Cargada().has_value());
    const auto antes = Rows(QStringLiteral("SELECT * FROM cabecera_factura_venta"));

    // The quantity of the first line changed, then No: nothing is written, the mode starts
    // again from the stored invoice.
    CambiarCantidad(1, "4");
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("44.00"));
    f->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea guardar las modificaciones efectuadas en la factura?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM cabecera_factura_venta")), antes);
    EXPECT_EQ(f->modo, Modo::Modificar);
    EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("34.00"));

    // Again, and Yes: header and lines written anew, under the same year and number.
    CambiarCantidad(1, "4");
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_EQ(f->modo, Modo::Modificar);
    ExpectRow(QStringLiteral("cabecera_factura_venta"), QStringLiteral("1 = 1"), {},
              Cabecera("ANA PÉREZ", "CALLE D'ALCALÁ 1", "44", "4"));
    ASSERT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
    const auto lineas = Rows(QStringLiteral("SELECT referencia_detalle_factura_venta, "
                                            "unidades_detalle_factura_venta, "
                                            "neto_detalle_factura_venta FROM detalle_factura_venta "
                                            "ORDER BY rowid"));
    EXPECT_EQ(lineas[0], (QStringList{"X1", "4", "36"}));
    EXPECT_EQ(lineas[1], (QStringList{"B", "1", "4"}));
    // A change never touches the counter.
    EXPECT_EQ(Contador(), QStringLiteral("VN,2026,0,FD,1"));
}

TEST_F(FacturaGuardarTest, DeletingAsksAndKeepsTheCounter) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    Guardada(QStringLiteral("11111111H"), 2026, 2, QStringLiteral("15/03/2026"), {L("B", 1, "1")});
    Abrir();
    ElegirCliente("11111111H");
    f->Commandborrar->Press();
    ASSERT_EQ(f->Cargada()->numero, 1);
    // No: nothing deleted, the operation ends.
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea eliminar definitivamente el registro?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(f->modo, Modo::Ninguno);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 2);

    f->Commandborrar->Press();
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_EQ(f->modo, Modo::Borrar);
    EXPECT_EQ(Rows(QStringLiteral("SELECT numero_cabecera_factura_venta FROM "
                                  "cabecera_factura_venta")),
              std::vector<QStringList>{{"2"}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_detalle_factura_venta FROM "
                                  "detalle_factura_venta")),
              std::vector<QStringList>{{"B"}});
    EXPECT_EQ(Entries(f->Combonumerofactura), QStringList{"00002"});
    EXPECT_EQ(Contador(), QStringLiteral("VN,2026,0,FD,2"));
}

TEST_F(FacturaGuardarTest, AFailedSaveStoresNothingAndKeepsTheScreen) {
    Db().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON cabecera_factura_venta "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Teclear();
    f->Commandaceptar->Press();
    // The header failed after the counter and both lines: none of them is stored.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("disco lleno")));
    EXPECT_EQ(Count(QStringLiteral("series")), 0);
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 0);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 0);
    // The report names the screen's fields and the row being written.
    QFile log(FilePath(QStringLiteral("errores.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString informe = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(informe.contains(QStringLiteral("   Número factura: 00001\r\n")));
    EXPECT_TRUE(informe.contains(QStringLiteral("         F: 3\r\n")));
    // The invoice is still on the screen, and saves once the fault is gone.
    EXPECT_EQ(f->modo, Modo::Nuevo);
    EXPECT_EQ(f->Gridfacturas->Rows(), 3);
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00001"));
    EXPECT_EQ(f->Labeltotalfactura->Caption(), QStringLiteral("54.93"));
    Db().Execute(QStringLiteral("DROP TRIGGER falla"));
    f->Commandaceptar->Press();
    EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
    EXPECT_EQ(Contador(), QStringLiteral("VN,2026,0,FD,1"));
}

TEST_F(FacturaGuardarTest, ANumberTakenMeanwhileGivesTheNextAndTheScreenShowsIt) {
    auto* g = AbrirConGancho();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    ASSERT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00001"));
    Linea("A", "1", "1", "");
    // An invoice made from a delivery note takes number 1 meanwhile.
    Guardada(QStringLiteral("22222222J"), 2026, 1, QStringLiteral("15/03/2026"), {L("Z", 1, "1")});
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral(
                  "Se ha asignado el número 00002 porque el 00001 ya estaba usado.")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT nif_cabecera_factura_venta FROM cabecera_factura_venta "
                                  "WHERE numero_cabecera_factura_venta = 2")),
              std::vector<QStringList>{{"11111111H"}});
    EXPECT_EQ(g->vistos, QStringList{"00002 1"});
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00003"));
}

TEST_F(FacturaGuardarTest, PickingTheYearOfANewInvoiceKeepsItsNumberAndLines) {
    Guardada(QStringLiteral("11111111H"), 2026, 4, QStringLiteral("10/01/2026"), {L("A", 1, "1")});
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Linea("A", "1", "1", "");
    f->Comboejerciciofactura->SetFocus();
    f->Comboejerciciofactura->SetListIndex(0);
    EXPECT_EQ(Entries(f->Combonumerofactura), (QStringList{"00004", "00005"}));
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00005"));
    EXPECT_EQ(f->Gridfacturas->Rows(), 2);
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT numero_cabecera_factura_venta FROM "
                                  "cabecera_factura_venta ORDER BY 1")),
              (std::vector<QStringList>{{"4"}, {"5"}}));
}

TEST_F(FacturaGuardarTest, TheDateIsCheckedBeforeSaving) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    struct Case {
        char modo;
        const char* fecha;
        const char* mensaje;
    };
    const Case cases[] = {
        {'N', "", "Escriba la fecha de la factura (dd/mm/aaaa)."},
        {'N', "31/02/2026",
         "La fecha de la factura («31/02/2026») no es válida. Escríbala como "
         "dd/mm/aaaa."},
        {'M', "hoy", "La fecha de la factura («hoy») no es válida. Escríbala como dd/mm/aaaa."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fecha);
        boxes.Clear();
        Abrir();
        ElegirCliente("11111111H");
        (c.modo == 'N' ? f->Commandnuevo : f->Commandmodificar)->Press();
        Linea("B", "1", "1", "");
        f->Textfechafactura->SetText(QString::fromLatin1(c.fecha));
        f->Commandaceptar->Press();
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{QString::fromUtf8(c.mensaje)});
        EXPECT_EQ(Focused(), f->Textfechafactura);
        EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 1);
        EXPECT_EQ(Letra(f->modo), QString(QLatin1Char(c.modo)));
        CloseAllWindows();
    }
}

// A payment method chosen while the date is none is refused and the list goes back to the
// method whose receipts are shown: the invoice is stored with that method and its count, never
// with the new code and the old count.
TEST_F(FacturaGuardarTest, AMethodRefusedForTheDateIsNotStored) {
    AbrirConGancho();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    ASSERT_EQ(f->Comboformapagofactura->Text(), QStringLiteral("369"));
    Linea("A", "1", "10", "");
    f->Textfechafactura->SetFocus();
    Teclea("31/02/2026");
    f->Comboformapagofactura->SetFocus();
    PressKey(f->Comboformapagofactura, Qt::Key_Down);
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(f->Comboformapagofactura->Text(), QStringLiteral("369"));
    EXPECT_EQ(f->Labelformapagofacturadescripcion->Caption(), QStringLiteral("30/60/90 DIAS"));
    f->Textfechafactura->SetFocus();
    Teclea("16/03/2026");
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT forma_pago_cabecera_factura_venta, "
                                  "recibos_cabecera_factura_venta FROM cabecera_factura_venta")),
              (std::vector<QStringList>{{"369", "3"}}));
}

TEST_F(FacturaGuardarTest, ARowTakenBackIsCommittedBeforeSaving) {
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Linea("A", "2", "10", "");
    Linea("B", "1", "5", "");
    DoubleClickCell(f->Gridfacturas, 1, 0);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("3"));
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT total_bruto_cabecera_factura_venta FROM "
                                  "cabecera_factura_venta")),
              std::vector<QStringList>{{"35"}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT unidades_detalle_factura_venta FROM "
                                  "detalle_factura_venta ORDER BY rowid")),
              (std::vector<QStringList>{{"3"}, {"1"}}));
}

TEST_F(FacturaGuardarTest, ARowTakenBackIsCommittedBeforePrinting) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"),
             {L("A", 2, "10"), L("B", 1, "5")});
    for (int boton = 0; boton < 2; ++boton) {
        SCOPED_TRACE(boton);
        Abrir();
        ElegirCliente("11111111H");
        f->Commandconsultar->Press();
        DoubleClickCell(f->Gridfacturas, 2, 0);
        ASSERT_EQ(f->Labelbruto->Caption(), QStringLiteral("20.00"));
        (boton ? f->Commandrecibos : f->Commandfactura)->Press();
        EXPECT_EQ(f->FilaEditada, 0);
        EXPECT_EQ(f->Labelbruto->Caption(), QStringLiteral("25.00"));
        EXPECT_EQ(f->Gridfacturas->Rows(), 3);
        CloseAllWindows();
    }
}

// A line whose quantity times price is beyond any sale is refused where it is typed, with the
// delivery note's words, and again when a row taken back and made that large would go in at a
// save or a print: the totals never wrap round and nothing of the kind is stored or printed.
TEST_F(FacturaGuardarTest, ALineTooLargeIsRefused) {
    const std::vector<QString> aviso{
        QStringLiteral("El importe de la línea es demasiado grande: la cantidad por el precio no "
                       "puede pasar de 999999999999.999. Revise la cantidad y el precio.")};
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"),
             {L("A", 2, "9999999999"), L("B", 1, "5")});
    const auto antes = Rows(QStringLiteral("SELECT * FROM detalle_factura_venta"));
    Abrir();
    ElegirCliente("11111111H");
    f->Commandmodificar->Press();
    const QStringList totales = Totales();
    Linea("XX", "999999", "9999999999", "");
    ASSERT_EQ(boxes.Texts(), aviso);
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Aviso"));
    EXPECT_EQ(Focused(), f->Textcantidad);
    EXPECT_EQ(f->Gridfacturas->Rows(), 3);
    EXPECT_EQ(Totales(), totales);
    // Mended, it goes in.
    Teclea("2");
    PressKey(f->Textprecio, Qt::Key_Return);
    PressKey(f->Textdescuento, Qt::Key_Return);
    EXPECT_EQ(FilaRejilla(3)[4], QStringLiteral("19999999998.00"));

    // The first row taken back and made too large: no save, no print, no question.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("999999"));
    for (CommandButton* boton : {f->Commandaceptar, f->Commandfactura, f->Commandrecibos}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        boxes.Clear();
        boton->Press();
        EXPECT_EQ(boxes.Texts(), aviso);
        EXPECT_EQ(f->FilaEditada, 1);
        EXPECT_EQ(Focused(), f->Textcantidad);
    }
    EXPECT_TRUE(dialogoImpresion.Asked().empty());
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM detalle_factura_venta")), antes);
}

// A line typed into the entry row and never left at its discount box goes in when the invoice
// is saved or printed, as a row taken back does: with another line or alone, it is stored (the
// invoice is no longer abandoned without a word); one too large stops the save.
TEST_F(FacturaGuardarTest, ALineStillInTheEntryRowIsSavedOrPrinted) {
    const auto teclearSinConfirmar = [this](const char* referencia, const char* cantidad,
                                            const char* precio) {
        f->Textreferencia->SetFocus();
        Teclea(referencia);
        Teclea("TORNILLO");
        Teclea(cantidad);
        ASSERT_EQ(Focused(), f->Textprecio);
        TypeText(f->Textprecio, QString::fromLatin1(precio));
    };
    auto* g = AbrirConGancho();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    teclearSinConfirmar("B", "999999", "9999999999");
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 0);
    EXPECT_EQ(f->modo, Modo::Nuevo);
    CloseAllWindows();

    for (const bool otra : {true, false}) {
        SCOPED_TRACE(otra);
        boxes.Clear();
        g = AbrirConGancho();
        ElegirCliente("11111111H");
        f->Commandnuevo->Press();
        const QString numero = f->Combonumerofactura->Text();
        if (otra)
            Linea("A", "2", "10", "");
        teclearSinConfirmar("B", "3", "5");
        f->Commandaceptar->Press();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(g->vistos,
                  QStringList{numero + (otra ? QStringLiteral(" 2") : QStringLiteral(" 1"))});
        EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_detalle_factura_venta, "
                                      "unidades_detalle_factura_venta FROM detalle_factura_venta "
                                      "WHERE numero_detalle_factura_venta = ? ORDER BY rowid"),
                       {numero.toInt()}),
                  otra ? (std::vector<QStringList>{{"A", "2"}, {"B", "3"}})
                       : (std::vector<QStringList>{{"B", "3"}}));
        CloseAllWindows();
    }

    // The print of a stored invoice has it in its lines and totals; an empty entry row adds
    // nothing.
    Abrir();
    ElegirCliente("11111111H");
    f->Commandmodificar->Press();
    const int filas = f->Gridfacturas->Rows();
    f->Commandfactura->Press();
    EXPECT_EQ(f->Gridfacturas->Rows(), filas);
    teclearSinConfirmar("C", "4", "5");
    f->Commandfactura->Press();
    EXPECT_EQ(f->Gridfacturas->Rows(), filas + 1);
    EXPECT_EQ(FilaRejilla(filas),
              (QStringList{"C", "TORNILLO", "4", "5.00", "20.00", "", "20.00"}));
    EXPECT_EQ(dialogoImpresion.Asked().size(), 2u);
}

// An entry row that names no line (no reference, no description) is never a line: leaving its
// discount box backwards, or for another window and back, commits nothing, and the save stores
// the lines typed only. Amounts typed without a name stop the save with a message; a line taken
// back and emptied goes back as it was.
TEST_F(FacturaGuardarTest, AnEntryRowWithoutReferenceOrDescriptionIsNeverALine) {
    Abrir();
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    Linea("A", "2", "10", "");
    Linea("B", "1", "5", "");
    const QStringList totales = Totales();
    LeaveDiscountBoxBackwardsAndAway(f);
    EXPECT_EQ(f->Gridfacturas->Rows(), 3);
    EXPECT_EQ(Totales(), totales);

    // Amounts without a name: left at the discount box nothing goes in; the save is refused.
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("3"));
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    EXPECT_EQ(f->Gridfacturas->Rows(), 3);
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral(
                  "La línea que está escribiendo no tiene referencia ni descripción. Escriba una "
                  "de las dos, o borre lo escrito en la línea.")});
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_EQ(Focused(), f->Textreferencia);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 0);
    f->Textcantidad->SetText(QString());

    // A line taken back and emptied is no change.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    for (TextBox* box :
         {f->Textreferencia, f->Textdescripcion, f->Textcantidad, f->Textprecio, f->Textdescuento})
        box->SetText(QString());
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_detalle_factura_venta, "
                                  "descripcion_detalle_factura_venta, "
                                  "unidades_detalle_factura_venta FROM detalle_factura_venta "
                                  "ORDER BY rowid")),
              (std::vector<QStringList>{{"A", "LINEA", "2"}, {"B", "LINEA", "1"}}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT total_bruto_cabecera_factura_venta FROM "
                                  "cabecera_factura_venta")),
              std::vector<QStringList>{{"25"}});
}

TEST_F(FacturaGuardarTest, ACustomerPickedByNameIsShownAgainAfterCancelar) {
    Abrir();
    Elegir(f->Combonombrecomercial, QStringLiteral("ALFA"));
    f->Commandnuevo->Press();
    f->Commandcancelar->Press();
    EXPECT_EQ(f->Textnombre->Text(), QStringLiteral("ANA"));
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("21"));
    f->Commandnuevo->Press();
    Teclear();
    f->Commandaceptar->Press();
    ExpectRow(QStringLiteral("cabecera_factura_venta"), QStringLiteral("1 = 1"), {},
              Cabecera("ANA PÉREZ", "CALLE D'ALCALÁ 1", "46.53", "3"));
}

TEST_F(FacturaGuardarTest, AChangeKeepsTheStoredCustomerUnlessItIsTheOneShown) {
    // The customer shown during a change is the one picked before (under "*", every other
    // customer's invoices are listed) or, after a double click on "Factura", the invoice's own.
    struct Case {
        const char* elegido;
        bool dobleClick;
        const char* domicilio; // stored afterwards
    };
    const Case cases[] = {{"*", false, "CALLE ANTIGUA 5"},
                          {"*", true, "CALLE D'ALCALÁ 1"},
                          {"11111111H", false, "CALLE D'ALCALÁ 1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.elegido) + (c.dobleClick ? " doble click" : ""));
        CabeceraFactura cab;
        cab.ejercicio = 2026;
        cab.nif = QStringLiteral("11111111H");
        cab.nombreFiscal = QStringLiteral("ANA PÉREZ");
        cab.domicilio = QStringLiteral("CALLE ANTIGUA 5");
        cab.fecha = QStringLiteral("15/03/2026");
        cab.formaPago = QStringLiteral("CON");
        {
            Transaction t(Db());
            EscribirFactura(cab, {L("A", 1, "10"), L("B", 2, "5")}, 1);
            ElevarContador(ContadorFactura(2026), 1);
            t.Commit();
        }
        Abrir();
        ElegirCliente(c.elegido);
        f->Commandmodificar->Press();
        if (c.dobleClick)
            f->Label55_DblClick();
        ASSERT_TRUE(f->Cargada().has_value());
        CambiarCantidad(1, "2");
        boxes.Answer(vbYes);
        f->Commandaceptar->Press();
        EXPECT_EQ(Rows(QStringLiteral("SELECT nif_cabecera_factura_venta, "
                                      "domicilio_cabecera_factura_venta, "
                                      "total_bruto_cabecera_factura_venta FROM "
                                      "cabecera_factura_venta")),
                  (std::vector<QStringList>{{"11111111H", QString::fromUtf8(c.domicilio), "30"}}));
        EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 2);
        CloseAllWindows();
        Db().Execute(QStringLiteral("DELETE FROM cabecera_factura_venta"));
        Db().Execute(QStringLiteral("DELETE FROM detalle_factura_venta"));
    }
}

TEST_F(FacturaGuardarTest, UnderStarTheInvoiceDeletedIsTheOneShown) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    Guardada(QStringLiteral("22222222J"), 2026, 2, QStringLiteral("15/03/2026"), {L("B", 1, "1")});
    Abrir();
    ElegirCliente("*");
    f->Commandborrar->Press();
    EXPECT_EQ(Entries(f->Combonumerofactura), (QStringList{"00001", "00002"}));
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT nif_cabecera_factura_venta FROM cabecera_factura_venta")),
              std::vector<QStringList>{{"22222222J"}});
    EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_detalle_factura_venta FROM "
                                  "detalle_factura_venta")),
              std::vector<QStringList>{{"B"}});
}

TEST_F(FacturaGuardarTest, AChangeKeepsTheColumnsOfTheDeliveryNoteItCameFrom) {
    CabeceraFactura cab;
    cab.tienda = 3;
    cab.ejercicio = 2026;
    cab.fecha = QStringLiteral("15/03/2026");
    cab.operador = 5;
    cab.nombreOperador = QStringLiteral("LUIS");
    cab.documentoOrigen = QStringLiteral("3/00012");
    cab.pedido = 77;
    cab.contabilizada = QStringLiteral("1");
    cab.nif = QStringLiteral("11111111H");
    cab.formaPago = QStringLiteral("CON");
    LineaFactura l = L("A", 1, "10");
    l.tienda = 3;
    l.pedido = 12;
    {
        Transaction t(Db());
        EscribirFactura(cab, {l}, 1);
        ElevarContador(ContadorFactura(2026), 1);
        t.Commit();
    }
    Abrir();
    ElegirCliente("11111111H");
    f->Commandmodificar->Press();
    Linea("B", "1", "2", "");
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral(
                  "SELECT tienda_cabecera_factura_venta, operador_cabecera_factura_venta, "
                  "nombre_operador_cabecera_factura_venta, "
                  "documento_origen_cabecera_factura_venta, pedido_cabecera_factura_venta, "
                  "contabilizada_cabecera_factura_venta, total_bruto_cabecera_factura_venta "
                  "FROM cabecera_factura_venta")),
              (std::vector<QStringList>{{"3", "5", "LUIS", "3/00012", "77", "1", "12"}}));
    // The line that came from the note keeps its note; the line added is the screen's own.
    EXPECT_EQ(Rows(QStringLiteral("SELECT tienda_detalle_factura_venta, "
                                  "pedido_detalle_factura_venta, referencia_detalle_factura_venta "
                                  "FROM detalle_factura_venta ORDER BY rowid")),
              (std::vector<QStringList>{{"3", "12", "A"}, {"1", "0", "B"}}));
}

// A row given another product in a change is a new line, as one typed: the columns the screen
// does not show are not those of the product it replaced, nor of the note the line came from;
// the invoice's long description goes on it as on every line. The reference typed again in
// other letters is the same product, and the row keeps its stored line; so does a row left
// alone.
TEST_F(FacturaGuardarTest, ARowGivenAnotherProductIsANewLine) {
    const QStringList ocultas =
        Suffixed("_detalle_factura_venta",
                 {"tienda", "tipo_linea", "oferta", "kit", "descuento_cliente", "impresion", "peso",
                  "garantia", "division", "gran_familia", "familia", "articulo", "pedido",
                  "almacen", "tratado", "descripcionlarga"});
    const QStringList guardadas = {"3",  "T",  "O",  "K",  "2",  "0", "2.5", "1",
                                   "01", "02", "03", "04", "12", "5", "0",   "ENTREGA"};
    const QStringList nueva = {"1",  "",   "",   "",   "0", "1", "0", "0",
                               "00", "00", "00", "00", "0", "1", "1", "ENTREGA"};
    const auto guardada = [](const char* referencia) {
        LineaFactura l = L(referencia, 2, "10");
        l.tienda = 3;
        l.tipoLinea = QStringLiteral("T");
        l.oferta = QStringLiteral("O");
        l.kit = QStringLiteral("K");
        l.descuentoCliente = 2;
        l.impresion = QStringLiteral("0");
        l.peso = 2.5;
        l.garantia = 1;
        l.division = QStringLiteral("01");
        l.granFamilia = QStringLiteral("02");
        l.familia = QStringLiteral("03");
        l.articulo = QStringLiteral("04");
        l.pedido = 12;
        l.almacen = 5;
        l.tratado = QStringLiteral("0");
        l.descripcionLarga = QStringLiteral("ENTREGA");
        return l;
    };
    const auto fila = [](const char* referencia, const QStringList& resto) {
        return QStringList{QString::fromLatin1(referencia), QStringLiteral("2")} + resto;
    };
    const struct {
        const char* tecleada;
        const char* guardada;
        bool nueva;
    } casos[] = {{"p10", "P10", false}, {"MS", "MS", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"),
                 {guardada("P10"), guardada("B")});
        Abrir();
        ElegirCliente("11111111H");
        f->Commandmodificar->Press();
        // The first row taken back, its reference typed over and looked up; the quantity, price
        // and discount passed through with Enter.
        DoubleClickCell(f->Gridfacturas, 1, 0);
        ASSERT_EQ(Focused(), f->Textreferencia);
        Teclea(c.tecleada);
        ASSERT_EQ(Focused(), f->Textcantidad);
        PressKey(f->Textcantidad, Qt::Key_Return);
        PressKey(f->Textprecio, Qt::Key_Return);
        PressKey(f->Textdescuento, Qt::Key_Return);
        EXPECT_EQ(f->FilaEditada, 0);
        EXPECT_EQ(FilaRejilla(1).mid(0, 3),
                  QStringList({QString::fromLatin1(c.tecleada),
                               c.nueva ? QStringLiteral("MANO DE OBRA")
                                       : QStringLiteral("PINTURA BLANCA 1 L"),
                               "2"}));
        boxes.Answer(vbYes);
        f->Commandaceptar->Press();

        EXPECT_EQ(Rows(QStringLiteral("SELECT referencia_detalle_factura_venta, "
                                      "unidades_detalle_factura_venta, ") +
                       ocultas.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM detalle_factura_venta ORDER BY rowid")),
                  (std::vector<QStringList>{fila(c.guardada, c.nueva ? nueva : guardadas),
                                            fila("B", guardadas)}));
        CloseAllWindows();
        Db().Execute(QStringLiteral("DELETE FROM cabecera_factura_venta"));
        Db().Execute(QStringLiteral("DELETE FROM detalle_factura_venta"));
    }
}

TEST_F(FacturaGuardarTest, ModifyOrDeleteWithNothingLoadedDoNothing) {
    Guardada(QStringLiteral("11111111H"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    for (const char* modo : {"M", "B"}) {
        SCOPED_TRACE(modo);
        Abrir();
        ElegirCliente("11111111H");
        (*modo == 'M' ? f->Commandmodificar : f->Commandborrar)->Press();
        // The invoice part emptied (as the year list's pick does before it loads again).
        f->LimpiarDatosFactura();
        boxes.Answer(vbYes);
        f->Commandaceptar->Press();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 1);
        EXPECT_EQ(Count(QStringLiteral("detalle_factura_venta")), 1);
        EXPECT_EQ(Letra(f->modo), QString::fromLatin1(modo));
        CloseAllWindows();
    }
}

TEST_F(FacturaGuardarTest, TheCaptionFacturaShowsTheInvoicesOwnCustomer) {
    Guardada(QStringLiteral("22222222J"), 2026, 1, QStringLiteral("15/03/2026"), {L("A", 1, "1")});
    Abrir();
    // Idle, the caption answers nothing.
    QTest::mouseDClick(f->Label55, Qt::LeftButton);
    EXPECT_EQ(f->Textnif->Text(), QStringLiteral("*"));

    for (const char* lista : {"NIF", "CODIGO"}) {
        SCOPED_TRACE(lista);
        ElegirCliente("*");
        if (QLatin1String(lista) == QLatin1String("CODIGO"))
            Elegir(f->Combocodigo, QStringLiteral("C9"));
        f->Commandconsultar->Press();
        ASSERT_EQ(f->Cargada()->nif, QStringLiteral("22222222J"));
        int busquedas = 0;
        const auto click = f->Combonif->Click;
        f->Combonif->Click = [&] {
            ++busquedas;
            click();
        };
        QTest::mouseDClick(f->Label55, Qt::LeftButton);
        f->Combonif->Click = click;
        // One selection, the invoice's customer shown, the list searched through unchanged.
        EXPECT_EQ(busquedas, 1);
        EXPECT_EQ(f->Combonif->Text(), QStringLiteral("22222222J"));
        EXPECT_EQ(f->Textnombre->Text(), QStringLiteral("BRUNO"));
        EXPECT_EQ(f->Combocodigo->Text(), QStringLiteral("C2"));
        EXPECT_EQ(f->search.tipobusqueda, QString::fromLatin1(lista));
        f->Commandcancelar->Press();
    }
    // A number not stored: said so, nothing changes.
    ElegirCliente("11111111H");
    f->Commandnuevo->Press();
    QTest::mouseDClick(f->Label55, Qt::LeftButton);
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se encuentra el cliente de la factura")});
    EXPECT_EQ(f->Textnif->Text(), QStringLiteral("11111111H"));
}

} // namespace
