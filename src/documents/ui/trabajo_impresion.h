// The print job of a document: names the job, hides the screen's calendar, asks for the printer
// and the copies in the print dialog, prints the document's parts in the character scale with a
// turn of the event loop after each, and ends the document.
//
// The document is sent whole or not at all. The user's cancel prints nothing and says nothing.
// An error inside a part, or a printer that cannot print, drops the whole document and is told
// in a message box naming the job and the error.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class Printer;
class QWidget;

enum class ResultadoImpresion {
    Impreso,   // handed to the printer
    Cancelado, // the user cancelled (or closed the screen meanwhile): nothing printed, nothing said
    Fallido,   // nothing printed; the user has been told why
};

struct TrabajoImpresionDatos {
    // The job: named in the messages, and given to the printer as the job's name when
    // nombraTrabajo is set (else the job goes under the application title).
    QString nombre;
    bool nombraTrabajo = false;
    // Proposed in the dialog, which may change them.
    int copias = 1;
    // The job prints the copies chosen itself, one document each, running the parts again for
    // every copy (a listing numbers each copy's sheets from 1), instead of the printer making
    // them; the notices of the PDF files written come as one.
    bool copiasPropias = false;
    // The document's parts in order (page header, lines, totals...), each printing on the
    // printer it is given.
    std::vector<std::function<void(Printer&)>> partes;
    // The screen's date picker, hidden before the dialog in case it is open.
    QWidget* calendario = nullptr;
    // The screen that prints: the dialog's parent. Should it close during the job (the event
    // loop runs between parts), the job is dropped.
    QWidget* ventana = nullptr;
};

ResultadoImpresion TrabajoImpresion(const TrabajoImpresionDatos& datos);
