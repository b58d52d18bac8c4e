#include "common/database.h"
#include "common/ui/wait_cursor.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <atomic>
#include <chrono>
#include <thread>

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

    std::atomic<bool> locked = false;
    std::thread other([&] {
        auto db = Database::Open(FilePath(QStringLiteral("datos.mdb")));
        db->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        db->Execute(QStringLiteral("COMMIT"));
    });
    while (!locked)
        std::this_thread::yield();
    Db().OpenRecordset(QStringLiteral("SELECT * FROM almacen"));
    other.join();
    EXPECT_EQ(shapes, (std::vector<int>{Qt::WaitCursor, -1}));
    SetLockWaitHook({});
}

} // namespace
