#include "common/database.h"
#include "shell/ui/mdi.h"
#include "shell/ui/start.h"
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
    const Case cases[] = {{"missing", {}}, {"not a database", QByteArray(8192, 'z')}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetDb(nullptr);
        QFile::remove(FilePath(QStringLiteral("datos.mdb")));
        if (!c.content.isEmpty())
            WriteFile(QStringLiteral("datos.mdb"), c.content);
        boxes.Clear();
        EXPECT_EQ(StartProgram(), nullptr);
        ASSERT_EQ(boxes.Shown().size(), 1u);
        EXPECT_TRUE(boxes.Shown()[0].text.startsWith(QStringLiteral("Error ")));
        EXPECT_EQ(boxes.Shown()[0].style, vbCritical);
        EXPECT_FALSE(HasDb());
        for (QWidget* w : QApplication::topLevelWidgets())
            EXPECT_FALSE(w->isVisible());
    }
}

} // namespace
