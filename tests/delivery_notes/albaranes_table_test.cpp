// The delivery-note tables: the positional layout every writer relies on (the screen, the
// receiving of a package), the key of shop, series, year and number, the states, and the demo
// notes.
#include "common/values.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/line_totals.h"
#include "documents/series_table.h"

#include "support/document_samples.h"
#include "support/fixture.h"

namespace {

// The sample document under a note's key, its customer's name and its payment code typed in
// lower case.
CabeceraAlbaran Cabecera(int tienda, int ejercicio, qint64 numero, const char* nif) {
    CabeceraAlbaran c = CabeceraEjemplo<CabeceraAlbaran>();
    c.tienda = tienda;
    c.ejercicio = ejercicio;
    c.numero = numero;
    c.pedido = numero;
    c.nif = QString::fromLatin1(nif);
    c.nombreFiscal = QStringLiteral("maría garcía lópez");
    c.formaPago = QStringLiteral("con");
    return c;
}

LineaAlbaran Linea(const char* referencia, const char* precio, double importe) {
    const QString ref = QString::fromLatin1(referencia);
    return LineaEjemplo<LineaAlbaran>(ref, QStringLiteral("línea ") + ref, 3, precio, importe, 10,
                                      importe * 0.9);
}

class AlbaranesTableTest : public ProgramFolderTest {
protected:
    void Escribir(const CabeceraAlbaran& c, const std::vector<LineaAlbaran>& lineas) {
        Transaction t(Db());
        EscribirAlbaran(c, lineas);
        t.Commit();
    }
    QStringList Referencias(const ClaveAlbaran& k) {
        QStringList out;
        for (const LineaAlbaran& l : LeerLineasAlbaran(k))
            out << l.referencia;
        return out;
    }
};

TEST_F(AlbaranesTableTest, ColumnOrder) {
    QStringList cabecera = Suffixed("_cabecera_albaran_venta", kCamposCabeceraDocumento);
    cabecera[Col(ColCabecera::rec_financ)] = QStringLiteral("rec_financ"); // no table suffix
    EXPECT_EQ(Columns("cabecera_albaran_venta"), cabecera);
    EXPECT_EQ(Columns("detalle_albaran_venta"),
              Suffixed("_detalle_albaran_venta", kCamposLineaDocumento));
}

TEST_F(AlbaranesTableTest, WrittenAndReadBack) {
    LineaAlbaran sinPrecio = Linea("libre", "", 0);
    sinPrecio.tienda = 9; // the note's key wins over what a line says
    Escribir(Cabecera(3, 2026, 12, "50734218j"),
             {Linea("mart500", "10.000", 30), sinPrecio, Linea("DSC", "2.000", 2)});

    // Every column as stored, with the storage type of the quoted amounts and of the price.
    const auto guardada = [](const char* referencia, const QVariant& precio, const char* importe,
                             const char* neto, const char* tipoPrecio) {
        const QString ref = QString::fromLatin1(referencia);
        return TextosEnOrden(ColumnasLinea(FormaEjemplo::Guardado),
                             {{"tienda", "3"},
                              {"serie", "AV"},
                              {"ejercicio", "2026"},
                              {"numero", "12"},
                              {"referencia", ref},
                              {"descripcion", QStringLiteral("LÍNEA ") + ref},
                              {"unidades", "3"},
                              {"pvp_neto", precio},
                              {"importe", importe},
                              {"descuento", "10"},
                              {"neto", neto},
                              {"pedido", "12"}})
               << QString::fromLatin1(tipoPrecio) << QStringLiteral("real");
    };
    EXPECT_EQ(Rows(QStringLiteral("SELECT *, typeof(pvp_neto_detalle_albaran_venta), "
                                  "typeof(importe_detalle_albaran_venta) FROM "
                                  "detalle_albaran_venta ORDER BY rowid")),
              std::vector<QStringList>({guardada("MART500", "10", "30", "27", "real"),
                                        guardada("LIBRE", QVariant(), "0", "0", "null"),
                                        guardada("DSC", "2", "2", "1.8", "real")}));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT * FROM cabecera_albaran_venta")),
        std::vector<QStringList>({CabeceraEjemploGuardada({.tienda = "3",
                                                           .serie = "AV",
                                                           .numero = "12",
                                                           .estado = "P",
                                                           .nif = "50734218J",
                                                           .nombreFiscal = "MARÍA GARCÍA LÓPEZ",
                                                           .formaPago = "CON",
                                                           .pedido = "12"})}));

    const ClaveAlbaran clave{3, QStringLiteral("AV"), 2026, 12};
    const auto leida = LeerCabeceraAlbaran(clave);
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->Clave(), clave);
    EXPECT_EQ(leida->nif, QStringLiteral("50734218J"));
    EXPECT_EQ(leida->estado, kEstadoPendiente);
    const std::vector<LineaAlbaran> lineas = LeerLineasAlbaran(clave);
    ASSERT_EQ(lineas.size(), 3u);
    EXPECT_EQ(lineas[0].precio, QStringLiteral("10"));
    EXPECT_EQ(lineas[1].precio, QString()); // no price: the replay shows "0"
    EXPECT_EQ(lineas[2].referencia, QStringLiteral("DSC"));
}

// Each shop numbers its own notes: the central shop holds a note 5 of its own and the note 5
// a branch sent it, of other customers; neither's lines, list entry or delete touches the
// other.
TEST_F(AlbaranesTableTest, TwoShopsOneNumber) {
    Escribir(Cabecera(1, 2026, 5, "A1"), {Linea("UNO", "1.000", 3), Linea("DOS", "2.000", 6)});
    Escribir(Cabecera(2, 2026, 5, "B2"), {Linea("TRES", "3.000", 9)});
    Escribir(Cabecera(2, 2026, 4, "A1"), {});
    Escribir(Cabecera(1, 2025, 9, "A1"), {Linea("CUATRO", "4.000", 12)});

    const ClaveAlbaran central{1, QStringLiteral("AV"), 2026, 5};
    const ClaveAlbaran rama{2, QStringLiteral("AV"), 2026, 5};
    EXPECT_EQ(Referencias(central), QStringList({"UNO", "DOS"}));
    EXPECT_EQ(Referencias(rama), QStringList({"TRES"}));
    EXPECT_EQ(LeerCabeceraAlbaran(rama)->nif, QStringLiteral("B2"));

    EXPECT_EQ(EjerciciosAlbaranCliente(QStringLiteral("A1")), std::vector<int>({2025, 2026}));
    EXPECT_EQ(AlbaranesCliente(QStringLiteral("A1"), 2026),
              std::vector<ClaveAlbaran>(
                  {{2, QStringLiteral("AV"), 2026, 4}, {1, QStringLiteral("AV"), 2026, 5}}));
    // "*" lists every other customer's notes: both notes 5, by number and then shop.
    EXPECT_EQ(AlbaranesCliente(QStringLiteral("*"), 2026),
              std::vector<ClaveAlbaran>({{2, QStringLiteral("AV"), 2026, 4}, central, rama}));

    // A second note 5 of one shop is refused, whatever the writer.
    EXPECT_THROW(InsertarCabeceraAlbaran(Cabecera(2, 2026, 5, "C3")), DbError);

    EXPECT_EQ(BorrarAlbaran(central), 1);
    EXPECT_FALSE(LeerCabeceraAlbaran(central));
    EXPECT_TRUE(LeerLineasAlbaran(central).empty());
    EXPECT_EQ(Referencias(rama), QStringList({"TRES"}));
    EXPECT_EQ(Referencias({1, QStringLiteral("AV"), 2025, 9}), QStringList({"CUATRO"}));
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
}

TEST_F(AlbaranesTableTest, RefusedDates) {
    for (const char* fecha : {"31/02/2026", "", "2026-03-15"}) {
        SCOPED_TRACE(fecha);
        CabeceraAlbaran c = Cabecera(1, 2026, 1, "A1");
        c.fecha = QString::fromLatin1(fecha);
        EXPECT_THROW(InsertarCabeceraAlbaran(c), DbError);
    }
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 0);
}

// The states as the screen shows them, and the control screen's list by shop, year and state.
TEST_F(AlbaranesTableTest, States) {
    const struct {
        const char* code;
        const char* shown;
    } estados[] = {{"P", "PENDIENTE"}, {"E", "ENVIADO"}, {"0", "FACTURADO"}, {"F", ""}, {"", ""}};
    for (const auto& e : estados)
        EXPECT_EQ(TextoEstadoAlbaran(QString::fromLatin1(e.code)), QString::fromUtf8(e.shown))
            << e.code;

    for (qint64 n : {3, 1, 2, 4})
        Escribir(Cabecera(2, 2026, n, "A1"), {});
    Escribir(Cabecera(1, 2026, 7, "A1"), {});
    Escribir(Cabecera(2, 2025, 8, "A1"), {});
    EXPECT_EQ(CambiarEstadoAlbaran({2, QStringLiteral("AV"), 2026, 2}, kEstadoEnviado), 1);
    EXPECT_EQ(CambiarEstadoAlbaran({2, QStringLiteral("AV"), 2026, 3}, kEstadoFacturado), 1);
    EXPECT_EQ(CambiarEstadoAlbaran({2, QStringLiteral("AV"), 2026, 4}, QString()), 1);
    EXPECT_EQ(CambiarEstadoAlbaran({2, QStringLiteral("AV"), 2026, 99}, kEstadoEnviado), 0);
    // Only the state changed.
    EXPECT_EQ(LeerCabeceraAlbaran({2, QStringLiteral("AV"), 2026, 2})->totalBruto, 36.08);

    const auto numeros = [](const char* estado) {
        std::vector<qint64> out;
        RecorrerListaAlbaranes(2, 2026, QString::fromLatin1(estado),
                               [&](const CabeceraAlbaran& c) { out.push_back(c.numero); });
        return out;
    };
    EXPECT_EQ(numeros("P"), std::vector<qint64>({1}));
    EXPECT_EQ(numeros("E"), std::vector<qint64>({2}));
    EXPECT_EQ(numeros("0"), std::vector<qint64>({3}));
    EXPECT_EQ(numeros("*"), std::vector<qint64>({1, 2, 3})); // not the note without a state
    EXPECT_EQ(EjerciciosAlbaranes(), std::vector<int>({2025, 2026}));
}

class DemoAlbaranesTest : public ProgramFolderTest {
protected:
    DemoAlbaranesTest() : ProgramFolderTest(true) {}
};

// The demo notes are what the screen would have stored: their customers and products are the
// demo shop's, and replayed through the line arithmetic every line amount and the header's
// gross and discounts come out as stored.
TEST_F(DemoAlbaranesTest, ReplayToTheirStoredTotals) {
    const struct {
        int tienda;
        qint64 numero;
        const char* total;
    } notas[] = {{1, 1, "59.78"}, {1, 2, "133.36"}, {2, 1, "88.66"}};
    for (const auto& n : notas) {
        SCOPED_TRACE(n.tienda * 100 + n.numero);
        const ClaveAlbaran clave{n.tienda, QStringLiteral("AV"), 2026, n.numero};
        const auto cabecera = LeerCabeceraAlbaran(clave);
        ASSERT_TRUE(cabecera);
        EXPECT_EQ(
            Rows(QStringLiteral("SELECT 1 FROM clientes WHERE nif_cliente = ?"), {cabecera->nif})
                .size(),
            1u);
        TotalesDocumento totales(ReglasAlbaran());
        const QString iva = NumStr(cabecera->iva), recargo = NumStr(cabecera->recargo);
        for (const LineaAlbaran& l : LeerLineasAlbaran(clave)) {
            if (!EsDeduccion(l.referencia)) {
                // The price the look-up proposes at the note's VAT.
                const auto producto =
                    Rows(QStringLiteral("SELECT pvp_neto_productos, descripcion_productos FROM "
                                        "productos WHERE referencia_productos = ?"),
                         {l.referencia});
                ASSERT_EQ(producto.size(), 1u) << l.referencia.toStdString();
                EXPECT_EQ(PrecioSinIva(Val(producto[0][0]), iva), Format(Val(l.precio), "0.000"));
                // The entry box holds 26 characters of the product's description.
                EXPECT_EQ(l.descripcion, producto[0][1].left(26));
            }
            const PasoPrecio paso = CalcularPasoPrecio(totales.Reglas(), NumStr(l.unidades),
                                                       Format(Val(l.precio), "0.000"));
            EXPECT_EQ(paso.subtotal, Money::FromDouble(l.importe)) << l.referencia.toStdString();
            EXPECT_EQ(
                totales.Confirmar(l.referencia, paso.subtotal, NumStr(l.descuento), iva, recargo),
                Money::FromDouble(l.neto))
                << l.referencia.toStdString();
        }
        EXPECT_EQ(totales.Bruto(), Money::FromDouble(cabecera->totalBruto));
        EXPECT_EQ(totales.Descuentos(), Money::FromDouble(cabecera->descuento));
        EXPECT_EQ(totales.Total().Format(QStringLiteral("0.00")), QString::fromLatin1(n.total));
    }
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 2);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 2)), 1);
}

} // namespace
