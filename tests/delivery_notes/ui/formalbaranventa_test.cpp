// The delivery-note screen driven by a user: its load, the enabled states of every mode, a new
// note typed line by line and its rows, a stored note consulted, changed and deleted, the notes
// of two shops with one number, a save that fails, the faults of the line entry, the loads and
// the saves, and the print with the screen held while it runs.
#include "albaran_support.h"

#include "common/print_recorder.h"
#include "common/ui/print_dialog.h"
#include "documents/series_table.h"
#include "parties/party_table.h"
#include "shell/ui/screens.h"
#include "support/document_samples.h"
#include "support/ui/document_entry.h"

#include <QFile>
#include <QTabBar>
#include <QTimer>

namespace {

const QStringList kIdleTotals{"", "", "", "", "", "", ""};

// ---- Load

TEST_F(AlbaranScreenTest, LoadShowsTheFirstCustomerWithNothingToEdit) {
    EXPECT_TRUE(FindScreen(QStringLiteral("FormAlbaranVenta")));
    Open();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(f->Caption(), QStringLiteral("Albarán de Venta Directa"));
    EXPECT_EQ(f->TiendaActual, QStringLiteral("1"));
    EXPECT_EQ(f->CodigoEmpresa, QStringLiteral("TORVELANDI"));
    // The first NIF's customer, and the surcharge of its VAT type in the surcharge box.
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("00000000T"));
    EXPECT_EQ(f->Textnombrecomercial->Text(), QStringLiteral("CLIENTES VARIOS"));
    EXPECT_EQ(f->Labelivaiva->Caption(), QStringLiteral("21"));
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("21"));
    EXPECT_EQ(f->Textrecargo->Text(), QStringLiteral("5.2"));

    EXPECT_EQ(Entries(f->ComboProforma), QStringList({"Albarán", "Proforma", "Presupuesto"}));
    EXPECT_EQ(f->ComboProforma->Text(), QStringLiteral("Albarán"));
    EXPECT_FALSE(f->ComboProforma->Enabled());
    EXPECT_FALSE(f->Frame1->isEnabled());
    for (QWidget* w : std::initializer_list<QWidget*>{
             f->Commandaceptar, f->CommandImprimir, f->CommandEnviar, f->Textnif, f->Textdomicilio,
             f->Textalta, f->Checkmailing, f->Combotarifa})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(f->Calendario->Visible());

    // Enter on the customer tabs moves on and types nothing.
    f->SSTabclientes->tabBar()->setFocus();
    Enter();
    EXPECT_NE(Focused(), f->SSTabclientes->tabBar());
}

TEST_F(AlbaranScreenTest, ConfiguredShop) {
    const struct {
        const char* config;
        const char* tienda;
        const char* empresa;
        bool aviso;
    } casos[] = {{"KOVA\nALCALA\n", "2", "KOVA", false},
                 {"TORVELANDI\nNINGUNA\n", "1", "TORVELANDI", true},
                 {"PORTILE\n", "1", "PORTILE", false},
                 {"", "1", "TORVELANDI", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.config);
        WriteFile(QStringLiteral("config.ini"), c.config);
        boxes.Clear();
        Open();
        EXPECT_EQ(f->TiendaActual, QString::fromLatin1(c.tienda));
        EXPECT_EQ(f->CodigoEmpresa, QString::fromLatin1(c.empresa));
        EXPECT_EQ(boxes.Texts(), c.aviso ? std::vector<QString>{QStringLiteral(
                                               "No se encuentra la tienda. Se asigna la 1")}
                                         : std::vector<QString>{});
        f->Commandcancelar->Press();
        EXPECT_FALSE(f->IsLoaded());
    }
}

TEST_F(AlbaranScreenTest, NoCustomerNoScreen) {
    Db().Execute(QStringLiteral("DELETE FROM clientes"));
    Open();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral("No hay datos disponibles")});
    EXPECT_FALSE(f->IsLoaded());
}

// ---- The enabled states of the modes, as data: each mode button, then Cancelar.

TEST_F(AlbaranScreenTest, ModeStates) {
    Open();
    Customer(QStringLiteral("B84125731"));
    // A control's own state (a control inside a disabled frame keeps its own).
    const auto own = [](QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); };
    const std::vector<std::pair<const char*, QWidget*>> controles = {
        {"Frame2", f->Frame2},
        {"Frame1", f->Frame1},
        {"Frame7", f->Frame7},
        {"Frame8", f->Frame8},
        {"Combonumerofactura", f->Combonumerofactura},
        {"Commandnuevo", f->Commandnuevo},
        {"Commandconsultar", f->Commandconsultar},
        {"Commandmodificar", f->Commandmodificar},
        {"Commandborrar", f->Commandborrar},
        {"CommandImprimir", f->CommandImprimir},
        {"CommandEnviar", f->CommandEnviar},
        {"Commandaceptar", f->Commandaceptar},
        {"Commandcancelar", f->Commandcancelar},
        {"ComboProforma", f->ComboProforma}};
    const auto snapshot = [&] {
        QString s;
        for (const auto& c : controles)
            s += own(c.second) ? u'1' : u'0';
        return s;
    };
    //                            F2 F1 F7 F8 Num Nu Co Mo Bo Imp Env Ace Can Pro
    const QString idle = QStringLiteral("10111"
                                        "1111"
                                        "000"
                                        "1"
                                        "0");
    const struct {
        CommandButton* boton;
        const char* modo;
        const char* estados;
    } modos[] = {{f->Commandnuevo, "N",
                  "01110"
                  "0000"
                  "101"
                  "1"
                  "1"},
                 {f->Commandconsultar, "O",
                  "01101"
                  "0000"
                  "101"
                  "1"
                  "1"},
                 {f->Commandmodificar, "M",
                  "01111"
                  "0000"
                  "101"
                  "1"
                  "1"},
                 {f->Commandborrar, "B",
                  "01101"
                  "0000"
                  "001"
                  "1"
                  "0"}};
    EXPECT_EQ(snapshot(), idle);
    for (const auto& m : modos) {
        SCOPED_TRACE(m.modo);
        m.boton->Press();
        EXPECT_EQ(Letra(f->modo), QString::fromLatin1(m.modo));
        EXPECT_EQ(snapshot(), QString::fromLatin1(m.estados));
        f->Commandcancelar->Press();
        EXPECT_EQ(f->modo, Modo::Ninguno);
        EXPECT_EQ(snapshot(), idle);
        // The customer chosen in the lists is shown again.
        EXPECT_EQ(f->Textnombrecomercial->Text(), QStringLiteral("REFORMAS HENARES"));
        EXPECT_EQ(f->Textbanco->Text(), QStringLiteral("0182"));
        EXPECT_FALSE(f->Calendario->Visible());
    }
}

// The headings of the lines grid: the screen's reset names the quantity and discount columns
// "Cantidad" and "Dto"; once a year is chosen (a new note, a stored one loaded) they read
// "Unidades" and "Descuento".
TEST_F(AlbaranScreenTest, GridHeadings) {
    const QStringList reposo{"Referencia", "Descripción", "Cantidad", "Precio",
                             "Subtotal",   "Dto",         "Total"};
    const QStringList nota{"Referencia", "Descripción", "Unidades", "Precio",
                           "Subtotal",   "Descuento",   "Total"};
    const auto cabeceras = [&] {
        QStringList h;
        for (int c = 0; c < 7; ++c)
            h << f->Gridfacturas->TextMatrix(0, c);
        return h;
    };
    Open();
    const struct {
        const char* paso;
        std::function<void()> hacer;
        const QStringList& esperado;
    } pasos[] = {
        {"load", [] {}, reposo},
        {"Nuevo", [&] { f->Commandnuevo->Press(); }, nota},
        {"Cancelar", [&] { f->Commandcancelar->Press(); }, reposo},
        {"Consultar a note",
         [&] {
             Customer(QStringLiteral("B84125731"));
             f->Commandconsultar->Press();
         },
         nota},
        {"another number", [&] { f->Combonumerofactura->SetListIndex(0); }, nota},
        {"Cancelar again", [&] { f->Commandcancelar->Press(); }, reposo},
        {"Modificar without notes",
         [&] {
             Customer(QStringLiteral("50734218J"));
             f->Commandmodificar->Press();
         },
         reposo},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.paso);
        p.hacer();
        EXPECT_EQ(cabeceras(), p.esperado);
    }
}

// ---- A new note

// The worked line of the line entry: a product at 12.10 with VAT 21 costs 10.000 without it;
// 3 of them, 10 % off. Then two deduction lines (the second replaces the first) and a free line
// without a price; the rows stored are the screen's, the price of the free line none.
TEST_F(AlbaranScreenTest, NewNote) {
    Db().Execute(QStringLiteral(
        "UPDATE productos SET pvp_neto_productos = 12.1 WHERE referencia_productos = 'MART500'"));
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El cliente seleccionado no tiene ningún albarán")});
    EXPECT_EQ(Entries(f->Comboejerciciofactura), QStringList({"2026"}));
    EXPECT_EQ(Numbers(), QStringList({"00003"}));
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00003"));
    EXPECT_FALSE(f->Combonumerofactura->Enabled());
    EXPECT_EQ(Focused(), f->Comboejerciciofactura);
    EXPECT_EQ(f->Textfechafactura->Text(), QStringLiteral("15/03/2026"));
    f->Comboformapagofactura->SetListIndex(f->Comboformapagofactura->findText("306"));
    EXPECT_EQ(f->Labelformapagofacturavencimientos->Caption(),
              QStringLiteral("2/30,60,0,0,0,0,0,0,0,0,0,0,"));
    EXPECT_EQ(Entries(f->Comborecibosfactura), QStringList({"15/04/2026", "15/05/2026"}));

    f->Textrecargo->SetFocus();
    TypeText(f->Textrecargo, QStringLiteral("0"));
    Line(QStringLiteral("MART500"), QStringLiteral("3"), QStringLiteral("10"));
    EXPECT_EQ(Grid(), std::vector<QStringList>({{"MART500", "MARTILLO DE CARPINTERO 500", "3",
                                                 "10.000", "30.000", "10", "27.000"}}));
    EXPECT_EQ(Totals(), QStringList({"30.00", "3.00", "27.00", "27.00", "5.67", "0.00", "32.67"}));
    EXPECT_EQ(Focused(), f->Textreferencia);

    Line(QStringLiteral("dsc"), QStringLiteral("1"), QString(), QStringLiteral("5"),
         QStringLiteral("Descuento"));
    EXPECT_EQ(Totals(), QStringList({"30.00", "3.00", "27.00", "27.00", "5.67", "0.00", "27.67"}));
    // Another letter case is another line; the last deduction counts alone.
    Line(QStringLiteral("DSC"), QStringLiteral("1"), QString(), QStringLiteral("2"),
         QStringLiteral("Descuento pronto pago"));
    EXPECT_EQ(Totals(), QStringList({"30.00", "3.00", "27.00", "27.00", "5.67", "0.00", "30.67"}));
    Line(QStringLiteral("PORTES"), QStringLiteral("1"), QString(), QString(),
         QStringLiteral("Portes sin cargo"));
    EXPECT_EQ(Grid().back(),
              QStringList({"PORTES", "Portes sin cargo", "1", "", "0.000", "", "0.000"}));

    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Header(1, 3), std::vector<QStringList>({TextosEnOrden(
                                ColumnasCabecera(FormaEjemplo::Guardado),
                                {{"serie", "AV"},
                                 {"ejercicio", "2026"},
                                 {"numero", "3"},
                                 {"fecha", "15/03/2026"},
                                 {"estado", "P"},
                                 {"nif", "50734218J"},
                                 {"nombre_fiscal", QStringLiteral("MARÍA GARCÍA LÓPEZ")},
                                 {"domicilio", QStringLiteral("CALLE DE EMBAJADORES, 112, 3º B")},
                                 {"poblacion", "MADRID"},
                                 {"codigo_postal", "28012"},
                                 {"provincia", "MADRID"},
                                 {"nacionalidad", QStringLiteral("ESPAÑA")},
                                 {"forma_pago", "306"},
                                 {"recibos", "2"},
                                 {"banco", "0049"},
                                 {"sucursal", "1500"},
                                 {"digito_control", "08"},
                                 {"numero_cuenta", "0201345678"},
                                 {"pedido", "3"},
                                 {"total_bruto", "30"},
                                 {"descuento", "3"},
                                 {"iva", "21"},
                                 {"iban", "ES54"}})}));
    EXPECT_EQ(
        Rows(QStringLiteral("SELECT referencia_detalle_albaran_venta, "
                            "descripcion_detalle_albaran_venta, unidades_detalle_albaran_venta, "
                            "pvp_neto_detalle_albaran_venta, importe_detalle_albaran_venta, "
                            "descuento_detalle_albaran_venta, neto_detalle_albaran_venta, "
                            "tienda_detalle_albaran_venta, pedido_detalle_albaran_venta FROM "
                            "detalle_albaran_venta WHERE numero_detalle_albaran_venta = 3 "
                            "ORDER BY rowid")),
        std::vector<QStringList>(
            {{"MART500", "MARTILLO DE CARPINTERO 500", "3", "10", "30", "10", "27", "1", "3"},
             {"DSC", "DESCUENTO", "1", "5", "5", "0", "5", "1", "3"},
             {"DSC", "DESCUENTO PRONTO PAGO", "1", "2", "2", "0", "2", "1", "3"},
             {"PORTES", "PORTES SIN CARGO", "1", "<null>", "0", "0", "0", "1", "3"}}));
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 3);

    // The next new note at once, with the customer's notes of the year listed before it.
    EXPECT_EQ(f->modo, Modo::Nuevo);
    EXPECT_EQ(Numbers(), QStringList({"00003", "00004"}));
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00004"));
    EXPECT_TRUE(Grid().empty());
    EXPECT_EQ(Focused(), f->Comboejerciciofactura);
}

// A number taken meanwhile by another workstation: the note is stored under the next one and
// the screen says so.
TEST_F(AlbaranScreenTest, NumberTakenMeanwhile) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    Line(QStringLiteral("TACO6"), QStringLiteral("2"), QString());
    Db().Execute(QStringLiteral("UPDATE series SET contador_series = 5 WHERE tienda_series = 1 "
                                "AND serie_series = 'AV'"));
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{AvisoNumeroAsignado(3, 6, QStringLiteral("00000"))});
    EXPECT_EQ(References(1, 6), QStringList({"TACO6"}));
    EXPECT_TRUE(Header(1, 3).empty());
}

TEST_F(AlbaranScreenTest, DateChecked) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    f->Textfechafactura->SetFocus();
    TypeText(f->Textfechafactura, QStringLiteral("31/02/2026"));
    // A payment method chosen on it names the note as "del albarán".
    boxes.Clear();
    f->Comboformapagofactura->SetFocus();
    PressKey(f->Comboformapagofactura, Qt::Key_Down);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
        QStringLiteral("La fecha del albarán («31/02/2026») no es una fecha válida")));
    Line(QStringLiteral("TACO6"), QStringLiteral("2"), QString());
    boxes.Clear();
    f->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("La fecha del albarán")));
    EXPECT_EQ(Focused(), f->Textfechafactura);
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 2);
    // Corrected, it is stored, in dd/mm/yyyy.
    TypeText(f->Textfechafactura, QStringLiteral("1-3-26"));
    f->Commandaceptar->Press();
    ASSERT_EQ(Header(1, 3).size(), 1u);
    EXPECT_EQ(Header(1, 3)[0][Col(ColCabecera::fecha)], QStringLiteral("01/03/2026"));
}

// ---- A stored note: consulted, changed, deleted

TEST_F(AlbaranScreenTest, ConsultChangeDelete) {
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandconsultar->Press();
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{});
    EXPECT_EQ(Numbers(), QStringList({"00002"}));
    EXPECT_EQ(Focused(), f->Combonumerofactura);
    EXPECT_EQ(f->LabelEstado->Caption(), QStringLiteral("PENDIENTE"));
    EXPECT_EQ(f->Textfechafactura->Text(), QStringLiteral("09/03/2026"));
    EXPECT_EQ(Entries(f->Comboformapagofactura), QStringList({"306"}));
    EXPECT_EQ(Entries(f->Comborecibosfactura), QStringList({"09/04/2026", "11/05/2026"}));
    const std::vector<QStringList> lineas = {
        {"TORN440", "TORNILLO MADERA 4X40 CAJA ", "20", "3.512", "70.240", "10", "63.216"},
        {"SILT280", "SILICONA TRANSPARENTE 280 ", "12", "4.298", "51.576", "10", "46.418"},
        {"DSC", "DESCUENTO PRONTO PAGO", "1", "5.000", "5.000", "0", "5.000"}};
    EXPECT_EQ(Grid(), lineas);
    EXPECT_EQ(Totals(),
              QStringList({"121.82", "12.18", "109.64", "109.64", "23.02", "5.70", "133.36"}));
    f->Commandaceptar->Press();
    EXPECT_EQ(f->modo, Modo::Ninguno);

    // Modificar: the second line taken back, its quantity changed, committed in its place.
    f->Commandmodificar->Press();
    DoubleClickCell(f->Gridfacturas, 2, 1);
    EXPECT_EQ(f->FilaEditada, 2);
    EXPECT_EQ(f->Textcantidad->Text(), QStringLiteral("12"));
    EXPECT_EQ(Totals(), QStringList({"70.24", "7.02", "63.22", "63.22", "13.28", "3.29", "74.79"}));
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("6"));
    Enter();
    Enter();
    Enter();
    EXPECT_EQ(f->FilaEditada, 0);
    EXPECT_EQ(Grid()[1], QStringList({"SILT280", "SILICONA TRANSPARENTE 280 ", "6", "4.298",
                                      "25.788", "10", "23.209"}));
    EXPECT_EQ(Totals(),
              QStringList({"96.03", "9.60", "86.43", "86.43", "18.15", "4.49", "104.07"}));
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral(" ¿Desea guardar las modificaciones efectuadas en el albarán?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Advertencia"));
    const std::vector<QStringList> cabecera = Header(1, 2);
    ASSERT_EQ(cabecera.size(), 1u);
    EXPECT_EQ(cabecera[0].mid(Col(ColCabecera::total_bruto), 2), QStringList({"96.03", "9.6"}));
    EXPECT_EQ(cabecera[0][Col(ColCabecera::estado)], QStringLiteral("P"));
    EXPECT_EQ(References(1, 2), QStringList({"TORN440", "SILT280", "DSC"}));
    // Back in Modificar with the note loaded again.
    EXPECT_EQ(f->modo, Modo::Modificar);
    EXPECT_EQ(Grid()[1][2], QStringLiteral("6"));

    // No: nothing stored, the note shown again as stored.
    DoubleClickCell(f->Gridfacturas, 1, 1);
    boxes.Clear();
    boxes.Answer(vbNo);
    f->Commandaceptar->Press();
    EXPECT_EQ(Grid()[0][2], QStringLiteral("20"));
    EXPECT_EQ(References(1, 2), QStringList({"TORN440", "SILT280", "DSC"}));
    f->Commandcancelar->Press();

    // Borrar, No: back to the idle state, nothing deleted.
    f->Commandborrar->Press();
    boxes.Clear();
    boxes.Answer(vbNo);
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown().at(0).text,
              QStringLiteral(" ¿Desea eliminar definitivamente el registro?"));
    EXPECT_EQ(boxes.Shown().at(0).style, vbYesNo | vbCritical | vbDefaultButton2);
    EXPECT_EQ(f->modo, Modo::Ninguno);
    EXPECT_EQ(Header(1, 2).size(), 1u);

    // Borrar, Yes: header and lines gone, the number stays used.
    f->Commandborrar->Press();
    boxes.Clear();
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_TRUE(Header(1, 2).empty());
    EXPECT_TRUE(References(1, 2).isEmpty());
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 2);
    EXPECT_EQ(f->modo, Modo::Borrar);
    EXPECT_TRUE(Numbers().isEmpty());
}

// The line columns the screen does not show; the values a test stores in them in every line of
// the central shop's note 2; what a line typed on screen gets.
const QStringList kOcultas =
    Suffixed("_detalle_albaran_venta",
             {"tipo_linea", "oferta", "kit", "descuento_cliente", "impresion", "peso", "garantia",
              "division", "gran_familia", "familia", "articulo", "almacen", "tratado"});
const QStringList kGuardadas = {"T",  "O",  "K",  "2",  "0", "2.5", "1",
                                "01", "02", "03", "04", "5", "0"};
const QStringList kNueva = {"", "", "", "0", "1", "0", "0", "00", "00", "00", "00", "1", "1"};

void GuardarOcultas() {
    QVariantList valores;
    for (const QString& v : kGuardadas)
        valores << v;
    Db().Execute(QStringLiteral("UPDATE detalle_albaran_venta SET ") +
                     kOcultas.join(QStringLiteral(" = ?, ")) +
                     QStringLiteral(" = ? WHERE tienda_detalle_albaran_venta = 1 AND "
                                    "numero_detalle_albaran_venta = 2"),
                 valores);
}

// Each line of the central shop's note 2: its reference, its quantity and those columns.
const QString kLineasOcultas = QStringLiteral("SELECT referencia_detalle_albaran_venta, "
                                              "unidades_detalle_albaran_venta, ") +
                               kOcultas.join(QStringLiteral(", ")) +
                               QStringLiteral(" FROM detalle_albaran_venta WHERE "
                                              "tienda_detalle_albaran_venta = 1 AND "
                                              "numero_detalle_albaran_venta = 2 ORDER BY rowid");

QStringList LineaOculta(const char* referencia, const char* unidades, const QStringList& resto) {
    return QStringList{QString::fromLatin1(referencia), QString::fromLatin1(unidades)} + resto;
}

// A change keeps what the screen does not show of each stored line (its type, offer and kit,
// the customer's discount, weight, guarantee, the product's structure codes, warehouse, print
// and processed marks), whether the line was changed or not; a line added is the screen's own.
TEST_F(AlbaranScreenTest, AChangeKeepsTheLinesColumnsTheScreenDoesNotShow) {
    GuardarOcultas();
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandmodificar->Press();
    DoubleClickCell(f->Gridfacturas, 2, 1);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("6"));
    Enter();
    Enter();
    Enter();
    Line(QStringLiteral("TACO6"), QStringLiteral("1"), QString());
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();

    EXPECT_EQ(Rows(kLineasOcultas),
              std::vector<QStringList>({LineaOculta("TORN440", "20", kGuardadas),
                                        LineaOculta("SILT280", "6", kGuardadas),
                                        LineaOculta("DSC", "1", kGuardadas),
                                        LineaOculta("TACO6", "1", kNueva)}));
}

// A row given another product in a change is a new line: the columns the screen does not show
// are what a typed line gets, not the replaced product's. The reference typed again in other
// letters is the same product, and the row keeps its stored line; so does every row left alone.
TEST_F(AlbaranScreenTest, ARowGivenAnotherProductIsANewLine) {
    const struct {
        const char* tecleada;
        const char* guardada;
        const char* descripcion;
        bool nueva;
    } casos[] = {{"torn440", "TORN440", "TORNILLO MADERA 4X40 CAJA ", false},
                 {"TACO6", "TACO6", "TACO NYLON 6 MM BOLSA 50 U", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tecleada);
        GuardarOcultas();
        Open();
        Customer(QStringLiteral("B84125731"));
        f->Commandmodificar->Press();
        // The first row taken back, its reference typed over and looked up; the quantity, price
        // and discount passed through with Enter.
        DoubleClickCell(f->Gridfacturas, 1, 1);
        ASSERT_EQ(Focused(), f->Textreferencia);
        TypeText(f->Textreferencia, QString::fromLatin1(c.tecleada));
        Enter();
        ASSERT_EQ(Focused(), f->Textcantidad);
        Enter();
        Enter();
        Enter();
        EXPECT_EQ(f->FilaEditada, 0);
        EXPECT_EQ(Grid()[0].mid(0, 3), QStringList({QString::fromLatin1(c.tecleada),
                                                    QString::fromLatin1(c.descripcion), "20"}));
        boxes.Answer(vbYes);
        f->Commandaceptar->Press();

        EXPECT_EQ(
            Rows(kLineasOcultas),
            std::vector<QStringList>({LineaOculta(c.guardada, "20", c.nueva ? kNueva : kGuardadas),
                                      LineaOculta("SILT280", "12", kGuardadas),
                                      LineaOculta("DSC", "1", kGuardadas)}));
        CloseAllWindows();
    }
}

// A stored reference longer than the note's reference box shows cut to its 13 characters: the
// row left alone still names its product, and keeps its stored line.
TEST_F(AlbaranScreenTest, ARowShowingItsReferenceCutKeepsItsStoredLine) {
    Db().Execute(QStringLiteral("UPDATE detalle_albaran_venta SET "
                                "referencia_detalle_albaran_venta = 'TORN440-LARGA-1' WHERE "
                                "tienda_detalle_albaran_venta = 1 AND "
                                "numero_detalle_albaran_venta = 2 AND "
                                "referencia_detalle_albaran_venta = 'TORN440'"));
    GuardarOcultas();
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandmodificar->Press();
    EXPECT_EQ(Grid()[0][0], QStringLiteral("TORN440-LARGA"));
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(kLineasOcultas).at(0), LineaOculta("TORN440-LARGA", "20", kGuardadas));
}

// Consultar for a customer without notes goes back to idle; Modificar and Borrar stay in their
// mode with nothing loaded, and Aceptar then does nothing.
TEST_F(AlbaranScreenTest, NothingLoadedNothingDone) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandconsultar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se encuentran albaranes disponibles")});
    EXPECT_EQ(f->modo, Modo::Ninguno);
    for (CommandButton* b : {f->Commandmodificar, f->Commandborrar}) {
        b->Press();
        EXPECT_FALSE(f->modo == Modo::Ninguno);
        EXPECT_TRUE(Numbers().isEmpty());
        EXPECT_TRUE(f->Commandaceptar->Enabled());
        boxes.Clear();
        f->Commandaceptar->Press();
        EXPECT_TRUE(boxes.Shown().empty());
        EXPECT_FALSE(f->modo == Modo::Ninguno);
        f->Commandcancelar->Press();
    }
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 8);
}

// The stored state as the state label shows it, and the warning of a sent or invoiced note
// loaded to be changed or deleted (not to be consulted).
TEST_F(AlbaranScreenTest, StateShownAndWarned) {
    const QString enviado =
        QStringLiteral("El pedido está preparándose en el almacén. No debería modificarlo.");
    const QString facturado =
        QStringLiteral("El pedido ya está facturado. No debería modificarlo.");
    const struct {
        const char* estado;
        const char* etiqueta;
        bool avisa;
        const QString* aviso;
    } casos[] = {{"P", "PENDIENTE", false, nullptr},
                 {"E", "ENVIADO", true, &enviado},
                 {"0", "FACTURADO", true, &facturado},
                 {"X", "", false, nullptr}};
    Open();
    Customer(QStringLiteral("B84125731"));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.estado);
        Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                    "estado_cabecera_albaran_venta = ?"),
                     {QString::fromLatin1(c.estado)});
        for (CommandButton* b : {f->Commandconsultar, f->Commandmodificar, f->Commandborrar}) {
            boxes.Clear();
            b->Press();
            EXPECT_EQ(f->LabelEstado->Caption(), QString::fromLatin1(c.etiqueta));
            const bool avisa = c.avisa && b != f->Commandconsultar;
            EXPECT_EQ(boxes.Texts(),
                      avisa ? std::vector<QString>{*c.aviso} : std::vector<QString>{});
            f->Commandcancelar->Press();
        }
    }
}

// A double click on "Albarán" shows the note's own customer whichever list chose the one on
// screen.
TEST_F(AlbaranScreenTest, NotesCustomerShown) {
    Open();
    f->Combocodigo->SetFocus();
    f->Combocodigo->SetListIndex(f->Combocodigo->findText(QStringLiteral("C0003")));
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("B84125731"));
    f->Commandconsultar->Press();
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET nif_cabecera_albaran_venta = "
                                "'50734218J' WHERE numero_cabecera_albaran_venta = 2"));
    f->Label55->DblClick();
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("50734218J"));
    EXPECT_EQ(f->Combocodigo->Text(), QStringLiteral("C0002"));
    EXPECT_EQ(f->Textnombre->Text(), QStringLiteral("MARÍA"));
    // With no note chosen there is no customer to show.
    f->Commandcancelar->Press();
    Customer(QStringLiteral("00000000T"));
    f->Commandmodificar->Press();
    boxes.Clear();
    f->Label55->DblClick();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se encuentra el cliente del albarán")});
}

// ---- Two shops, one number

class TwoShopsTest : public AlbaranScreenTest {
protected:
    void SetUp() override {
        AlbaranScreenTest::SetUp();
        // The entry that stands for every customer.
        Party todos;
        todos.nif = QStringLiteral("*");
        todos.codigo = QStringLiteral("*");
        todos.nombrecomercial = QStringLiteral("TODOS LOS CLIENTES");
        InsertarParte(Clientes(), todos);
        Open();
    }
};

// A note written by another program without a state shows none, not the state of the note
// shown before it.
TEST_F(TwoShopsTest, ANullStateShowsEmpty) {
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET estado_cabecera_albaran_venta "
                                "= NULL WHERE tienda_cabecera_albaran_venta = 1 AND "
                                "numero_cabecera_albaran_venta = 2"));
    Customer(QStringLiteral("*"));
    f->Commandconsultar->Press();
    f->Combonumerofactura->SetListIndex(1);
    ASSERT_EQ(f->LabelEstado->Caption(), QStringLiteral("ENVIADO"));
    f->Combonumerofactura->SetListIndex(2);
    EXPECT_EQ(f->Cargada()->numero, 2);
    EXPECT_EQ(f->LabelEstado->Caption(), QString());
}

TEST_F(TwoShopsTest, NotesOfOneNumberKeptApart) {
    Customer(QStringLiteral("*"));
    f->Commandconsultar->Press();
    // Central 1, Alcalá 1, central 2: each entry its own note.
    EXPECT_EQ(Numbers(), QStringList({"00001", "00001", "00002"}));
    EXPECT_EQ(Grid().size(), 3u);
    EXPECT_EQ(Grid()[0][0], QStringLiteral("AGUA6X15"));
    EXPECT_EQ(Totals().last(), QStringLiteral("59.78"));
    EXPECT_EQ(f->LabelEstado->Caption(), QStringLiteral("PENDIENTE"));

    f->Combonumerofactura->SetListIndex(1);
    EXPECT_EQ(Grid(),
              std::vector<QStringList>(
                  {{"TALA750", "TALADRO PERCUTOR 750 W", "1", "66.033", "66.033", "5", "62.731"},
                   {"TACO6", "TACO NYLON 6 MM BOLSA 50 U", "4", "1.983", "7.932", "5", "7.535"}}));
    EXPECT_EQ(Totals(), QStringList({"73.96", "3.70", "70.26", "70.26", "14.75", "3.65", "88.66"}));
    EXPECT_EQ(f->LabelEstado->Caption(), QStringLiteral("ENVIADO"));
    EXPECT_EQ(f->Cargada()->tienda, 2);
    // In Consultar a sent note is not warned about.
    EXPECT_TRUE(boxes.Shown().empty());

    // The note's own customer, chosen in the NIF list with one selection.
    f->Label55->DblClick();
    EXPECT_EQ(f->Combonif->Text(), QStringLiteral("02853917P"));
    EXPECT_EQ(f->Textnombrecomercial->Text(), QStringLiteral("FONTANERÍA FERNÁNDEZ"));
    f->Commandcancelar->Press();
}

// Changing and deleting act on the note of the entry chosen, under its own shop; the "*" entry
// on screen does not become the note's customer.
TEST_F(TwoShopsTest, ChangeAndDeleteUnderTheNotesShop) {
    Customer(QStringLiteral("*"));
    f->Commandmodificar->Press();
    f->Combonumerofactura->SetListIndex(1);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "El pedido está preparándose en el almacén. No debería "
                                 "modificarlo.")});
    Line(QStringLiteral("LECHEE1"), QStringLiteral("2"), QString());
    boxes.Clear();
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    const std::vector<QStringList> rama = Header(2, 1);
    ASSERT_EQ(rama.size(), 1u);
    EXPECT_EQ(rama[0][Col(ColCabecera::tienda)], QStringLiteral("2"));
    EXPECT_EQ(rama[0][Col(ColCabecera::estado)], QStringLiteral("E"));
    EXPECT_EQ(rama[0].mid(Col(ColCabecera::nif), 7),
              QStringList({"02853917P", "ANTONIO FERNÁNDEZ RUIZ", "CALLE DE LOS SANTOS NIÑOS, 14",
                           "ALCALÁ DE HENARES", "28801", "MADRID", "ESPAÑA"}));
    EXPECT_EQ(rama[0].mid(Col(ColCabecera::banco), 4),
              QStringList({"0081", "0275", "64", "0001983420"}));
    EXPECT_EQ(rama[0][Col(ColCabecera::iban)], QStringLiteral("ES74"));
    EXPECT_EQ(References(2, 1), QStringList({"TALA750", "TACO6", "LECHEE1"}));
    EXPECT_EQ(References(1, 1), QStringList({"AGUA6X15", "CAFE250", "LECHEE1"}));
    EXPECT_EQ(Header(1, 1)[0][Col(ColCabecera::nif)], QStringLiteral("B86930419"));
    f->Commandcancelar->Press();

    // Borrar: the central shop's note 1 goes, the branch's note 1 stays whole.
    f->Commandborrar->Press();
    ASSERT_EQ(f->Cargada()->tienda, 1);
    boxes.Clear();
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    EXPECT_TRUE(Header(1, 1).empty());
    EXPECT_TRUE(References(1, 1).isEmpty());
    EXPECT_EQ(Header(2, 1).size(), 1u);
    EXPECT_EQ(References(2, 1).size(), 3);
    f->Commandcancelar->Press();

    // After a branch's note was loaded, a new note is still the configured shop's.
    Customer(QStringLiteral("02853917P"));
    f->Commandnuevo->Press();
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00003"));
    Line(QStringLiteral("TACO6"), QStringLiteral("1"), QString());
    f->Commandaceptar->Press();
    EXPECT_EQ(Header(1, 3).size(), 1u);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 3);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 2)), 1);
}

// ---- Saves that fail

// A line the database refuses halfway: nothing of the note is stored, not even its number;
// the notice and the report of erralbar.txt say what failed, and the screen keeps the note.
TEST_F(AlbaranScreenTest, FailingSaveStoresNothing) {
    Db().ExecuteScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON detalle_albaran_venta "
                                      "WHEN NEW.referencia_detalle_albaran_venta = 'FALLA' "
                                      "BEGIN SELECT RAISE(ABORT, 'línea rechazada'); END;"));
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    Line(QStringLiteral("TACO6"), QStringLiteral("2"), QString());
    Line(QStringLiteral("FALLA"), QStringLiteral("1"), QString(), QStringLiteral("1"),
         QStringLiteral("Línea que falla"));
    boxes.Clear();
    f->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("línea rechazada")));

    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
    EXPECT_EQ(Count(QStringLiteral("detalle_albaran_venta")), 8);
    EXPECT_EQ(UltimoNumero(ContadorAlbaran(2026, 1)), 2);
    EXPECT_EQ(f->modo, Modo::Nuevo);
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00003"));
    EXPECT_EQ(Grid().size(), 2u);

    QFile log(FilePath(QStringLiteral("erralbar.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList informe = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(informe.contains(QStringLiteral(" Operación actual: N")));
    EXPECT_TRUE(informe.contains(QStringLiteral("        Ejercicio: 2026")));
    EXPECT_TRUE(informe.contains(QStringLiteral("   Número albaran: 00003")));
    EXPECT_TRUE(informe.contains(QStringLiteral("              NIF: 50734218J")));
    EXPECT_TRUE(informe.contains(QStringLiteral("           NOMBRE: MARÍA")));
    EXPECT_TRUE(informe.contains(QStringLiteral("         F: 2")));
    EXPECT_TRUE(
        informe.contains(QStringLiteral("INSERT INTO detalle_albaran_venta VALUES (") +
                         TextosEnOrden(ColumnasLinea(FormaEjemplo::Escrito),
                                       {{"serie", "'AV'"},
                                        {"ejercicio", "2026"},
                                        {"numero", "3"},
                                        {"referencia", "'FALLA'"},
                                        {"descripcion", QStringLiteral("'LÍNEA QUE FALLA'")},
                                        {"unidades", "1"},
                                        {"pvp_neto", "'1.000'"},
                                        {"importe", "'1'"},
                                        {"neto", "'1'"},
                                        {"pedido", "3"}})
                             .join(QStringLiteral(", ")) +
                         u')'));

    // Without the trigger the same screen stores the note.
    Db().ExecuteScript(QStringLiteral("DROP TRIGGER falla;"));
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(References(1, 3), QStringList({"TACO6", "FALLA"}));
}

// A note deleted elsewhere while it was being changed: the change stops, says so, and deletes
// nothing.
TEST_F(AlbaranScreenTest, ChangeOfANoteGoneMeanwhile) {
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandmodificar->Press();
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta WHERE "
                                "numero_cabecera_albaran_venta = 2"));
    boxes.Answer(vbYes);
    f->Commandaceptar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(boxes.Shown()[1].text.contains(
        QStringLiteral("No se encuentra el albarán 00002/2026 de la tienda 01")));
    EXPECT_EQ(References(1, 2), QStringList({"TORN440", "SILT280", "DSC"}));
    EXPECT_EQ(f->modo, Modo::Modificar);
}

// ---- Line entry

TEST_F(AlbaranScreenTest, TakingRowsBack) {
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandnuevo->Press();
    Line(QStringLiteral("TORN440"), QStringLiteral("20"), QStringLiteral("10"));
    Line(QStringLiteral("SILT280"), QStringLiteral("12"), QStringLiteral("10"));
    const QStringList antes = Totals();
    const std::vector<QStringList> filas = Grid();
    EXPECT_EQ(antes,
              QStringList({"121.82", "12.18", "109.64", "109.64", "23.02", "5.70", "138.36"}));

    // The reference of a row already in the grid takes that row back, not a second line.
    f->Textreferencia->SetFocus();
    TypeText(f->Textreferencia, QStringLiteral("TORN440"));
    Enter();
    EXPECT_EQ(f->FilaEditada, 1);
    EXPECT_EQ(Focused(), f->Textcantidad);
    EXPECT_EQ(Totals()[0], QStringLiteral("51.58"));
    // The same row again, then the other one: every row still counts once.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    DoubleClickCell(f->Gridfacturas, 2, 0);
    EXPECT_EQ(f->FilaEditada, 2);
    EXPECT_EQ(Totals()[0], QStringLiteral("70.24"));
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    EXPECT_EQ(Grid(), filas);
    EXPECT_EQ(Totals(), antes);

    // A quantity changed after the price was left counts at the commit.
    DoubleClickCell(f->Gridfacturas, 2, 0);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("6"));
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    EXPECT_EQ(Grid()[1][4], QStringLiteral("25.788"));
    EXPECT_EQ(Totals()[0], QStringLiteral("96.03"));

    // An empty entry row left at the discount adds no row and changes no total.
    const QStringList totales = Totals();
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    EXPECT_EQ(Grid().size(), 2u);
    EXPECT_EQ(Totals(), totales);

    // A row still taken back when the note is saved goes in as the entry row holds it.
    DoubleClickCell(f->Gridfacturas, 1, 0);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("10"));
    f->Commandaceptar->Press();
    EXPECT_EQ(Rows(QStringLiteral("SELECT unidades_detalle_albaran_venta FROM "
                                  "detalle_albaran_venta WHERE numero_detalle_albaran_venta = 3 "
                                  "AND tienda_detalle_albaran_venta = 1 ORDER BY rowid")),
              std::vector<QStringList>({{"10"}, {"6"}}));
    EXPECT_EQ(Header(1, 3)[0].mid(Col(ColCabecera::total_bruto), 2),
              QStringList({"60.91", "6.09"}));
}

// An entry row that names no line (no reference, no description) is never a line: leaving its
// discount box backwards, or for another window and back, commits nothing, and the save stores
// the lines typed only; amounts typed without a name stop the save with a message.
TEST_F(AlbaranScreenTest, EntryRowWithoutReferenceOrDescriptionIsNeverALine) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    Line(QStringLiteral("TACO6"), QStringLiteral("2"), QString());
    const QStringList totales = Totals();
    LeaveDiscountBoxBackwardsAndAway(f);
    EXPECT_EQ(Grid().size(), 1u);
    EXPECT_EQ(Totals(), totales);

    f->Textprecio->SetFocus();
    TypeText(f->Textprecio, QStringLiteral("4"));
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    EXPECT_EQ(Grid().size(), 1u);
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral(
                  "La línea que está escribiendo no tiene referencia ni descripción. Escriba una "
                  "de las dos, o borre lo escrito en la línea.")});
    EXPECT_EQ(Focused(), f->Textreferencia);
    EXPECT_TRUE(References(1, 3).isEmpty());

    f->Textprecio->SetText(QString());
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(References(1, 3), QStringList({"TACO6"}));
}

// A line typed into the entry row and never left at its discount box goes in when the note is
// saved, as a row taken back does: the user's line is not dropped without a word.
TEST_F(AlbaranScreenTest, LineStillInTheEntryRowIsSaved) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    Line(QStringLiteral("TACO6"), QStringLiteral("2"), QString());
    f->Textreferencia->SetFocus();
    TypeText(f->Textreferencia, QStringLiteral("MART500"));
    Enter();
    TypeText(f->Textcantidad, QStringLiteral("3"));
    Enter();
    ASSERT_EQ(Focused(), f->Textprecio);
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(References(1, 3), QStringList({"TACO6", "MART500"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT unidades_detalle_albaran_venta FROM "
                                  "detalle_albaran_venta WHERE numero_detalle_albaran_venta = 3 "
                                  "AND tienda_detalle_albaran_venta = 1 ORDER BY rowid")),
              std::vector<QStringList>({{"2"}, {"3"}}));
}

// A line whose quantity times price is beyond any sale is refused where it is typed, and
// again when a row taken back with such a quantity would go in at a save or a print: the totals
// never wrap round and nothing of the kind is stored.
TEST_F(AlbaranScreenTest, LineTooLargeRefused) {
    Open();
    Customer(QStringLiteral("50734218J"));
    f->Commandnuevo->Press();
    boxes.Clear();
    Line(QStringLiteral("MART500"), QStringLiteral("2"), QString());
    const QStringList totales = Totals();
    Line(QStringLiteral("XX"), QStringLiteral("999999"), QString(), QStringLiteral("9999999999"),
         QStringLiteral("PRUEBA"));
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
        QStringLiteral("El importe de la línea es demasiado grande")));
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_EQ(Focused(), f->Textcantidad);
    EXPECT_EQ(Grid().size(), 1u);
    EXPECT_EQ(Totals(), totales);
    // Mended, the line goes in.
    TypeText(f->Textcantidad, QStringLiteral("2"));
    f->Textdescuento->SetFocus();
    f->Textreferencia->SetFocus();
    ASSERT_EQ(Grid().size(), 2u);
    EXPECT_EQ(Grid()[1][4], QStringLiteral("19999999998.000"));

    // A taken-back row made too large stops the save and the print.
    DoubleClickCell(f->Gridfacturas, 2, 0);
    f->Textcantidad->SetFocus();
    TypeText(f->Textcantidad, QStringLiteral("999999"));
    boxes.Clear();
    f->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
    EXPECT_EQ(Focused(), f->Textcantidad);
    PrintDialogScript dialog;
    boxes.Clear();
    f->CommandImprimir->Press();
    EXPECT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(dialog.Asked().empty());
}

// Choosing the year again shows the note with the rates it was stored with, not with the
// customer's rates of today; in a new note it keeps the proposed number.
TEST_F(AlbaranScreenTest, YearChoiceKeepsStoredRatesAndNewNumber) {
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET iva_cabecera_albaran_venta = "
                                "10, recargo_cabecera_albaran_venta = 1.4 WHERE "
                                "numero_cabecera_albaran_venta = 2"));
    Open();
    Customer(QStringLiteral("B84125731"));
    f->Commandmodificar->Press();
    const QStringList guardada = Totals();
    EXPECT_EQ(guardada,
              QStringList({"121.82", "12.18", "109.64", "109.64", "10.96", "1.53", "117.13"}));
    f->Comboejerciciofactura->SetListIndex(0);
    EXPECT_EQ(f->Textiva->Text(), QStringLiteral("10"));
    EXPECT_EQ(Totals(), guardada);
    f->Commandcancelar->Press();

    f->Commandnuevo->Press();
    f->Comboejerciciofactura->SetListIndex(0);
    EXPECT_EQ(Numbers(), QStringList({"00002", "00003"}));
    EXPECT_EQ(f->Combonumerofactura->Text(), QStringLiteral("00003"));
}

// ---- Printing

// The note 00002 of REFORMAS HENARES consulted; the print dialog and the printer scripted.
class AlbaranImprimirTest : public AlbaranScreenTest {
protected:
    void Consultada() {
        Open();
        Customer(QStringLiteral("B84125731"));
        f->Commandconsultar->Press();
    }
    PrintRecorder recorder;
    PrintDialogScript dialogo;
};

// The note on screen printed as each of the three documents: two copies proposed and made,
// the type in the title, the lines of the grid, the job named after the type and number.
TEST_F(AlbaranImprimirTest, PrintsTheThreeForms) {
    Consultada();
    const char* tipos[] = {"Albarán", "Proforma", "Presupuesto"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(tipos[i]);
        recorder.Clear();
        f->ComboProforma->SetListIndex(i);
        f->CommandImprimir->Press();
        const PrintDocument& doc = recorder.Only();
        EXPECT_EQ(doc.copies, 2);
        EXPECT_EQ(dialogo.Asked().back().copies, 2);
        const QString tipo = QString::fromUtf8(tipos[i]);
        EXPECT_EQ(doc.jobName, tipo + QStringLiteral(" 00002/2026"));
        const QStringList filas = doc.pages.at(0).Rows();
        EXPECT_TRUE(filas.contains(QStringLiteral(" Nº ") + tipo +
                                   QStringLiteral(": 00002/2026  Fecha ") + tipo +
                                   QStringLiteral(": 09/03/2026      Forma de Pago: "
                                                  "2/30,60,")));
        EXPECT_TRUE(filas.contains(QStringLiteral(
            "TORN440       TORNILLO MADERA 4X40 CAJA      20     3.512    70.240 10    63.216")));
        EXPECT_TRUE(filas.contains(QStringLiteral(
            "    121.82    12.18   109.64    109.64    21 23.02      5.2  5.70      133.36")));
        EXPECT_EQ(f->Gridfacturas->Row(), 3);
        EXPECT_EQ(f->Gridfacturas->Col(), 6);
    }
    // A cancelled dialog prints nothing.
    recorder.Clear();
    dialogo.Cancel();
    f->CommandImprimir->Press();
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

// Terms that have a short form print it on all three papers alike, though the quotation's title
// is the longest of the three.
TEST_F(AlbaranImprimirTest, ShortTermsPrintAlikeOnTheThreeForms) {
    const struct {
        const char* forma;
        const char* impresa;
    } formas[] = {{"30", "30 Días"}, {"CON", "CONTADO"}};
    for (const auto& forma : formas) {
        SCOPED_TRACE(forma.forma);
        Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                    "forma_pago_cabecera_albaran_venta = ?"),
                     {QString::fromLatin1(forma.forma)});
        Consultada();
        for (const char* tipo : {"Albarán", "Proforma", "Presupuesto"}) {
            SCOPED_TRACE(tipo);
            recorder.Clear();
            f->ComboProforma->SetListIndex(f->ComboProforma->findText(QString::fromUtf8(tipo)));
            f->CommandImprimir->Press();
            const QString t = QString::fromUtf8(tipo);
            EXPECT_TRUE(recorder.Only().pages.at(0).Rows().contains(
                QStringLiteral(" Nº ") + t + QStringLiteral(": 00002/2026  Fecha ") + t +
                QStringLiteral(": 09/03/2026      Forma de Pago: ") +
                QString::fromUtf8(forma.impresa)));
        }
        f->Commandcancelar->Press();
    }
}

// The print job turns the event loop between its parts. Meanwhile the screen is held: the user's
// presses of Imprimir (a second job inside the first), Aceptar (back to idle in "O", the note
// emptied under the job) and Cancelar, and the close box, do nothing; the paper is the note as
// the job found it, and once the job is over the screen answers again.
TEST_F(AlbaranImprimirTest, HeldWhileAPrintJobRuns) {
    Consultada();
    bool intentado = false;
    QTimer::singleShot(0, f, [&] {
        intentado = true;
        EXPECT_FALSE(
            PressAllAndClose(f, {f->CommandImprimir, f->Commandaceptar, f->Commandcancelar}));
    });
    f->CommandImprimir->Press();

    EXPECT_TRUE(intentado);
    const PrintDocument& doc = recorder.Only();
    EXPECT_EQ(dialogo.Asked().size(), 1u);
    const QStringList filas = doc.pages.at(0).Rows();
    EXPECT_TRUE(filas.contains(QStringLiteral(
        "TORN440       TORNILLO MADERA 4X40 CAJA      20     3.512    70.240 10    63.216")));
    EXPECT_TRUE(filas.contains(QStringLiteral(
        "    121.82    12.18   109.64    109.64    21 23.02      5.2  5.70      133.36")));
    EXPECT_EQ(f->modo, Modo::Consultar);
    EXPECT_EQ(Grid().size(), 3u);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_FALSE(f->Ocupada());
    f->Commandcancelar->Press();
    EXPECT_EQ(f->modo, Modo::Ninguno);
}

} // namespace
