#include "common/database.h"
#include "common/ui/wait_cursor.h"
#include "support/lock_holder.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>

namespace {

class WaitCursorTest : public ProgramFolderTest {};

// Another program holds the file: the statement waits, and meanwhile the cursor is the wait
// cursor; afterwards it is back to what it was.
TEST_F(WaitCursorTest, ShownWhileAStatementWaitsForALock) {
    ShowWaitCursorWhileLocked();
    std::vector<int> shapes; // the override cursor after each hook call, -1 for none
    const LockWaitHook shown = SetLockWaitHook({});
    SetLockWaitHook([&](bool waiting) {
        shown(waiting);
        const QCursor* cursor = QApplication::overrideCursor();
        shapes.push_back(cursor ? cursor->shape() : -1);
    });

    {
        LockHolder other(FilePath(QStringLiteral("datos.mdb")), 200);
        Db().OpenRecordset(QStringLiteral("SELECT * FROM almacen"));
    }
    EXPECT_EQ(shapes, (std::vector<int>{Qt::WaitCursor, -1}));
    SetLockWaitHook({});
}

} // namespace
