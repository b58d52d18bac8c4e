// The program's start on a datos.mdb of another version: refused, saying what to do, and the
// file left as it was.
#include "common/database.h"
#include "common/datafile.h"
#include "shell/ui/start.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace {

class StartVersionTest : public ProgramFolderTest {};

TEST_F(StartVersionTest, OlderOrNewerDatabaseIsRefusedSayingWhatToDo) {
    struct Case {
        const char* what;
        int version;
        QString message;
    };
    const QString folder = QDir::toNativeSeparators(Folder());
    const Case cases[] = {
        {"older", 0, QStringLiteral("corvalent-datos --actualizar %1").arg(folder)},
        {"newer", VersionActual() + 1,
         QStringLiteral("creada por una versión más reciente del programa")},
    };
    const auto objects = [this] {
        return Rows(QStringLiteral("SELECT type, name FROM sqlite_master ORDER BY name"));
    };
    const auto before = objects();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Db().Execute(QStringLiteral("PRAGMA user_version = %1").arg(c.version));
        SetDb(nullptr);
        boxes.Clear();
        EXPECT_EQ(StartProgram(), nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.contains(c.message))
            << boxes.Shown()[0].text.toStdString();
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_FALSE(HasDb());
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible());
        // The program created nothing in the file.
        SetDb(Database::Open(FilePath(QStringLiteral("datos.mdb"))));
        EXPECT_EQ(objects(), before);
    }
}

// A table without one of its columns would fail at its first save with the engine's words; the
// start refuses it at once, naming the table.
TEST_F(StartVersionTest, TableWithoutAColumnIsRefusedByName) {
    Db().ExecuteScript(QStringLiteral("ALTER TABLE proveedores DROP COLUMN iban_proveedor"));
    SetDb(nullptr);
    EXPECT_EQ(StartProgram(), nullptr);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_TRUE(boxes.Shown()[0].text.contains(
        QStringLiteral("La tabla 'proveedores' de la base de datos")))
        << boxes.Shown()[0].text.toStdString();
    EXPECT_TRUE(
        boxes.Shown()[0].text.endsWith(QStringLiteral("le falta la columna 'iban_proveedor'.")));
    EXPECT_FALSE(HasDb());
}

} // namespace
