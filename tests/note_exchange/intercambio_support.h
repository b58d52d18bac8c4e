// The exchange between two program folders: the fixture's own (the central shop) and a second
// one for a branch, each with its datos.mdb, used in turn as the program's folder.
#pragma once

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

class OtraCarpeta {
public:
    OtraCarpeta() {
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("datos.mdb"));
        CrearDatos(path, false);
        db_ = Database::Open(path);
    }
    QString Ruta(const QString& nombre = QString()) const {
        return nombre.isEmpty() ? dir_.path() : QDir(dir_.path()).filePath(nombre);
    }

    // While alive, this folder is the program's folder and its database the shared one.
    class Uso {
    public:
        explicit Uso(OtraCarpeta& c) : c_(c), carpeta_(ProgramFolder()), db_(TakeDb()) {
            SetProgramFolder(c_.dir_.path());
            SetDb(std::move(c_.db_));
        }
        ~Uso() {
            c_.db_ = TakeDb();
            SetDb(std::move(db_));
            SetProgramFolder(carpeta_);
        }
        Uso(const Uso&) = delete;
        Uso& operator=(const Uso&) = delete;

    private:
        OtraCarpeta& c_;
        QString carpeta_;
        std::unique_ptr<Database> db_;
    };

private:
    QTemporaryDir dir_;
    std::unique_ptr<Database> db_;
};

inline QByteArray LeerFichero(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Copies a file, replacing one of that name.
inline bool CopiarFichero(const QString& de, const QString& a) {
    QFile::remove(a);
    QDir().mkpath(QFileInfo(a).absolutePath());
    return QFile::copy(de, a);
}
