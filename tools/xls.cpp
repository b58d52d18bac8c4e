// The reader of .xls workbooks, run by the program as a child process: reads the first sheet of
// the workbook and writes its cells to the standard output (see common/xls_child.cpp). Run by
// hand it shows what the program would import:
//   corvalent-xls [--filas N] [--columnas N] [--bytes N] [--caracteres N] [--] <libro.xls>
#include "common/spreadsheet.h"

#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    SpreadsheetLimits limits;
    QString path;
    for (int i = 1; i < argc; ++i) {
        const auto option = [&](const char* name) {
            return std::strcmp(argv[i], name) == 0 && i + 1 < argc;
        };
        bool ok = true;
        if (option("--filas"))
            limits.maxRows = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (option("--columnas"))
            limits.maxColumns = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (option("--bytes"))
            limits.maxBytes = QString::fromLocal8Bit(argv[++i]).toLongLong(&ok);
        else if (option("--caracteres"))
            limits.maxCellChars = QString::fromLocal8Bit(argv[++i]).toInt(&ok);
        else if (std::strcmp(argv[i], "--") == 0 && i + 2 == argc)
            path = QString::fromLocal8Bit(argv[++i]);
        else if (argv[i][0] != '-' && i + 1 == argc)
            path = QString::fromLocal8Bit(argv[i]);
        else
            ok = false;
        if (!ok || limits.maxRows < 1 || limits.maxColumns < 1 || limits.maxBytes < 1 ||
            limits.maxCellChars < 1) {
            std::fprintf(stderr, "Uso: corvalent-xls [--filas N] [--columnas N] [--bytes N] "
                                 "[--caracteres N] [--] <libro.xls>\n");
            return 2;
        }
    }
    if (path.isEmpty()) {
        std::fprintf(stderr, "Uso: corvalent-xls [opciones] <libro.xls>\n");
        return 2;
    }
    return RunXlsReader(path, limits, stdout);
}
