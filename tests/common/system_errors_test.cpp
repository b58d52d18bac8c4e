// File failures reach the user with a Spanish reason, not the system's English one.
#include "common/app_error.h"
#include "common/files.h"
#include "common/system_errors.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <cerrno>

namespace {

TEST(SystemErrorsTest, ReasonsInSpanish) {
    const struct {
        int number;
        const char* reason;
    } cases[] = {
        {ENOSPC, "el disco está lleno"},
        {EDQUOT, "el disco está lleno"},
        {EACCES, "no hay permiso para usarlo"},
        {EROFS, "el disco es de solo lectura"},
        {ENOENT, "no existe el archivo o la carpeta"},
        {EISDIR, "es una carpeta, no un archivo"},
        {EIO, "error de lectura o escritura en el disco"},
        {EXDEV, "no se puede mover a otro disco"},
        {ECHILD, "error del sistema número 10"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SystemErrorText(c.number), QString::fromUtf8(c.reason)) << c.number;
}

class FileErrorsTest : public ProgramFolderTest {};

// What the user reads when a text file cannot be written: a full disk (the system's own full
// device), a folder in the file's place, a folder that does not exist.
TEST_F(FileErrorsTest, WriteFailuresSayWhyInSpanish) {
    QFile::remove(FilePath(QStringLiteral("carpeta")));
    QDir(Folder()).mkdir(QStringLiteral("carpeta"));
    const struct {
        QString path;
        const char* reason;
    } cases[] = {
        {QStringLiteral("/dev/full"), "el disco está lleno"},
        {FilePath(QStringLiteral("carpeta")), "es una carpeta, no un archivo"},
        {FilePath(QStringLiteral("no/existe.txt")), "no existe el archivo o la carpeta"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            AppendText(c.path, {QStringLiteral("línea")});
            ADD_FAILURE() << "no error";
        } catch (const AppError& e) {
            EXPECT_EQ(e.Description(), QStringLiteral("No se puede escribir en '%1': %2")
                                           .arg(c.path, QString::fromUtf8(c.reason)));
        }
    }
}

} // namespace
