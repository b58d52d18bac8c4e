/*
 * Prints three blocks of the company edition at the printer's current position. Each block is
 * fetched by BloqueEdicion for the company code, a block name and today's date, then written by
 * ImprimirLineas. The letterhead always prints. The account line prints only when its box is
 * ticked and the block has lines. The footer sets its font only when it has lines, but its closing
 * Print is always sent.
 */
#include "documents/membrete.h"

#include "common/clock.h"
#include "common/ediciones.h"
#include "common/printer.h"

void MembreteDocumento(Printer& printer, const QString& codigoEmpresa) {
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(8);
    ImprimirLineas(printer, BloqueEdicion(codigoEmpresa, QStringLiteral("membrete_documento"),
                                          Clock::Today()));
}

void LineaCuentaEmpresa(Printer& printer, const QString& codigoEmpresa, bool checkCuenta) {
    if (!checkCuenta)
        return;
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(8);
    const auto lineas =
        BloqueEdicion(codigoEmpresa, QStringLiteral("linea_cuenta"), Clock::Today());
    if (lineas.empty())
        return;
    ImprimirLineas(printer, lineas);
    // Reached only when the block had lines, so an edition with no account line adds no empty line
    // either.
    printer.Print();
}

void PieProteccionDatos(Printer& printer, const QString& codigoEmpresa, const QString& sangria) {
    const auto lineas =
        BloqueEdicion(codigoEmpresa, QStringLiteral("pie_proteccion_datos"), Clock::Today());
    if (!lineas.empty()) {
        printer.SetFontName(QStringLiteral("Courier New"));
        printer.SetFontSize(6);
        ImprimirLineas(printer, lineas, sangria);
    }
    // Outside the test on purpose: an edition with no footer still advances one line here, and
    // keeps its previous font.
    printer.Print();
}
