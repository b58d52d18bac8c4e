// Builds an empty datos.mdb from the schema in the given folder, optionally with the demo
// shop and, beside it, the demo catalogue of the retail chain (dremhalt/articulo.dbf, which the
// products screen offers to the company PORTILE):  corvalent-datos <folder> [--demo]
// Brings the folder's datos.mdb up to this program's version, a copy kept in datos.bak (with
// --demo, also the demo rows of the tables it adds and the chain's catalogue when missing):
//   corvalent-datos --actualizar <folder> [--demo]
// --help (-h) prints the usage; any other argument that begins with "-" is refused.
#include "common/app_error.h"
#include "common/datafile.h"
#include "common/dbase.h"
#include "common/error_numbers.h"
#include "common/values.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {

struct Articulo {
    int codigo;
    const char* nombre;
    const char* refprove;
    double pventa;
    const char* color;
    qint64 ean; // without its check digit; 0: none
};

// A bar code of 12 digits completed with its EAN-13 check digit.
qint64 ConControl(qint64 digits) {
    int sum = 0;
    qint64 rest = digits;
    for (int i = 0; i < 12; ++i, rest /= 10)
        sum += int(rest % 10) * (i % 2 == 0 ? 3 : 1);
    return digits * 10 + (10 - sum % 10) % 10;
}

void EscribirCatalogo(const QString& folder) {
    // clang-format off
    const Articulo articulos[] = {
        {10010, "TORNILLO MADERA 3,5X30 CAJA 200 UDS", "TM-3530", 3.95, "", 843700900101},
        {10011, "TORNILLO MADERA 4X40 CAJA 100 UDS", "TM-440", 4.1, "", 843700900102},
        {10012, "TORNILLO AUTORROSCANTE 4,2X13 CAJA 100", "TA-4213", 3.2, "", 843700900103},
        {10013, "TORNILLO HEXAGONAL M8X40 BOLSA 10", "TH-840", 2.75, "", 843700900104},
        {10020, "TACO NYLON 6 MM BOLSA 50 UDS", "TN-6", 2.3, "", 843700900105},
        {10021, "TACO NYLON 8 MM BOLSA 40 UDS", "TN-8", 2.6, "", 843700900106},
        {10030, "ARANDELA PLANA M8 BOLSA 50", "AP-8", 1.45, "", 843700900107},
        {10040, "CLAVO ACERO 2X30 CAJA 250 G", "CA-230", 1.9, "", 0},
        {10050, "ESCUADRA REFORZADA 60 MM", "ER-60", 0.85, "ZINCADO", 843700900108},
        {10051, "BISAGRA CAZOLETA 35 MM PAR", "BC-35", 3.6, "NÍQUEL", 843700900109},
        {20010, "MARTILLO CARPINTERO 500 G MANGO FIBRA", "MC-500F", 13.5, "NEGRO", 843700900110},
        {20011, "MAZA ALBAÑIL 1 KG", "MZ-1000", 11.95, "NEGRO", 843700900111},
        {20020, "DESTORNILLADOR PLANO 6 MM", "DP-6", 3.4, "AZUL", 843700900112},
        {20021, "DESTORNILLADOR ESTRELLA PH2", "DE-PH2", 3.4, "AZUL", 843700900113},
        {20022, "JUEGO DESTORNILLADORES PRECISIÓN 6 PZAS", "JDP-6", 9.9, "", 843700900114},
        {20030, "ALICATE UNIVERSAL 180 MM", "AU-180", 8.75, "ROJO", 843700900115},
        {20031, "ALICATE DE PUNTA 160 MM", "APU-160", 7.95, "ROJO", 843700900116},
        {20040, "LLAVE AJUSTABLE 250 MM", "LA-250", 12.4, "", 843700900117},
        {20041, "JUEGO LLAVES ALLEN 9 PIEZAS", "JLA-9", 6.5, "", 843700900118},
        {20050, "CINTA MÉTRICA 5 M", "CM-5", 5.95, "AMARILLO", 843700900119},
        {20051, "NIVEL DE BURBUJA 40 CM", "NB-40", 8.2, "AMARILLO", 843700900120},
        {20060, "CÚTER PROFESIONAL 18 MM", "CU-18", 4.5, "NARANJA", 843700900121},
        {30010, "TALADRO PERCUTOR 750 W", "TP750", 78.5, "VERDE", 843700900122},
        {30011, "ATORNILLADOR BATERÍA 12 V", "AB12", 64.9, "VERDE", 843700900123},
        {30020, "AMOLADORA ANGULAR 115 MM 720 W", "AA115", 57.95, "VERDE", 843700900124},
        {30030, "JUEGO BROCAS MADERA 5 PIEZAS", "JBM-5", 6.95, "", 843700900125},
        {30031, "JUEGO BROCAS HORMIGÓN 5 PIEZAS", "JBH-5", 7.5, "", 843700900126},
        {40010, "PEGAMENTO INSTANTÁNEO 3 G", "PI-3", 2.85, "", 843700900127},
        {40011, "COLA BLANCA CARPINTERO 250 G", "CB-250", 3.75, "BLANCO", 843700900128},
        {40020, "SILICONA TRANSPARENTE 280 ML", "ST-280", 4.95, "TRANSPARENTE", 843700900129},
        {40021, "SILICONA BLANCA BAÑO 280 ML", "SB-280", 5.2, "BLANCO", 843700900130},
        {40030, "CINTA AMERICANA 50 MM X 25 M", "CAM-50", 6.3, "GRIS", 843700900131},
        {50010, "FREGONA MICROFIBRA", "FMF-1", 3.45, "AZUL", 843700900132},
        {50011, "CUBO CON ESCURRIDOR 12 L", "CE-12", 7.25, "AZUL", 843700900133},
        {50020, "BAYETA MULTIUSO PACK 3 UDS", "BM-3", 1.95, "AMARILLO", 843700900134},
        {50030, "GUANTES DE LÁTEX TALLA M PAR", "GL-M", 1.2, "", 843700900135},
        {60010, "BOMBILLA LED E27 10 W LUZ CÁLIDA", "BL-E27", 2.99, "", 843700900136},
        {60011, "REGLETA 4 TOMAS CON INTERRUPTOR", "RG-4", 8.95, "BLANCO", 843700900137},
        {60020, "PILA ALCALINA AA PACK 4", "PA-AA4", 3.5, "", 843700900138},
    };
    // clang-format on

    DbfWriter table;
    table.updated = QDate::currentDate();
    table.fields = {{"CODIGO", 'N', 8, 0},  {"NOMBRE", 'C', 40, 0}, {"REFPROVE", 'C', 13, 0},
                    {"PVENTA", 'N', 10, 2}, {"COLOR", 'C', 15, 0},  {"EAN", 'N', 13, 0}};
    for (const Articulo& a : articulos) {
        table.Add({QByteArray::number(a.codigo), table.Encode(QString::fromUtf8(a.nombre)),
                   table.Encode(QString::fromUtf8(a.refprove)), Format(a.pventa, "0.00").toLatin1(),
                   table.Encode(QString::fromUtf8(a.color)),
                   QByteArray::number(a.ean == 0 ? 0 : ConControl(a.ean))});
    }
    // An article the chain withdrew: still in the file, marked deleted.
    table.Add({"10041", table.Encode(QStringLiteral("CLAVO ACERO 2X40 (DESCATALOGADO)")), "CA-240",
               "2.10", "", "0"},
              true);

    const QString dremhalt = QDir(folder).filePath(QStringLiteral("dremhalt"));
    QDir().mkpath(dremhalt);
    WriteDbf(QDir(dremhalt).filePath(QStringLiteral("articulo.dbf")), table);
}

// A new data file in the folder (made when missing), with the demo shop's catalogue beside it
// when asked. A run that fails leaves nothing it made: no datos.mdb that would stop the next
// try, none of the folders it made (every level, while empty).
void Crear(const QString& folder, const QString& path, bool demo) {
    // Every level of the folder that is missing now, deepest first: mkpath may make several.
    QStringList nuevas;
    for (QString f = QDir(folder).absolutePath(); !QFileInfo::exists(f); f = QFileInfo(f).path())
        nuevas << f;
    const QString dremhalt = QDir(folder).filePath(QStringLiteral("dremhalt"));
    const bool catalogoNuevo = !QFileInfo::exists(dremhalt);
    bool creado = false;
    try {
        if (!QDir().mkpath(folder))
            throw AppError(kErrRutaNoEncontrada,
                           QStringLiteral("No se puede crear la carpeta %1").arg(folder));
        CrearDatos(path, demo);
        creado = true;
        if (demo)
            EscribirCatalogo(folder);
    } catch (...) {
        if (creado)
            QFile::remove(path);
        // Folders it made, each only while empty: one that is not keeps those above it.
        if (catalogoNuevo)
            QDir().rmdir(dremhalt);
        for (const QString& f : nuevas)
            if (QFileInfo::exists(f) && !QDir().rmdir(f))
                break;
        throw;
    }
}

} // namespace

constexpr const char* kUso = "uso: corvalent-datos <carpeta> [--demo]\n"
                             "     corvalent-datos --actualizar <carpeta> [--demo]\n"
                             "     corvalent-datos --help\n"
                             "\n"
                             "Crea en la carpeta un datos.mdb vacío (con --demo, con los datos de "
                             "la tienda de\n"
                             "demostración y el catálogo de la cadena en dremhalt/articulo.dbf). "
                             "Con --actualizar\n"
                             "pone al día el datos.mdb de la carpeta, guardando antes una copia "
                             "en datos.bak.\n";

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    QString folder;
    bool demo = false;
    bool actualizar = false;
    for (const QString& arg : args) {
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            std::printf("%s", kUso);
            return 0;
        }
        if (arg == QLatin1String("--demo")) {
            demo = true;
        } else if (arg == QLatin1String("--actualizar")) {
            actualizar = true;
        } else if (arg.startsWith(u'-')) {
            // A mistyped option is not a folder to make (a folder starting with "-" is
            // written ./-carpeta).
            std::fprintf(stderr, "corvalent-datos: opción desconocida: %s\n\n%s", qPrintable(arg),
                         kUso);
            return 2;
        } else if (folder.isEmpty()) {
            folder = arg;
        } else {
            std::fprintf(stderr, "corvalent-datos: sobra el argumento: %s\n\n%s", qPrintable(arg),
                         kUso);
            return 2;
        }
    }
    if (folder.isEmpty()) {
        std::fprintf(stderr, "%s", kUso);
        return 2;
    }
    const QString path = QDir(folder).filePath(QStringLiteral("datos.mdb"));
    try {
        if (actualizar) {
            const Actualizacion hecho = ActualizarDatos(folder, demo);
            if (demo &&
                !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("dremhalt/articulo.dbf"))))
                EscribirCatalogo(folder);
            if (hecho.copia.isEmpty())
                std::printf("%s ya está al día (versión %d)\n", qPrintable(path), hecho.hasta);
            else
                std::printf("%s puesta al día de la versión %d a la %d; copia anterior en %s\n",
                            qPrintable(path), hecho.desde, hecho.hasta, qPrintable(hecho.copia));
            return 0;
        }
        Crear(folder, path, demo);
    } catch (const AppError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(ErrorText(e)));
        return 1;
    }
    std::printf("%s\n", qPrintable(path));
    return 0;
}
