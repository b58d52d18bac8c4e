// The compaction's backup against other programs' writes: taken through the engine, it is a
// sound database holding what was committed, never a writer's half-done work.
#include "common/database.h"
#include "common/files.h"
#include "shell/compactacion.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

class CompactacionTest : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        Transaction t(Db());
        for (int i = 1; i <= 200; ++i)
            Db().Execute(QStringLiteral("INSERT INTO almacen (codigo_almacen, nombre_almacen, "
                                        "direccion_almacen) VALUES (?, ?, ?)"),
                         {i, QStringLiteral("ALMACEN %1").arg(i), QString(500, u'x')});
        t.Commit();
    }
    // Whether the engine finds a file sound, and how many warehouses it holds.
    static QStringList Check(const QString& path) {
        try {
            auto db = Database::Open(path);
            return {db->OpenRecordset(QStringLiteral("PRAGMA integrity_check"))
                        .Text(QStringLiteral("integrity_check")),
                    db->OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM almacen"))
                        .Text(QStringLiteral("n"))};
        } catch (const DbError& e) {
            return {e.Description()};
        }
    }
    // Another program's connection, in the middle of a write it has not committed: many rows
    // rewritten with a cache so small that changed pages already went into the file.
    static sqlite3* HalfDoneWriter(const QString& path) {
        sqlite3* writer = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &writer), SQLITE_OK);
        sqlite3_exec(writer,
                     "PRAGMA cache_size = 2; BEGIN; UPDATE almacen SET "
                     "direccion_almacen = 'A MEDIAS'; DELETE FROM almacen WHERE "
                     "codigo_almacen > 100;",
                     nullptr, nullptr, nullptr);
        return writer;
    }
    QStringList Progress() {
        QStringList steps;
        CompactarDatos([&](int, int counter) { steps << QString::number(counter); });
        return steps;
    }
};

TEST_F(CompactacionTest, BackupWhileAnotherConnectionWrites) {
    // The writer holds its transaction open: its changes are its own until it commits.
    std::unique_ptr<Database> writer = Database::Open(FilePath(QStringLiteral("datos.mdb")));
    writer->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    writer->Execute(QStringLiteral("DELETE FROM almacen WHERE codigo_almacen > 50"));
    const QString copia = FilePath(QStringLiteral("copia.mdb"));
    Db().BackupInto(copia);
    EXPECT_EQ(Check(copia), (QStringList{"ok", "200"}));
    writer->Execute(QStringLiteral("ROLLBACK"));
}

// A program that died in the middle of a write leaves its journal beside datos.mdb; a copy of
// the file alone would keep the half-done write. The compaction's backup, and the compacted
// file, hold the state before that write.
TEST_F(CompactacionTest, AfterACrashedWriterTheBackupIsSound) {
    // The files as the dead program left them, in a program folder of their own.
    QTemporaryDir crashed;
    sqlite3* writer = HalfDoneWriter(FilePath(QStringLiteral("datos.mdb")));
    const QString journal = FilePath(QStringLiteral("datos.mdb-journal"));
    ASSERT_TRUE(QFile::exists(journal));
    for (const char* name : {"datos.mdb", "datos.mdb-journal"})
        ASSERT_TRUE(QFile::copy(FilePath(QString::fromLatin1(name)),
                                QDir(crashed.path()).filePath(QString::fromLatin1(name))));
    sqlite3_close(writer); // here the write is rolled back; in the copy it is not

    // Without its journal, the file holds the half-done write.
    const QString alone = QDir(crashed.path()).filePath(QStringLiteral("solo.mdb"));
    ASSERT_TRUE(QFile::copy(QDir(crashed.path()).filePath(QStringLiteral("datos.mdb")), alone));
    const QStringList broken = Check(alone);
    EXPECT_NE(broken, (QStringList{"ok", "200"}));
    QFile::remove(alone);

    SetProgramFolder(crashed.path());
    EXPECT_EQ(Progress(), (QStringList{"1", "2", "3", "4", "5", "6"}));
    EXPECT_EQ(Check(ProgramFile(QStringLiteral("datos.tmp"))), (QStringList{"ok", "200"}));
    EXPECT_EQ(Check(ProgramFile(QStringLiteral("datos.mdb"))), (QStringList{"ok", "200"}));
    EXPECT_FALSE(QFile::exists(ProgramFile(QStringLiteral("datos.mdb-journal"))));
    SetProgramFolder(Folder());
}

} // namespace

namespace {

// A link standing for the backup or the compacted copy is refused before anything is done:
// the file it points to keeps its bytes, a dangling one's file is not created.
TEST_F(CompactacionTest, ALinkForAFileItWritesIsRefusedFirst) {
    WriteFile(QStringLiteral("ajeno.mdb"), "del usuario");
    Db().Close(); // as the screen does before it starts
    for (const char* nombre : {"datos.tmp", "compdatos.mdb"}) {
        for (const char* destino : {"ajeno.mdb", "no_existe.mdb"}) {
            SCOPED_TRACE(std::string(nombre) + " -> " + destino);
            const QString enlace = FilePath(QString::fromLatin1(nombre));
            ASSERT_TRUE(QFile::link(FilePath(QString::fromLatin1(destino)), enlace));
            try {
                EXPECT_TRUE(Progress().isEmpty());
                ADD_FAILURE() << "compacted";
            } catch (const AppError& e) {
                EXPECT_EQ(e.Description(), LinkRefusal(enlace));
            }
            QFile ajeno(FilePath(QStringLiteral("ajeno.mdb")));
            ASSERT_TRUE(ajeno.open(QIODevice::ReadOnly));
            EXPECT_EQ(ajeno.readAll(), "del usuario");
            EXPECT_FALSE(QFile::exists(FilePath(QStringLiteral("no_existe.mdb"))));
            EXPECT_TRUE(QFile::remove(enlace));
        }
    }
    EXPECT_EQ(Progress(), QStringList({"1", "2", "3", "4", "5", "6"}));
    Db().Reopen();
}

} // namespace
