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
#include <fcntl.h>
#include <filesystem>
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
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int error = errno;
        if (error == ELOOP || IsLink(path))
            throw AppError(kEsEnlace, LinkRefusal(path));
        throw AppError(
            kErrAccesoArchivo,
            QStringLiteral("No se puede escribir en '%1': %2").arg(path, SystemErrorText(error)));
    }
    qint64 done = 0;
    int error = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0)
        throw AppError(
            kErrAccesoArchivo,
            QStringLiteral("No se puede escribir en '%1': %2").arg(path, SystemErrorText(error)));
}

void ReplaceFile(const QString& from, const QString& to) {
    RefuseLink(to);
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), ec);
    if (ec)
        throw AppError(kErrAccesoArchivo,
                       QStringLiteral("No se puede cambiar el nombre de '%1' a '%2': %3")
                           .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to),
                                SystemErrorText(ec.value())));
    // The new name must survive a power cut as well as the file's contents.
    const int folder = ::open(QFile::encodeName(QFileInfo(to).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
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

void NewFile::Commit() {
    if (!file_ || !file_->isOpen())
        CannotWrite(path_, QStringLiteral("el archivo ya está cerrado"));
    if (!file_->flush() || ::fsync(file_->handle()) != 0)
        CannotWrite(path_, FileErrorText(*file_));
    file_->setPermissions(NewFilePermissions(path_));
    const QString temporary = file_->fileName();
    file_->close();
    ReplaceFile(temporary, path_); // refuses a link put there meanwhile; never follows one
    file_->setAutoRemove(false);
    file_.reset();
}

void WriteWholeFile(const QString& path, const QByteArray& bytes) {
    NewFile file(path);
    file.Write(bytes);
    file.Commit();
}
