/*
 * Stands in as the printer's backend for tests. Construction resets the shared printer and
 * overrides its backend. Destruction discards any half-made document and restores the previous
 * backend, so recorders nest.
 */
#include "common/print_recorder.h"

#include "common/app_error.h"
#include "common/error_numbers.h"

PrintRecorder::PrintRecorder()
    : devices_{QStringLiteral("Impresora de pruebas")},
      default_(QStringLiteral("Impresora de pruebas")) {
    ThePrinter().Reset();
    previous_ = ThePrinter().OverrideBackend(this);
}

PrintRecorder::~PrintRecorder() {
    ThePrinter().KillDoc();
    ThePrinter().OverrideBackend(previous_);
}

const PrintDocument& PrintRecorder::Only() const {
    if (documents_.size() != 1)
        throw AppError(
            0, QStringLiteral("Se esperaba un documento impreso y hay %1.").arg(documents_.size()));
    return documents_.front();
}

QStringList PrintRecorder::Text() const {
    QStringList rows;
    for (const PrintDocument& doc : documents_)
        for (const PrintPage& page : doc.pages) {
            // Separators go between pages, across documents too, and never before the first row.
            if (!rows.isEmpty())
                rows << QStringLiteral("\f");
            rows << page.Rows();
        }
    return rows;
}

void PrintRecorder::SetDevices(const QStringList& devices, const QString& defaultDevice) {
    devices_ = devices;
    default_ = defaultDevice;
}

QMarginsF PrintRecorder::Margins(const QString&, const PaperSize&) const {
    return margins_;
}

void PrintRecorder::Send(const PrintDocument& document) {
    // The failure is used only once: it is cleared before throwing, and the failing document is
    // not kept.
    if (failure_) {
        const QString description = *failure_;
        failure_.reset();
        throw AppError(kErrImpresora, description);
    }
    documents_.push_back(document);
}
