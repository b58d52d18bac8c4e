/*
 * Interposes a file layer between SQLite and the default VFS it finds, passing every call through
 * except where a test asked for a fault. The constructor registers the layer as default. Open
 * wraps each real file inside a File block, picks read-only flags or refuses creation from the
 * lists in g_state, and fixes a size limit per file. Write turns writes past that limit into
 * SQLITE_FULL, and Access answers read-write checks from the same lists. The destructor gives the
 * default back to the real layer and clears g_state, so FullAfter and ReadOnly act only while a
 * FaultVfs exists.
 */
#include "support/fault_vfs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <cstring>
#include <sqlite3.h>

namespace {

// Settings shared by every file of the layer, read by Open and Access at each call. fullBytes -1
// means no limit. The lists hold paths in the form Canonical gives them.
struct State {
    sqlite3_vfs* real = nullptr;
    QString fullName;
    qint64 fullBytes = -1;
    QStringList readOnlyFiles;
    QStringList readOnlyFolders;
};
State g_state;
// Filled by the FaultVfs constructor and registered by address, so it has to live as long as the
// registration, which a namespace-level object does.
sqlite3_vfs g_vfs;

// A file of the layer: the real file follows this header in the same block.
struct File {
    sqlite3_file base;
    // Points just past this header, where Open places the real layer's file.
    sqlite3_file* real;
    // Copied from g_state in Open, so a later FullAfter leaves a file that is already open with
    // the limit it got.
    qint64 limit; // -1: none
};

sqlite3_file* Real(sqlite3_file* f) {
    // Valid because base is the first member and SQLite hands back the same pointer it passed to
    // Open.
    return reinterpret_cast<File*>(f)->real;
}

QString Canonical(const QString& path) {
    const QFileInfo info(path);
    // An existing path has its links resolved, so different spellings of one file match; a path
    // not yet on disk can only be made absolute.
    return info.exists() ? info.canonicalFilePath() : info.absoluteFilePath();
}

// A write-protected file, or a folder marked read-only itself.
bool IsReadOnly(const char* name) {
    if (!name)
        return false;
    // Both lists are checked, so a folder marked read-only also reports itself as not writable to
    // Access.
    const QString path = Canonical(QFile::decodeName(name));
    return g_state.readOnlyFiles.contains(path) || g_state.readOnlyFolders.contains(path);
}

// A file that would have to be created in a read-only folder.
bool CannotCreate(const char* name) {
    // Only names that do not exist yet can match here. The parent folder is what gets compared, so
    // files already inside a read-only folder stay writable.
    if (!name || QFileInfo::exists(QFile::decodeName(name)))
        return false;
    return g_state.readOnlyFolders.contains(
        Canonical(QFileInfo(QFile::decodeName(name)).absolutePath()));
}

int Close(sqlite3_file* f) {
    const int rc = Real(f)->pMethods->xClose(Real(f));
    return rc;
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    const qint64 limit = reinterpret_cast<File*>(f)->limit;
    // Example: with a limit of 8192, a 4096-byte write at offset 4096 ends exactly at 8192 and
    // goes through; the same write at offset 4100 is refused and nothing of it is written.
    if (limit >= 0 && offset + amount > limit)
        return SQLITE_FULL;
    return Real(f)->pMethods->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}

// Version 1: no shared memory nor memory mapping, which the rollback journal does not use.
const sqlite3_io_methods& Methods() {
    // Built once and shared by every file; the memset leaves every field past version 1 null.
    static const sqlite3_io_methods methods = [] {
        sqlite3_io_methods m;
        std::memset(&m, 0, sizeof m);
        m.iVersion = 1;
        m.xClose = Close;
        m.xRead = Read;
        m.xWrite = Write;
        m.xTruncate = Truncate;
        m.xSync = Sync;
        m.xFileSize = FileSize;
        m.xLock = Lock;
        m.xUnlock = Unlock;
        m.xCheckReservedLock = CheckReservedLock;
        m.xFileControl = FileControl;
        m.xSectorSize = SectorSize;
        m.xDeviceCharacteristics = DeviceCharacteristics;
        return m;
    }();
    return methods;
}

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    // Kept null until the real open succeeds, so SQLite does not call xClose on a file that failed
    // to open.
    f->base.pMethods = nullptr;
    // The real file's storage is the tail of the block SQLite allocated, sized by szOsFile in the
    // constructor.
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->limit = -1;
    int realFlags = flags;
    bool readOnly = false;
    // Checked before the real layer is called, so a refused file is never touched on disk.
    // Example: a new main journal in a read-only folder gives SQLITE_READONLY_DIRECTORY, and any
    // other new file there gives SQLITE_CANTOPEN.
    if (CannotCreate(name) && (flags & SQLITE_OPEN_CREATE)) {
        // As the real layer says it: a journal that cannot be created makes the database
        // read-only for want of its folder.
        return (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_SUPER_JOURNAL)) != 0
                   ? SQLITE_READONLY_DIRECTORY
                   : SQLITE_CANTOPEN;
    }
    if (IsReadOnly(name) && (flags & SQLITE_OPEN_READWRITE)) {
        // A write-protected file: the engine opens it for reading, as on a real disk.
        realFlags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        readOnly = true;
    }
    const int rc = g_state.real->xOpen(g_state.real, name, f->real, realFlags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    // The caller is told the file opened read-only, as if the real layer had decided it.
    if (readOnly && outFlags)
        *outFlags = (*outFlags & ~SQLITE_OPEN_READWRITE) | SQLITE_OPEN_READONLY;
    if (name && !g_state.fullName.isEmpty()) {
        // Matched on the bare file name, so a file of that name in any folder gets the limit, and
        // so does its rollback journal.
        const QString fileName = QFileInfo(QFile::decodeName(name)).fileName();
        if (fileName == g_state.fullName ||
            fileName == g_state.fullName + QStringLiteral("-journal"))
            f->limit = g_state.fullBytes;
    }
    // Set last: from here on, SQLite routes every call for this file through Methods().
    f->base.pMethods = &Methods();
    return SQLITE_OK;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return g_state.real->xDelete(g_state.real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    // Only the read-write question is answered here, with "not writable"; existence and read
    // checks still go to the real layer.
    if (flags == SQLITE_ACCESS_READWRITE && IsReadOnly(name)) {
        *out = 0;
        return SQLITE_OK;
    }
    return g_state.real->xAccess(g_state.real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_state.real->xFullPathname(g_state.real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) {
    return g_state.real->xDlOpen(g_state.real, name);
}
void DlError(sqlite3_vfs*, int size, char* out) {
    g_state.real->xDlError(g_state.real, size, out);
}
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) {
    return g_state.real->xDlSym(g_state.real, handle, symbol);
}
void DlClose(sqlite3_vfs*, void* handle) {
    g_state.real->xDlClose(g_state.real, handle);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return g_state.real->xRandomness(g_state.real, size, out);
}
int Sleep(sqlite3_vfs*, int micro) {
    return g_state.real->xSleep(g_state.real, micro);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return g_state.real->xCurrentTime(g_state.real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return g_state.real->xGetLastError(g_state.real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return g_state.real->xCurrentTimeInt64(g_state.real, out);
}

} // namespace

FaultVfs::FaultVfs() {
    // Set only on the first construction, before the layer registers itself, so later instances
    // keep forwarding to the layer found then.
    if (!g_state.real)
        g_state.real = sqlite3_vfs_find(nullptr);
    std::memset(&g_vfs, 0, sizeof g_vfs);
    g_vfs.iVersion = 2;
    // Room for the File header plus the real layer's own file, which Open places right after it.
    g_vfs.szOsFile = static_cast<int>(sizeof(File)) + g_state.real->szOsFile;
    // Copied so that every path the real layer accepts also fits here.
    g_vfs.mxPathname = g_state.real->mxPathname;
    g_vfs.zName = "corvalent-fallos";
    g_vfs.xOpen = Open;
    g_vfs.xDelete = Delete;
    g_vfs.xAccess = Access;
    g_vfs.xFullPathname = FullPathname;
    g_vfs.xDlOpen = DlOpen;
    g_vfs.xDlError = DlError;
    g_vfs.xDlSym = DlSym;
    g_vfs.xDlClose = DlClose;
    g_vfs.xRandomness = Randomness;
    g_vfs.xSleep = Sleep;
    g_vfs.xCurrentTime = CurrentTime;
    g_vfs.xGetLastError = GetLastError;
    g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // The 1 makes this the default, so connections opened without naming a VFS go through it.
    sqlite3_vfs_register(&g_vfs, 1);
}

FaultVfs::~FaultVfs() {
    // Removes the layer and makes the real one the default again; files already open keep pointing
    // at Methods() and g_state.real.
    sqlite3_vfs_unregister(&g_vfs);
    sqlite3_vfs_register(g_state.real, 1);
    // Connections opened meanwhile go on through this layer, now without faults.
    g_state.fullName.clear();
    g_state.fullBytes = -1;
    g_state.readOnlyFiles.clear();
    g_state.readOnlyFolders.clear();
}

void FaultVfs::FullAfter(const QString& fileName, qint64 bytes) {
    // Replaces any earlier setting, so only one file name and limit hold at a time.
    g_state.fullName = fileName;
    g_state.fullBytes = bytes;
}

// The list is chosen by what the path is at the time of the call, and the path is stored in
// canonical form so that later spellings match. A path that does not exist yet lands among the
// files.
void FaultVfs::ReadOnly(const QString& path) {
    (QFileInfo(path).isDir() ? g_state.readOnlyFolders : g_state.readOnlyFiles) << Canonical(path);
}
