// The extract of the account cards: the lines of two parties by paid state, with their running
// balance and subtotals, on both kinds of card; each entry under its own party; the balance to
// the cent over many entries; the period's ends; the fixed columns when a text is too long; and
// the party lists read for the screens.
#include "account_cards/fichas_table.h"
#include "common/database.h"
#include "common/statement.h"
#include "common/values.h"
#include "listings/listado.h"
#include "support/fixture.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

ApunteFicha Entry(const char* nif, qint64 numero, const char* fecha, const char* descripcion,
                  const char* debe, const char* haber, const char* marca = "") {
    ApunteFicha a;
    a.ejercicio = 2026;
    a.nif = QString::fromLatin1(nif);
    a.numero = numero;
    a.fecha = QString::fromLatin1(fecha);
    a.descripcion = QString::fromUtf8(descripcion);
    a.debe = Money::FromText(QString::fromLatin1(debe));
    a.haber = Money::FromText(QString::fromLatin1(haber));
    a.marca = QString::fromLatin1(marca);
    return a;
}

const std::vector<ClavesParte> kPartes = {
    {1, QStringLiteral("A111"), QStringLiteral("C1"), QStringLiteral("ALFA SA"),
     QStringLiteral("ALFA")},
    {2, QStringLiteral("B222"), QStringLiteral("C2"), QStringLiteral("BETA SL"),
     QStringLiteral("BETA")},
};

// Two parties' entries of the year 2026 as the card read gives them (by NIF, then number): a
// charge, its collection (marked), a charge partly paid, one dated in the year before; a
// payment on account and a charge paid at once (marked) on the last day.
std::vector<ApunteFicha> Entries() {
    return {Entry("A111", 1, "15/01/2026", "FRA. 1 MATERIAL", "100", "0"),
            Entry("A111", 2, "15/01/2026", "COBRO FRA. 1", "0", "60.5", "C"),
            Entry("A111", 3, "28/02/2026", "FRA. 2 HERRAMIENTA", "200", "80.5"),
            Entry("A111", 4, "31/12/2025", "FUERA DEL PERIODO", "10", "10"),
            Entry("B222", 1, "01/01/2026", "ENTREGA A CUENTA", "0", "19.5"),
            Entry("B222", 2, "31/12/2026", "FRA. 9", "50", "50", "C")};
}

OpcionesListado Year2026(EstadoPago estado, bool subtotales) {
    OpcionesListado o;
    o.periodo = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("2026"),
                 QStringLiteral("31"), QStringLiteral("12"), QStringLiteral("2026")};
    o.estado = estado;
    o.subtotales = subtotales;
    return o;
}

void ExpectLines(const QStringList& lines, const std::vector<const char*>& expected) {
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(expected.size()))
        << lines.join(u'\n').toStdString();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(lines[i], QString::fromLatin1(expected[i])) << "line " << i;
}

struct Case {
    const char* name;
    const VarianteListado& (*variante)();
    EstadoPago estado;
    bool subtotales;
    std::vector<const char*> lines;
    const char* saldo;
};

TEST(ListadoTest, TwoPartiesByPaidState) {
    const Case cases[] = {
        {"customers, all entries, subtotals",
         &ListadoClientes,
         EstadoPago::Todos,
         true,
         {"          C1 / ALFA",
          "1   15/01/2026    FRA. 1 MATERIAL                     100.00      0.00      0.00",
          "2   15/01/2026    COBRO FRA. 1                   C      0.00     60.50      0.00",
          "3   28/02/2026    FRA. 2 HERRAMIENTA                  200.00     80.50     80.50",
          "                              Subtotal...      80.5", "          C2 / BETA",
          "1   01/01/2026    ENTREGA A CUENTA                      0.00     19.50    100.00",
          "2   31/12/2026    FRA. 9                         C     50.00     50.00    100.00",
          "                              Subtotal...     19.50"},
         "100"},
        {"customers, all entries, no subtotals",
         &ListadoClientes,
         EstadoPago::Todos,
         false,
         {"          C1 / ALFA",
          "1   15/01/2026    FRA. 1 MATERIAL                     100.00      0.00      0.00",
          "2   15/01/2026    COBRO FRA. 1                   C      0.00     60.50      0.00",
          "3   28/02/2026    FRA. 2 HERRAMIENTA                  200.00     80.50     80.50",
          "          C2 / BETA",
          "1   01/01/2026    ENTREGA A CUENTA                      0.00     19.50    100.00",
          "2   31/12/2026    FRA. 9                         C     50.00     50.00    100.00"},
         "100"},
        {"customers, paid",
         &ListadoClientes,
         EstadoPago::Pagados,
         true,
         {"          C1 / ALFA",
          "2   15/01/2026    COBRO FRA. 1                   C      0.00     60.50     60.50",
          "                              Subtotal...      60.5", "          C2 / BETA",
          "2   31/12/2026    FRA. 9                         C     50.00     50.00    110.50",
          "                              Subtotal...     50.00"},
         "110.5"},
        // The charge of 100 with nothing paid is not shown, but its party is headed.
        {"customers, unpaid",
         &ListadoClientes,
         EstadoPago::NoPagados,
         false,
         {"          C1 / ALFA",
          "3   28/02/2026    FRA. 2 HERRAMIENTA                  200.00     80.50     80.50",
          "          C2 / BETA",
          "1   01/01/2026    ENTREGA A CUENTA                      0.00     19.50    100.00"},
         "100"},
        // Suppliers: haber first and debe second, as plain numbers; the balance follows debe.
        {"suppliers, all entries, subtotals",
         &ListadoProveedores,
         EstadoPago::Todos,
         true,
         {"          C1 / ALFA",
          "1   15/01/2026    FRA. 1 MATERIAL                          0       100    100.00",
          "2   15/01/2026    COBRO FRA. 1                   P      60.5         0    100.00",
          "3   28/02/2026    FRA. 2 HERRAMIENTA                    80.5       200    300.00",
          "                              Subtotal...       300", "          C2 / BETA",
          "1   01/01/2026    ENTREGA A CUENTA                      19.5         0    300.00",
          "2   31/12/2026    FRA. 9                         P        50        50    300.00",
          "                              Subtotal...      0.00"},
         "300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultadoListado r =
            ConstruirListado(c.variante(), kPartes, Year2026(c.estado, c.subtotales), 0, Entries());
        ExpectLines(r.lineas, c.lines);
        EXPECT_EQ(r.saldo.Str(), QString::fromLatin1(c.saldo));
        EXPECT_EQ(r.seleccionada, 1); // the lists end on the last party listed
    }
}

TEST(ListadoTest, EachEntryUnderItsOwnNif) {
    // X999 is in no list: its entries get a heading of their own with its NIF, and the lists
    // stay on the party listed before.
    const std::vector<ApunteFicha> apuntes = {
        Entry("A111", 1, "15/01/2026", "FRA. 1", "0", "10"),
        Entry("X999", 1, "16/01/2026", "FRA. X", "0", "5"),
        Entry("X999", 2, "17/01/2026", "FRA. X2", "0", "5"),
        Entry("B222", 1, "18/01/2026", "FRA. B", "0", "1"),
    };
    ConstructorListado c(ListadoClientes(), kPartes, Year2026(EstadoPago::Todos, false), -1);
    c.Apunte(apuntes[0]);
    c.Apunte(apuntes[1]);
    EXPECT_EQ(c.Seleccionada(), 0);
    c.Apunte(apuntes[2]);
    c.Apunte(apuntes[3]);
    c.Terminar();
    ExpectLines(
        c.Lineas(),
        {"          C1 / ALFA",
         "1   15/01/2026    FRA. 1                                0.00     10.00     10.00",
         "          X999 / ",
         "1   16/01/2026    FRA. X                                0.00      5.00     15.00",
         "2   17/01/2026    FRA. X2                               0.00      5.00     20.00",
         "          C2 / BETA",
         "1   18/01/2026    FRA. B                                0.00      1.00     21.00"});
    EXPECT_EQ(c.Seleccionada(), 1);

    // Two parties with one NIF: the one chosen in the lists heads its own listing.
    std::vector<ClavesParte> twins = kPartes;
    twins.push_back({3, QStringLiteral("A111"), QStringLiteral("C9"), QStringLiteral("ALFA DOS"),
                     QStringLiteral("ALFA 2")});
    const ResultadoListado r = ConstruirListado(
        ListadoClientes(), twins, Year2026(EstadoPago::Todos, false), 2, {apuntes[0]});
    EXPECT_EQ(r.lineas.value(0), QStringLiteral("          C9 / ALFA 2"));
    EXPECT_EQ(r.seleccionada, 2);
}

TEST(ListadoTest, BalanceKeepsEveryCent) {
    // Single precision would lose the cents of the first case and drift in the second.
    std::vector<ApunteFicha> big = {Entry("A111", 1, "01/01/2026", "A", "0", "9999999.99"),
                                    Entry("A111", 2, "02/01/2026", "B", "0", "0.01")};
    ResultadoListado r =
        ConstruirListado(ListadoClientes(), kPartes, Year2026(EstadoPago::Todos, true), 0, big);
    EXPECT_EQ(r.saldo.Str(), QStringLiteral("10000000"));
    EXPECT_TRUE(r.lineas.last().endsWith(QStringLiteral("10000000.00")));

    std::vector<ApunteFicha> many = {Entry("B222", 1, "01/06/2026", "SALDO", "0", "123456.78")};
    for (int i = 2; i <= 1001; ++i)
        many.push_back(Entry("B222", i, "10/06/2026", "COBRO", "0", "0.01"));
    r = ConstruirListado(ListadoClientes(), kPartes, Year2026(EstadoPago::Todos, false), 0, many);
    EXPECT_EQ(r.saldo.Str(), QStringLiteral("123466.78"));
    EXPECT_TRUE(r.lineas.last().endsWith(QStringLiteral(" 123466.78")));
}

TEST(ListadoTest, PeriodEndsAreIncludedAndAnEmptyYearShortensItsKey) {
    const std::vector<ApunteFicha> apuntes = {
        Entry("A111", 1, "09/03/2026", "ANTES", "0", "1"),
        Entry("A111", 2, "10/03/2026", "PRIMER DIA", "0", "1"),
        Entry("A111", 3, "20/04/2026", "ULTIMO DIA", "0", "1"),
        Entry("A111", 4, "21/04/2026", "DESPUES", "0", "1"),
    };
    const struct {
        PeriodoListado periodo;
        std::vector<qint64> listed;
    } cases[] = {
        {{"10", "03", "2026", "20", "04", "2026"}, {2, 3}},
        {{"10", "03", "", "20", "04", "2026"}, {1, 2, 3}},      // no lower bound
        {{"10", "03", "2026", "20", "04", ""}, {}},             // nothing passes
        {{"7", "3", "2026", "31", "12", "2026"}, {1, 2, 3, 4}}, // 202637: before every date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.periodo.anoIni.toStdString() + "/" + c.periodo.anoFin.toStdString());
        OpcionesListado o;
        o.periodo = c.periodo;
        const QStringList lines =
            ConstruirListado(ListadoClientes(), kPartes, o, 0, apuntes).lineas;
        std::vector<qint64> listed;
        for (const QString& l : lines.mid(1))
            listed.push_back(l.section(QLatin1Char(' '), 0, 0).toLongLong());
        EXPECT_EQ(listed, c.listed);
        // An entry outside the period causes no heading.
        EXPECT_EQ(lines.isEmpty(), c.listed.empty());
    }
}

TEST(ListadoTest, TooLongTextsKeepTheFixedColumns) {
    const ResultadoListado r = ConstruirListado(
        ListadoClientes(), kPartes, Year2026(EstadoPago::Todos, false), 0,
        {Entry("A111", 123456, "15/01/2026", "DESCRIPCION DE MAS DE TREINTA CARACTERES",
               "12345678.9", "0", "C")});
    // The date is cut at column 18, the description at 30, and an amount of 11 characters
    // takes the mark's column.
    EXPECT_EQ(
        r.lineas.value(1),
        QStringLiteral(
            "123456   15/01/202DESCRIPCION DE MAS DE TREINTA  12345678.90      0.00      0.00"));
    EXPECT_EQ(r.lineas.value(1).size(), 80);
}

class PartyListsTest : public ProgramFolderTest {};

TEST_F(PartyListsTest, OneEntryPerPartyInTheListsOrderWithNullsAsEmpty) {
    const auto insert = [](const char* table, const QVariantList& keys) {
        // codigo, nif, then nombrecomercial and nombrefiscal by name.
        Db().Execute(
            QStringLiteral("INSERT INTO %1 (codigo_%2, nif_%2, nombrecomercial_%2, "
                           "nombrefiscal_%2) VALUES (?, ?, ?, ?)")
                .arg(QString::fromLatin1(table), QString::fromLatin1(table).startsWith(u'c')
                                                     ? QStringLiteral("cliente")
                                                     : QStringLiteral("proveedor")),
            keys);
    };
    insert("clientes", {"C2", "B222", QVariant(), "BETA SL"});
    insert("clientes", {QVariant(), "A111", "ALFA", QVariant()});
    insert("clientes", {"C3", "B222", "", "OTRA BETA"});
    insert("proveedores", {"P2", "A999", "UNO", "UNO SL"});
    insert("proveedores", {"P1", "Z111", "DOS", "DOS SL"});

    const auto keys = [](const std::vector<ClavesParte>& partes) {
        QStringList rows;
        for (const ClavesParte& p : partes)
            rows << QStringList{p.nif, p.codigo, p.nombrefiscal, p.nombrecomercial}.join(u'|');
        return rows;
    };
    // Customers by NIF, equal NIFs as stored; nothing dropped, a Null read as empty.
    EXPECT_EQ(keys(ClavesPartes(*ListadoClientes().partes, ListadoClientes().orden)),
              QStringList({"A111|||ALFA", "B222|C2|BETA SL|", "B222|C3|OTRA BETA|"}));
    // Suppliers by code.
    EXPECT_EQ(keys(ClavesPartes(*ListadoProveedores().partes, ListadoProveedores().orden)),
              QStringList({"Z111|P1|DOS SL|DOS", "A999|P2|UNO SL|UNO"}));
}

class ListadoLeidoTest : public ProgramFolderTest {
protected:
    ListadoLeidoTest() : ProgramFolderTest(true) {}
};

// The build that reads the year's entries one by one gives, over the demo cards, the very
// listing of the build over the entries read first: lines, balance and the party followed.
TEST_F(ListadoLeidoTest, EntriesReadOneByOneBuildTheSameListing) {
    for (const VarianteListado* v : {&ListadoClientes(), &ListadoProveedores()}) {
        const std::vector<ClavesParte> partes = ClavesPartes(*v->partes, v->orden);
        ASSERT_FALSE(partes.empty());
        for (const std::optional<QString>& nif :
             {std::optional<QString>(), std::optional<QString>(partes.back().nif)})
            for (EstadoPago estado :
                 {EstadoPago::Todos, EstadoPago::Pagados, EstadoPago::NoPagados})
                for (int ejercicio : {2025, 2026}) {
                    SCOPED_TRACE(v->titulo.trimmed().toStdString() + " " +
                                 nif.value_or(QStringLiteral("*")).toStdString() + " " +
                                 std::to_string(int(estado)) + " " + std::to_string(ejercicio));
                    const OpcionesListado o = Year2026(estado, true);
                    const ResultadoListado leido =
                        ConstruirListado(*v, partes, o, 0, ejercicio, nif);
                    const ResultadoListado antes = ConstruirListado(
                        *v, partes, o, 0, ApuntesListado(*v->tablas, ejercicio, nif));
                    EXPECT_EQ(leido.lineas, antes.lineas);
                    EXPECT_EQ(leido.saldo, antes.saldo);
                    EXPECT_EQ(leido.seleccionada, antes.seleccionada);
                }
        // The demo cards list something: the comparison is not of two empty listings.
        EXPECT_FALSE(ConstruirListado(*v, partes, Year2026(EstadoPago::Todos, false), 0, 2026)
                         .lineas.isEmpty());
    }
}

class ListadoPorTramosTest : public ProgramFolderTest {
protected:
    // A card entry as another program may have left it; the description names it.
    static void Store(Database& db, int ejercicio, const char* nif, qint64 numero,
                      const char* descripcion, const char* debe, const char* haber,
                      const char* marca = "") {
        db.Execute(
            InsertInto(FichasClientes().Detalle(), FichasClientes().ColumnasDetalle()) +
                QStringLiteral("(?, ?, 'C1', ?, '1', 'FC', '', 'CON', ?, '15/03/2026', ?, ?, ?)"),
            {ejercicio, QString::fromLatin1(nif), numero, QString::fromLatin1(descripcion),
             Val(QString::fromLatin1(debe)), Val(QString::fromLatin1(haber)),
             QString::fromLatin1(marca)});
    }
    static QStringList Descriptions(const std::vector<ApunteFicha>& apuntes) {
        QStringList d;
        for (const ApunteFicha& a : apuntes)
            d << a.descripcion;
        return d;
    }
    static QStringList ReadInParts(LecturaListado& lectura) {
        QStringList d;
        for (const std::vector<ApunteFicha>* t = &lectura.Siguiente(); !t->empty();
             t = &lectura.Siguiente())
            d << Descriptions(*t);
        return d;
    }
};

// Read in parts of any size, a year gives the very listing of the whole read: parts that end
// inside a party, between NIFs equal but for their case, and on an entry of a party the lists
// do not hold.
TEST_F(ListadoPorTramosTest, PartsOfAnySizeBuildTheListingOfTheWholeRead) {
    Store(Db(), 2026, "B222", 2, "B2", "50", "50", "C");
    Store(Db(), 2026, "A111", 1, "A1", "100", "0");
    Store(Db(), 2026, "A111", 2, "A2", "0", "60.5", "C");
    Store(Db(), 2026, "A111", 5, "A5", "200", "80.5");
    Store(Db(), 2026, "a111", 3, "A3 MINUSCULAS", "10", "10");
    Store(Db(), 2025, "A111", 4, "OTRO AÑO", "5", "0");
    Store(Db(), 2026, "C333", 1, "C1 SIN PARTE", "0", "7.25");
    Store(Db(), 2026, "B222", 1, "B1", "0", "19.5");

    for (const std::optional<QString>& nif :
         {std::optional<QString>(), std::optional<QString>(QStringLiteral("A111"))}) {
        const std::vector<ApunteFicha> todo = ApuntesListado(FichasClientes(), 2026, nif);
        ASSERT_EQ(todo.size(), nif ? 4u : 7u);
        for (EstadoPago estado : {EstadoPago::Todos, EstadoPago::NoPagados}) {
            const OpcionesListado o = Year2026(estado, true);
            const ResultadoListado entero =
                ConstruirListado(ListadoClientes(), kPartes, o, 0, todo);
            for (int porTramo = 1; porTramo <= 8; ++porTramo) {
                SCOPED_TRACE(nif.value_or(QStringLiteral("*")).toStdString() + " " +
                             std::to_string(int(estado)) + " " + std::to_string(porTramo));
                LecturaListado lectura(ListadoClientes(), 2026, nif, porTramo);
                EXPECT_EQ(ReadInParts(lectura), Descriptions(todo));
                EXPECT_TRUE(lectura.Siguiente().empty()); // and stays at its end
                const ResultadoListado r =
                    ConstruirListado(ListadoClientes(), kPartes, o, 0, 2026, nif, porTramo);
                EXPECT_EQ(r.lineas, entero.lineas);
                EXPECT_EQ(r.saldo, entero.saldo);
                EXPECT_EQ(r.seleccionada, entero.seleccionada);
            }
        }
    }
}

// No part keeps the file locked: another program writes between two parts (a lock would make
// its commit wait and fail as busy). What it writes ahead of the part read is listed, what it
// writes behind is not, and nothing is listed twice.
TEST_F(ListadoPorTramosTest, AnotherProgramWritesBetweenTwoParts) {
    Store(Db(), 2026, "A111", 1, "A1", "100", "0");
    Store(Db(), 2026, "A111", 2, "A2", "0", "60.5");
    Store(Db(), 2026, "B222", 1, "B1", "0", "19.5");
    LecturaListado lectura(ListadoClientes(), 2026, std::nullopt, 2);
    EXPECT_EQ(Descriptions(lectura.Siguiente()), QStringList({"A1", "A2"}));
    {
        const std::unique_ptr<Database> otro =
            Database::Open(FilePath(QStringLiteral("datos.mdb")));
        Transaction tx(*otro);
        Store(*otro, 2026, "A111", 0, "DETRAS", "1", "0");
        Store(*otro, 2026, "B222", 2, "DELANTE", "2", "0");
        tx.Commit();
    }
    EXPECT_EQ(ReadInParts(lectura), QStringList({"B1", "DELANTE"}));
}

} // namespace
