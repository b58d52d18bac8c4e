// Builds an empty datos.mdb from the schema in the given folder, optionally with the demo
// shop:  corvalent-datos <folder> [--demo]
#include "common/datafile.h"
#include "common/errors.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString folder;
    bool demo = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--demo"))
            demo = true;
        else if (folder.isEmpty())
            folder = arg;
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "uso: corvalent-datos <carpeta> [--demo]\n");
        return 2;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("datos.mdb"));
    try {
        QDir().mkpath(folder);
        CrearDatos(path, demo);
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(ErrorText(e)));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
