// Faults of the disk for the engine, on purpose: installed as the engine's default file layer
// while alive, in front of the real one. A full disk (writes that would take a file beyond a
// size fail as the disk would) and read-only files and folders, which the tests could not get
// otherwise (they may run as an administrator, whom the file system lets write anywhere).
#pragma once

#include <QString>

class FaultVfs {
public:
    FaultVfs();
    ~FaultVfs();
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

    // Writes that would take a file whose name is `fileName` (the journal beside it counts
    // with it) beyond `bytes` fail: the disk is full.
    void FullAfter(const QString& fileName, qint64 bytes);
    // The file cannot be written (the engine opens it for reading); or the folder: nothing can
    // be created in it (its files themselves stay writable).
    void ReadOnly(const QString& path);
};
