/*
 * Tests the program's start. A normal start opens the maximised "Principal" window with the
 * database open and no message. A missing datos.mdb, or one that is not a database, gives exactly
 * one critical "Error " message, keeps no database and shows no window. A read-only file or folder
 * gives one warning naming that path, yet the program still opens: reads work and inserts throw
 * DbError. Each case first drops the fixture's database with SetDb(nullptr), so HasDb afterwards
 * tells whether StartProgram opened one itself.
 */
#include "common/database.h"
#include "shell/ui/mdi.h"
#include "shell/ui/start.h"
#include "support/fault_vfs.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QFile>

namespace {

class StartTest : public ProgramFolderTest {};

TEST_F(StartTest, OpensTheDatabaseAndShowsTheMainWindow) {
    SetDb(nullptr);
    MDI* window = StartProgram();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Principal"));
    EXPECT_TRUE(window->isMaximized() || window->windowState() & Qt::WindowMaximized);
    EXPECT_TRUE(HasDb());
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST_F(StartTest, MissingOrForeignDatabaseStopsBeforeAnyWindow) {
    struct Case {
        const char* what;
        QByteArray content; // empty: no file at all
    };
    // Empty content means the file is only removed; the second case writes a file of 8192 bytes
    // that exists but is no database.
    const Case cases[] = {{"missing", {}}, {"not a database", QByteArray(8192, 'z')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetDb(nullptr);
        QFile::remove(FilePath(QStringLiteral("datos.mdb")));
        if (!c.content.isEmpty())
            WriteFile(QStringLiteral("datos.mdb"), c.content);
        // Cleared per case so that the count of exactly one message belongs to this case alone.
        boxes.Clear();
        EXPECT_EQ(StartProgram(), nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error ")));
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_FALSE(HasDb());
        // Every top-level widget hidden shows the refusal came before any window was shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible());
    }
}

// A database that can be read but not written into is said at the start, and the program opens
// all the same for consulting.
TEST_F(StartTest, ReadOnlyDatabaseOrFolderIsSaidAtStart) {
    const struct {
        const char* what;
        bool folder;
        const char* says;
    } cases[] = {
        {"file", false, "La base de datos '%1' es de solo lectura."},
        {"folder", true, "La carpeta '%1', donde está la base de datos, es de solo lectura"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetDb(nullptr);
        FaultVfs disk;
        // A new FaultVfs each iteration makes only the folder or only the file read-only for that
        // case.
        disk.ReadOnly(c.folder ? Folder() : FilePath(QStringLiteral("datos.mdb")));
        boxes.Clear();
        MDI* window = StartProgram();
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QString::fromUtf8(c.says).arg(
            c.folder ? Folder() : FilePath(QStringLiteral("datos.mdb")))))
            << boxes.Shown()[0].text.toStdString();
        EXPECT_TRUE(boxes.Shown()[0].text.endsWith(
            QStringLiteral("Puede consultar los datos, pero no se guardará ningún cambio hasta que "
                           "se permita escribir en ella.")))
            << boxes.Shown()[0].text.toStdString();
        EXPECT_EQ(boxes.Shown()[0].style, vbExclamation);
        // count(*) always yields one row, so a single row proves the table could be read.
        EXPECT_EQ(Rows(QStringLiteral("SELECT count(*) FROM tienda")).size(), 1u); // consulting
        EXPECT_THROW(
            Db().Execute(QStringLiteral("INSERT INTO tienda (codigo_tienda, nombre_tienda, "
                                        "direccion_tienda) VALUES (9, 'X', '')")),
            DbError);
        delete window;
    }
    // Run after the loop, with no FaultVfs in scope, as the writable baseline.
    SetDb(nullptr);
    boxes.Clear();
    MDI* window = StartProgram(); // a writable one says nothing
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(boxes.Shown().empty());
}

} // namespace
