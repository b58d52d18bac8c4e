#include "common/files.h"

#include "common/app_error.h"
#include "common/system_errors.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <fcntl.h>
#include <filesystem>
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

    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw AppError(
            75, QStringLiteral("No se puede escribir en '%1': %2").arg(path, FileErrorText(file)));
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw AppError(
            75, QStringLiteral("No se puede escribir en '%1': %2").arg(path, FileErrorText(file)));
}

void ReplaceFile(const QString& from, const QString& to) {
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(from).toStdString(),
                            QFile::encodeName(to).toStdString(), ec);
    if (ec)
        throw AppError(75, QStringLiteral("No se puede cambiar el nombre de '%1' a '%2': %3")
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
