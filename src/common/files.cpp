#include "common/files.h"

#include "common/app_error.h"
#include "common/error_numbers.h"
#include "common/system_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString g_folder;
}

QString ProgramFolder() {
    if (!g_folder.isEmpty())
        return g_folder;
    return QCoreApplication::applicationDirPath();
}

void SetProgramFolder(const QString& folder) {
    g_folder = folder;
}

QString ProgramFile(const QString& name) {
    return QDir(ProgramFolder()).filePath(name);
}

void AppendText(const QString& path, const QStringList& lines) {
    QString text;
    for (const QString& line : lines)
        text += line + u'\n';
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    text.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QByteArray bytes = text.toUtf8();

    // O_NOFOLLOW: a link put in the log's place between a look and the open is not followed.
    // Read as well: its last byte is looked at.
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || IsLink(path))
            throw AppError(kEsEnlace, LinkRefusal(path));
        throw AppError(
            kErrAccesoArchivo,
            QStringLiteral("No se puede escribir en '%1': %2").arg(path, SystemErrorText(error)));
    }
    // Another copy of the program appending meanwhile would have its lines cut off with ours.
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st;
    const off_t before = ::fstat(fd, &st) == 0 ? st.st_size : -1;
    QByteArray out;
    char last = '\n';
    if (before > 0 && ::pread(fd, &last, 1, before - 1) == 1 && last != '\n')
        out = "\r\n"; // the end of a line a power cut left open
    out += bytes;

    qint64 done = 0;
    int error = 0;
    while (done < out.size()) {
        const ssize_t n = ::write(fd, out.constData() + done, size_t(out.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    // Whole or not at all: what went out of a failed write is taken back.
    if (error != 0 && done > 0 && before >= 0)
        while (::ftruncate(fd, before) != 0 && errno == EINTR) {
        }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw AppError(
            kErrAccesoArchivo,
            QStringLiteral("No se puede escribir en '%1': %2").arg(path, SystemErrorText(error)));
}

namespace {

// The new name must survive a power cut as well as the file's contents.
void SyncFolderOf(const QString& path) {
    const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

} // namespace

namespace {

// Renames in one step; the system's error number, 0 when done.
int Rename(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), ec);
    return ec.value();
}

} // namespace

void ReplaceFile(const QString& from, const QString& to) {
    RefuseLink(to);
    if (const int error = Rename(from, to))
        throw AppError(kErrAccesoArchivo,
                       QStringLiteral("No se puede cambiar el nombre de '%1' a '%2': %3")
                           .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                SystemErrorText(error)));
    SyncFolderOf(to);
}

bool IsLink(const QString& path) {
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

QString LinkRefusal(const QString& path) {
    return QStringLiteral("No se escribe '%1': es un enlace simbólico, y el programa nunca escribe "
                          "a través de un enlace. Borre el enlace (o cámbielo por un archivo "
                          "normal) y vuelva a intentarlo.")
        .arg(QDir::toNativeSeparators(path));
}

void RefuseLink(const QString& path) {
    if (IsLink(path))
        throw AppError(kEsEnlace, LinkRefusal(path));
}

namespace {

// The permissions a file created by open(2) would get: the existing file's, else those the
// user's umask leaves of rw-rw-rw-.
QFile::Permissions NewFilePermissions(const QString& path) {
    struct stat st;
    mode_t mode = 0;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode)) {
        mode = st.st_mode & 0777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    QFile::Permissions p;
    const std::pair<mode_t, QFile::Permissions> bits[] = {
        {S_IRUSR, QFile::ReadOwner | QFile::ReadUser},
        {S_IWUSR, QFile::WriteOwner | QFile::WriteUser},
        {S_IRGRP, QFile::ReadGroup},
        {S_IWGRP, QFile::WriteGroup},
        {S_IROTH, QFile::ReadOther},
        {S_IWOTH, QFile::WriteOther}};
    for (const auto& [bit, permission] : bits)
        if (mode & bit)
            p |= permission;
    return p;
}

[[noreturn]] void CannotWrite(const QString& path, const QString& reason) {
    throw AppError(kErrAccesoArchivo, QStringLiteral("No se puede escribir el archivo '%1': %2")
                                          .arg(QDir::toNativeSeparators(path), reason));
}

// Why a new file could not take its name. The user knows the file by that name, never by the
// hidden one it is written under: a new file that is gone (removed by someone, or its folder
// with it) is told as such, not as the missing file the system's number would say.
QString NotRenamed(int error) {
    if (error == ENOENT)
        return QStringLiteral("el archivo nuevo ha desaparecido de la carpeta mientras se "
                              "escribía");
    return SystemErrorText(error);
}

} // namespace

NewFile::NewFile(const QString& path) : path_(path) {
    RefuseLink(path_);
    const QFileInfo info(path_);
    if (info.isDir())
        CannotWrite(path_, QStringLiteral("en su lugar hay una carpeta"));
    // Created anew (O_EXCL) under a name of its own: nothing already there is opened.
    file_ = std::make_unique<QTemporaryFile>(
        QDir(info.absolutePath())
            .filePath(QStringLiteral(".") + info.fileName() + QStringLiteral(".XXXXXX")));
    if (!file_->open())
        CannotWrite(path_, FileErrorText(*file_));
}

NewFile::~NewFile() = default; // an uncommitted file is removed with its QTemporaryFile

void NewFile::Write(const char* data, qint64 size) {
    if (!file_ || !file_->isOpen())
        CannotWrite(path_, QStringLiteral("el archivo ya está cerrado"));
    if (file_->write(data, size) != size)
        CannotWrite(path_, FileErrorText(*file_));
}

QString NewFile::TemporaryPath() const {
    if (!file_)
        return {};
    if (!file_->flush())
        CannotWrite(path_, FileErrorText(*file_));
    return file_->fileName();
}

QString NewFile::Close() {
    if (!file_ || !file_->isOpen())
        CannotWrite(path_, QStringLiteral("el archivo ya está cerrado"));
    if (!file_->flush() || ::fsync(file_->handle()) != 0)
        CannotWrite(path_, FileErrorText(*file_));
    file_->setPermissions(NewFilePermissions(path_));
    const QString temporary = file_->fileName();
    file_->close();
    return temporary;
}

void NewFile::Commit() {
    const QString temporary = Close();
    RefuseLink(path_); // a link put there meanwhile; never followed
    if (const int error = Rename(temporary, path_))
        CannotWrite(path_, NotRenamed(error));
    SyncFolderOf(path_);
    file_->setAutoRemove(false);
    file_.reset();
}

bool NewFile::CommitNew() {
    const QString temporary = Close();
    const QByteArray from = QFile::encodeName(temporary);
    const QByteArray to = QFile::encodeName(path_);
    int done = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    if (done != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // A file system without it: a second name made only where none is, then the first
        // taken off.
        done = ::link(from.constData(), to.constData());
        if (done == 0)
            ::unlink(from.constData());
    }
    if (done != 0) {
        if (errno == EEXIST)
            return false; // the new file is removed with its QTemporaryFile
        CannotWrite(path_, NotRenamed(errno));
    }
    SyncFolderOf(path_);
    file_->setAutoRemove(false);
    file_.reset();
    return true;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    NewFile file(path);
    file.Write(bytes);
    file.Commit();
}

namespace {

// A name NewFile gives a file while it writes it: "." + name + "." + six letters or digits;
// or the engine's journal beside one (a database built under such a name).
bool NewFileName(const char* entry, const QStringList& names) {
    QByteArray found(entry);
    if (found.endsWith("-journal"))
        found.chop(8);
    for (const QString& name : names) {
        const QByteArray prefix = '.' + QFile::encodeName(name) + '.';
        if (found.size() != prefix.size() + 6 || !found.startsWith(prefix))
            continue;
        bool random = true;
        for (qsizetype i = prefix.size(); i < found.size(); ++i) {
            const char c = found[i];
            random = random &&
                     ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'));
        }
        if (random)
            return true;
    }
    return false;
}

// The names in an open folder (its descriptor stays open), "." and ".." aside.
QList<QByteArray> Entries(int folder) {
    QList<QByteArray> names;
    const int listing = ::dup(folder);
    DIR* dir = listing >= 0 ? ::fdopendir(listing) : nullptr;
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir))
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names << QByteArray(entry->d_name);
    ::closedir(dir);
    return names;
}

// Looked at where it is, itself: the kind of the entry, not of what a link names.
bool Is(int folder, const QByteArray& name, mode_t kind) {
    struct stat st;
    return ::fstatat(folder, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
           (st.st_mode & S_IFMT) == kind;
}

// Empties a private folder left in `parent` of its regular files and removes it. Opened
// without following a link, so nothing outside it is touched; anything but a regular file in
// it keeps it there.
bool RemoveLeftFolder(int parent, const QByteArray& name) {
    const int fd =
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    for (const QByteArray& file : Entries(fd))
        if (Is(fd, file, S_IFREG))
            ::unlinkat(fd, file.constData(), 0);
    ::close(fd);
    return ::unlinkat(parent, name.constData(), AT_REMOVEDIR) == 0;
}

} // namespace

FolderHold::FolderHold(const QString& folder, const QStringList& names,
                       const QStringList& folders) {
    fd_ = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    // Alone in the folder: nobody is writing there, so what is there under those names was
    // left. Otherwise the files stay for the writer that holds it.
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        // A link (or anything but a file or one of the writer's own folders) is not ours.
        for (const QByteArray& name : Entries(fd_)) {
            if (NewFileName(name.constData(), names) && Is(fd_, name, S_IFREG)
                    ? ::unlinkat(fd_, name.constData(), 0) == 0
                    : NewFileName(name.constData(), folders) && Is(fd_, name, S_IFDIR) &&
                          RemoveLeftFolder(fd_, name))
                ++removed_;
        }
    }
    // Held shared while this writer writes: another may write beside it, none clears its files.
    if (::flock(fd_, LOCK_SH) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

FolderHold::~FolderHold() {
    if (fd_ >= 0)
        ::close(fd_); // the hold goes with it
}
