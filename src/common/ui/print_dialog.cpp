#include "common/ui/print_dialog.h"

#include "common/error_numbers.h"
#include "common/errors.h"
#include "common/msgbox.h"
#include "common/printer.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
PrintDialogScript* g_script = nullptr;

// The dialog on screen; returns the choice (accept false on Cancelar or Esc).
PrintDialogChoice Ask(const PrintDialogAsk& ask, QWidget* parent) {
    QDialog dialog(parent ? parent : QApplication::activeWindow());
    dialog.setWindowTitle(QStringLiteral("Imprimir"));
    auto* layout = new QVBoxLayout(&dialog);
    // As big as its contents and no more: a window that can be resized is given a resize
    // handle by the window manager, which showed as a stray frame under the buttons.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* form = new QFormLayout;
    layout->addLayout(form);
    if (!ask.job.isEmpty())
        form->addRow(QStringLiteral("Documento:"), new QLabel(ask.job, &dialog));
    auto* devices = new QComboBox(&dialog);
    devices->addItems(ask.devices);
    devices->setCurrentIndex(std::max<int>(0, ask.devices.indexOf(ask.device)));
    form->addRow(QStringLiteral("&Impresora:"), devices);
    auto* copies = new QSpinBox(&dialog);
    copies->setRange(1, 999);
    copies->setValue(ask.copies);
    form->addRow(QStringLiteral("&Copias:"), copies);
    auto* buttons = new QDialogButtonBox(&dialog);
    QPushButton* ok = buttons->addButton(QStringLiteral("Aceptar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    ok->setDefault(true);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    devices->setFocus();

    EventLoopTurn turn;
    if (dialog.exec() != QDialog::Accepted)
        return {false, QString(), 0};
    return {true, devices->currentText(), copies->value()};
}
// A choice that cannot be kept would be dropped at the next start, which proposes another
// printer: the user is told why, once in the program's run for each cause, since every print
// tries again and would repeat it for as long as the cause stays.
void NotKept(const QString& device, const AppError& e) {
    static QSet<QString> told;
    if (told.contains(e.Description()))
        return;
    told.insert(e.Description());
    MsgBox(QStringLiteral("La impresora elegida no se puede guardar para la próxima vez que se "
                          "abra el programa.\n\n%1\n\nEl documento se imprime en «%2», como ha "
                          "elegido.")
               .arg(e.Description(), device),
           vbExclamation, QStringLiteral("Aviso"));
}

} // namespace

PrintDialogScript::PrintDialogScript() : previous_(g_script) {
    g_script = this;
}

PrintDialogScript::~PrintDialogScript() {
    g_script = previous_;
}

PrintDialogScript* PrintDialogScript::Current() {
    return g_script;
}

PrintDialogChoice PrintDialogScript::Take(const PrintDialogAsk& ask) {
    asked_.push_back(ask);
    if (choices_.empty())
        return {};
    const PrintDialogChoice choice = choices_.front();
    choices_.pop_front();
    return choice;
}

bool ShowPrintDialog(Printer& printer, const QString& job, QWidget* parent) {
    PrinterBackend* backend = printer.Backend();
    const QStringList devices = backend ? backend->Devices() : QStringList();
    if (devices.isEmpty())
        throw AppError(kErrImpresora, QStringLiteral("No hay ninguna impresora disponible."));
    PrintDialogAsk ask{job, devices, printer.DeviceName(), printer.Copies()};
    if (!devices.contains(ask.device))
        ask.device = devices.front();

    PrintDialogChoice choice = g_script ? g_script->Take(ask) : Ask(ask, parent);
    if (!choice.accept)
        return false;
    const QString device = choice.device.isEmpty() ? ask.device : choice.device;
    printer.SetDeviceName(device);
    printer.SetCopies(choice.copies > 0 ? choice.copies : ask.copies);
    // Kept for the next start of the program (and the tickets, which print with no dialog).
    // Not being able to keep it spoils nothing of this print, which goes on.
    try {
        backend->Chosen(device);
    } catch (const AppError& e) {
        NotKept(device, e);
    }
    return true;
}
