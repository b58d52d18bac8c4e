// Program entry: opens the program folder's datos.mdb as the shared connection and shows the
// main window. A missing or foreign database stops the program before any window appears.
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/access_keys.h"
#include "common/ui/msgbox_presenter.h"
#include "common/ui/qt_printer.h"
#include "common/ui/qt_texts.h"
#include "common/ui/wait_cursor.h"
#include "shell/ui/start.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8(kAppTitle));
    QApplication::setStyle(QStringLiteral("Fusion"));
    UseSpanishQtTexts();
    InstallMsgBoxPresenter();
    InstallAccessKeys();
    ShowWaitCursorWhileLocked();
    ThePrinter().SetBackend(std::make_unique<QtPrinterBackend>());
    if (!StartProgram())
        return 1;
    return QApplication::exec();
}
