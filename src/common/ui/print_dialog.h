// The print dialog: the user picks the printer and the number of copies for the next document.
// Tests script the answers and read back what each dialog offered; nothing modal blocks a test.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <vector>

class Printer;
class QWidget;

// What a dialog offered.
struct PrintDialogAsk {
    QString job;
    QStringList devices;
    QString device; // the printer chosen when it opened
    int copies = 1;
};

// A scripted answer. An empty device or 0 copies takes what the dialog proposed.
struct PrintDialogChoice {
    bool accept = true;
    QString device;
    int copies = 0;
};

// Shows the dialog for the printer's next document: its backend's printers with its current one
// chosen, and its copies; job names the document in the dialog. Aceptar sets the printer's
// device and copies and returns true; Cancelar changes nothing and returns false. Without any
// printer to offer it fails (AppError).
bool ShowPrintDialog(Printer& printer, const QString& job, QWidget* parent = nullptr);

// Test seam: while a script is installed no dialog is shown; each one is recorded and answered
// with the next scripted choice, or accepted as proposed when none is left.
class PrintDialogScript {
public:
    PrintDialogScript();
    ~PrintDialogScript();
    PrintDialogScript(const PrintDialogScript&) = delete;
    PrintDialogScript& operator=(const PrintDialogScript&) = delete;

    void Accept(int copies = 0, const QString& device = QString()) {
        choices_.push_back({true, device, copies});
    }
    void Cancel() { choices_.push_back({false, QString(), 0}); }
    const std::vector<PrintDialogAsk>& Asked() const { return asked_; }

    // Used by ShowPrintDialog.
    PrintDialogChoice Take(const PrintDialogAsk& ask);
    static PrintDialogScript* Current();

private:
    std::deque<PrintDialogChoice> choices_;
    std::vector<PrintDialogAsk> asked_;
    PrintDialogScript* previous_;
};
