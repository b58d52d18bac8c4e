#include "common/collation.h"
#include "common/database.h"
#include "common/datafile.h"
#include "support/fixture.h"

#include <QFile>
#include <algorithm>

namespace {

class DatabaseTest : public ProgramFolderTest {};

TEST_F(DatabaseTest, RecordsetPositionsOnEmptyAndFilledResults) {
    Recordset empty = Db().OpenRecordset(QStringLiteral("SELECT * FROM iva"));
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.AbsolutePosition(), -1);
    EXPECT_THROW(empty.Field(QStringLiteral("iva")), DbError);

    Db().Execute(QStringLiteral("INSERT INTO iva VALUES (?, ?, ?, ?)"), {1, 21.0, 0.0, 5.2});
    Db().Execute(QStringLiteral("INSERT INTO iva VALUES (?, ?, ?, ?)"), {2, 10.0, QVariant(), 1.4});
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM iva ORDER BY codigo_iva"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    EXPECT_EQ(rs.Text(QStringLiteral("IVA")), QStringLiteral("21")); // names ignore case
    EXPECT_EQ(rs.Text(QStringLiteral("RecargoEquivalencia")), QStringLiteral("5.2"));
    rs.MoveNext();
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_TRUE(rs.IsNull(QStringLiteral("retencion")));
    EXPECT_EQ(rs.Text(QStringLiteral("retencion")), QString());
    EXPECT_EQ(rs.Num(QStringLiteral("retencion")), 0);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    rs.MoveFirst();
    EXPECT_EQ(rs.Num(QStringLiteral("codigo_iva")), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.Num(QStringLiteral("codigo_iva")), 2);
    EXPECT_THROW(rs.Field(QStringLiteral("no_existe")), DbError);
}

TEST_F(DatabaseTest, QuotesAndSqlTextInValuesAreStoredAsTyped) {
    const QString name = QStringLiteral("O'BRIEN'); DELETE FROM tienda; --");
    Db().Execute(QStringLiteral("INSERT INTO tienda VALUES (?, ?, ?)"), {1, name, QString()});
    Recordset rs =
        Db().OpenRecordset(QStringLiteral("SELECT * FROM tienda WHERE nombre_tienda = ?"), {name});
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(QStringLiteral("nombre_tienda")), name);
    EXPECT_EQ(Count(QStringLiteral("tienda")), 1);
}

TEST_F(DatabaseTest, FailuresCarryNumberAndDescription) {
    try {
        Db().Execute(QStringLiteral("INSERT INTO no_existe VALUES (1)"));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(e.Number(), 0);
        EXPECT_FALSE(e.Description().isEmpty());
    }
    // A date column refuses a text that is not a date.
    const QString insert =
        QStringLiteral("INSERT INTO clientes (codigo_cliente, alta_cliente) VALUES (?, ?)");
    EXPECT_THROW(Db().Execute(insert, {"X", "31/02/2024"}), DbError);
    EXPECT_NO_THROW(Db().Execute(insert, {"X", "29/02/2024"}));
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO almacen VALUES (1, 'A', '')"));
    }
    EXPECT_EQ(Count(QStringLiteral("almacen")), 0);
    {
        Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO almacen VALUES (1, 'A', '')"));
        tx.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("almacen")), 1);
}

TEST_F(DatabaseTest, OpenRefusesMissingAndForeignFiles) {
    EXPECT_THROW(Database::Open(FilePath(QStringLiteral("falta.mdb"))), DbError);
    WriteFile(QStringLiteral("texto.mdb"), QByteArray(4096, 'x'));
    EXPECT_THROW(Database::Open(FilePath(QStringLiteral("texto.mdb"))), DbError);
    // An empty database of another program lacks our tables.
    auto other = Database::Create(FilePath(QStringLiteral("otro.mdb")));
    EXPECT_THROW(CheckTables(*other), DbError);
    EXPECT_NO_THROW(CheckTables(Db()));
}

TEST_F(DatabaseTest, CompactIntoNewFileOnly) {
    Db().Execute(QStringLiteral("INSERT INTO almacen VALUES (7, 'SIETE', '')"));
    const QString copy = FilePath(QStringLiteral("compdatos.mdb"));
    Db().CompactInto(copy);
    auto compacted = Database::Open(copy);
    EXPECT_EQ(compacted->OpenRecordset(QStringLiteral("SELECT * FROM almacen"))
                  .Text(QStringLiteral("nombre_almacen")),
              QStringLiteral("SIETE"));
    EXPECT_THROW(Db().CompactInto(copy), DbError);
}

TEST_F(DatabaseTest, CloseAndReopenInPlace) {
    Db().Close();
    EXPECT_THROW(Db().OpenRecordset(QStringLiteral("SELECT * FROM iva")), DbError);
    Db().Reopen();
    EXPECT_NO_THROW(Db().OpenRecordset(QStringLiteral("SELECT * FROM iva")));
}

TEST(CollationTest, SpanishOrderAndEquality) {
    struct Case {
        const char* a;
        const char* b;
        int sign;
    };
    const Case cases[] = {
        {"nina", "NINA", 0},     // letter case ignored
        {"ÑANDÚ", "ñandú", 0},   // also for accented capitals
        {"PEREZ  ", "PEREZ", 0}, // trailing blanks ignored
        {"N", "Ñ", -1},          // N < Ñ < O
        {"Ñ", "O", -1},
        {"NZ", "ÑA", -1},
        {"CANA", "CAÑA", -1},
        {"CAÑA", "CAPA", -1},
        {"E", "É", -1}, // an accent right after its base letter
        {"É", "F", -1},
        {"CAMION", "CAMIÓN", -1},
        {"CAMIÓN", "CAMIONES", -1}, // the accent weighs less than a further letter
        {"", "A", -1},
        {"A", "B", -1},
        {"10", "9", -1}, // texts, not numbers
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const int r = EsCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        const int back = EsCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST_F(DatabaseTest, CollationUpperAndLikeInStatements) {
    for (const char* name : {"OSCAR", "ñoño", "NUÑEZ", "nadal", "Ávila", "AVILA"})
        Db().Execute(QStringLiteral("INSERT INTO operador VALUES (?, ?, '')"),
                     {Count(QStringLiteral("operador")) + 1, QString::fromUtf8(name)});
    QStringList order;
    for (const auto& row : Rows(QStringLiteral("SELECT nombre_operador FROM operador "
                                               "ORDER BY nombre_operador, codigo_operador")))
        order << row[0];
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QString::fromUtf8("AVILA,Ávila,nadal,NUÑEZ,ñoño,OSCAR"));

    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_operador FROM operador WHERE nombre_operador = ?"),
                   {QString::fromUtf8("ÑOÑO")})
                  .size(),
              1u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT upper(?)"), {QString::fromUtf8("ñandú")})[0][0],
              QString::fromUtf8("ÑANDÚ"));
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_operador FROM operador WHERE nombre_operador "
                                  "LIKE ?"),
                   {QString::fromUtf8("%ÑO%")})
                  .size(),
              1u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT 1 WHERE ? LIKE ?"), {"50%", "50!%"}).size(), 0u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT 1 WHERE ? LIKE ? ESCAPE '!'"), {"50%", "50!%"}).size(),
              1u);
}

} // namespace
