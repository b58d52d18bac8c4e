// Another program holding datos.mdb locked for a while, on a thread of its own.
#pragma once

#include <QString>
#include <thread>

class LockHolder {
public:
    // Returns once the file is locked (no other connection can read or write it); the lock is
    // released after `ms` milliseconds.
    LockHolder(const QString& path, int ms);
    // Waits for the release.
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::thread thread_;
};
