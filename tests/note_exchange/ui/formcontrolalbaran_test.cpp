// The delivery-note control screen driven by a user: its opening (years, shops, the configured
// shop), the list per filter, year and shop with its shading, and invoicing the chosen note
// with every refusal of the decision table, a list grown stale and a save that fails.
#include "control_support.h"

#include "../notas_support.h"
#include "delivery_notes/ui/formalbaranventa.h"
#include "documents/series_table.h"
#include "shell/ui/screens.h"

#include <QFile>
#include <QFontMetrics>

namespace {

TEST_F(ControlScreenTest, OpensOnThePendingNotesOfTheCentralShop) {
    EXPECT_TRUE(FindScreen(QStringLiteral("FormControlAlbaran")));
    Open();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(f->Caption(), QStringLiteral("Control de Albaranes"));
    EXPECT_TRUE(f->OptionPendientes->Value());
    EXPECT_EQ(f->filtro, QStringLiteral("P"));
    EXPECT_EQ(Entries(f->ComboEjercicio), QStringList({"2026"}));
    EXPECT_EQ(f->ComboEjercicio->Text(), QStringLiteral("2026"));
    EXPECT_EQ(Entries(f->ComboTienda), QStringList({"CENTRAL", "ALCALA"}));
    EXPECT_EQ(f->ComboTienda->ListIndex(), 0);
    EXPECT_EQ(f->tienda, QStringLiteral("1"));
    EXPECT_EQ(f->CodigoEmpresa, QStringLiteral("TORVELANDI"));
    EXPECT_TRUE(f->Timer1->Enabled());
    EXPECT_EQ(f->LabelEstado->Caption(), QString());

    Grid* g = f->GridAlbaranes;
    ASSERT_EQ(g->Rows(), 3);
    ASSERT_EQ(g->Cols(), 12);
    QStringList cabecera, fila;
    for (int c = 0; c < 12; ++c) {
        cabecera << g->TextMatrix(0, c);
        fila << g->TextMatrix(1, c);
    }
    EXPECT_EQ(cabecera, QStringList({"Tienda", "Serie", "Ejercicio", "Número", "Fecha", "Est.",
                                     "Nif", "Nombre Fiscal", "Iva", "Ret.", "Rec.", "Total"}));
    EXPECT_EQ(fila, QStringList({"1", "AV", "2026", "00001", "02/03/2026", "P", "B86930419", " ",
                                 "21", "0", "5.2", "47.37"}));
    EXPECT_EQ(g->TextMatrix(2, 11), QStringLiteral("121.82")); // the gross, not the total
    // The widths of the design, widened where a heading or a text would be cut.
    EXPECT_EQ(g->ColWidth(7), 3600);
    const QFontMetrics metricas(g->font());
    for (int c : {0, 2, 3, 4, 6})
        EXPECT_GE(TwipsToPx(g->ColWidth(c)),
                  metricas.horizontalAdvance(g->TextMatrix(c == 0 ? 0 : 1, c)) + 8)
            << c;
    // No note chosen after the search.
    EXPECT_EQ(g->Row(), 0);

    // Headings bold; the second data row shaded, the first not.
    g->SetRow(0);
    g->SetCol(4);
    EXPECT_TRUE(g->CellFontBold());
    g->SetRow(1);
    EXPECT_NE(g->CellBackColor(), ColorFromBgr(0xE0E0E0));
    for (int c : {0, 11}) {
        g->SetRow(2);
        g->SetCol(c);
        EXPECT_EQ(g->CellBackColor(), ColorFromBgr(0xE0E0E0)) << c;
    }
}

// Each option, year and shop lists at once the notes of that state; Todos leaves out a note
// without state; an invoiced note shows "0" under Facturados and Todos.
TEST_F(ControlScreenTest, ListsByStateYearAndShop) {
    NotaCruda(2, 2026, 2, "P");
    NotaCruda(2, 2026, 3, "0");
    NotaCruda(1, 2026, 3, "0");
    NotaCruda(1, 2026, 4, "");
    NotaCruda(1, 2025, 1, "P");
    NotaCruda(1, 2025, 2, "P");
    NotaCruda(1, 2025, 3, "P");
    Open();
    EXPECT_EQ(Entries(f->ComboEjercicio), QStringList({"2025", "2026"}));
    EXPECT_EQ(f->ComboEjercicio->Text(), QStringLiteral("2026"));

    const struct {
        int tienda;
        OptionButton* const FormControlAlbaran::*opcion;
        const char* ejercicio;
        QStringList listadas;
    } casos[] = {
        {0, &FormControlAlbaran::OptionPendientes, "2026", {"00001 P", "00002 P"}},
        {0, &FormControlAlbaran::OptionEnviados, "2026", {}},
        {0, &FormControlAlbaran::OptionFacturados, "2026", {"00003 0"}},
        {0, &FormControlAlbaran::OptionTodos, "2026", {"00001 P", "00002 P", "00003 0"}},
        {0, &FormControlAlbaran::OptionPendientes, "2025", {"00001 P", "00002 P", "00003 P"}},
        {1, &FormControlAlbaran::OptionPendientes, "2026", {"00002 P"}},
        {1, &FormControlAlbaran::OptionEnviados, "2026", {"00001 E"}},
        {1, &FormControlAlbaran::OptionFacturados, "2026", {"00003 0"}},
        {1, &FormControlAlbaran::OptionTodos, "2026", {"00001 E", "00002 P", "00003 0"}},
        {1, &FormControlAlbaran::OptionTodos, "2025", {}},
    };
    for (const auto& c : casos) {
        Shop(c.tienda);
        Year(QString::fromLatin1(c.ejercicio));
        (f->*c.opcion)->click();
        EXPECT_EQ(Listed(), c.listadas)
            << c.tienda << " " << c.ejercicio << " " << (f->*c.opcion)->text().toStdString();
        EXPECT_EQ(f->GridAlbaranes->Row(), 0);
    }
    // With three rows only the second is shaded.
    Shop(0);
    Year(QStringLiteral("2025"));
    f->OptionPendientes->click();
    Grid* g = f->GridAlbaranes;
    for (int r = 1; r <= 3; ++r) {
        g->SetRow(r);
        g->SetCol(6);
        EXPECT_EQ(g->CellBackColor() == ColorFromBgr(0xE0E0E0), r == 2) << r;
    }
    EXPECT_TRUE(boxes.Shown().empty());
}

// Shops are chosen by name, but two shops may share one: each entry keeps its code.
TEST_F(ControlScreenTest, ShopsOfTheSameNameKeepTheirCodes) {
    Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                "direccion_tienda) VALUES (3, 'ALCALA', 'CALLE NUEVA, 1')"));
    NotaCruda(3, 2026, 7, "P");
    WriteFile(QStringLiteral("config.ini"), "TORVELANDI\nALCALA\n");
    Open();
    EXPECT_EQ(Entries(f->ComboTienda), QStringList({"CENTRAL", "ALCALA", "ALCALA"}));
    EXPECT_EQ(f->ComboTienda->ListIndex(), 1);
    EXPECT_EQ(f->tienda, QStringLiteral("2"));
    EXPECT_EQ(Listed(), QStringList());
    Shop(2);
    EXPECT_EQ(f->tienda, QStringLiteral("3"));
    EXPECT_EQ(Listed(), QStringList({"00007 P"}));
    EXPECT_EQ(f->GridAlbaranes->TextMatrix(1, 0), QStringLiteral("3"));
}

// The control screen opens on the shop the delivery-note screen works as, so that the notes
// listed and sent here are those that screen saved: the configured name in any letter case; a
// name no shop has, or none, is the central shop (told once, as there). A shop after the
// configured one keeps the last entry from passing for it.
TEST_F(ControlScreenTest, OpensOnTheDeliveryNoteScreensShop) {
    Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                "direccion_tienda) VALUES (3, 'GETAFE', '')"));
    const QString noEncontrada = QStringLiteral("No se encuentra la tienda. Se asigna la 1");
    const struct {
        const char* config;
        int entrada;
        const char* tienda;
        bool aviso;
    } casos[] = {{"KOVA\nALCALA\n", 1, "2", false},  {"KOVA\nalcala\n", 1, "2", false},
                 {"KOVA\nAlcala\n", 1, "2", false},  {"KOVA\nNINGUNA\n", 0, "1", true},
                 {"KOVA\nCENTRAL\n", 0, "1", false}, {"KOVA\n", 0, "1", false}};
    for (const auto& c : casos) {
        WriteFile(QStringLiteral("config.ini"), c.config);
        auto* albaran = OpenScreen<FormAlbaranVenta>();
        const QString suya = albaran->TiendaActual;
        ASSERT_TRUE(albaran->Unload());
        EXPECT_EQ(boxes.Texts(),
                  c.aviso ? std::vector<QString>{noEncontrada} : std::vector<QString>())
            << c.config;
        boxes.Clear();

        Open();
        EXPECT_EQ(f->tienda, suya) << c.config;
        EXPECT_EQ(f->tienda, QString::fromLatin1(c.tienda)) << c.config;
        EXPECT_EQ(f->ComboTienda->ListIndex(), c.entrada) << c.config;
        EXPECT_EQ(f->CodigoEmpresa, QStringLiteral("KOVA"));
        EXPECT_EQ(boxes.Texts(),
                  c.aviso ? std::vector<QString>{noEncontrada} : std::vector<QString>())
            << c.config;
        boxes.Clear();
        // The shop of the list is still the user's to change.
        Shop(c.entrada == 0 ? 1 : 0);
        EXPECT_EQ(f->tienda, QString::fromLatin1(c.entrada == 0 ? "2" : "1")) << c.config;
        f->CommandCerrar->Press();
        EXPECT_FALSE(f->IsLoaded());
    }
}

// The central shop (no name, or its own) opens on the first shop of the list, the lowest code.
TEST_F(ControlScreenTest, CentralShopTakesTheFirstOfTheList) {
    Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                "direccion_tienda) VALUES (0, 'ALMACEN', '')"));
    const struct {
        const char* config;
        int entrada;
        const char* tienda;
    } casos[] = {{"KOVA\nALCALA\n", 2, "2"}, {"KOVA\n", 0, "0"}, {"KOVA\nCENTRAL\n", 0, "0"}};
    for (const auto& c : casos) {
        WriteFile(QStringLiteral("config.ini"), c.config);
        Open();
        EXPECT_EQ(f->ComboTienda->ListIndex(), c.entrada) << c.config;
        EXPECT_EQ(f->tienda, QString::fromLatin1(c.tienda)) << c.config;
        EXPECT_TRUE(boxes.Shown().empty()) << c.config;
        f->CommandCerrar->Press();
        EXPECT_FALSE(f->IsLoaded());
    }
}

class EmptyControlScreenTest : public ControlScreenTest {
protected:
    EmptyControlScreenTest() : ControlScreenTest(false) {}
};

TEST_F(EmptyControlScreenTest, NoNotesAndNoShops) {
    Db().Execute(QStringLiteral("DELETE FROM tienda"));
    Open();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>({"No se encuentran albaranes de venta",
                                                   "No se ha creado ninguna tienda."}));
    for (const ShownBox& b : boxes.Shown()) {
        EXPECT_EQ(b.style, vbOKOnly);
        EXPECT_EQ(b.title, QString::fromLatin1(kAppTitle));
    }
    EXPECT_EQ(f->tienda, QStringLiteral("1"));
    EXPECT_EQ(f->GridAlbaranes->Rows(), 1);
}

// ---- Facturar

TEST_F(ControlScreenTest, InvoicesTheChosenNote) {
    Open();
    Pick(QStringLiteral("00002"));
    boxes.Answer(vbYes);
    f->CommandFacturar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[0].text, QStringLiteral("¿Desea facturar el albarán?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo + vbQuestion);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("Pregunta"));
    EXPECT_EQ(boxes.Shown()[1].text,
              QStringLiteral(" Albarán nº 00002 facturado con el nº de factura 3"));
    EXPECT_EQ(boxes.Shown()[1].style, vbOKCancel + vbInformation);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("Facturar Albaranes"));

    EXPECT_EQ(State(1, 2026, 2), QStringLiteral("0"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT documento_origen_cabecera_factura_venta, "
                                  "nif_cabecera_factura_venta FROM cabecera_factura_venta "
                                  "WHERE ejercicio_cabecera_factura_venta = 2026 AND "
                                  "numero_cabecera_factura_venta = 3")),
              std::vector<QStringList>({{"1/00002", "B84125731"}}));
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 3);
    // The list again, without the invoiced note, and no note chosen.
    EXPECT_EQ(Listed(), QStringList({"00001 P"}));
    EXPECT_EQ(f->GridAlbaranes->Row(), 0);
    EXPECT_FALSE(f->Ocupada());
    EXPECT_TRUE(f->CommandFacturar->isEnabled());
}

// The decision table driven from the screen: No stops everything; no row chosen, an invoiced
// note and a sent note under Todos refuse or do nothing; under Enviados the sent note is
// invoiced.
TEST_F(ControlScreenTest, WhatFacturarDoesWithTheRowChosen) {
    NotaCruda(2, 2026, 3, "0");
    Open();
    Shop(1);
    f->OptionTodos->click();
    ASSERT_EQ(Listed(), QStringList({"00001 E", "00003 0"}));

    const auto press = [&](int answer) {
        boxes.Clear();
        boxes.Answer(answer);
        f->CommandFacturar->Press();
        return boxes.Texts();
    };
    const QString pregunta = QStringLiteral("¿Desea facturar el albarán?");
    EXPECT_EQ(press(vbYes),
              std::vector<QString>({pregunta, " No se puede facturar nada. Revise el filtro. Debe "
                                              "seleccionar el albarán que desea facturar."}));
    EXPECT_EQ(boxes.Shown()[1].style, vbOKCancel + vbExclamation);
    Pick(QStringLiteral("00003"));
    EXPECT_EQ(press(vbNo), std::vector<QString>({pregunta}));
    EXPECT_EQ(press(vbYes), std::vector<QString>(
                                {pregunta, " No se puede facturar nada porque el albarán "
                                           "seleccionado ya está facturado. Revise el filtro."}));
    Pick(QStringLiteral("00001"));
    EXPECT_EQ(press(vbYes), std::vector<QString>({pregunta})); // a sent note under Todos
    EXPECT_EQ(f->GridAlbaranes->Col(), 5);
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 2);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 2);

    f->OptionEnviados->click();
    Pick(QStringLiteral("00001"));
    EXPECT_EQ(press(vbYes).back(),
              QStringLiteral(" Albarán nº 00001 facturado con el nº de factura 3"));
    EXPECT_EQ(State(2, 2026, 1), QStringLiteral("0"));
    EXPECT_EQ(State(1, 2026, 1), QStringLiteral("P")); // the central shop's note 1 is another
    EXPECT_EQ(Listed(), QStringList());
}

// A list grown stale: the note was invoiced from another workstation after the search. It is
// refused, nothing is written, and the list is searched again.
TEST_F(ControlScreenTest, NoteInvoicedSinceTheListing) {
    Open();
    Db().Execute(QStringLiteral("UPDATE cabecera_albaran_venta SET "
                                "estado_cabecera_albaran_venta = '0' WHERE "
                                "tienda_cabecera_albaran_venta = 1 AND "
                                "numero_cabecera_albaran_venta = 2"));
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta WHERE "
                                "tienda_cabecera_albaran_venta = 1 AND "
                                "numero_cabecera_albaran_venta = 1"));
    Pick(QStringLiteral("00002"));
    boxes.Answer(vbYes);
    f->CommandFacturar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QStringLiteral(" No se puede facturar nada porque el albarán "
                                                    "seleccionado ya está facturado. Revise el "
                                                    "filtro."));
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 2);
    EXPECT_EQ(Listed(), QStringList());

    // The other one was deleted meanwhile.
    f->OptionTodos->click();
    f->OptionPendientes->click();
    NotaCruda(1, 2026, 9, "P");
    f->CommandBuscar->Press();
    Db().Execute(QStringLiteral("DELETE FROM cabecera_albaran_venta WHERE "
                                "numero_cabecera_albaran_venta = 9"));
    Pick(QStringLiteral("00009"));
    boxes.Clear();
    boxes.Answer(vbYes);
    f->CommandFacturar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_TRUE(boxes.Shown()[1].text.startsWith(
        QStringLiteral(" No se encuentra el albarán nº 00009 de la tienda 1")));
    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 2);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 2);
}

// A line the database refuses halfway: no counter step, no invoice row, the note still
// pending; the notice and the invoice's error log say what failed.
TEST_F(ControlScreenTest, FailingInvoiceStoresNothing) {
    Db().ExecuteScript(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON detalle_factura_venta "
                                      "WHEN NEW.referencia_detalle_factura_venta = 'DSC' "
                                      "BEGIN SELECT RAISE(ABORT, 'línea rechazada'); END;"));
    Open();
    Pick(QStringLiteral("00002"));
    boxes.Answer(vbYes);
    f->CommandFacturar->Press();
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].title, QStringLiteral("ERROR"));
    EXPECT_TRUE(boxes.Shown()[1].text.contains(QStringLiteral("línea rechazada")));

    EXPECT_EQ(UltimoNumero(ContadorFactura(2026)), 2);
    EXPECT_EQ(Count(QStringLiteral("cabecera_factura_venta")), 2);
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM detalle_factura_venta WHERE "
                                  "numero_detalle_factura_venta = 3")),
              std::vector<QStringList>({{"0"}}));
    EXPECT_EQ(State(1, 2026, 2), QStringLiteral("P"));
    EXPECT_EQ(Listed(), QStringList({"00001 P", "00002 P"}));
    EXPECT_FALSE(f->Ocupada());

    QFile log(FilePath(QStringLiteral("errores.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList informe = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    EXPECT_TRUE(informe.contains(QStringLiteral(" Operación actual: Facturar albarán")));
    EXPECT_TRUE(informe.contains(QStringLiteral("   Número albarán: 00002")));
    EXPECT_TRUE(informe.contains(QStringLiteral("         F: 3"))); // the third line
}

} // namespace
