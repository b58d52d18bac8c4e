// The rows stepped straight from the engine (Consulta) and the statements each connection keeps
// prepared: a query read row by row gives what a Recordset gives, value for value; a failure
// while stepping is an error and leaves the statement fit for the next run; and a kept
// statement runs again after a failure, after a change of the schema, inside a read of itself,
// and not at all once the connection has closed.
#include "common/database.h"
#include "support/fixture.h"

#include <QFile>

namespace {

class ConsultaTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Db().ExecuteScript(QStringLiteral("CREATE TABLE t (n INTEGER, x, s TEXT)"));
    }
    void Insert(const QVariantList& row) {
        Db().Execute(QStringLiteral("INSERT INTO t VALUES (?, ?, ?)"), row);
    }
};

// Each value the columns can hold, read through both ways: the text, the number and the value
// are the same, Null included.
TEST_F(ConsultaTest, RowsReadAsARecordsetReadsThem) {
    const QVariantList values[] = {
        {1, QVariant(), QString()},
        {2, 12.5, QStringLiteral("texto")},
        {3, qlonglong(-7), QStringLiteral("  12.5abc")},
        {4, 13.31, QStringLiteral("ÑANDÚ")},
        {5, 1e20, QStringLiteral("")},
        {6, QByteArray("12 bytes"), QStringLiteral("3,5")},
        {7, QStringLiteral("abc"), QStringLiteral("-0.25")},
    };
    for (const QVariantList& row : values)
        Insert(row);
    const QString sql = QStringLiteral("SELECT n, x, s FROM t WHERE n > ? ORDER BY n");
    Recordset rs = Db().OpenRecordset(sql, {0});
    Consulta q(Db(), sql, {0});
    ASSERT_EQ(q.Columnas(), 3);
    int rows = 0;
    while (q.Siguiente()) {
        ASSERT_FALSE(rs.Eof());
        for (int i = 0; i < 3; ++i) {
            const QString name = rs.FieldName(i);
            SCOPED_TRACE(QStringLiteral("fila %1, %2").arg(rows + 1).arg(name).toStdString());
            EXPECT_EQ(q.Columna(name), i);
            EXPECT_EQ(q.Valor(i).isNull(), rs.IsNull(name));
            EXPECT_EQ(q.Texto(i), rs.Text(name));
            EXPECT_EQ(q.Numero(i), rs.Num(name));
            EXPECT_EQ(q.Valor(i), rs.Field(name));
        }
        rs.MoveNext();
        ++rows;
    }
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rows, 7);
    EXPECT_FALSE(q.Siguiente()); // past the end it stays there
}

TEST_F(ConsultaTest, ColumnsByNameAndReadsWithoutARowAreErrors) {
    Insert({1, 2, QStringLiteral("a")});
    Consulta q(Db(), QStringLiteral("SELECT n, x AS Valor, s FROM t"));
    EXPECT_EQ(q.Columna(QStringLiteral("VALOR")), 1); // letter case ignored
    EXPECT_EQ(q.Columna(QStringLiteral("s"), 2), 2);  // found where it is looked for first
    EXPECT_EQ(q.Columna(QStringLiteral("n"), 2), 0);  // and anywhere else
    EXPECT_EQ(q.Columna(QStringLiteral("falta")), -1);
    const auto number = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.Number();
        }
        return 0;
    };
    EXPECT_EQ(number([&] { q.ColumnaExigida(QStringLiteral("falta")); }), 3265);
    EXPECT_EQ(number([&] { q.Texto(0); }), 3021); // before the first row
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(number([&] { q.Texto(3); }), 3265);
    EXPECT_EQ(q.Texto(2), QStringLiteral("a"));
    EXPECT_FALSE(q.Siguiente());
    EXPECT_EQ(number([&] { q.Numero(0); }), 3021); // after the last one
    // An empty result knows its columns all the same.
    Consulta empty(Db(), QStringLiteral("SELECT * FROM t WHERE n = 99"));
    EXPECT_EQ(empty.ColumnaExigida(QStringLiteral("s")), 2);
    EXPECT_FALSE(empty.Siguiente());
}

// The engine fails on the third row: the rows before it have been read, the error carries the
// engine's number and text, and the same statement runs again at once (its kept statement was
// reset), as does any write.
TEST_F(ConsultaTest, FailureWhileSteppingIsAnErrorAndTheStatementRunsAgain) {
    for (int n = 1; n <= 4; ++n)
        Insert({n, n, QString()});
    // abs() of the lowest integer overflows: an error of the engine on that row alone (in the
    // table's order: a sort would compute every row before the first).
    const QString sql = QStringLiteral(
        "SELECT n, abs(CASE WHEN n = ? THEN -9223372036854775807 - 1 ELSE n END) AS a FROM t");
    QList<int> read;
    try {
        Consulta q(Db(), sql, {3});
        while (q.Siguiente())
            read << static_cast<int>(q.Numero(0));
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_NE(e.Number(), 0);
        EXPECT_TRUE(e.Description().contains(QStringLiteral("overflow"))) << e.what();
    }
    EXPECT_EQ(read, (QList<int>{1, 2}));
    const int kept = Db().SentenciasGuardadas();
    Consulta again(Db(), sql, {99});
    int rows = 0;
    while (again.Siguiente())
        ++rows;
    EXPECT_EQ(rows, 4);
    EXPECT_EQ(Db().SentenciasGuardadas(), kept); // the same statement, not a new one
    EXPECT_THROW(Db().OpenRecordset(sql, {1}), DbError);
    EXPECT_EQ(Db().Execute(QStringLiteral("DELETE FROM t WHERE n = ?"), {4}), 1);
}

// A statement refused (a unique key) or given the wrong number of values runs again with
// other values: nothing of the failed run stays bound.
TEST_F(ConsultaTest, KeptStatementRunsAgainAfterAFailure) {
    Db().ExecuteScript(QStringLiteral("CREATE UNIQUE INDEX t_n ON t (n)"));
    const QString insert = QStringLiteral("INSERT INTO t VALUES (?, ?, ?)");
    Insert({1, 1, QStringLiteral("uno")});
    EXPECT_THROW(Insert({1, 2, QStringLiteral("otra vez")}), DbError);
    EXPECT_THROW(Db().Execute(insert, {5}), DbError); // values missing
    Insert({2, QVariant(), QStringLiteral("dos")});
    EXPECT_EQ(Rows(QStringLiteral("SELECT n, x, s FROM t ORDER BY n")),
              (std::vector<QStringList>{{"1", "1", "uno"}, {"2", "<null>", "dos"}}));
}

// Columns added and tables made again after a statement was kept: the engine prepares it again,
// and both ways of reading see the new columns.
TEST_F(ConsultaTest, KeptStatementFollowsChangesOfTheSchema) {
    Insert({1, 2, QStringLiteral("a")});
    const QString all = QStringLiteral("SELECT * FROM t");
    EXPECT_EQ(Db().OpenRecordset(all).FieldCount(), 3);
    EXPECT_EQ(Consulta(Db(), all).Columnas(), 3);

    Db().ExecuteScript(QStringLiteral("ALTER TABLE t ADD COLUMN nueva TEXT DEFAULT 'z'"));
    Recordset rs = Db().OpenRecordset(all);
    ASSERT_EQ(rs.FieldCount(), 4);
    EXPECT_EQ(rs.Text(QStringLiteral("nueva")), QStringLiteral("z"));
    Consulta q(Db(), all);
    ASSERT_EQ(q.Columnas(), 4);
    ASSERT_TRUE(q.Siguiente());
    EXPECT_EQ(q.Texto(q.ColumnaExigida(QStringLiteral("nueva"))), QStringLiteral("z"));
    EXPECT_FALSE(q.Siguiente());

    Db().ExecuteScript(QStringLiteral("DROP TABLE t"));
    EXPECT_THROW(Db().OpenRecordset(all), DbError);
    EXPECT_THROW(Insert({1, 2, 3}), DbError);
    Db().ExecuteScript(QStringLiteral("CREATE TABLE t (n INTEGER, x, s TEXT)"));
    Insert({7, 8, QStringLiteral("otra")});
    EXPECT_EQ(Rows(all), (std::vector<QStringList>{{"7", "8", "otra"}}));
}

// A read whose rows run the same statement again, and write: each run has its own statement,
// the outer read goes on where it was.
TEST_F(ConsultaTest, SameStatementInsideItsOwnRows) {
    for (int n = 1; n <= 3; ++n)
        Insert({n, n * 10, QString()});
    const QString sql = QStringLiteral("SELECT n, x FROM t WHERE n >= ? ORDER BY n");
    QStringList seen;
    Consulta outer(Db(), sql, {1});
    while (outer.Siguiente()) {
        const int n = static_cast<int>(outer.Numero(0));
        Consulta inner(Db(), sql, {n});
        QStringList from;
        while (inner.Siguiente())
            from << inner.Texto(0);
        // An outer row's own run of the record set, and a write to the rows being read.
        EXPECT_EQ(Db().OpenRecordset(sql, {n}).RecordCount(), 4 - n);
        Db().Execute(QStringLiteral("UPDATE t SET s = ? WHERE n = ?"),
                     {QStringLiteral("visto"), n});
        seen << outer.Texto(1) + u':' + from.join(u',');
    }
    EXPECT_EQ(seen, (QStringList{"10:1,2,3", "20:2,3", "30:3"}));
    EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM t WHERE s = 'visto'")),
              (std::vector<QStringList>{{"3"}}));
}

// Once its rows are read, or its statement kept again, nothing holds the file: another program
// saves at once (it would wait for the lock and fail).
TEST_F(ConsultaTest, NoLockOutlivesTheRows) {
    Insert({1, 1, QString()});
    Insert({2, 2, QString()});
    Consulta q(Db(), QStringLiteral("SELECT n FROM t ORDER BY n"));
    while (q.Siguiente()) {
    }
    Db().OpenRecordset(QStringLiteral("SELECT n FROM t"));
    Db().Execute(QStringLiteral("SELECT n FROM t"));
    std::unique_ptr<Database> other = Database::Open(FilePath(QStringLiteral("datos.mdb")));
    EXPECT_EQ(other->Execute(QStringLiteral("DELETE FROM t WHERE n = ?"), {1}), 1);
    EXPECT_EQ(Count(QStringLiteral("t")), 1);
}

// Closing finalizes every kept statement, even one a query is stepping: the query then finds
// the connection closed; once reopened, the statements are prepared again.
TEST_F(ConsultaTest, CloseEndsEveryStatementAndReopenPreparesAgain) {
    for (int n = 1; n <= 3; ++n)
        Insert({n, n, QString()});
    auto q = std::make_unique<Consulta>(Db(), QStringLiteral("SELECT n FROM t ORDER BY n"));
    ASSERT_TRUE(q->Siguiente());
    EXPECT_GT(Db().SentenciasGuardadas(), 0);
    Db().Close();
    EXPECT_EQ(Db().SentenciasGuardadas(), 0);
    EXPECT_THROW(q->Siguiente(), DbError);
    EXPECT_THROW(q->Texto(0), DbError);
    q.reset();
    EXPECT_THROW(Consulta(Db(), QStringLiteral("SELECT n FROM t")), DbError);
    Db().Reopen();
    EXPECT_EQ(Rows(QStringLiteral("SELECT n FROM t ORDER BY n")),
              (std::vector<QStringList>{{"1"}, {"2"}, {"3"}}));
    // A query left open when the connection goes is harmless.
    auto left = std::make_unique<Consulta>(Db(), QStringLiteral("SELECT n FROM t"));
    ASSERT_TRUE(left->Siguiente());
    SetDb(nullptr);
    left.reset();
}

// The kept statements stay few however many texts run; the older ones are prepared again.
TEST_F(ConsultaTest, KeptStatementsAreBounded) {
    const auto run = [](int i) {
        return Db()
            .OpenRecordset(QStringLiteral("SELECT ? AS v%1").arg(i), {i})
            .Num(QStringLiteral("v%1").arg(i));
    };
    for (int i = 0; i < 300; ++i)
        EXPECT_EQ(run(i), i);
    EXPECT_LE(Db().SentenciasGuardadas(), 128);
    EXPECT_EQ(run(0), 0);
}

} // namespace
