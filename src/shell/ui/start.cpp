#include "shell/ui/start.h"

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"
#include "shell/ui/mdi.h"

#include <QGuiApplication>
#include <QScreen>

#include <QApplication>

MDI* StartProgram() {
    try {
        auto db = Database::Open(ProgramFile(QStringLiteral("datos.mdb")));
        CheckDatos(*db);
        SetDb(std::move(db));
    } catch (const AppError& e) {
        MsgBox(ErrorText(e), vbCritical, QStringLiteral("Error"));
        return nullptr;
    }
    // Said now rather than at the first save; the program opens for consulting.
    if (const QString aviso = AvisoSoloLectura(Db()); !aviso.isEmpty())
        MsgBox(aviso, vbExclamation, QStringLiteral("Aviso"));
    QApplication::setWindowIcon(ProgramIcon());
    auto* window = new MDI;
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Without a window manager "maximised" means nothing: fill the screen anyway.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
    return window;
}
