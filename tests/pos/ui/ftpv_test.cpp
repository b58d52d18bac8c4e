// The point-of-sale screen driven by a user: the lists and the proposed number, a ticket made
// with the keyboard (bar code, reference, description, units, take-back, tendered amount and
// change) and the rows it stores, the VAT groups, the Enter chains, the function keys from
// every control, and what the screen does with bad lines, failed saves and failed prints.
#include "catalogue/productos_table.h"
#include "common/print_recorder.h"
#include "common/printer.h"
#include "common/ui/qt_printer.h"
#include "common/values.h"
#include "pos/ui/ftpv.h"
#include "shell/ui/mdi.h"
#include "support/ui/screen_helpers.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

class FTpvTest : public ProgramFolderTest {
protected:
    // The demo shop: shops 1 CENTRAL and 2 ALCALA, two operators, two tickets of 2026 at shop 1.
    FTpvTest() : ProgramFolderTest(true) {}
    void SetUp() override {
        ProgramFolderTest::SetUp();
        // One product at ten euros for each rate; VAT code 4 is the 0 % of the demo, 5 a 7 %
        // added here, and 9 has no row.
        Db().Execute(QStringLiteral("INSERT INTO iva (codigo_iva, iva, retencion, "
                                    "RecargoEquivalencia) VALUES (5, 7, 0, 1)"));
        for (const auto& [ref, iva] :
             {std::pair{"R21", 1}, std::pair{"R10", 2}, std::pair{"R7", 5}, std::pair{"R4", 3},
              std::pair{"R0", 4}, std::pair{"SINIVA", 9}}) {
            Producto p;
            p.referencia = S(ref);
            p.descripcion = QStringLiteral("PRODUCTO AL ") + S(ref);
            p.pvp = 10;
            p.codigoIva = iva;
            InsertarProducto(p);
        }
        Open();
    }
    void Open() {
        form = OpenScreen<FTpv>();
        form->Beep = [this] { ++beeps; };
        // The main window opens a screen with the focus on its first control.
        form->Textreferencia->SetFocus();
    }

    void Enter() { PressKey(Focused(), Qt::Key_Return); }
    void Type(const char* text) { TypeText(Focused(), S(text)); }
    // A line by its code: the code and Enter, the units over the proposed 1, and Enter.
    void AddLine(const char* code, const char* units) {
        form->Textreferencia->SetFocus();
        ASSERT_EQ(Focused(), form->Textreferencia);
        Type(code);
        Enter();
        ASSERT_EQ(Focused(), form->TextUnidades) << code;
        Type(units);
        Enter();
    }
    // A line typed by hand: reference, description, units and price, then Enter in the units.
    void TypeLine(const char* ref, const char* desc, const char* units, const char* price) {
        form->Textreferencia->SetText(S(ref));
        form->Textdescripcion->SetText(S(desc));
        form->TextImporte->SetText(S(price));
        form->TextUnidades->SetFocus();
        form->TextUnidades->SetText(S(units));
        Enter();
    }
    void DoubleClick(int line) {
        QListWidgetItem* item = form->ListTicket->item(line);
        ASSERT_NE(item, nullptr);
        QWidget* view = form->ListTicket->viewport();
        const QPoint at = form->ListTicket->visualItemRect(item).center();
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Net, the three rate labels with their VAT, total and change, as shown.
    QStringList Amounts() {
        return {form->LabelImporte->Caption(),   form->LabelIva1->Caption(),
                form->LabelIva1Total->Caption(), form->LabelIva2->Caption(),
                form->LabelIva2Total->Caption(), form->LabelIva3->Caption(),
                form->LabelIva3Total->Caption(), form->Labeltotal->Caption(),
                form->LabelCambio->Caption()};
    }
    QStringList EntryRow() {
        return {form->Textreferencia->Text(), form->Textdescripcion->Text(),
                form->TextUnidades->Text(), form->TextImporte->Text()};
    }
    std::vector<QStringList> Headers() {
        return Rows(QStringLiteral("SELECT * FROM cabecera_diaria_ticket WHERE "
                                   "numero_cabecera_diaria_ticket > 2 OR "
                                   "tienda_cabecera_diaria_ticket <> '1' ORDER BY rowid"));
    }
    std::vector<QStringList> Lines() {
        return Rows(QStringLiteral("SELECT referencia_detalle_diaria_ticket, "
                                   "descripcion_detalle_diaria_ticket, "
                                   "precio_detalle_diaria_ticket, unidades_detalle_diaria_ticket, "
                                   "importe_detalle_diaria_ticket, iva_detalle_diaria_ticket FROM "
                                   "detalle_diaria_ticket WHERE numero_detalle_diaria_ticket > 2 "
                                   "OR tienda_detalle_diaria_ticket <> '1' ORDER BY rowid"));
    }
    QString Counter(int shop = 1) {
        const auto rows = Rows(QStringLiteral("SELECT contador_series FROM series WHERE "
                                              "serie_series = 'TI' AND tienda_series = ?"),
                               {shop});
        return rows.empty() ? QString() : rows[0][0];
    }

    PrintRecorder recorder;
    FTpv* form = nullptr;
    int beeps = 0;
};

TEST_F(FTpvTest, OpensWithItsListsAndTheProposedNumber) {
    EXPECT_EQ(form->Caption(), S("T.P.V."));
    EXPECT_EQ(Entries(form->ComboTienda), QStringList({"1 /CENTRAL", "2 /ALCALA"}));
    EXPECT_EQ(Entries(form->ComboAlmacen), QStringList({"1 /ALMACÉN CENTRAL"}));
    EXPECT_EQ(Entries(form->ComboOperador), QStringList({"1 /ADMINISTRADOR", "2 /LUCÍA MARTÍN"}));
    EXPECT_EQ(form->ComboTienda->ListIndex(), 0);
    EXPECT_EQ(form->ComboOperador->ListIndex(), 0);
    // Two tickets of 2026 at shop 1: the third is proposed.
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000003"}));
    EXPECT_EQ(form->ComboTicket->ListIndex(), 0);
    EXPECT_EQ(Amounts(), QStringList({"0.00", "", "0.00", "", "0.00", "", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(form->CodigoEmpresa, S("TORVELANDI"));
    EXPECT_FALSE(form->CommandSuspender->Enabled());
    EXPECT_EQ(form->CommandAnadir->text(), S("&Añadir"));

    // The proposal comes from this year's counter of the shop with the lowest code.
    const struct {
        const char* sql;
        const char* proposed;
    } counters[] = {
        {"UPDATE series SET contador_series = 41 WHERE serie_series = 'TI'", "000042"},
        {"INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES (0, 'CERO', "
         "'')",
         "000001"},
        {"DELETE FROM tienda WHERE codigo_tienda = 0", "000042"},
        {"UPDATE series SET ejercicio_series = 2025 WHERE serie_series = 'TI'", "000001"},
    };
    for (const auto& c : counters) {
        SCOPED_TRACE(c.sql);
        Db().Execute(S(c.sql));
        form->CargarTienda();
        form->CargarNumeroTicket();
        EXPECT_EQ(Entries(form->ComboTicket), QStringList({S(c.proposed)}));
    }
    // Codes of one and two digits.
    Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                "direccion_tienda) VALUES (12, 'DOCE', '')"));
    form->CargarTienda();
    EXPECT_EQ(Entries(form->ComboTienda), QStringList({"1 /CENTRAL", "2 /ALCALA", "12/DOCE"}));
}

TEST_F(FTpvTest, TheMainWindowOpensItWithTheFocusInTheReference) {
    CloseAllWindows();
    auto* mdi = new MDI; // closed with the test's other windows
    mdi->show();
    ShowActive(mdi);
    mdi->Item(QStringLiteral("MnuTpvVenta"))->trigger();
    auto* opened = dynamic_cast<FTpv*>(mdi->Screen(QStringLiteral("FTpv")));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(Focused(), opened->Textreferencia);
    EXPECT_EQ(opened->IvaActual, 21.0f);
}

TEST_F(FTpvTest, TabOrderGoesRoundTheScreen) {
    const QStringList order = {
        "Textreferencia",       "Textdescripcion",    "TextUnidades",  "TextImporte",
        "CommandAñadir",        "TextEntregado",      "CommandCobrar", "CommandCobros",
        "CommandPagos",         "CommandCambio",      "CommandCajon",  "CommandConfig",
        "ComboTienda",          "ComboAlmacen",       "ComboOperador", "ComboTicket",
        "ListTicket",           "Commandborrar",      "CommandCerrar", "CommandAnular",
        "TextDescuentoPorcien", "TextDescuentoTotal", "Textreferencia"};
    QStringList visited{Focused()->objectName()};
    for (int i = 1; i < order.size(); ++i) {
        PressKey(Focused(), Qt::Key_Tab);
        visited << Focused()->objectName();
    }
    EXPECT_EQ(visited, order);
}

// A ticket as a cashier makes it: a bar code, a reference in lower case, a description, a
// line taken back and added again with other units, Enter on the empty row to the amount
// tendered, and Enter there to charge.
TEST_F(FTpvTest, ATicketMadeWithTheKeyboard) {
    // The second bar code of the water pack: the box keeps the code typed.
    Type("8437006000307");
    Enter();
    EXPECT_EQ(EntryRow(),
              QStringList({"8437006000307", "AGUA MINERAL NATURAL PACK 6 X 1,5 L", "1", "2.450"}));
    EXPECT_EQ(Focused(), form->TextUnidades);
    EXPECT_EQ(form->TextUnidades->selectedText(), S("1"));
    Type("2");
    Enter();
    EXPECT_EQ(Focused(), form->Textreferencia);
    EXPECT_EQ(EntryRow(), QStringList({"", "", "", ""}));

    AddLine("mart500", "1");
    // Enter in the empty reference moves to the description, searched by a part of it.
    Enter();
    EXPECT_EQ(Focused(), form->Textdescripcion);
    Type("leche ent");
    Enter();
    EXPECT_EQ(EntryRow(), QStringList({"LECHEE1", "LECHE ENTERA BRIK 1 L", "1", "0.990"}));
    EXPECT_EQ(Focused(), form->TextUnidades);
    Type("6");
    Enter();

    // Reference to column 14, description to 62, rate to 65, units to 70, total ending in 80.
    const auto item = [](const char* ref, const char* desc, const char* rate, const char* units,
                         const char* total) {
        return S(ref).leftJustified(14) + S(desc).leftJustified(48) + S(rate).leftJustified(3) +
               S(units).leftJustified(5) + S(total).rightJustified(10);
    };
    ASSERT_EQ(Entries(form->ListTicket),
              QStringList(
                  {item("8437006000307", "AGUA MINERAL NATURAL PACK 6 X 1,5 L", "10", "2", "4.90"),
                   item("mart500", "MARTILLO DE CARPINTERO 500 G", "21", "1", "12.95"),
                   item("LECHEE1", "LECHE ENTERA BRIK 1 L", "4", "6", "5.94")}));
    EXPECT_EQ(Amounts(),
              QStringList({"20.86", "21", "2.25", "", "0.00", "4", "0.23", "23.79", "0.00"}));

    // The hammer taken back: the entry row holds it, the amounts are without it.
    DoubleClick(1);
    EXPECT_EQ(EntryRow(),
              QStringList({"mart500      ", S("MARTILLO DE CARPINTERO 500 G").leftJustified(47),
                           "1", "12.95"}));
    EXPECT_EQ(form->ListTicket->ListCount(), 2);
    EXPECT_EQ(Amounts(),
              QStringList({"10.16", "21", "0.00", "", "0.00", "4", "0.23", "10.84", "0.00"}));
    // Two of them, then.
    form->TextUnidades->SetFocus();
    Type("2");
    Enter();
    EXPECT_EQ(form->ListTicket->ListCount(), 3);
    EXPECT_EQ(Amounts(),
              QStringList({"31.56", "21", "4.50", "", "0.00", "4", "0.23", "36.74", "0.00"}));

    // Enter on the empty row: to the amount tendered; 50 gives 13.26 back and charges.
    form->Textdescripcion->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->TextEntregado);
    Type("50");
    Enter();
    EXPECT_EQ(beeps, 0);
    EXPECT_TRUE(boxes.Shown().empty());

    EXPECT_EQ(Headers(), (std::vector<QStringList>{{"1", "TI", "2026", "3", "1 ", "ADMINISTRADOR",
                                                    "15/03/2026", "10:30:00", "36.74", "0", "5.18",
                                                    "0", "0", "1", "0"}}));
    EXPECT_EQ(Lines(),
              (std::vector<QStringList>{
                  {"8437006000307", S("AGUA MINERAL NATURAL PACK 6 X 1,5 L").leftJustified(47),
                   "2.45", "2", "4.9", "10"},
                  {"LECHEE1      ", S("LECHE ENTERA BRIK 1 L").leftJustified(47), "0.99", "6",
                   "5.94", "4"},
                  {"mart500      ", S("MARTILLO DE CARPINTERO 500 G").leftJustified(47), "12.95",
                   "2", "25.9", "21"}}));
    EXPECT_EQ(Counter(), S("3"));

    // Printed on the roll with no dialog.
    const PrintDocument& doc = recorder.Only();
    EXPECT_EQ(doc.paper, PaperSize::Roll(80));
    const QStringList printed = recorder.Text();
    EXPECT_TRUE(printed.contains(S("  15/03/2026    10:30:00    1 /ADMINISTRADOR")));
    EXPECT_TRUE(printed.contains(S("  Nº: 1 /TI/000003")));
    EXPECT_TRUE(printed.contains(S("  8437006000307       2     2.45   4.90")));
    EXPECT_TRUE(printed.contains(S("  mart500             2    12.95  25.90")));
    EXPECT_TRUE(printed.contains(S("                    TOTAL: 36.74")));

    // The screen is ready for the next ticket; the charged ticket's total and change stay.
    EXPECT_EQ(form->ListTicket->ListCount(), 0);
    EXPECT_EQ(Amounts(),
              QStringList({"0.00", "", "0.00", "", "0.00", "", "0.00", "36.74", "13.26"}));
    EXPECT_EQ(form->TextEntregado->Text(), QString());
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000004"}));
    EXPECT_EQ(Focused(), form->Textreferencia);
    // The next ticket's first line starts its total and change again.
    AddLine("R21", "1");
    EXPECT_EQ(Amounts(),
              QStringList({"8.26", "21", "1.74", "", "0.00", "", "0.00", "10.00", "0.00"}));
}

// Lines at each rate: 21, 7 and 4 % in their groups, 10 and 0 % in none; the stored VAT counts
// them all. A 0 % product keeps its rate when the focus comes back to the reference box.
TEST_F(FTpvTest, LinesAtEveryRate) {
    for (const char* code : {"R21", "R10", "R7", "R4"})
        AddLine(code, "1");
    form->Textreferencia->SetFocus();
    Type("R0");
    Enter();
    EXPECT_EQ(form->IvaActual, 0.0f);
    form->Textreferencia->SetFocus(); // back in the reference before adding
    EXPECT_EQ(form->IvaActual, 0.0f);
    form->TextUnidades->SetFocus();
    Enter();
    ASSERT_EQ(form->ListTicket->ListCount(), 5);
    EXPECT_EQ(form->ListTicket->List(4).mid(62, 3), S("0  "));
    EXPECT_EQ(Amounts(),
              QStringList({"46.32", "21", "1.74", "7", "0.65", "4", "0.38", "50.00", "0.00"}));
    // A product whose VAT code has no row is at 21.
    AddLine("SINIVA", "1");
    EXPECT_EQ(form->ListTicket->List(5).mid(62, 3), S("21 "));
    DoubleClick(5);
    form->Commandborrar->Press();

    // The discount amount is stored, rounded as "0.00"; it changes no amount, and the
    // percentage is not read.
    form->TextDescuentoPorcien->SetFocus();
    Type("10");
    form->TextDescuentoTotal->SetFocus();
    Type("2.555");
    EXPECT_EQ(form->Labeltotal->Caption(), S("50.00"));
    form->CommandCobrar->Press();
    ASSERT_EQ(Headers().size(), 1u);
    EXPECT_EQ(Headers()[0][8], S("50"));
    EXPECT_EQ(Headers()[0][9], S("2.56"));
    // 1.74 + 0.65 + 0.38 shown, and 0.91 of the 10 % line.
    EXPECT_EQ(Headers()[0][10], S("3.68"));
    QStringList rates;
    for (const QStringList& l : Lines())
        rates << l[5];
    EXPECT_EQ(rates, QStringList({"21", "10", "7", "4", "0"}));
}

// Every line's VAT shows in a group: the rates without a group of their own share the fourth
// row, so the net and the VAT shown make the total, line by line and after a take-back.
TEST_F(FTpvTest, EveryLinesVatShowsAndTheAmountsAddUp) {
    const auto shownSum = [this] {
        double sum = Val(form->LabelImporte->Caption());
        for (Label* vat : {form->LabelIva1Total, form->LabelIva2Total, form->LabelIva3Total,
                           form->LabelIva4Total})
            sum += Val(vat->Caption());
        return Format(sum, S("0.00"));
    };
    AddLine("R10", "1");
    EXPECT_EQ(form->LabelIva4->Caption(), S("10"));
    EXPECT_EQ(form->LabelIva4Total->Caption(), S("0.91"));
    EXPECT_EQ(form->LabelImporte->Caption(), S("9.09"));
    EXPECT_EQ(shownSum(), form->Labeltotal->Caption());
    AddLine("R10", "2");
    AddLine("R21", "1");
    AddLine("R0", "1");
    // A hand-typed line at 5 %: the rates without a group are listed together.
    form->IvaActual = 5.0f;
    TypeLine("P5", "PAN", "1", "3.15");
    EXPECT_EQ(form->LabelIva4->Caption(), S("10/5"));
    EXPECT_EQ(form->Labeltotal->Caption(), S("53.15"));
    EXPECT_EQ(shownSum(), form->Labeltotal->Caption());
    DoubleClick(1);
    form->Commandborrar->Press();
    EXPECT_EQ(form->Labeltotal->Caption(), S("33.15"));
    EXPECT_EQ(shownSum(), form->Labeltotal->Caption());

    // The stored VAT is the ticket's whole VAT, as before: the VAT shown, every row of it.
    form->CommandCobrar->Press();
    ASSERT_EQ(Headers().size(), 1u);
    EXPECT_EQ(Headers()[0][10], S("2.8")); // 0.91 + 1.74 + 0.15
    // The next ticket starts with the rows empty.
    AddLine("R21", "1");
    EXPECT_EQ(form->LabelIva4->Caption(), QString());
    EXPECT_EQ(form->LabelIva4Total->Caption(), S("0.00"));
}

// Without a printer the ticket goes to a PDF; the screen says where in its own status text,
// so the next scanned code and its Enter reach the reference box, not a notice box.
TEST_F(FTpvTest, ATicketInAPdfIsToldInTheStatusText) {
    QtPrinterBackend pdf;
    Printer& printer = ThePrinter();
    PrinterBackend* previous = printer.OverrideBackend(&pdf);
    printer.SetDeviceName(kPdfDevice);
    AddLine("R21", "1");
    form->CommandCobrar->Press();
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Focused(), form->Textreferencia);
    const QStringList pdfs = QDir(FilePath(S("impresos"))).entryList({S("*.pdf")}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    EXPECT_TRUE(form->LabelEstado->Caption().startsWith(S("Ticket Nº 1/TI/000003 guardado en "
                                                          "el archivo PDF: ")))
        << form->LabelEstado->Caption().toStdString();
    EXPECT_TRUE(form->LabelEstado->Caption().endsWith(pdfs[0]));
    AddLine("R10", "1");
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    printer.OverrideBackend(previous);
    printer.Reset();
}

// Enter along the entry row, case by case.
TEST_F(FTpvTest, EnterChainsOfTheEntryRow) {
    // A code no product has: a box, then the description (empty) or the units (filled).
    Type("NOEXISTE");
    Enter();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, S("Código no encontrado"));
    EXPECT_EQ(boxes.Shown()[0].style, vbOKOnly);
    EXPECT_EQ(boxes.Shown()[0].title, S("Corvalent"));
    EXPECT_EQ(Focused(), form->Textdescripcion);
    Type("a mano");
    form->Textreferencia->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->TextUnidades);
    EXPECT_EQ(form->TextUnidades->Text(), S("1"));
    // The price is empty: Enter in the units moves to it, Enter there to "Añadir", which adds.
    Enter();
    EXPECT_EQ(Focused(), form->TextImporte);
    Type("a1.5");
    EXPECT_EQ(form->TextImporte->Text(), S("1.5"));
    Enter();
    EXPECT_EQ(Focused(), form->CommandAnadir);
    Enter();
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->ListTicket->ListCount() == 1; }, 2000));
    EXPECT_TRUE(form->ListTicket->List(0).startsWith(S("NOEXISTE      a mano ")));
    EXPECT_EQ(Focused(), form->Textreferencia);

    // A description no product has: a box, and the focus stays.
    boxes.Clear();
    Enter(); // empty reference: on to the description
    Type("zzz");
    Enter();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, S("Descripción no encontrada"));
    EXPECT_EQ(Focused(), form->Textdescripcion);
    // Reference and description typed: on to the units; reference alone: nothing.
    form->Textreferencia->SetText(S("X"));
    Enter();
    EXPECT_EQ(Focused(), form->TextUnidades);
    form->Textdescripcion->SetText(QString());
    form->Textdescripcion->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->Textdescripcion);
    // Units with no reference: nothing; the units box keeps what it holds, selected.
    form->Commandborrar->Press();
    form->TextUnidades->SetFocus();
    form->TextUnidades->SetText(S("3"));
    form->Textdescripcion->SetFocus();
    form->TextUnidades->SetFocus();
    EXPECT_EQ(form->TextUnidades->selectedText(), S("3"));
    Type("b-.");
    EXPECT_EQ(form->TextUnidades->Text(), S("-."));
    Enter();
    EXPECT_EQ(Focused(), form->TextUnidades);
    EXPECT_EQ(form->ListTicket->ListCount(), 1);

    // An empty entry row: to the amount tendered with lines, else back to the reference.
    form->Commandborrar->Press();
    form->Textdescripcion->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->TextEntregado);
    form->CommandAnular->Press(); // No, the default: the line stays
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    boxes.Answer(vbYes);
    form->CommandAnular->Press();
    EXPECT_EQ(form->ListTicket->ListCount(), 0);
    form->Textdescripcion->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->Textreferencia);

    // "&Añadir" with no units empties the row and adds nothing.
    form->Textreferencia->SetText(S("R21"));
    form->Textdescripcion->SetText(S("ALGO"));
    form->TextUnidades->SetText(QString());
    form->CommandAnadir->Press();
    EXPECT_EQ(EntryRow(), QStringList({"", "", "", ""}));
    EXPECT_EQ(form->ListTicket->ListCount(), 0);

    // The lists: Enter moves on, from the number back to the reference.
    form->ComboTienda->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->ComboAlmacen);
    form->ComboTicket->SetFocus();
    Enter();
    EXPECT_EQ(Focused(), form->Textreferencia);
}

// Page Down charges when it is let go, whatever has the focus; the lists do not move on it.
// F5 to F9 and F12 do nothing.
TEST_F(FTpvTest, PageDownChargesFromEveryControl) {
    std::vector<QWidget*> controls;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (auto* c = dynamic_cast<Control*>(w); c && c->TabIndex >= 0 && w->isEnabled())
            controls.push_back(w);
    ASSERT_EQ(controls.size(), 22u);
    controls.push_back(form);                        // the screen itself holding the focus
    controls.push_back(form->ComboOperador->view()); // an open drop-down
    int stored = 0;
    for (QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        AddLine("R21", "1");
        AddLine("R4", "1");
        form->ListTicket->SetListIndex(0);
        if (w == form->ComboOperador->view()) {
            form->ComboOperador->SetFocus();
            form->ComboOperador->showPopup();
        } else {
            w->setFocus();
        }
        QTest::keyPress(w, Qt::Key_PageDown);
        EXPECT_EQ(Headers().size(), size_t(stored)); // nothing yet
        QTest::keyRelease(w, Qt::Key_PageDown);
        ASSERT_EQ(Headers().size(), size_t(++stored));
        EXPECT_EQ(form->ListTicket->ListCount(), 0);
        EXPECT_EQ(form->ComboTienda->ListIndex(), 0);
        EXPECT_EQ(form->ComboOperador->ListIndex(), 0);
        form->ComboOperador->hidePopup();
    }
    EXPECT_EQ(Counter(), QString::number(2 + stored));
    EXPECT_TRUE(boxes.Shown().empty());

    AddLine("R21", "1");
    for (QWidget* w : std::initializer_list<QWidget*>{form->Textreferencia, form->ListTicket,
                                                      form->ComboTienda}) {
        for (Qt::Key key :
             {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8, Qt::Key_F9, Qt::Key_F12}) {
            w->setFocus();
            PressKey(w, key);
        }
    }
    EXPECT_EQ(Headers().size(), size_t(stored));
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FTpvTest, AmountTenderedAndChange) {
    TypeLine("A1", "PAN", "10", "1.25");
    form->TextEntregado->SetFocus();
    Type("10");
    Enter();
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(form->TextEntregado->selectedText(), S("10"));
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    EXPECT_TRUE(Headers().empty());
    Type("20");
    Enter();
    EXPECT_EQ(form->LabelCambio->Caption(), S("7.50"));
    EXPECT_EQ(Headers().size(), 1u);

    // An empty list still compares with the total shown and shows the change, but stores
    // nothing.
    form->TextEntregado->SetFocus();
    Type("15");
    Enter();
    EXPECT_EQ(form->LabelCambio->Caption(), S("2.50"));
    EXPECT_EQ(Headers().size(), 1u);
    EXPECT_EQ(recorder.Documents().size(), 1u);

    // Nothing tendered: charged as it is, the change kept.
    TypeLine("A1", "PAN", "1", "1");
    EXPECT_EQ(form->LabelCambio->Caption(), S("0.00"));
    form->TextEntregado->SetFocus();
    PressKey(Focused(), Qt::Key_Backspace);
    Enter();
    EXPECT_EQ(Headers().size(), 2u);
}

TEST_F(FTpvTest, CancellingTheTicketAsksFirst) {
    form->CommandAnular->Press(); // nothing to cancel: no question
    EXPECT_TRUE(boxes.Shown().empty());
    AddLine("R21", "2");
    form->CommandAnular->Press(); // No is the default
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, S(" ¿Desea anular el ticket actual?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo + vbQuestion + vbDefaultButton2);
    EXPECT_EQ(boxes.Shown()[0].title, S("Advertencia"));
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    boxes.Answer(vbYes);
    form->CommandAnular->Press();
    EXPECT_EQ(form->ListTicket->ListCount(), 0);
    EXPECT_EQ(Amounts(),
              QStringList({"0.00", "", "0.00", "", "0.00", "", "0.00", "20.00", "0.00"}));
    EXPECT_EQ(Focused(), form->Textreferencia);
    EXPECT_TRUE(Headers().empty());
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000003"}));
}

// The number is read again when charging: with the shop then chosen, and past a number another
// workstation has taken meanwhile.
TEST_F(FTpvTest, ChargingRenewsTheNumber) {
    Db().Execute(QStringLiteral("UPDATE series SET contador_series = 3 WHERE serie_series = 'TI'"));
    AddLine("R21", "1");
    form->CommandCobrar->Press();
    EXPECT_EQ(Headers()[0][3], S("4"));
    EXPECT_TRUE(recorder.Text().contains(S("  Nº: 1 /TI/000004")));
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000005"}));

    // Shop 2 has no counter yet; the screen still proposes shop 1's number.
    form->ComboTienda->SetListIndex(1);
    form->ComboOperador->SetListIndex(1);
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000005"}));
    AddLine("R21", "1");
    form->CommandCobrar->Press();
    ASSERT_EQ(Headers().size(), 2u);
    EXPECT_EQ(Headers()[1].mid(0, 6), QStringList({"2", "TI", "2026", "1", "2 ", "LUCÍA MARTÍN"}));
    // (The demo's delivery notes have a counter of shop 2 of their own.)
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM series WHERE tienda_series = 2 AND "
                                  "serie_series = 'TI'")),
              (std::vector<QStringList>{{"VN", "2026", "2", "TI", "1"}}));
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000002"}));
}

// Taking a line back subtracts the total the line shows: nothing is left behind.
TEST_F(FTpvTest, TakingLinesBackLeavesNothing) {
    TypeLine("A1", "CARAMELO", "3", "0.333");
    TypeLine("B2", "CHICLE", "1", "0.995");
    EXPECT_EQ(form->Labeltotal->Caption(), S("2.00"));
    DoubleClick(0);
    EXPECT_EQ(form->TextImporte->Text(), S("0.33"));
    EXPECT_EQ(form->TextUnidades->Text(), S("3"));
    DoubleClick(0);
    EXPECT_EQ(form->TextImporte->Text(), S("1.00"));
    EXPECT_EQ(form->ListTicket->ListCount(), 0);
    EXPECT_EQ(Amounts(),
              QStringList({"0.00", "21", "0.00", "", "0.00", "", "0.00", "0.00", "0.00"}));

    // A double click with no line selected takes nothing back.
    TypeLine("C3", "PIPAS", "2", "1");
    form->ListTicket->setCurrentRow(-1);
    form->Textreferencia->SetText(S("typed"));
    form->ListTicket_DblClick();
    EXPECT_EQ(form->ListTicket->ListCount(), 1);
    EXPECT_EQ(form->Textreferencia->Text(), S("typed"));
    EXPECT_EQ(form->Labeltotal->Caption(), S("2.00"));
}

// Lines the ticket could not carry are refused when they are added, the row kept to correct.
TEST_F(FTpvTest, LinesTheTicketCannotCarryAreRefused) {
    const struct {
        const char* units;
        const char* price;
        const char* message;
    } cases[] = {
        {"0", "1", "Las unidades de la línea no pueden ser cero."},
        {"-", "1", "Las unidades de la línea no pueden ser cero."},
        {".", "1", "Las unidades de la línea no pueden ser cero."},
        {"0.00", "1", "Las unidades de la línea no pueden ser cero."},
        {"2", "60000",
         "El importe de la línea, 120000.00, no cabe en el ticket: puede ir de "
         "-9999.99 a 99999.99. Repártalo en varias líneas."},
        {"-2", "5000",
         "El importe de la línea, -10000.00, no cabe en el ticket: puede ir de "
         "-9999.99 a 99999.99. Repártalo en varias líneas."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        boxes.Clear();
        TypeLine("A1", "PAN", c.units, c.price);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].text, S(c.message));
        EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
        EXPECT_EQ(boxes.Shown()[0].title, S("Aviso"));
        EXPECT_EQ(form->ListTicket->ListCount(), 0);
        EXPECT_EQ(EntryRow(), QStringList({"A1", "PAN", S(c.units), S(c.price)}));
        EXPECT_EQ(Focused(), form->TextUnidades);
    }
    boxes.Clear();
    TypeLine("A1", "PAN", "1", "99999.99");
    TypeLine("A2", "PAN", "-1", "9999.99");
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(form->ListTicket->ListCount(), 2);
    form->CommandCobrar->Press();
    EXPECT_EQ(Lines()[0].mid(2, 3), QStringList({"99999.99", "1", "99999.99"}));
    EXPECT_EQ(Lines()[1].mid(2, 3), QStringList({"9999.99", "-1", "-9999.99"}));
}

// Counter, header and lines are one save: a line the database refuses leaves none of them,
// reports the failure and keeps the ticket on the screen to be charged again.
TEST_F(FTpvTest, AFailedSaveStoresNothing) {
    AddLine("R21", "1");
    AddLine("R4", "2");
    Db().Execute(QStringLiteral("CREATE TRIGGER falla BEFORE INSERT ON detalle_diaria_ticket "
                                "WHEN NEW.referencia_detalle_diaria_ticket LIKE 'R4%' "
                                "BEGIN SELECT RAISE(ABORT, 'disco lleno'); END"));
    form->CommandCobrar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, S("ERROR"));
    EXPECT_TRUE(boxes.Shown()[0].text.contains(S("disco lleno")));
    EXPECT_TRUE(Headers().empty());
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(Counter(), S("2"));
    EXPECT_TRUE(recorder.Documents().empty());
    EXPECT_EQ(form->ListTicket->ListCount(), 2);
    EXPECT_EQ(form->Labeltotal->Caption(), S("30.00"));
    QFile log(QDir(Folder()).filePath(QStringLiteral("errores.txt")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("INSERT INTO detalle_diaria_ticket VALUES ('1', 'TI', "
                                       "2026, 3"));

    Db().Execute(QStringLiteral("DROP TRIGGER falla"));
    form->CommandCobrar->Press();
    EXPECT_EQ(Headers().size(), 1u);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Counter(), S("3"));
}

// A stored ticket whose print fails: one more try from the ticket kept, and then, whatever the
// printer did, the screen moves on to the next number.
TEST_F(FTpvTest, APrintThatFailsIsTriedOnceMore) {
    const QString failed = S("El ticket Nº 1/TI/000003 está guardado, pero no se ha podido "
                             "imprimir.\n\nLa impresora no responde.");
    // Tried again and printed.
    AddLine("R21", "1");
    recorder.FailNextSend(S("La impresora no responde."));
    boxes.Answer(vbYes);
    form->CommandCobrar->Press();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text, failed + S("\n\n¿Desea intentarlo de nuevo?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(recorder.Documents().size(), 1u);
    EXPECT_TRUE(recorder.Text().contains(S("  Nº: 1 /TI/000003")));

    // Failing again: told once more, and the screen moves on.
    boxes.Clear();
    recorder.Clear();
    AddLine("R21", "1");
    recorder.FailNextSend(S("La impresora no responde."));
    boxes.OnShow([&](const ShownBox&) { recorder.FailNextSend(S("La impresora no responde.")); });
    boxes.Answer(vbYes);
    form->CommandCobrar->Press();
    boxes.OnShow({});
    ASSERT_EQ(boxes.Shown().size(), 2u);
    EXPECT_EQ(boxes.Shown()[1].text, QString(failed).replace(S("000003"), S("000004")));
    EXPECT_EQ(boxes.Shown()[1].style, vbExclamation);
    EXPECT_TRUE(recorder.Documents().empty());

    // Not tried again.
    boxes.Clear();
    AddLine("R21", "1");
    recorder.FailNextSend(S("La impresora no responde."));
    boxes.Answer(vbNo);
    form->CommandCobrar->Press();
    EXPECT_EQ(boxes.Shown().size(), 1u);

    // Each ticket was stored once, and the screen went on each time.
    EXPECT_EQ(Headers().size(), 3u);
    EXPECT_EQ(Counter(), S("5"));
    EXPECT_EQ(form->ListTicket->ListCount(), 0);
    EXPECT_EQ(Entries(form->ComboTicket), QStringList({"000006"}));
    form->CommandCobrar->Press(); // charging again stores nothing more
    EXPECT_EQ(Headers().size(), 3u);
}

// config.ini cannot be read: the screen says so and its tickets go without a letterhead.
TEST_F(FTpvTest, AnUnreadableConfigurationIsReported) {
    CloseAllWindows();
    QFile::remove(FilePath(QStringLiteral("config.ini")));
    Open();
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(S("config.ini")));
    EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
    EXPECT_EQ(boxes.Shown()[0].title, S("ERROR"));
    EXPECT_EQ(form->CodigoEmpresa, QString());
    AddLine("R21", "1");
    form->CommandCobrar->Press();
    const QStringList printed = recorder.Text();
    ASSERT_GE(printed.size(), 3);
    EXPECT_EQ(printed.mid(0, 3),
              QStringList({"", "", "  15/03/2026    10:30:00    1 /ADMINISTRADOR"}));
}

TEST_F(FTpvTest, ClosingDropsTheTicket) {
    AddLine("R21", "1");
    form->CommandCerrar->Press();
    EXPECT_FALSE(form->IsLoaded());
    EXPECT_TRUE(Headers().empty());
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
