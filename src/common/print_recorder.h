// The printer of the tests: while a recorder lives, every document ended on the program's
// printer is kept here instead of being printed, page by page, with each text's position, font
// and colour. It starts the printer from its defaults.
#pragma once

#include "common/printer.h"

#include <QString>
#include <optional>
#include <vector>

class PrintRecorder : public PrinterBackend {
public:
    PrintRecorder();
    ~PrintRecorder() override;
    PrintRecorder(const PrintRecorder&) = delete;
    PrintRecorder& operator=(const PrintRecorder&) = delete;

    // The documents received, in order (each once, whatever its copies).
    const std::vector<PrintDocument>& Documents() const { return documents_; }
    // The only document received; fails the test's expectation when there is not exactly one.
    const PrintDocument& Only() const;
    // Every page of every document as plain text rows, pages separated by a form feed row.
    QStringList Text() const;
    void Clear() { documents_.clear(); }

    // What the printer offers (default: one printer, "Impresora de pruebas").
    void SetDevices(const QStringList& devices, const QString& defaultDevice);
    // Unprintable edges of every sheet (default none).
    void SetMargins(const QMarginsF& marginsMm) { margins_ = marginsMm; }
    // The next document sent fails with this description, as a printer that cannot print.
    void FailNextSend(const QString& description) { failure_ = description; }

    QStringList Devices() const override { return devices_; }
    QString DefaultDevice() const override { return default_; }
    QMarginsF Margins(const QString& device, const PaperSize& paper) const override;
    void Send(const PrintDocument& document) override;
    void Chosen(const QString& device) override { chosen_ = device; }
    // The printer last chosen in a print dialog (empty: none).
    const QString& LastChosen() const { return chosen_; }

private:
    std::vector<PrintDocument> documents_;
    QStringList devices_;
    QString default_;
    QMarginsF margins_;
    std::optional<QString> failure_;
    QString chosen_;
    PrinterBackend* previous_;
};
