// The account-card screens driven as a user does: opening, the year view, entries added
// (one, or one per due date), changed, deleted, marked and re-dated, what is refused, a save
// that fails, and two workstations on one card.
#include "account_cards/fichas_table.h"
#include "account_cards/ui/formfichasclientes.h"
#include "account_cards/ui/formfichasproveedores.h"
#include "common/files.h"
#include "common/statement.h"
#include "parties/ui/supplier_support.h"
#include "reference/formapago_table.h"
#include "support/ui/ui_input.h"

#include <QFile>

namespace {

// The message for both amount boxes left blank; the refusal test expects it with the focus on the
// DEBE box.
const QString kSinImportes = QStringLiteral("Los campos DEBE y HABER no pueden quedar en blanco");

// Each test opens a screen and drives its controls. boxes records every message box and gives the
// answers set with Answer.
class FichasFormTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        AddReferenceRows();
        // 369's row is the one the caption 3/30,60,90,0,... shows later. NADA's row is the one
        // refused for having no due dates. Branch 0012 of bank 0049 is named PUENTE.
        Db().ExecuteScript(
            InsertInto(QStringLiteral("formapago"), ColumnasFormaPago()) +
            QStringLiteral("('369', '30/60/90', 3, 30, 60, 90, 0, 0, 0, 0, 0, 0, 0, 0, 0), "
                           "('NADA', 'SIN VENCIMIENTOS', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);") +
            QStringLiteral(
                "INSERT INTO bancos_sucursales (codigo_sucursal, codigo_banco, nombre_sucursal, "
                "direccion_sucursal) VALUES ('0012', '0049', 'PUENTE', '');"));
        // Customer C2 (B222) carries every field the opening test checks: the branch, control
        // digit 5, the postal code as the number 8001, payment day 0 and shop 2. It is added
        // before C1 (A111), yet the NIF list shows A111 first.
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"),
                 {{"codigo", "C2"},
                  {"nif", "B222"},
                  {"nombrefiscal", "BETA SL"},
                  {"banco", "0049"},
                  {"sucursal", "0012"},
                  {"digitocontrol", 5},
                  {"codigopostal", 8001},
                  {"diacobro1", 0},
                  {"codigotienda", 2},
                  {"alta", "01/02/2026"}});
        AddParty(QStringLiteral("clientes"), QStringLiteral("_cliente"),
                 {{"codigo", "C1"}, {"nif", "A111"}, {"nombrefiscal", "ALFA SA"}});
        // The only supplier, so the supplier screen shows P111 without a pick.
        AddSupplier({{"codigo", "P1"}, {"nif", "P111"}, {"nombrefiscal", "PROVEE SL"}});
    }

    template <class F> F* Open() { return OpenScreen<F>(); }

    // The grid's rows below the header, each cell joined by "|".
    static QStringList GridRows(FichaForm* form) {
        QStringList rows;
        // Row 0 is the grid's header and is left out. The columns are number, mark, date,
        // description, debe, haber and running balance, as the expected rows show.
        for (int r = 1; r < form->Gridapuntes->Rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < form->Gridapuntes->Cols(); ++c)
                cells << form->Gridapuntes->TextMatrix(r, c);
            rows << cells.join(u'|');
        }
        return rows;
    }
    static QString Totals(FichaForm* form) {
        QStringList t;
        // Six captions: entry count, number of marked entries (blank when none), last movement,
        // the debe and haber totals, and the balance. The total of the other side counts only
        // marked entries.
        for (Label* l :
             {form->Labeltotalapuntes, form->Labeltotalcobrados, form->Labelultimamodificacion,
              form->Labeltotaldebe, form->Labeltotalhaber, form->Labeltotalsaldo})
            t << l->Caption();
        return t.join(u' ');
    }
    // Picks a party by its NIF, as a user does in the NIF list.
    static void Party(FichaForm* form, const QString& nif) {
        form->Combonif->SetFocus();
        form->Combonif->SetListIndex(form->Combonif->findText(nif));
    }
    // Keys an entry into the panel of mode "N" and accepts it.
    void Key(FichaForm* form, const QString& forma, bool generar, const QString& debe,
             const QString& haber, const QString& fecha = QString(),
             const QString& descripcion = QString()) {
        // Sets the payment method and the due-date switch before the four boxes.
        form->Comboformapagoapunte->SetListIndex(form->Comboformapagoapunte->findText(forma));
        form->Checkgenerarapunte->SetValue(generar ? 1 : 0);
        for (const auto& [box, text] : {std::pair{form->Textfechaapunte, fecha},
                                        {form->Textdescripcionapunte, descripcion},
                                        {form->Textdebeapunte, debe},
                                        {form->Texthaberapunte, haber}}) {
            // Each box is focused, wholly selected, then typed into or cleared with Backspace, so
            // the box's own key handling runs. Every call retypes all four boxes, so nothing from
            // a previous call stays.
            box->SetFocus();
            box->selectAll();
            if (text.isEmpty())
                PressKey(box, Qt::Key_Backspace);
            else
                TypeText(box, text);
        }
        form->Commandaceptar->Press();
    }
    QString Header(const QString& table, const QString& nif = QStringLiteral("B222")) {
        // The header row of the NIF, its values joined by spaces in column order: year, NIF, code,
        // count, main, collected, anterior and last movement. It gives "none" when there is no
        // header.
        const auto rows =
            Rows(QStringLiteral("SELECT * FROM %1 WHERE nif_%1 = ?").arg(table), {nif});
        return rows.empty() ? QStringLiteral("none") : rows[0].join(u' ');
    }
};

TEST_F(FichasFormTest, OpensOnItsOwnConnectionShowingTheFirstPartyByNif) {
    // After Open, Db() is a different Database from the one taken here, because the screen opens
    // its own connection.
    Database* before = &Db();
    auto* form = Open<FormFichasClientes>();
    EXPECT_NE(&Db(), before);
    // NIFs are listed in order and the first, A111 (ALFA SA), is shown. Frame1, the NIF box, the
    // tariff list and Accept start disabled.
    EXPECT_EQ(Entries(form->Combonif), QStringList({"A111", "B222"}));
    EXPECT_EQ(form->Textnombrefiscal->Text(), QStringLiteral("ALFA SA"));
    EXPECT_FALSE(form->Frame1->isEnabled());
    EXPECT_FALSE(form->Textnif->isEnabled());
    EXPECT_FALSE(form->Combotarifa->isEnabled());
    EXPECT_FALSE(form->Commandaceptar->isEnabled());

    // The branch shows as stored and is found so; the numbers without leading zeros.
    Party(form, QStringLiteral("B222"));
    // The branch keeps its leading zeros as stored and finds its name, PUENTE; the control digit
    // shows as 5.
    EXPECT_EQ(form->Textsucursal->Text(), QStringLiteral("0012"));
    EXPECT_EQ(form->Labelsucursal->Caption(), QStringLiteral("PUENTE"));
    EXPECT_EQ(form->Textdigitocontrol->Text(), QStringLiteral("5"));
    // The postal code keeps its five digits (08001, stored as the number 8001).
    EXPECT_EQ(form->Textcodigopostal->Text(), QStringLiteral("08001"));
    // Shop 2 shows by its name from the reference rows, and no message box appears while loading.
    EXPECT_EQ(form->Labeltienda->Caption(), QStringLiteral("ALCALA"));
    EXPECT_EQ(form->Textalta->Text(), QStringLiteral("01/02/2026"));
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(FichasFormTest, WithoutPartiesTheCustomerCardClosesAndTheSupplierCardKeepsItsModesOff) {
    // With both party tables emptied, each screen says there are no data. The customer screen ends
    // unloaded during Load. The supplier screen stays open with every mode button and Accept
    // disabled, and only Cancel closes it.
    Db().ExecuteScript(QStringLiteral("DELETE FROM clientes; DELETE FROM proveedores;"));
    auto clientes = std::make_unique<FormFichasClientes>();
    clientes->Load();
    EXPECT_FALSE(clientes->IsLoaded());
    auto* proveedores = Open<FormFichasProveedores>();
    EXPECT_TRUE(proveedores->IsLoaded());
    EXPECT_EQ(boxes.Texts(), (std::vector<QString>{QStringLiteral("No hay datos disponibles"),
                                                   QStringLiteral("No hay datos disponibles")}));
    for (CommandButton* b :
         {proveedores->Commandnuevo, proveedores->Commandborrar, proveedores->Commandconsultar,
          proveedores->Commandmodificar, proveedores->Commandaceptar})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    proveedores->Commandcancelar->Press();
    EXPECT_FALSE(proveedores->IsLoaded());
}

// The year view on both cards: the years offered, the previous year's figures, the year's
// totals and the running balance of the party.
TEST_F(FichasFormTest, YearViewShowsTheCardWithItsBalances) {
    // For each card: its tables, the party, how to open the screen, and the expected previous-year
    // captions, grid rows and totals.
    struct Card {
        const TablasFicha* tablas;
        const char* nif;
        std::function<FichaForm*()> open;
        QString previous; // captions and figures of the year before
        QStringList grid;
        QString totals;
    };
    // The supplier expectations swap debe and haber against the customer's, and its previous-year
    // captions spell debe and haber in lower case.
    const std::vector<Card> cards = {
        {&FichasClientes(),
         "B222",
         [&] { return Open<FormFichasClientes>(); },
         "Total DEBE (2025) 500.00 Total HABER (2025) 200.00 Total SALDO (2025) 300.00",
         {"0001|*|05/03/2026|A|100.00|40.00|60.00", "0003||06/03/2026|B|0.00|25.00|35.00"},
         "3 1 06/03/2026 100.00 40.00 60.00"},
        {&FichasProveedores(),
         "P111",
         [&] { return Open<FormFichasProveedores>(); },
         "Total debe (2025) 200.00 Total haber (2025) 500.00 Total SALDO (2025) 300.00",
         {"0001|*|05/03/2026|A|40.00|100.00|60.00", "0003||06/03/2026|B|25.00|0.00|35.00"},
         "3 1 06/03/2026 40.00 100.00 60.00"},
    };
    for (const Card& c : cards) {
        const TablasFicha& t = *c.tablas;
        SCOPED_TRACE(t.sufijo.toStdString());
        const QString nif = QString::fromLatin1(c.nif);
        // 2025: main 500, collected 200; 2026: entries 1 (marked) and 3, the 2nd deleted;
        // 2027 has a header too, 2026 is the calendar's year.
        {
            Transaction tx(Db());
            // Builds an entry with the main amount on the card's side, as in the table test.
            const auto entry = [&](const char* fecha, const char* d, const char* o,
                                   const char* text) {
                const Money p = Money::FromText(QString::fromLatin1(d));
                const Money q = Money::FromText(QString::fromLatin1(o));
                return ApunteNuevo{"1",
                                   "FC",
                                   "CON",
                                   QString::fromLatin1(text),
                                   QString::fromLatin1(fecha),
                                   t.principalDebe ? p : q,
                                   t.principalDebe ? q : p};
            };
            // All of this is written and committed in one transaction before the screen opens, so
            // the screen reads it fresh on its own connection.
            GuardarApuntes(t, 2025, nif, "X", {entry("01/06/2025", "500", "200", "Z")},
                           "01/06/2025");
            MarcarApunte(t, {2025, nif, 1});
            GuardarApuntes(t, 2026, nif, "X",
                           {entry("05/03/2026", "100", "40", "A"),
                            entry("05/03/2026", "7", "0", "DEL"),
                            entry("06/03/2026", "0", "25", "B")},
                           "06/03/2026");
            BorrarApunte(t, {2026, nif, 2}, "06/03/2026");
            MarcarApunte(t, {2026, nif, 1});
            CambiarFechaApunte(t, {2026, nif, 3}, "06/03/2026");
            GuardarApuntes(t, 2027, nif, "X", {entry("01/01/2027", "1", "0", "Y")}, "01/01/2027");
            tx.Commit();
        }
        FichaForm* form = c.open();
        Party(form, nif);
        // In mode N the year list is filled from the card's headers with 2026 selected, and the
        // year's first and last days are shown beside it.
        form->Commandnuevo->Press();
        EXPECT_EQ(Entries(form->Comboejercicioapunte), QStringList({"2025", "2026", "2027"}));
        EXPECT_EQ(form->Comboejercicioapunte->Text(), QStringLiteral("2026"));
        EXPECT_EQ(form->Labelinicioejercicio->Caption() + u' ' + form->Labelfinejercicio->Caption(),
                  QStringLiteral("01/01/2026 31/12/2026"));
        // The previous year's figures: main 500 and collected 200 leave a balance of 300.
        EXPECT_EQ(
            QStringList({form->Labeldebeaño->Caption(), form->Labeldebepasadoapunte->Caption(),
                         form->Labelhaberaño->Caption(), form->Labelhaberpasadoapunte->Caption(),
                         form->Labelsaldoaño->Caption(), form->Labeltotalsaldopasado->Caption()})
                .join(u' '),
            c.previous);
        // Only entries 1 and 3 remain, and entry 1 shows '*' in the Cob column. On the customer
        // card the balance runs 100 - 40 = 60, then 60 + 0 - 25 = 35. The totals show 3 entries
        // (the header's count, the deleted one included), 1 collected, and only the marked 40 on
        // the other side.
        EXPECT_EQ(GridRows(form), c.grid);
        EXPECT_EQ(form->Gridapuntes->TextMatrix(0, 1), QStringLiteral("Cob"));
        EXPECT_EQ(Totals(form), c.totals);
        // The next number goes on after the deleted one.
        EXPECT_EQ(form->Labelapunteapunte->Caption(), QStringLiteral("0004"));
        // Consulting shows no number; a year without a header shows no entry.
        form->Commandcancelar->Press();
        form->Commandconsultar->Press();
        EXPECT_EQ(form->Labelapunteapunte->Caption(), QString());
        // Index 0 of the list is 2025: one entry, marked, with last movement 01/06/2025 and the
        // previous year's 500 and 200.
        form->Comboejercicioapunte->SetListIndex(0);
        EXPECT_EQ(Totals(form),
                  QStringLiteral("1 1 01/06/2025 %1")
                      .arg(t.principalDebe ? "500.00 200.00 300.00" : "200.00 500.00 300.00"));
        // Unloads the screen before the next card opens.
        form->Unload();
    }
}

TEST_F(FichasFormTest, NewEntriesOneOrOnePerDueDate) {
    auto* form = Open<FormFichasClientes>();
    Party(form, QStringLiteral("B222"));
    form->Commandnuevo->Press();
    // Mode N on B222 defaults to year 2026, series FC, date 15/03/2026 and generation on. The
    // caption shows the due days of the selected payment method.
    EXPECT_EQ(form->Comboejercicioapunte->Text(), QStringLiteral("2026"));
    EXPECT_EQ(form->Comboserieapunte->Text(), QStringLiteral("FC"));
    EXPECT_EQ(form->Textfechaapunte->Text(), QStringLiteral("15/03/2026"));
    EXPECT_EQ(form->Checkgenerarapunte->Value(), 1);
    EXPECT_EQ(form->Labelformapagoapuntevencimientos->Caption(),
              QStringLiteral("3/30,60,90,0,0,0,0,0,0,0,0,0,"));

    // One entry with the credit amount only, no description: the default one.
    Key(form, QStringLiteral("CON"), false, QString(), QStringLiteral("5"),
        QStringLiteral("5/3/26"));
    EXPECT_TRUE(boxes.Shown().empty());
    // The stored row holds year, NIF, party code C2 and number 1. It continues with shop 2 from
    // the party, series FC, an empty document and method CON. The default description is shop,
    // series, date and method joined by backslashes. The date typed as 5/3/26 is stored as
    // 05/03/2026, followed by debe 0, haber 5 and an empty type.
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM detalle_fichas_clientes")),
              (std::vector<QStringList>{{"2026", "B222", "C2", "1", "2", "FC", "", "CON",
                                         "2\\FC\\05/03/2026\\CON", "05/03/2026", "0", "5", ""}}));
    // The header counts 1 with main 0, because the 5 sits in haber, the other side, and is not
    // collected until marked.
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_clientes")),
              QStringLiteral("2026 B222 C2 1 0 0 0 05/03/2026"));
    // After the save the focus goes back to the shop list and the panel offers number 0002.
    EXPECT_EQ(Focused(), form->Combotiendaapunte);
    EXPECT_EQ(form->Labelapunteapunte->Caption(), QStringLiteral("0002"));

    // 100 over three due dates from 15/01/2026 (payment day 0: the 15th); the instalments add
    // up to the 100, so once paid the balance is the credit entered before.
    Key(form, QStringLiteral("369"), true, QStringLiteral("100"), QString(),
        QStringLiteral("15/01/2026"), QStringLiteral("fra. 7"));
    EXPECT_TRUE(boxes.Shown().empty());
    // 100 / 3 gives 33.33 twice, and the last instalment takes the remaining 33.34 so the three
    // add up to 100. The 100 sits on the first generated row only. From the -5 balance: -5 + 100 -
    // 33.33 = 61.67, then -33.33 = 28.34, then -33.34 = -5.00. The rows carry the generated due
    // dates, not the typed 15/01/2026.
    EXPECT_EQ(GridRows(form),
              QStringList({"0001||05/03/2026|2\\FC\\05/03/2026\\CON|0.00|5.00|-5.00",
                           "0002||16/02/2026|FRA. 7|100.00|33.33|61.67",
                           "0003||16/03/2026|FRA. 7|0.00|33.33|28.34",
                           "0004||15/04/2026|FRA. 7|0.00|33.34|-5.00"}));
    // Four entries and none marked, so the marked count is blank; the last movement is the last
    // due date. The haber total is 0.00 because nothing is marked, so the balance is 100.00.
    EXPECT_EQ(Totals(form), QStringLiteral("4  15/04/2026 100.00 0.00 100.00"));
}

// What the save refuses: nothing is written and the message says why.
TEST_F(FichasFormTest, NewEntryRefusals) {
    auto* form = Open<FormFichasClientes>();
    Party(form, QStringLiteral("B222"));
    form->Commandnuevo->Press();
    // On the customer card due dates come only from a DEBE amount, so HABER alone or both amounts
    // are refused.
    const QString soloDebe = QStringLiteral(
        "Para generar los vencimientos escriba el importe sólo en el DEBE. Por favor, revíselo");
    const struct {
        const char* what;
        const char* forma;
        bool generar;
        const char* debe;
        const char* haber;
        const char* fecha;
        QString message;
        QWidget* focus;
    } cases[] = {
        {"no amount", "CON", false, "", "", "", kSinImportes, form->Textdebeapunte},
        {"an amount that is no number", "CON", false, "1-2", "", "",
         QStringLiteral("El importe del DEBE no es un número válido. Por favor, revíselo"),
         form->Textdebeapunte},
        {"a lone minus", "CON", false, "5", "-", "",
         QStringLiteral("El importe del HABER no es un número válido. Por favor, revíselo"),
         form->Texthaberapunte},
        {"a date that is no date", "CON", false, "5", "", "31/02/2026",
         QStringLiteral("La fecha del apunte no es válida. Escríbala como dd/mm/aaaa"),
         form->Textfechaapunte},
        {"due dates of the credit amount", "369", true, "", "90", "", soloDebe,
         form->Textdebeapunte},
        {"due dates of both amounts", "369", true, "90", "10", "", soloDebe, form->Textdebeapunte},
        {"due dates past the calendar's last day", "369", true, "90", "", "15/12/9999",
         QStringLiteral("Las fechas de los vencimientos pasarían del 31/12/9999, el último día "
                        "del calendario. Por favor, revise la fecha del apunte"),
         form->Textfechaapunte},
        {"a payment method without due dates", "NADA", true, "90", "", "",
         QStringLiteral("La forma de pago NADA no tiene vencimientos: no se ha guardado ningún "
                        "apunte"),
         nullptr},
    };
    // Each case clears the boxes and keys its values. It then expects exactly one message, the
    // focus on the named box (unchecked when null) and no row in either table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        Key(form, QString::fromLatin1(c.forma), c.generar, QString::fromLatin1(c.debe),
            QString::fromLatin1(c.haber), QString::fromLatin1(c.fecha));
        EXPECT_EQ(boxes.Texts(), std::vector<QString>{c.message});
        if (c.focus) {
            EXPECT_EQ(Focused(), c.focus);
        }
        EXPECT_EQ(Count(QStringLiteral("detalle_fichas_clientes")), 0);
        EXPECT_EQ(Count(QStringLiteral("cabecera_fichas_clientes")), 0);
    }
    // A payment method removed after the list was filled.
    Db().Execute(QStringLiteral("DELETE FROM formapago WHERE codigo_formapago = '369'"));
    boxes.Clear();
    // The list still offers 369 but its row is gone, so the save finds no payment method and
    // writes nothing.
    Key(form, QStringLiteral("369"), true, QStringLiteral("90"), QString());
    EXPECT_EQ(boxes.Texts(),
              std::vector<QString>{QStringLiteral("No se ha encontrado la forma de pago "
                                                  "seleccionada. Por favor, revise el código")});
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_clientes")), 0);
}

// Entries picked from the grid: changed in "M", deleted in "B", viewed in "O"; marked ones can
// only be viewed.
TEST_F(FichasFormTest, PickChangeAndDelete) {
    // The supplier screen shows its only party, P111, without a pick. Both entries put their
    // amount in haber, the supplier's main side.
    auto* form = Open<FormFichasProveedores>();
    form->Commandnuevo->Press();
    Key(form, QStringLiteral("CON"), false, QString(), QStringLiteral("100"),
        QStringLiteral("01/03/2026"), QStringLiteral("uno"));
    Key(form, QStringLiteral("T30"), false, QString(), QStringLiteral("50"),
        QStringLiteral("02/03/2026"), QStringLiteral("dos"));
    {
        // Entry 1 is marked through Db() in a transaction of its own, away from the screen's
        // panel.
        Transaction tx(Db());
        MarcarApunte(FichasProveedores(), {2026, "P111", 1});
        tx.Commit();
    }
    form->Commandcancelar->Press();

    // In mode M a double click on the marked row is refused and loads nothing. On row 2 the double
    // click fills the panel with the entry's number, method, haber and balance.
    form->Commandmodificar->Press();
    DoubleClickCell(form->Gridapuntes, 1, 3);
    EXPECT_EQ(boxes.Texts(), std::vector<QString>{QStringLiteral(
                                 "No se puede eliminar/modificar un apunte que tenga la marca "
                                 "de cobrado")});
    EXPECT_EQ(form->Textdescripcionapunte->Text(), QString());
    DoubleClickCell(form->Gridapuntes, 2, 3);
    EXPECT_EQ(form->Labelapunteapunte->Caption(), QStringLiteral("0002"));
    EXPECT_EQ(form->Comboformapagoapunte->Text(), QStringLiteral("T30"));
    EXPECT_EQ(form->Texthaberapunte->Text(), QStringLiteral("50"));
    EXPECT_EQ(form->Labelsaldoapunte->Caption(), QStringLiteral("50"));
    // Accepting replaces entry 2, so the header's haber becomes 100 + 75.5 = 175.5. Its debe, the
    // collected side, stays 0: the new 10 is unmarked and the marked entry 1 has no debe.
    form->Texthaberapunte->SetText(QStringLiteral("75.5"));
    form->Textdebeapunte->SetText(QStringLiteral("10"));
    form->Commandaceptar->Press();
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_proveedores"), QStringLiteral("P111")),
              QStringLiteral("2026 P111 P1 2 175.5 0 0 02/03/2026"));
    // After a change the screen stays in mode M.
    EXPECT_EQ(form->modo, Modo::Modificar);

    form->Commandcancelar->Press();
    form->Commandborrar->Press();
    // In mode B the double click loads row 2. Accepting first asks a Yes/No question with No as
    // the default, and No keeps both rows.
    DoubleClickCell(form->Gridapuntes, 2, 0);
    boxes.Clear();
    boxes.Answer(vbNo);
    form->Commandaceptar->Press();
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_proveedores")), 2);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo + vbCritical + vbDefaultButton2);
    // Yes deletes the entry: 175.5 - 75.5 leaves 100, and the count stays 2.
    boxes.Answer(vbYes);
    form->Commandaceptar->Press();
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_proveedores")), 1);
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_proveedores"), QStringLiteral("P111")),
              QStringLiteral("2026 P111 P1 2 100 0 0 02/03/2026"));
    EXPECT_EQ(form->modo, Modo::Borrar);

    form->Commandcancelar->Press();
    form->Commandconsultar->Press();
    // In mode O even the marked entry loads, with its description upper-cased as UNO.
    DoubleClickCell(form->Gridapuntes, 1, 1);
    EXPECT_EQ(form->Textdescripcionapunte->Text(), QStringLiteral("UNO"));
}

// The mark switched by a double click on its cell: the collected total follows, and in "M"
// nothing is loaded after a confirmed switch.
TEST_F(FichasFormTest, MarkFromTheGrid) {
    auto* form = Open<FormFichasClientes>();
    Party(form, QStringLiteral("B222"));
    form->Commandnuevo->Press();
    // One entry with 120 on each side, keyed in mode N.
    Key(form, QStringLiteral("CON"), false, QStringLiteral("120"), QStringLiteral("120"),
        QStringLiteral("01/03/2026"), QStringLiteral("uno"));
    boxes.Clear();
    boxes.Answer(vbYes);
    // A double click on the Cob cell (column 1) asks a Yes/No question with No as the default. Yes
    // marks the entry '*', and the header's collected total becomes 120.
    DoubleClickCell(form->Gridapuntes, 1, 1);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].text,
              QStringLiteral("¿Desea marcar/desmarcar como cobrado el apunte?"));
    EXPECT_EQ(boxes.Shown()[0].style, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(form->Gridapuntes->TextMatrix(1, 1), QStringLiteral("*"));
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_clientes")),
              QStringLiteral("2026 B222 C2 1 120 120 0 01/03/2026"));

    form->Commandcancelar->Press();
    form->Commandmodificar->Press();
    boxes.Answer(vbYes);
    // In mode M, Yes unmarks the entry and collected goes back to 0. The panel stays empty, with
    // no number and no description.
    DoubleClickCell(form->Gridapuntes, 1, 1);
    EXPECT_EQ(form->Gridapuntes->TextMatrix(1, 1), QString());
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_clientes")),
              QStringLiteral("2026 B222 C2 1 120 0 0 01/03/2026"));
    EXPECT_EQ(form->Labelapunteapunte->Caption(), QString());
    EXPECT_EQ(form->Textdescripcionapunte->Text(), QString());
    // Answered No: the entry is loaded instead.
    boxes.Answer(vbNo);
    DoubleClickCell(form->Gridapuntes, 1, 1);
    EXPECT_EQ(form->Textdescripcionapunte->Text(), QStringLiteral("UNO"));
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_clientes")),
              QStringLiteral("2026 B222 C2 1 120 0 0 01/03/2026"));
}

TEST_F(FichasFormTest, RedateThroughTheCalendar) {
    auto* form = Open<FormFichasClientes>();
    Party(form, QStringLiteral("B222"));
    form->Commandnuevo->Press();
    Key(form, QStringLiteral("CON"), false, QStringLiteral("10"), QString(),
        QStringLiteral("05/03/2026"), QStringLiteral("uno"));
    // A single click on the date cell (column 2) shows the calendar at the entry's date.
    ClickCell(form->Gridapuntes, 1, 2);
    ASSERT_TRUE(form->Calendario->isVisible());
    EXPECT_EQ(form->Calendario->Value(), QDate(2026, 3, 5));
    PickDay(form->Calendario, QDate(2026, 3, 9));
    boxes.Answer(vbNo);
    // After picking 09/03, Accept asks whether to save the new date. No hides the calendar, and
    // the stored date stays 05/03/2026.
    form->Commandaceptar->Press();
    EXPECT_FALSE(form->Calendario->isVisible());
    EXPECT_EQ(Rows(QStringLiteral("SELECT fecha_detalle_fichas_clientes FROM "
                                  "detalle_fichas_clientes"))[0][0],
              QStringLiteral("05/03/2026"));

    ClickCell(form->Gridapuntes, 1, 2);
    PickDay(form->Calendario, QDate(2026, 3, 9));
    boxes.Answer(vbYes);
    // Yes stores 09/03/2026 on the same entry and makes it the last movement; the grid keeps a
    // single row.
    form->Commandaceptar->Press();
    EXPECT_EQ(boxes.Shown().back().text,
              QStringLiteral("La fecha del apunte ha cambiado. ¿Desea guardar los cambios?"));
    EXPECT_EQ(GridRows(form), QStringList({"0001||09/03/2026|UNO|10.00|0.00|10.00"}));
    EXPECT_EQ(form->Labelultimamodificacion->Caption(), QStringLiteral("09/03/2026"));
    // The same date again asks nothing and saves the panel as usual.
    ClickCell(form->Gridapuntes, 1, 2);
    boxes.Clear();
    // With the calendar open on the entry's unchanged date, Accept runs the mode N save of the
    // keyed panel and adds a second entry.
    Key(form, QStringLiteral("CON"), false, QStringLiteral("1"), QString());
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_clientes")), 2);
}

// Another workstation adds an entry while this screen shows the card: the save here keeps
// both, each with its number, and the header counts both amounts.
TEST_F(FichasFormTest, TwoWorkstationsKeepBothEntriesAndTotals) {
    auto* form = Open<FormFichasClientes>();
    Party(form, QStringLiteral("B222"));
    form->Commandnuevo->Press();
    // The panel offers 0001 while the card is empty.
    ASSERT_EQ(form->Labelapunteapunte->Caption(), QStringLiteral("0001"));

    // The screen's connection is taken out, and another connection to the same datos.mdb writes
    // entry 1 in its own transaction. The screen's connection is then put back.
    std::unique_ptr<Database> mine = TakeDb();
    SetDb(Database::Open(FilePath(QStringLiteral("datos.mdb"))));
    {
        Transaction tx(Db());
        GuardarApuntes(
            FichasClientes(), 2026, "B222", "C2",
            {{"1", "FC", "CON", "OTRO PUESTO", "01/03/2026", Money::FromText("70"), Money()}},
            "01/03/2026");
        tx.Commit();
    }
    SetDb(std::move(mine));

    // The save numbers this entry 0002, after the other workstation's entry, not the 0001 the
    // panel showed. The grid reloads both entries with the running balance 70 + 30 = 100.
    Key(form, QStringLiteral("CON"), false, QStringLiteral("30"), QString(),
        QStringLiteral("02/03/2026"), QStringLiteral("aqui"));
    EXPECT_TRUE(boxes.Shown().empty());
    EXPECT_EQ(GridRows(form), QStringList({"0001||01/03/2026|OTRO PUESTO|70.00|0.00|70.00",
                                           "0002||02/03/2026|AQUI|30.00|0.00|100.00"}));
    EXPECT_EQ(Header(QStringLiteral("cabecera_fichas_clientes")),
              QStringLiteral("2026 B222 C2 2 100 0 0 02/03/2026"));
}

// A save the database refuses halfway: nothing is stored and the screen keeps what was keyed;
// the supplier card logs the report with its field lines.
TEST_F(FichasFormTest, FailedSaveKeepsThePanelAndTheSupplierCardLogsIt) {
    auto* form = Open<FormFichasProveedores>();
    form->Commandnuevo->Press();
    // The trigger aborts any insert into the supplier header table.
    Db().ExecuteScript(
        QStringLiteral("CREATE TRIGGER bloqueo BEFORE INSERT ON cabecera_fichas_proveedores BEGIN "
                       "SELECT RAISE(ABORT, 'bloqueado'); END;"));
    // On this card generating from haber alone is accepted, the reverse of the customer rule, so
    // the save reaches the database.
    Key(form, QStringLiteral("369"), true, QString(), QStringLiteral("90"),
        QStringLiteral("05/03/2026"), QStringLiteral("fra"));
    // One exclamation box titled ERROR appears and no detail row stays. The panel keeps the typed
    // 90 and 'fra' exactly as keyed.
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
    EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_proveedores")), 0);
    EXPECT_EQ(form->Texthaberapunte->Text(), QStringLiteral("90"));
    EXPECT_EQ(form->Textdescripcionapunte->Text(), QStringLiteral("fra"));

    QFile file(ProgramFile(QStringLiteral("errores.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The report is split on CRLF. Its field lines give operation N, the year, the offered number
    // 0001, the typed date, the method, the NIF, the fiscal name and an F: 2 line.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    for (const char* line :
         {" Operación actual: N", "        Ejercicio: 2026", "    Número apunte: 0001",
          "            Fecha: 05/03/2026", "       Forma Pago: 369", "              NIF: P111",
          "    NOMBRE FISCAL: PROVEE SL", "         F: 2"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
}

} // namespace
