/*
 * Holds an exclusive transaction on its own connection from a background thread for a fixed time.
 */
#include "support/lock_holder.h"

#include "common/database.h"

#include <atomic>
#include <chrono>

LockHolder::LockHolder(const QString& path, int ms) {
    std::atomic<bool> locked = false;
    thread_ = std::thread([&locked, path, ms] {
        auto db = Database::Open(path);
        db->Execute(QStringLiteral("BEGIN EXCLUSIVE"));
        locked = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        db->Execute(QStringLiteral("COMMIT"));
    });
    // Spins until BEGIN EXCLUSIVE has returned on the thread, so the lock is held once the
    // constructor ends.
    while (!locked)
        std::this_thread::yield();
}

LockHolder::~LockHolder() {
    thread_.join();
}
