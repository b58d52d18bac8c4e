// Program entry: opens the program folder's datos.mdb as the shared connection and shows the
// main window. A missing or foreign database stops the program before any window appears.
#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "shell/mdi.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
    QApplication::setStyle(QStringLiteral("Fusion"));

    try {
        auto db = Database::Open(ProgramFile(QStringLiteral("datos.mdb")));
        CheckTables(*db);
        SetDb(std::move(db));
    } catch (const AppError& e) {
        MsgBox(ErrorText(e), vbCritical, QStringLiteral("Error"));
        return 1;
    }

    MDI window;
    window.showMaximized();
    return QApplication::exec();
}
