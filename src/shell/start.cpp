/*
 * Opens datos.mdb and checks its tables, and only then makes it the shared database and shows the
 * main window maximised. Any AppError on the way is shown, and null is returned with no window
 * made.
 */
#include "shell/start.h"

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "shell/mdi.h"

#include <QApplication>

MDI* StartProgram() {
    try {
        auto db = Database::Open(ProgramFile(QStringLiteral("datos.mdb")));
        CheckTables(*db);
        SetDb(std::move(db));
    } catch (const AppError& e) {
        MsgBox(ErrorText(e), vbCritical, QStringLiteral("Error"));
        return nullptr;
    }
    QApplication::setWindowIcon(ProgramIcon());
    auto* window = new MDI;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->showMaximized();
    return window;
}
