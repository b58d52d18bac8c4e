/*
 * Runs one print job on the shared printer and allows only one job at a time. Busy flags the
 * printer for the whole job through its constructor and destructor, so every return, and the
 * catch, clears the flag. For each copy the parts run in order, with pending events processed
 * after each one; if the screen closes meanwhile, the job is cancelled. Any exception kills the
 * open document and is reported in a message.
 */
#include "documents/ui/trabajo_impresion.h"

#include "common/errors.h"
#include "common/msgbox.h"
#include "common/printer.h"
#include "common/ui/print_dialog.h"
#include "common/ui/qt_printer.h"

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {
void Report(const QString& job, const AppError& error) {
    MsgBox(QStringLiteral("No se ha podido imprimir %1.\n\n%2")
               .arg(QStringLiteral("«%1»").arg(job), ErrorText(error)),
           vbCritical, QStringLiteral("Error"));
}

// An AppError keeps its own code; any other exception becomes code 0 carrying its what() text.
AppError AsAppError(const std::exception& e) {
    if (const auto* app = dynamic_cast<const AppError*>(&e))
        return *app;
    return AppError(0, QString::fromUtf8(e.what()));
}

// Marks the printer taken for the whole job, cancel and failure included.
struct Busy {
    explicit Busy(Printer& printer) : printer_(printer) { printer_.SetJobRunning(true); }
    ~Busy() { printer_.SetJobRunning(false); }
    Printer& printer_;
};
} // namespace

ResultadoImpresion TrabajoImpresion(const TrabajoImpresionDatos& datos) {
    Printer& printer = ThePrinter();
    // With no name, messages use the application title, for example «title».
    const QString job = datos.nombre.isEmpty() ? QString::fromUtf8(kAppTitle) : datos.nombre;
    // During the event-loop turns of a job another print could start; its pages would mix
    // with this document's.
    if (printer.JobRunning()) {
        MsgBox(QStringLiteral("Espere a que termine la impresión en curso."), vbExclamation,
               QStringLiteral("Aviso"));
        return ResultadoImpresion::Fallido;
    }
    Busy busy(printer);
    // QPointer becomes null if the window is destroyed during processEvents; watchWindow keeps a
    // job that started with no window from counting as closed.
    const QPointer<QWidget> ventana(datos.ventana);
    const bool watchWindow = datos.ventana != nullptr;

    if (datos.calendario)
        datos.calendario->hide();
    try {
        // A document left open by earlier output is not this job's.
        if (printer.HasDocument())
            printer.KillDoc();
        printer.SetCopies(datos.copias);
        if (!ShowPrintDialog(printer, job, datos.ventana))
            return ResultadoImpresion::Cancelado;
        // With copiasPropias, choosing 3 in the dialog runs the parts three times with the printer
        // set to 1 copy, and 0 becomes 1. Otherwise the loop runs once and the printer makes the
        // copies.
        const int copias = datos.copiasPropias ? std::max(1, printer.Copies()) : 1;
        std::optional<PdfNoticeGroup> avisos;
        if (datos.copiasPropias) {
            printer.SetCopies(1);
            // The notice group lives until the function returns, so it covers every copy.
            avisos.emplace();
        }
        for (int copia = 0; copia < copias; ++copia) {
            // The job name and scale are set again at the start of each copy, since each copy is
            // its own document ended by EndDoc.
            printer.SetJobName(datos.nombraTrabajo ? datos.nombre : QString());
            printer.SetScaleMode(vbCharacters);
            for (const auto& parte : datos.partes) {
                parte(printer);
                EventLoopTurn turn;
                QCoreApplication::processEvents();
                if (watchWindow && !ventana) {
                    printer.KillDoc();
                    return ResultadoImpresion::Cancelado;
                }
            }
            printer.EndDoc();
        }
        return ResultadoImpresion::Impreso;
    } catch (const std::exception& e) {
        // KillDoc drops whatever part of the document was already sent, so a failure prints
        // nothing.
        printer.KillDoc();
        Report(job, AsAppError(e));
        return ResultadoImpresion::Fallido;
    }
}
