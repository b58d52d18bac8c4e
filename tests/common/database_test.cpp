/*
 * Tests of the database layer on the program's data file: moving through a Recordset and reading
 * Null, bound values stored exactly as given, errors that carry a number and, for common causes, a
 * Spanish description (disk faults included, injected through FaultVfs), a hook told when a
 * statement waits for another program's lock, transactions, refusing missing and foreign files,
 * compacting, closing and reopening, and the Spanish collation both called directly and inside
 * statements. Most tests use the connection Db() from ProgramFolderTest; the collation cases that
 * call EsCompare need no connection.
 */
#include "common/collation.h"
#include "common/database.h"
#include "common/datafile.h"
#include "support/fault_vfs.h"
#include "support/fixture.h"
#include "support/lock_holder.h"

#include <QFile>
#include <algorithm>
#include <functional>

namespace {

// Adds nothing of its own: each test gets the folder and connection the base fixture sets up.
class DatabaseTest : public ProgramFolderTest {};

// The iva table starts empty, so position -1 means "no current row" both before any row and past
// the last.
TEST_F(DatabaseTest, RecordsetPositionsOnEmptyAndFilledResults) {
    Recordset empty = Db().OpenRecordset(QStringLiteral("SELECT * FROM iva"));
    EXPECT_TRUE(empty.Eof());
    EXPECT_EQ(empty.AbsolutePosition(), -1);
    // With no current row, a field read throws instead of giving Null.
    EXPECT_THROW(empty.Field(QStringLiteral("iva")), DbError);

    Db().Execute(QStringLiteral("INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) "
                                "VALUES (?, ?, ?, ?)"),
                 {1, 21.0, 0.0, 5.2});
    // The second row binds retencion as a null QVariant, which is read back below as Null.
    Db().Execute(QStringLiteral("INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) "
                                "VALUES (?, ?, ?, ?)"),
                 {2, 10.0, QVariant(), 1.4});
    Recordset rs = Db().OpenRecordset(QStringLiteral("SELECT * FROM iva ORDER BY codigo_iva"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), 0);
    // The value 21.0 reads as text "21": a zero fraction is dropped, while 5.2 keeps its fraction.
    EXPECT_EQ(rs.Text(QStringLiteral("IVA")), QStringLiteral("21")); // names ignore case
    EXPECT_EQ(rs.Text(QStringLiteral("RecargoEquivalencia")), QStringLiteral("5.2"));
    rs.MoveNext();
    EXPECT_EQ(rs.AbsolutePosition(), 1);
    EXPECT_TRUE(rs.IsNull(QStringLiteral("retencion")));
    // A Null field reads as an empty text and as the number 0, so callers must check IsNull to
    // tell it from a stored 0.
    EXPECT_EQ(rs.Text(QStringLiteral("retencion")), QString());
    EXPECT_EQ(rs.Num(QStringLiteral("retencion")), 0);
    rs.MoveNext();
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(rs.AbsolutePosition(), -1);
    // MoveFirst works even after Eof, so a recordset can go back over rows it has already passed.
    rs.MoveFirst();
    EXPECT_EQ(rs.Num(QStringLiteral("codigo_iva")), 1);
    rs.MoveLast();
    EXPECT_EQ(rs.Num(QStringLiteral("codigo_iva")), 2);
    EXPECT_THROW(rs.Field(QStringLiteral("no_existe")), DbError);
}

TEST_F(DatabaseTest, QuotesAndSqlTextInValuesAreStoredAsTyped) {
    // The name holds a quote, a statement end and a comment marker; bound as a parameter it is
    // stored verbatim, and a count of 1 shows no second statement ran.
    const QString name = QStringLiteral("O'BRIEN'); DELETE FROM tienda; --");
    Db().Execute(
        QStringLiteral(
            "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES (?, ?, ?)"),
        {1, name, QString()});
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
    // 31/02/2024 is no day, while 29/02/2024 is one because 2024 is a leap year.
    EXPECT_THROW(Db().Execute(insert, {"X", "31/02/2024"}), DbError);
    EXPECT_NO_THROW(Db().Execute(insert, {"X", "29/02/2024"}));
}

// What reaches the user for the common causes is Spanish; the engine's own words stay only for
// statements the program itself got wrong.
TEST_F(DatabaseTest, CommonFailuresAreToldInSpanish) {
    // NOT NULL and UNIQUE (a) give the causes for the "vacío" and "Ya existe" messages; row (1,
    // 'x') is there for the duplicate.
    Db().ExecuteScript(QStringLiteral("CREATE TABLE t (a INTEGER NOT NULL, b TEXT, UNIQUE (a))"));
    Db().Execute(QStringLiteral("INSERT INTO t VALUES (1, 'x')"));
    struct Case {
        const char* sql;
        const char* says;
    } cases[] = {
        {"INSERT INTO t VALUES (2)", "La tabla t tiene 2 columnas y se han dado 1 valor"},
        {"INSERT INTO t (a) VALUES (2, 3)", "Se han dado 2 valores para 1 columna"},
        {"INSERT INTO t (c) VALUES (2)", "La tabla t no tiene la columna c"},
        {"INSERT INTO no_existe VALUES (1)", "No existe la tabla no_existe"},
        {"SELECT c FROM t", "No existe la columna c"},
        {"INSERT INTO t VALUES (NULL, 'y')", "El campo t.a no puede quedar vacío"},
        {"INSERT INTO t VALUES (1, 'y')", "Ya existe un registro con el mismo valor en t.a"},
        {"INSERT INTO clientes (codigo_cliente, alta_cliente) VALUES ('X', '31/02/2024')",
         "El campo alta_cliente no contiene una fecha válida (dd/mm/aaaa)"},
    };
    // Every statement goes through OpenRecordset, even the INSERTs, so errors found while
    // preparing and while stepping both surface as DbError.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            Db().OpenRecordset(QString::fromLatin1(c.sql));
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_NE(e.Number(), 0);
            // The whole text must match, with names and counts filled in: one value for t's two
            // columns gives "2 columnas y se han dado 1 valor".
            EXPECT_EQ(e.Description(), QString::fromUtf8(c.says));
        }
    }

    // The disk: full, a write-protected file, a folder that takes no journal.
    struct Disk {
        const char* what;
        std::function<void(FaultVfs&)> fault;
        const char* says;
    } disks[] = {
        {"full", [](FaultVfs& v) { v.FullAfter(QStringLiteral("otra.mdb"), 4096); },
         "El disco está lleno: no queda espacio para escribir. Libere espacio en el disco y "
         "vuelva a intentarlo"},
        {"file read-only",
         [this](FaultVfs& v) { v.ReadOnly(FilePath(QStringLiteral("otra.mdb"))); },
         "La base de datos es de solo lectura: no se pueden guardar cambios"},
        {"folder read-only", [this](FaultVfs& v) { v.ReadOnly(Folder()); },
         "La carpeta de la base de datos es de solo lectura: no se pueden guardar cambios"},
    };
    // Each case removes otra.mdb and creates it again before its fault is set, so no fault or rows
    // from the case before carry over.
    for (const Disk& d : disks) {
        SCOPED_TRACE(d.what);
        const QString path = FilePath(QStringLiteral("otra.mdb"));
        QFile::remove(path);
        CrearDatos(path, false);
        // The FaultVfs is made after CrearDatos, so creating the file is unaffected; the fault
        // hits the connection opened next, and lasts until the end of the loop body.
        FaultVfs vfs;
        d.fault(vfs);
        auto other = Database::Open(path);
        try {
            Transaction t(*other);
            // 200 rows with 300-character names come to about 60,000 characters, well past the
            // 4096 bytes the full-disk case allows.
            for (int i = 0; i < 200; ++i)
                other->Execute(
                    QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                   "direccion_almacen) VALUES (?, ?, ?)"),
                    {i, QString(300, u'n'), QString()});
            // The failure may come at an insert or at Commit; either way it is caught below, and
            // the uncommitted Transaction is left to roll back.
            t.Commit();
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.Description(), QString::fromUtf8(d.says));
        }
    }
}

// While a statement waits for another program's lock, the hook hears of it once at the start
// and once at the end; a statement that does not wait tells nothing.
TEST_F(DatabaseTest, LockWaitIsToldAtItsStartAndEnd) {
    std::vector<bool> told;
    // The previous hook is kept and put back at the end, so later tests see the hook they had.
    const LockWaitHook previous = SetLockWaitHook([&](bool waiting) { told.push_back(waiting); });
    Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                "direccion_almacen) VALUES (1, 'UNO', '')"));
    // With no other lock held the insert does not wait, so the hook hears nothing.
    EXPECT_TRUE(told.empty());

    {
        // While this holder keeps the lock on datos.mdb, the insert has to wait; it still
        // succeeds, as the count of 2 below shows.
        LockHolder other(FilePath(QStringLiteral("datos.mdb")), 300);
        Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                    "direccion_almacen) VALUES (2, 'DOS', '')"));
    }
    // Exactly one start (true) and one end (false), in that order.
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
    EXPECT_EQ(Count(QStringLiteral("almacen")), 2);
    SetLockWaitHook(previous);
}

TEST_F(DatabaseTest, TransactionRollsBackUnlessCommitted) {
    {
        // Leaving the scope without Commit rolls the insert back.
        Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                    "direccion_almacen) VALUES (1, 'A', '')"));
    }
    EXPECT_EQ(Count(QStringLiteral("almacen")), 0);
    {
        Transaction tx(Db());
        Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                    "direccion_almacen) VALUES (1, 'A', '')"));
        tx.Commit();
    }
    EXPECT_EQ(Count(QStringLiteral("almacen")), 1);
}

TEST_F(DatabaseTest, OpenRefusesMissingAndForeignFiles) {
    // A missing file is refused, not created.
    EXPECT_THROW(Database::Open(FilePath(QStringLiteral("falta.mdb"))), DbError);
    // 4096 bytes of 'x' are not a database the engine opens.
    WriteFile(QStringLiteral("texto.mdb"), QByteArray(4096, 'x'));
    EXPECT_THROW(Database::Open(FilePath(QStringLiteral("texto.mdb"))), DbError);
    // An empty database of another program lacks our tables.
    auto other = Database::Create(FilePath(QStringLiteral("otro.mdb")));
    // Create makes a valid but empty database; CheckTables refuses it for lacking the program's
    // tables, while the fixture's file passes.
    EXPECT_THROW(CheckTables(*other), DbError);
    EXPECT_NO_THROW(CheckTables(Db()));
}

TEST_F(DatabaseTest, CompactIntoNewFileOnly) {
    Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                "direccion_almacen) VALUES (7, 'SIETE', '')"));
    const QString copy = FilePath(QStringLiteral("compdatos.mdb"));
    Db().CompactInto(copy);
    auto compacted = Database::Open(copy);
    EXPECT_EQ(compacted->OpenRecordset(QStringLiteral("SELECT * FROM almacen"))
                  .Text(QStringLiteral("nombre_almacen")),
              QStringLiteral("SIETE"));
    // CompactInto writes only into a new file; once the copy exists, a second compact into it
    // throws.
    EXPECT_THROW(Db().CompactInto(copy), DbError);
}

TEST_F(DatabaseTest, CloseAndReopenInPlace) {
    Db().Close();
    // After Close the same object refuses statements; Reopen makes it usable again in place.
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
        // EXPECT_EQ works on signs only: any positive result, 37 say, reduces to 1 through (r > 0)
        // - (r < 0).
        const int r = EsCompare(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign);
        // The reversed call must give the opposite sign, so the order is checked both ways.
        const int back = EsCompare(QString::fromUtf8(c.b), QString::fromUtf8(c.a));
        EXPECT_EQ((back > 0) - (back < 0), -c.sign);
    }
}

TEST_F(DatabaseTest, CollationUpperAndLikeInStatements) {
    // Each code is the current count plus one, so the names get codes 1 to 6 in the order listed.
    for (const char* name : {"OSCAR", "ñoño", "NUÑEZ", "nadal", "Ávila", "AVILA"})
        Db().Execute(QStringLiteral("INSERT INTO operador (codigo_operador, nombre_operador, "
                                    "observaciones_operador) VALUES (?, ?, '')"),
                     {Count(QStringLiteral("operador")) + 1, QString::fromUtf8(name)});
    QStringList order;
    for (const auto& row : Rows(QStringLiteral("SELECT nombre_operador FROM operador "
                                               "ORDER BY nombre_operador, codigo_operador")))
        order << row[0];
    // AVILA comes before Ávila although its code is higher: the unaccented letter sorts first.
    // nadal comes before NUÑEZ with case ignored, and NUÑEZ before ñoño because N comes before Ñ.
    EXPECT_EQ(order.join(QLatin1Char(',')),
              QString::fromUtf8("AVILA,Ávila,nadal,NUÑEZ,ñoño,OSCAR"));

    // The = comparison ignores case, so ÑOÑO finds only ñoño.
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_operador FROM operador WHERE nombre_operador = ?"),
                   {QString::fromUtf8("ÑOÑO")})
                  .size(),
              1u);
    // upper() maps the accented and Ñ letters too, not just ASCII.
    EXPECT_EQ(Rows(QStringLiteral("SELECT upper(?)"), {QString::fromUtf8("ñandú")})[0][0],
              QString::fromUtf8("ÑANDÚ"));
    // Only ñoño contains ÑO: NUÑEZ has ÑE.
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_operador FROM operador WHERE nombre_operador "
                                  "LIKE ?"),
                   {QString::fromUtf8("%ÑO%")})
                  .size(),
              1u);
    // Without ESCAPE the '!' is an ordinary character, so "50!%" does not match "50%"; with ESCAPE
    // '!' the "!%" stands for a literal percent sign and it does.
    EXPECT_EQ(Rows(QStringLiteral("SELECT 1 WHERE ? LIKE ?"), {"50%", "50!%"}).size(), 0u);
    EXPECT_EQ(Rows(QStringLiteral("SELECT 1 WHERE ? LIKE ? ESCAPE '!'"), {"50%", "50!%"}).size(),
              1u);
}

} // namespace
