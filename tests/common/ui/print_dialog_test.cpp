#include "common/print_recorder.h"
#include "common/printer.h"
#include "common/ui/controls.h"
#include "common/ui/form.h"
#include "common/ui/print_dialog.h"
#include "support/ui/screen_helpers.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The dialog as the user meets it, over a screen whose button opens it: a window of its own at
// the size of its contents (nothing for the window manager to frame as resizable), with its own
// access keys although the screen has a control with the same letter.
TEST(PrintDialogTest, AFixedWindowWithItsOwnAccessKeys) {
    PrintRecorder recorder;
    recorder.SetDevices({QStringLiteral("Oficina"), QStringLiteral("Mostrador")},
                        QStringLiteral("Oficina"));
    Form form;
    auto* layout = new QVBoxLayout(&form);
    auto* field = new TextBox(&form);
    auto* copias = new CommandButton(QStringLiteral("&Copias"), &form);
    layout->addWidget(field);
    layout->addWidget(copias);
    int opened = 0;
    bool printed = true;
    copias->Click = [&] {
        ++opened;
        printed = ShowPrintDialog(ThePrinter(), QStringLiteral("Factura 00003"), &form);
    };
    form.Load();
    ShowActive(&form);
    field->SetFocus();

    QSize minimum, maximum;
    QString focusedAfterKey;
    QTimer::singleShot(0, [&] {
        QPointer<QWidget> dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        ShowActive(dialog);
        minimum = dialog->minimumSize();
        maximum = dialog->maximumSize();
        PressKey(QApplication::focusWidget(), Qt::Key_C, Qt::AltModifier);
        if (QWidget* focused = QApplication::focusWidget())
            focusedAfterKey = QString::fromLatin1(focused->metaObject()->className());
        PressKey(QApplication::focusWidget(), Qt::Key_Escape);
        if (dialog && dialog->isVisible())
            static_cast<QDialog*>(dialog.data())->done(QDialog::Accepted);
    });
    PressKey(field, Qt::Key_C, Qt::AltModifier);

    EXPECT_EQ(opened, 1);
    EXPECT_EQ(minimum, maximum);
    EXPECT_FALSE(minimum.isEmpty());
    EXPECT_EQ(focusedAfterKey, QStringLiteral("QSpinBox")); // "&Copias:" of the dialog
    EXPECT_FALSE(printed);                                  // Esc cancels
}

// The printer chosen is handed to the backend to be kept for the next start; a cancel keeps
// nothing.
TEST(PrintDialogTest, TheChosenPrinterIsKept) {
    PrintRecorder recorder;
    recorder.SetDevices({QStringLiteral("Oficina"), QStringLiteral("Mostrador")},
                        QStringLiteral("Oficina"));
    PrintDialogScript script;
    script.Cancel();
    script.Accept(0, QStringLiteral("Mostrador"));
    EXPECT_FALSE(ShowPrintDialog(ThePrinter(), QStringLiteral("Factura")));
    EXPECT_EQ(recorder.LastChosen(), QString());
    EXPECT_TRUE(ShowPrintDialog(ThePrinter(), QStringLiteral("Factura")));
    EXPECT_EQ(recorder.LastChosen(), QStringLiteral("Mostrador"));
    EXPECT_EQ(ThePrinter().DeviceName(), QStringLiteral("Mostrador"));
}

} // namespace
