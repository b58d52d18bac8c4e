/*
 * Exercises CommonDialog's open dialog in two modes. When a FileDialogScript exists, each ShowOpen
 * takes its next queued answer in order and records what the dialog asked for; a relative name is
 * joined to InitDir, and a cancel empties FileName. When the script runs out, the call counts as a
 * cancel, and with CancelError set it throws AppError with cdlCancel. OpenFileFilters turns the
 * "description|pattern" pairs into Qt name filters. Without a script a real QFileDialog opens, and
 * a zero-delay timer that fires inside its modal loop drives it.
 */
#include "common/app_error.h"
#include "common/ui/file_dialog.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Description and pattern alternate, separated by '|'; patterns within one pair are separated by
// ';'.
const QString kExcel =
    QStringLiteral("Archivos de Excel(*.xls,*.xlsx)|*.xls;*.xlsx|Todos los archivos(*.*)|*.*");

// Returned by value so each test can change CancelError on its own copy.
CommonDialog ImportDialog(const QString& folder) {
    CommonDialog dialog;
    dialog.InitDir = folder;
    dialog.Filter = kExcel;
    dialog.DialogTitle = QStringLiteral("Seleccionar Hoja Excel");
    return dialog;
}

TEST(FileDialogTest, TheScriptAnswersAndKeepsWhatEachDialogAsked) {
    QTemporaryDir dir;
    FileDialogScript script;
    script.Choose(QStringLiteral("lineas.xlsx"));
    script.Cancel();
    script.Choose(QStringLiteral("/otra/parte/libro.xls"));

    // The first answer is relative, so it is joined to InitDir; the third is absolute and kept as
    // given.
    CommonDialog dialog = ImportDialog(dir.path());
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QDir(dir.path()).filePath(QStringLiteral("lineas.xlsx")));
    dialog.ShowOpen(); // cancelled: an empty name, no error by default
    EXPECT_EQ(dialog.FileName, QString());
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QStringLiteral("/otra/parte/libro.xls"));

    // With nothing left to answer, a dialog is cancelled; with CancelError that is an error.
    dialog.CancelError = true;
    try {
        dialog.ShowOpen();
        ADD_FAILURE() << "the cancel was not an error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.Number(), cdlCancel);
        EXPECT_FALSE(e.Description().isEmpty());
    }
    EXPECT_EQ(dialog.FileName, QString());

    // Four requests: the three scripted answers plus the call that found the script empty.
    ASSERT_EQ(script.Shown().size(), 4u);
    const FileDialogRequest& asked = script.Shown()[0];
    EXPECT_EQ(asked.title, QStringLiteral("Seleccionar Hoja Excel"));
    EXPECT_EQ(asked.initDir, dir.path());
    EXPECT_EQ(asked.filter, kExcel);
    EXPECT_EQ(asked.fileName, QString());
    // The third request saw an empty FileName because the cancel before it cleared the field.
    EXPECT_EQ(script.Shown()[2].fileName, QString()); // the cancel emptied it
}

TEST(FileDialogTest, FiltersBecomeTheDialogsOwn) {
    // Each pair becomes "description (patterns)" with ';' turned to spaces, so "*.xls;*.xlsx"
    // becomes "(*.xls *.xlsx)".
    EXPECT_EQ(OpenFileFilters(kExcel),
              QStringList({"Archivos de Excel(*.xls,*.xlsx) (*.xls *.xlsx)",
                           "Todos los archivos(*.*) (*.*)"}));
    EXPECT_EQ(OpenFileFilters(QStringLiteral("Textos|*.txt")), QStringList({"Textos (*.txt)"}));
    // An empty filter, or a pair with no patterns, falls back to a single all-files filter.
    EXPECT_EQ(OpenFileFilters(QString()), QStringList({"Todos los archivos (*)"}));
    EXPECT_EQ(OpenFileFilters(QStringLiteral("sin patrones|")),
              QStringList({"Todos los archivos (*)"}));
}

TEST(FileDialogTest, WithoutAScriptTheDialogShowsInSpanishAndReturnsTheChoice) {
    QTemporaryDir dir;
    QFile book(QDir(dir.path()).filePath(QStringLiteral("lineas.xlsx")));
    ASSERT_TRUE(book.open(QIODevice::WriteOnly));
    book.close();

    CommonDialog dialog = ImportDialog(dir.path());
    QStringList seen;
    // The timer fires only once ShowOpen's modal loop is running, so activeModalWidget is the
    // dialog.
    QTimer::singleShot(0, [&] {
        auto* shown = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!shown) {
            ADD_FAILURE() << "no dialog shown";
            return;
        }
        seen << shown->windowTitle() << QDir(shown->directory()).absolutePath()
             << shown->nameFilters().join(u'|') << shown->labelText(QFileDialog::Accept)
             << shown->labelText(QFileDialog::Reject) << shown->labelText(QFileDialog::FileName);
        shown->selectFile(QStringLiteral("lineas.xlsx"));
        if (auto* buttons = shown->findChild<QDialogButtonBox*>())
            buttons->button(QDialogButtonBox::Open)->click();
    });
    dialog.ShowOpen();
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0], QStringLiteral("Seleccionar Hoja Excel"));
    EXPECT_EQ(seen[1], QDir(dir.path()).absolutePath());
    EXPECT_EQ(seen[2], QStringLiteral("Archivos de Excel(*.xls,*.xlsx) (*.xls *.xlsx)|"
                                      "Todos los archivos(*.*) (*.*)"));
    EXPECT_EQ(seen[3], QStringLiteral("&Abrir"));
    EXPECT_EQ(seen[4], QStringLiteral("Cancelar"));
    EXPECT_EQ(seen[5], QStringLiteral("Nombre de archivo:"));
    EXPECT_EQ(dialog.FileName, QDir(dir.path()).absoluteFilePath(QStringLiteral("lineas.xlsx")));

    // Closed without a choice: an empty name.
    QTimer::singleShot(0, [] {
        if (auto* shown = QApplication::activeModalWidget())
            static_cast<QDialog*>(shown)->reject();
    });
    dialog.ShowOpen();
    EXPECT_EQ(dialog.FileName, QString());
}

} // namespace
