#include "pos/ticket_print.h"

#include "common/app_error.h"
#include "common/ediciones.h"
#include "common/error_numbers.h"
#include "common/printer.h"
#include "common/values.h"
#include "pos/ticket_item.h"
#include "pos/tickets_table.h"

#include <cmath>

namespace {

constexpr int kColumnas = 40;

void CourierNew(Printer& printer, double size) {
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(size);
}

// The text preceded by the blanks that centre it on the 40 columns, the half blank going to
// the even count.
QString Centrado(const QString& text) {
    const double blancos = std::nearbyint((kColumnas - text.size()) / 2.0);
    return QString(std::max(0, static_cast<int>(blancos)), u' ') + text;
}

// Left(line, end - length of the text) followed by the text: the text ends in column end.
QString TerminaEn(const QString& line, int end, const QString& text) {
    return line.left(std::max<qsizetype>(0, end - text.size())) + text;
}

} // namespace

void MembreteTicket(Printer& printer, const QString& codigoEmpresa, const QDate& hoy) {
    // An empty code is a config.ini that could not be read (the file's empty item is
    // TORVELANDI already): no edition, no letterhead.
    if (codigoEmpresa.isEmpty())
        return;
    ImprimirLineas(printer, BloqueEdicion(codigoEmpresa, QStringLiteral("membrete_ticket"), hoy));
}

void CabeceraTicket(Printer& printer, const TicketImpreso& ticket) {
    CourierNew(printer, 8);
    MembreteTicket(printer, ticket.codigoEmpresa, ticket.momento.date());
}

QStringList LineasElemento(const QString& elemento) {
    const ElementoLeido e = LeerElemento(elemento);
    const QString primera = QStringLiteral("  ") + elemento.mid(14, 39) + u' ';
    QString segunda = QStringLiteral("  ") + e.referencia + QString(7, u' ');
    segunda += NumStr(e.NumUnidades().ToDouble()) + QString(5, u' ');
    segunda = segunda.left(25) + QString(7, u' ');
    segunda = TerminaEn(segunda, 32, e.PrecioUnidad().Format(QStringLiteral("0.00")));
    segunda += QString(8, u' ');
    segunda = TerminaEn(segunda, 39, e.total.Format(QStringLiteral("0.00")));
    return {primera, segunda};
}

void DetalleTicket(Printer& printer, const TicketImpreso& ticket) {
    // Two blank lines in the font the letterhead left.
    printer.Print(QStringLiteral(" "));
    printer.Print(QStringLiteral(" "));
    CourierNew(printer, 8);
    printer.Print(QStringLiteral("  ") + FormatFecha(ticket.momento.date()) + QString(4, u' ') +
                  FormatHora(ticket.momento.time()) + QString(4, u' ') + ticket.operador);
    printer.Print(QStringLiteral("  Nº: ") + ticket.tienda.left(2) + u'/' + kSerieTicket + u'/' +
                  ticket.numero);
    printer.Print(QStringLiteral(" "));
    printer.Print(QStringLiteral("  Referencia") + QString(10, u' ') + QStringLiteral("Uni") +
                  QString(2, u' ') + QStringLiteral("Importe") + QString(2, u' ') +
                  QStringLiteral("Total"));
    for (const QString& elemento : ticket.elementos)
        for (const QString& linea : LineasElemento(elemento))
            printer.Print(linea);
}

void PieTicket(Printer& printer, const TicketImpreso& ticket) {
    printer.Print(QStringLiteral(" "));
    CourierNew(printer, 10);
    printer.Print(QString(20, u' ') + QStringLiteral("TOTAL: ") + ticket.total);
    printer.Print(QStringLiteral(" "));
    CourierNew(printer, 8);
    printer.Print(Centrado(QStringLiteral("-+ I.V.A. INCLUIDO +-")));
    printer.Print(Centrado(QStringLiteral("GRACIAS POR SU VISITA")));
    printer.EndDoc();
}

void ImprimirTicket(Printer& printer, const TicketImpreso& ticket) {
    // Another paper's job is printing between its parts: its open document must stay whole.
    if (printer.JobRunning())
        throw AppError(kErrImpresora,
                       QStringLiteral("Espere a que termine la impresión en curso."));
    // A document another paper left open is not the ticket's.
    if (printer.HasDocument())
        printer.KillDoc();
    // A ticket is one copy, in black and not bold, whatever the last paper printed set.
    const int copias = printer.Copies();
    printer.SetCopies(1);
    printer.SetFontBold(false);
    printer.SetForeColor(vbWindowText);
    try {
        printer.SetPaper(PaperSize::Roll(kAnchoRolloMm));
        printer.SetJobName(QStringLiteral("Ticket %1-%2-%3")
                               .arg(ticket.tienda.left(2).trimmed(), kSerieTicket, ticket.numero));
        CabeceraTicket(printer, ticket);
        DetalleTicket(printer, ticket);
        PieTicket(printer, ticket);
    } catch (...) {
        printer.KillDoc();
        printer.SetCopies(copias);
        throw;
    }
    printer.SetCopies(copias);
}
