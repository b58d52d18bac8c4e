// The account-card tables: the binding column order, the header's count and totals after every
// kind of save (on both kinds of card), a rolled-back save, two connections saving one card,
// and the reads of the listings.
#include "account_cards/fichas_table.h"

#include "account_cards/guardado_ficha.h"
#include "account_cards/vencimientos_ficha.h"
#include "common/files.h"
#include "common/statement.h"
#include "common/values.h"
#include "support/fixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Parses a decimal text into Money. Amounts with more than two decimals come back to the cent: the
// 40.254 of one entry below is counted as 40.25 in the header.
Money Euros(const char* text) {
    return Money::FromText(QString::fromLatin1(text));
}

// Every helper takes the card's TablasFicha, so one test body runs on the customer card and on the
// supplier card alike.
class FichasTableTest : public ProgramFolderTest {
protected:
    // Runs writers the way a screen's save does: in one transaction.
    template <class F> void Save(F&& steps) {
        // If steps throws, Commit is never reached. The refusal tests rely on this when they
        // expect the header to be unchanged after each refused write.
        Transaction tx(Db());
        steps();
        tx.Commit();
    }

    // An entry with its main and other amounts put where the card keeps them.
    static ApunteNuevo Entry(const TablasFicha& t, const char* fecha, const char* principal,
                             const char* otro, const char* descripcion = "venta") {
        // principalDebe decides the side. The customer card keeps the main amount in debe and the
        // other amount in haber, and the supplier card does the reverse. The lower-case series fc
        // is stored as FC.
        const Money p = Euros(principal);
        const Money o = Euros(otro);
        return {QStringLiteral("1"),        QStringLiteral("fc"),
                QStringLiteral("306"),      QString::fromUtf8(descripcion),
                QString::fromLatin1(fecha), t.principalDebe ? p : o,
                t.principalDebe ? o : p};
    }

    // Saves the entries in one transaction, with party code c1, and returns the number
    // GuardarApuntes gives the first of them. ultimo is the date the header records as its last
    // movement. The default NIF is lower case while the reads use B111, so the save stores it
    // upper-cased.
    qint64 Add(const TablasFicha& t, std::vector<ApunteNuevo> entries, const char* ultimo,
               int year = 2026, const char* nif = "b111") {
        qint64 first = 0;
        Save([&] {
            first = GuardarApuntes(t, year, QString::fromLatin1(nif), QStringLiteral("c1"), entries,
                                   QString::fromLatin1(ultimo));
        });
        return first;
    }

    // The header as "apuntes main collected ultimo", and a check that its totals are those of
    // the entries stored: main = all main amounts, collected = other amounts marked "C".
    QString Header(const TablasFicha& t, int year = 2026) {
        // A missing header reads as "none" instead of failing the test.
        const std::optional<CabeceraFicha> c = LeerCabeceraFicha(t, QStringLiteral("B111"), year);
        if (!c)
            return QStringLiteral("none");
        Money main;
        Money collected;
        // Recomputes the totals from the stored entries: every main amount counts, but only the
        // other amounts of marked entries count as collected. A mismatch fails the test inside
        // Header itself.
        for (const ApunteFicha& a : ApuntesFicha(t, QStringLiteral("B111"), year)) {
            main += Principal(t, a);
            if (a.Marcado())
                collected += Otro(t, a);
        }
        EXPECT_EQ(Principal(t, *c), main);
        EXPECT_EQ(Otro(t, *c), collected);
        return QStringLiteral("%1 %2 %3 %4")
            .arg(c->apuntes)
            .arg(Principal(t, *c).Str(), Otro(t, *c).Str(), c->ultimo);
    }

    // The numbers of B111's stored 2026 entries, in the order ApuntesFicha returns them, showing
    // the gaps that deletions leave.
    QList<qint64> Numbers(const TablasFicha& t) {
        QList<qint64> n;
        for (const ApunteFicha& a : ApuntesFicha(t, QStringLiteral("B111"), 2026))
            n << a.numero;
        return n;
    }
};

TEST_F(FichasTableTest, ColumnsInTheirBindingOrder) {
    const auto columns = [&](const char* table) {
        QStringList names;
        for (const QStringList& row : Rows(QStringLiteral("SELECT name FROM pragma_table_info(?)"),
                                           {QString::fromLatin1(table)}))
            names << row[0].section(u'_', 0, 0);
        return names.join(u' ');
    };
    EXPECT_EQ(columns("cabecera_fichas_clientes"),
              QStringLiteral("ejercicio nif codigo apuntes debe haber anterior ultimo"));
    // The supplier tables swap debe and haber. The main amount therefore keeps the same position
    // on both kinds of card: haber on suppliers, debe on customers.
    EXPECT_EQ(columns("cabecera_fichas_proveedores"),
              QStringLiteral("ejercicio nif codigo apuntes haber debe anterior ultimo"));
    EXPECT_EQ(columns("detalle_fichas_clientes"),
              QStringLiteral("ejercicio nif codigo numero tienda serie documento formapago "
                             "descripcion fecha debe haber tipo"));
    EXPECT_EQ(columns("detalle_fichas_proveedores"),
              QStringLiteral("ejercicio nif codigo numero tienda serie documento formapago "
                             "descripcion fecha haber debe tipo"));
    // The lists the inserts (and the rows tests and benchmarks write) name: every column, in
    // this order.
    for (const TablasFicha* t : {&FichasClientes(), &FichasProveedores()}) {
        // Each table's insert column list must equal its full column list as Columns reads it,
        // order included, because the inserts bind their values by position.
        SCOPED_TRACE(t->sufijo.toStdString());
        EXPECT_EQ(t->ColumnasCabecera(), Columns(t->Cabecera().toLatin1().constData()));
        EXPECT_EQ(t->ColumnasDetalle(), Columns(t->Detalle().toLatin1().constData()));
    }
}

TEST_F(FichasTableTest, SupplierMainAmountIsHaberByName) {
    // One supplier entry with main amount 100. The row shows the 100 in haber, an empty line type
    // and document, and the series and NIF upper-cased from the fc and b111 the helpers pass.
    const TablasFicha& t = FichasProveedores();
    Add(t, {Entry(t, "05/03/2026", "100", "0")}, "05/03/2026");
    EXPECT_EQ(Rows(QStringLiteral("SELECT haber_detalle_fichas_proveedores, "
                                  "debe_detalle_fichas_proveedores, "
                                  "tipo_linea_detalle_fichas_proveedores, "
                                  "documento_detalle_fichas_proveedores, "
                                  "serie_detalle_fichas_proveedores, "
                                  "nif_detalle_fichas_proveedores "
                                  "FROM detalle_fichas_proveedores")),
              (std::vector<QStringList>{{"100", "0", "", "", "FC", "B111"}}));
    // The header's main total (haber) is 100 and its collected total (debe) is 0, since nothing is
    // marked.
    EXPECT_EQ(Rows(QStringLiteral("SELECT haber_cabecera_fichas_proveedores, "
                                  "debe_cabecera_fichas_proveedores "
                                  "FROM cabecera_fichas_proveedores")),
              (std::vector<QStringList>{{"100", "0"}}));
}

// One sequence of saves on each kind of card; after every step the header's count, totals and
// last movement, its totals checked against the entries stored.
TEST_F(FichasTableTest, HeaderFollowsEverySave) {
    for (const TablasFicha* card : {&FichasClientes(), &FichasProveedores()}) {
        const TablasFicha& t = *card;
        SCOPED_TRACE(t.sufijo.toStdString());
        // Entries are keyed by year, upper-case NIF and number.
        const auto key = [](qint64 n) { return ClaveApunte{2026, QStringLiteral("B111"), n}; };

        // The first save on an empty card gets number 1. The header shows count 1, main 100,
        // collected 0 and the given date as last movement.
        EXPECT_EQ(Add(t, {Entry(t, "05/03/2026", "100", "0")}, "05/03/2026"), 1);
        EXPECT_EQ(Header(t), QStringLiteral("1 100 0 05/03/2026"));

        // Entries from due dates: the main amount once, an instalment on each.
        EXPECT_EQ(
            Add(t, {Entry(t, "06/04/2026", "60.5", "20.25"), Entry(t, "06/05/2026", "0", "40.254")},
                "06/05/2026"),
            2);
        // Two entries numbered 2 and 3: main is 100 + 60.5 + 0 = 160.5. Their other amounts count
        // nowhere until they are marked.
        EXPECT_EQ(Header(t), QStringLiteral("3 160.5 0 06/05/2026"));

        // MarcarApunte switches the mark and returns the new state, true when it marks. Marking
        // entry 2 adds its 20.25 to collected and moves the last movement to that entry's date,
        // 06/04/2026.
        Save([&] { EXPECT_TRUE(MarcarApunte(t, key(2))); });
        EXPECT_EQ(Header(t), QStringLiteral("3 160.5 20.25 06/04/2026"));
        Save([&] { EXPECT_TRUE(MarcarApunte(t, key(3))); });
        Save([&] { EXPECT_FALSE(MarcarApunte(t, key(2))); });
        // With entry 3 marked and entry 2 unmarked, collected is 40.25. The last movement is again
        // entry 2's date, since entry 2 was the entry switched last.
        EXPECT_EQ(Header(t), QStringLiteral("3 160.5 40.25 06/04/2026"));

        // Changing entry 1 replaces its main amount: 160.5 - 100 + 150 = 210.5. The new date
        // becomes the last movement, and the description is stored upper-cased.
        Save([&] { ModificarApunte(t, key(1), Entry(t, "07/03/2026", "150", "0", "cambio")); });
        EXPECT_EQ(Header(t), QStringLiteral("3 210.5 40.25 07/03/2026"));
        const std::optional<ApunteFicha> changed =
            LeerApunteFicha(t, QStringLiteral("B111"), 2026, 1);
        ASSERT_TRUE(changed);
        EXPECT_EQ(changed->descripcion, QStringLiteral("CAMBIO"));
        EXPECT_EQ(changed->fecha, QStringLiteral("07/03/2026"));

        // Re-dating moves only the last movement; the totals stay.
        Save([&] { CambiarFechaApunte(t, key(3), QStringLiteral("10/05/2026")); });
        EXPECT_EQ(Header(t), QStringLiteral("3 210.5 40.25 10/05/2026"));

        // The count stays: numbers are never given twice.
        Save([&] { BorrarApunte(t, key(1), QStringLiteral("07/03/2026")); });
        // Deleting entry 1 takes its 150 off (210.5 - 150 = 60.5) and records the date passed to
        // BorrarApunte as the last movement.
        EXPECT_EQ(Header(t), QStringLiteral("3 60.5 40.25 07/03/2026"));
        // Numbering continues from the header's count. So even after the last entry, 4, is
        // deleted, the next save gets 5, and main becomes 60.5 + 7 = 67.5.
        EXPECT_EQ(Add(t, {Entry(t, "11/05/2026", "5", "0")}, "11/05/2026"), 4);
        Save([&] { BorrarApunte(t, key(4), QStringLiteral("11/05/2026")); });
        EXPECT_EQ(Add(t, {Entry(t, "12/05/2026", "7", "0")}, "12/05/2026"), 5);
        EXPECT_EQ(Numbers(t), (QList<qint64>{2, 3, 5}));
        EXPECT_EQ(Header(t), QStringLiteral("5 67.5 40.25 12/05/2026"));
    }
}

TEST_F(FichasTableTest, FirstEntryOfAYearCarriesThePreviousBalance) {
    const TablasFicha& t = FichasClientes();
    // The 2025 entry has main 500 and other 200 and is marked, so the first 2026 save carries 500
    // - 200 = 300 into anterior.
    Add(t, {Entry(t, "10/10/2025", "500", "200")}, "10/10/2025", 2025);
    Save([&] { MarcarApunte(t, {2025, QStringLiteral("B111"), 1}); });
    Add(t, {Entry(t, "05/01/2026", "80", "0")}, "05/01/2026");
    // The read with lower-case b111 still finds the header, the code c1 is stored as C1, and the
    // years come back in ascending order.
    const std::optional<CabeceraFicha> c = LeerCabeceraFicha(t, QStringLiteral("b111"), 2026);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->anterior, Euros("300"));
    EXPECT_EQ(c->codigo, QStringLiteral("C1"));
    EXPECT_EQ(EjerciciosFicha(t, QStringLiteral("B111")), (QList<int>{2025, 2026}));
}

// A year whose entries have no header (left by another program): the header made by the next
// save counts them, and the numbers go on after them. Only "C" is a mark.
TEST_F(FichasTableTest, MissingHeaderIsMadeFromTheStoredEntries) {
    const TablasFicha& t = FichasClientes();
    // Three 2026 rows are written straight into the detail table with numbers 4, 7 and 9, marks
    // 'C', 'c' and NULL, and no header.
    Db().ExecuteScript(InsertInto(t.Detalle(), t.ColumnasDetalle()) +
                       QStringLiteral("(2026, 'B111', 'C1', 4, '1', 'FC', '', "
                                      "'CON', 'A', '01/02/2026', 100, 100, 'C'), "
                                      "(2026, 'B111', 'C1', 7, '1', 'FC', '', "
                                      "'CON', 'B', '02/02/2026', 50, 10, 'c'), "
                                      "(2026, 'B111', 'C1', 9, '1', 'FC', '', "
                                      "'CON', 'C', '03/02/2026', 0, 5, NULL);"));
    // The save builds the header from the stored rows. The new entry gets 10, one past the highest
    // stored number, and the count is 10, not the four rows. Main is 100 + 50 + 0 + 20 = 170, and
    // only the 'C' row counts as collected: 100.
    EXPECT_EQ(Add(t, {Entry(t, "04/02/2026", "20", "0")}, "04/02/2026"), 10);
    EXPECT_EQ(Header(t), QStringLiteral("10 170 100 04/02/2026"));
    // A mark that is not "C" is no mark: the switch marks the entry.
    Save([&] { EXPECT_TRUE(MarcarApunte(t, {2026, QStringLiteral("B111"), 7})); });
    Save([&] { EXPECT_TRUE(MarcarApunte(t, {2026, QStringLiteral("B111"), 9})); });
    // Marking entries 7 and 9 adds their 10 and 5: 100 + 10 + 5 = 115. The last movement becomes
    // entry 9's date.
    EXPECT_EQ(Header(t), QStringLiteral("10 170 115 03/02/2026"));
}

TEST_F(FichasTableTest, StaleOrMarkedEntriesAndWritesOutsideASaveAreRefused) {
    // Entry 1 (100, other 30) is marked before the cases run. Entry 8 does not exist, which is the
    // case an entry deleted meanwhile leaves.
    const TablasFicha& t = FichasClientes();
    Add(t, {Entry(t, "05/03/2026", "100", "30"), Entry(t, "06/03/2026", "40", "0")}, "06/03/2026");
    Save([&] { MarcarApunte(t, {2026, QStringLiteral("B111"), 1}); });
    const QString before = Header(t);
    // Each case is a write that must throw AppError with its number: kApunteMarcado for a marked
    // entry, kApunteNoExiste for an entry that is not stored.
    const struct {
        const char* what;
        std::function<void()> write;
        int error;
    } cases[] = {
        {"change a marked entry",
         [&] {
             ModificarApunte(t, {2026, "B111", 1}, Entry(t, "05/03/2026", "1", "0"));
         },
         kApunteMarcado},
        {"delete a marked entry",
         [&] {
             BorrarApunte(t, {2026, "B111", 1}, "05/03/2026");
         },
         kApunteMarcado},
        {"change an entry deleted meanwhile",
         [&] {
             ModificarApunte(t, {2026, "B111", 8}, Entry(t, "05/03/2026", "1", "0"));
         },
         kApunteNoExiste},
        {"delete it",
         [&] {
             BorrarApunte(t, {2026, "B111", 8}, "05/03/2026");
         },
         kApunteNoExiste},
        {"mark it",
         [&] {
             MarcarApunte(t, {2026, "B111", 8});
         },
         kApunteNoExiste},
        {"re-date it",
         [&] {
             CambiarFechaApunte(t, {2026, "B111", 8}, "05/03/2026");
         },
         kApunteNoExiste},
    };
    // Each refused write runs inside Save, so it reaches Commit only if it does not throw. The
    // header must then match the one read before the cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            Save(c.write);
            ADD_FAILURE() << "not refused";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Number(), c.error);
        }
        EXPECT_EQ(Header(t), before);
    }
    // Without Save there is no transaction: GuardarApuntes throws DbError number 21, and the
    // detail table keeps its two rows.
    try {
        GuardarApuntes(t, 2026, QStringLiteral("B111"), QString(),
                       {Entry(t, "07/03/2026", "1", "0")}, QStringLiteral("07/03/2026"));
        ADD_FAILURE() << "written outside a transaction";
    } catch (const DbError& e) {
        EXPECT_EQ(e.Number(), 21);
    }
    EXPECT_EQ(Count(QStringLiteral("detalle_fichas_clientes")), 2);
}

// The header refused halfway through a save: none of the save's entries is stored, and the
// failure is told the way each card tells it.
TEST_F(FichasTableTest, FailedSaveStoresNothing) {
    for (const TablasFicha* card : {&FichasClientes(), &FichasProveedores()}) {
        const TablasFicha& t = *card;
        SCOPED_TRACE(t.sufijo.toStdString());
        // The trigger aborts any insert into the card's header table with the text 'bloqueado'.
        // The zero counts of both tables then show that none of the save's rows stayed.
        Db().ExecuteScript(QStringLiteral("CREATE TRIGGER bloqueo_%1 BEFORE INSERT ON %1 BEGIN "
                                          "SELECT RAISE(ABORT, 'bloqueado'); END;")
                               .arg(t.Cabecera()));
        boxes.Clear();
        // Only the supplier card (principalDebe false) gets a RegistroErrores, naming errores.txt
        // and operation N. The customer card has none and writes no file.
        const bool log = !t.principalDebe;
        std::optional<RegistroErrores> registro;
        if (log)
            registro =
                RegistroErrores{QStringLiteral("errores.txt"), QStringLiteral("N"), {}, {}, {}};
        // Fila() of the GuardadoFicha is handed to GuardarApuntes, and Ejecutar returns false for
        // this failed save.
        GuardadoFicha guardado(registro);
        const auto fila = guardado.Fila();
        EXPECT_FALSE(guardado.Ejecutar([&] {
            GuardarApuntes(t, 2026, QStringLiteral("B111"), QStringLiteral("C1"),
                           {Entry(t, "05/03/2026", "90", "30"), Entry(t, "05/04/2026", "0", "30")},
                           QStringLiteral("05/04/2026"), fila);
        }));
        EXPECT_EQ(Count(t.Detalle()), 0);
        EXPECT_EQ(Count(t.Cabecera()), 0);
        // One box, titled ERROR, carries the database's text.
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_EQ(boxes.Shown()[0].title, QStringLiteral("ERROR"));
        EXPECT_TRUE(boxes.Shown()[0].text.contains(QStringLiteral("bloqueado")));
        QFile file(ProgramFile(QStringLiteral("errores.txt")));
        if (log) {
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString report = QString::fromUtf8(file.readAll());
            // The supplier report holds an "F: 1" line and the failed header insert with its
            // values. These are two entries, main 90.00 in haber, collected 0.00, anterior 0.00
            // and last movement 05/04/2026.
            EXPECT_TRUE(report.contains(QStringLiteral("         F: 1\r\n")));
            EXPECT_TRUE(report.contains(QStringLiteral("INSERT INTO cabecera_fichas_proveedores "
                                                       "VALUES (2026, 'B111', 'C1', 2, 90.00, "
                                                       "0.00, 0.00, '05/04/2026')")))
                << report.toStdString();
        } else {
            EXPECT_TRUE(boxes.Shown()[0].text.startsWith(
                QStringLiteral("No se ha podido guardar el apunte")));
            EXPECT_FALSE(file.exists());
        }
    }
}

// Two workstations save on one card, each from its own connection: both entries stay, with
// different numbers, and the header counts both.
TEST_F(FichasTableTest, TwoConnectionsKeepBothEntriesAndBothTotals) {
    const TablasFicha& t = FichasClientes();
    // TakeDb removes the shared connection and SetDb installs another, so swapping them makes the
    // writers run on two connections to one datos.mdb.
    std::unique_ptr<Database> first = TakeDb();
    SetDb(Database::Open(FilePath(QStringLiteral("datos.mdb"))));
    std::unique_ptr<Database> second = TakeDb();

    SetDb(std::move(first));
    EXPECT_EQ(Add(t, {Entry(t, "05/03/2026", "100", "0")}, "05/03/2026"), 1);
    first = TakeDb();
    SetDb(std::move(second));
    EXPECT_EQ(Add(t, {Entry(t, "06/03/2026", "45.5", "0")}, "06/03/2026"), 2);
    second = TakeDb();
    SetDb(std::move(first));
    EXPECT_EQ(Add(t, {Entry(t, "07/03/2026", "4.5", "0")}, "07/03/2026"), 3);
    // Numbers 1, 2 and 3 come out in turn across the two connections, so each save sees the header
    // as the other left it. The totals add up to 100 + 45.5 + 4.5 = 150.
    EXPECT_EQ(Header(t), QStringLiteral("3 150 0 07/03/2026"));
}

TEST_F(FichasTableTest, ListingReadsByPartyThenNumber) {
    const TablasFicha& t = FichasProveedores();
    // Supplier entries of parties B2 and A1 in 2026, and of A1 in 2025. The keys show NIF, number
    // and haber, which is the supplier's main amount.
    Add(t, {Entry(t, "05/03/2026", "10", "0")}, "05/03/2026", 2026, "B2");
    Add(t, {Entry(t, "06/03/2026", "20", "0"), Entry(t, "07/03/2026", "0", "20")}, "07/03/2026",
        2026, "A1");
    Add(t, {Entry(t, "08/03/2026", "30", "0")}, "08/03/2026", 2026, "B2");
    Add(t, {Entry(t, "09/03/2025", "40", "0")}, "09/03/2025", 2025, "A1");
    const auto keys = [](const std::vector<ApunteFicha>& rows) {
        QStringList out;
        for (const ApunteFicha& a : rows)
            out << a.nif + u'/' + QString::number(a.numero) + u'/' + a.haber.Str();
        return out;
    };
    // The 2026 listing is ordered by NIF and then by number, whatever the save order. A1/2 is the
    // second entry, whose main amount is 0.
    EXPECT_EQ(keys(ApuntesListado(t, 2026)),
              QStringList({"A1/1/20", "A1/2/0", "B2/1/10", "B2/2/30"}));
    // A lower-case NIF still finds B2's entries, and a year in which B2 has no entries gives an
    // empty list.
    EXPECT_EQ(keys(ApuntesListado(t, 2026, QStringLiteral("b2"))),
              QStringList({"B2/1/10", "B2/2/30"}));
    EXPECT_EQ(keys(ApuntesListado(t, 2025, QStringLiteral("B2"))), QStringList());
}

} // namespace

namespace {

class DemoCardsTest : public ProgramFolderTest {
protected:
    // The base is built with true; the test below finds at least two headers on each card without
    // writing any.
    DemoCardsTest() : ProgramFolderTest(true) {}
};

// The demo cards are what the screens would have stored: every header's totals are its
// entries', and the generated entries follow the due dates of their payment method.
TEST_F(DemoCardsTest, DemoCardsAreConsistent) {
    for (const TablasFicha* card : {&FichasClientes(), &FichasProveedores()}) {
        const TablasFicha& t = *card;
        SCOPED_TRACE(t.sufijo.toStdString());
        const auto headers =
            Rows(QStringLiteral("SELECT %1, %2 FROM %3")
                     .arg(t.ColumnaCabecera(QStringLiteral("nif")),
                          t.ColumnaCabecera(QStringLiteral("ejercicio")), t.Cabecera()));
        ASSERT_GE(headers.size(), 2u);
        // Checks every header on both cards: the main total must equal the sum of the entries'
        // main amounts, the collected total the marked entries' other amounts, and the count the
        // highest entry number.
        for (const QStringList& h : headers) {
            const std::optional<CabeceraFicha> c = LeerCabeceraFicha(t, h[0], h[1].toInt());
            Money main;
            Money collected;
            qint64 last = 0;
            for (const ApunteFicha& a : ApuntesFicha(t, h[0], h[1].toInt())) {
                main += Principal(t, a);
                if (a.Marcado())
                    collected += Otro(t, a);
                last = std::max(last, a.numero);
            }
            EXPECT_EQ(Principal(t, *c), main) << h.join(u' ').toStdString();
            EXPECT_EQ(Otro(t, *c), collected) << h.join(u' ').toStdString();
            EXPECT_EQ(c->apuntes, last) << h.join(u' ').toStdString();
        }
    }
    // Two demo parties, each with payment method 306, a start date, a payment day and an amount.
    // GenerarPlazos, run again on these, must give the dates, main amounts and instalments of the
    // party's first stored 2026 entries, one per due date and in order.
    const struct {
        const TablasFicha* t;
        const char* nif;
        const char* forma;
        QDate inicio;
        int dia;
        const char* importe;
    } generated[] = {
        {&FichasClientes(), "B84125731", "306", QDate(2026, 2, 20), 10, "91.71"},
        {&FichasProveedores(), "B46183208", "306", QDate(2026, 9, 12), 0, "1200"},
    };
    for (const auto& g : generated) {
        const GeneracionFicha plazos = GenerarPlazos(*LeerFormaPago(QString::fromLatin1(g.forma)),
                                                     g.inicio, g.dia, Euros(g.importe));
        const std::vector<ApunteFicha> stored =
            ApuntesFicha(*g.t, QString::fromLatin1(g.nif), 2026);
        ASSERT_GE(stored.size(), plazos.plazos.size());
        for (size_t k = 0; k < plazos.plazos.size(); ++k) {
            EXPECT_EQ(stored[k].fecha, FormatFecha(plazos.plazos[k].fecha));
            EXPECT_EQ(Principal(*g.t, stored[k]), plazos.plazos[k].principal);
            EXPECT_EQ(Otro(*g.t, stored[k]), plazos.plazos[k].cuota);
        }
    }
}

} // namespace
