#include "shell/compactacion.h"

#include "common/app_error.h"
#include "common/database.h"
#include "common/error_numbers.h"
#include "common/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <filesystem>
#include <sys/stat.h>

namespace {

// Engine's number for a file held by someone else.
constexpr int kBusy = 5;

QString Shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// Whether any process (this one included) has the file open. The compacted copy replaces the
// file by name: a program still holding the old file would go on writing into a file nobody
// reads again, so the run waits for everyone else to close it.
bool InUse(const QString& path) {
    struct stat target;
    if (::stat(QFile::encodeName(path).constData(), &target) != 0)
        return false;
    std::error_code ec;
    for (const auto& process : std::filesystem::directory_iterator("/proc", ec)) {
        const std::string pid = process.path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code fdError;
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", fdError)) {
            struct stat st;
            if (::stat(fd.path().c_str(), &st) == 0 && st.st_dev == target.st_dev &&
                st.st_ino == target.st_ino)
                return true;
        }
    }
    return false;
}

void RefuseWhenInUse(const QString& path) {
    if (InUse(path))
        throw AppError(
            kBusy,
            QStringLiteral("La base de datos '%1' está abierta en otro programa").arg(Shown(path)));
}

// A file this run creates: removed, with the engine's journal beside it, unless the run keeps
// it.
class Partial {
public:
    explicit Partial(QString path) : path_(std::move(path)) { Remove(); }
    ~Partial() { Remove(); }
    Partial(const Partial&) = delete;
    Partial& operator=(const Partial&) = delete;
    const QString& Path() const { return path_; }
    void Keep() { path_.clear(); }

private:
    void Remove() {
        if (path_.isEmpty())
            return;
        QFile::remove(path_);
        QFile::remove(path_ + QStringLiteral("-journal"));
    }
    QString path_;
};

} // namespace

void CompactarDatos(const std::function<void(int steps, int counter)>& progress) {
    const QString datos = ProgramFile(QStringLiteral("datos.mdb"));
    const QString copia = ProgramFile(QStringLiteral("datos.tmp"));
    const QString compactada = ProgramFile(QStringLiteral("compdatos.mdb"));

    // Nobody else may be using the file: not even the backup is begun otherwise.
    if (!QFile::exists(datos))
        throw AppError(kErrArchivoNoEncontrado,
                       QStringLiteral("No se encuentra el archivo '%1'").arg(Shown(datos)));
    RefuseWhenInUse(datos);
    // Refused before anything is done: each of these is written or replaced below.
    for (const QString& escrito : {datos, copia, compactada})
        RefuseLink(escrito);

    {
        // The backup's own name (what an interrupted run left under it is removed first).
        Partial backup(copia + QStringLiteral(".nuevo"));
        Database::Open(datos)->BackupInto(backup.Path());
        ReplaceFile(backup.Path(), copia);
        backup.Keep();
    }
    progress(2, 1);

    // A compdatos.mdb found here is not this run's: the engine refuses to write over it, and
    // it stays for whoever left it.
    if (QFileInfo::exists(compactada))
        throw DbError(14, QStringLiteral("El archivo '%1' ya existe").arg(Shown(compactada)));
    {
        Partial compacted(compactada);
        Database::Open(datos)->CompactInto(compacted.Path());
        progress(3, 2);

        // The old file is not deleted first: the rename below replaces it in one step.
        progress(1, 3);

        RefuseWhenInUse(datos);
        ReplaceFile(compacted.Path(), datos);
        compacted.Keep();
    }
    progress(2, 4);

    // The engine's journal and lock files are its own and stay.
    progress(1, 5);
    progress(1, 6);
}
