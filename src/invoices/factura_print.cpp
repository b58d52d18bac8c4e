#include "invoices/factura_print.h"

#include "common/printer.h"
#include "common/values.h"
#include "documents/membrete.h"
#include "documents/print_terms.h"

#include <algorithm>

namespace {

const QString kCabeceraColumnas = QStringLiteral(
    " REFERENCIA    DESCRIPCION                 UNID.   IMPORTE  SUBTOTAL DTO.   TOTAL");
const QString kTotalesSinRecargo =
    QStringLiteral(" Importe Bruto Dtos.   Imp. Neto Base     IVA Cuota IVA                 Total");
const QString kTotalesConRecargo =
    QStringLiteral(" Importe Bruto Dtos.   Imp. Neto Base     IVA Cuota IVA %Rec Cuota Rec. Total");

// Customer lines start after 40 blanks; long-description lines after 15; the marker after 60.
constexpr int kSangriaCliente = 40;
constexpr int kSangriaDescripcionLarga = 15;
constexpr int kSangriaContinua = 60;

void CourierNew12(Printer& printer) {
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(12);
}

// A text field: the text cut to its width, blanks up to it.
QString Campo(const QString& texto, int ancho) {
    return EnUnaLinea(texto).left(ancho).leftJustified(ancho, u' ');
}

// Length of the line without its trailing blanks.
qsizetype Ocupado(const QString& linea) {
    qsizetype n = linea.size();
    while (n > 0 && linea.at(n - 1) == u' ')
        --n;
    return n;
}

// Places a value so that it starts at index `desde` (0-based), or further right when what the
// line holds reaches there, always one blank after it. The value is never cut.
void ColocarDesde(QString& linea, qsizetype desde, const QString& valor) {
    const qsizetype inicio = std::max(desde, Ocupado(linea) > 0 ? Ocupado(linea) + 1 : 0);
    linea = linea.left(inicio).leftJustified(inicio, u' ') + valor;
}

// Places a number so that it ends in column `fin` (1-based), or further right when it does not
// fit after what the line holds.
void ColocarHasta(QString& linea, qsizetype fin, const QString& numero) {
    ColocarDesde(linea, std::max<qsizetype>(0, fin - numero.size()), numero);
}

// A page is a page of the printer: what the screen showed plus the counters of the body.
struct Paginacion {
    int paginas = 1;
    int contador = 1;
};

void CabeceraPagina(Printer& printer, const DocumentoImpreso& f);

void PruebaPagina(Printer& printer, const DocumentoImpreso& f, Paginacion& p) {
    if (p.contador == kLineasPaginaFactura && p.paginas > 1) {
        printer.Print(QString(kSangriaContinua, u' ') + kContinuaFactura);
        printer.NewPage();
        CabeceraPagina(printer, f);
        p.contador = 0;
    }
    ++p.contador;
}

// The printable width in characters, for the lines that could run off the page.
int AnchoPagina(Printer& printer) {
    return std::max(1, static_cast<int>(printer.ScaleWidth()));
}

} // namespace

void RayaHorizontal(Printer& printer) {
    const double y = printer.CurrentY();
    printer.Line(1, y, printer.ScaleWidth() - 2, y);
    // Back to the left edge of the same line. (Printing an empty line there and going back up
    // would start a new sheet where that line no longer fits, though nothing is printed on it.)
    printer.SetCurrentX(0);
    printer.SetCurrentY(y);
}

QString LineaDatosFactura(const DocumentoImpreso& f) {
    const QString antes = QStringLiteral(" Nº Factura: ") + f.numero + u'/' + f.ejercicio +
                          QStringLiteral("  Fecha Factura: ") + f.fecha +
                          QStringLiteral("     Forma de Pago: ");
    return antes + FormaPagoEnLinea(antes, f.vencimientos, kCabeceraColumnas.size());
}

void cabecerafactura(Printer& printer, const DocumentoImpreso& f) {
    if (!printer.HasDocument())
        EncajarFactura(printer, f);
    CabeceraPagina(printer, f);
}

void EncajarFactura(Printer& printer, const DocumentoImpreso& f) {
    // The tallest page: the header, a full body and the totals with the account line and the
    // footer (a one-page invoice with a long description holds one body line more).
    const int cuerpo =
        PaginasFactura(f) == 1
            ? std::clamp(static_cast<int>(f.lineas.size()) +
                             (f.descripcionLarga.isEmpty()
                                  ? 0
                                  : 1 + static_cast<int>(
                                            LineasDescripcionLarga(f.descripcionLarga).size())),
                         kLineasPaginaFactura, kLineasPaginaFactura + 1)
            : kLineasPaginaFactura;
    printer.SetLayoutHeight(AlturaImpresa(printer, [&f, cuerpo](Printer& p) {
        CabeceraPagina(p, f);
        for (int i = 0; i < cuerpo; ++i)
            p.Print();
        piefactura(p, f);
    }));
}

namespace {
void CabeceraPagina(Printer& printer, const DocumentoImpreso& f) {
    MembreteDocumento(printer, f.codigoEmpresa);
    CourierNew12(printer);
    const int ancho = AnchoPagina(printer);
    const QString sangria(kSangriaCliente, u' ');
    for (const QString& linea : {f.nombreComercial, f.nombreFiscal, f.domicilio,
                                 f.codigoPostal + u' ' + f.poblacion + u'-' + f.provincia,
                                 QStringLiteral("CIF/NIF: ") + f.nif})
        printer.Print((sangria + EnUnaLinea(linea)).left(ancho));
    for (int i = 0; i < 3; ++i)
        printer.Print();
    printer.Print(EnUnaLinea(LineaDatosFactura(f)).left(ancho));
    RayaHorizontal(printer);
    printer.Print(kCabeceraColumnas);
    RayaHorizontal(printer);
}
} // namespace

QString LineaDetalleFactura(const std::array<QString, 7>& c) {
    QString linea = u' ' + Campo(c[0], 13) + u' ' + Campo(c[1], 26) + u' ';
    ColocarHasta(linea, 48, EnUnaLinea(c[2]).trimmed());
    ColocarHasta(linea, 58, EnUnaLinea(c[3]).trimmed());
    ColocarHasta(linea, 68, EnUnaLinea(c[4]).trimmed());
    // A discount of 0 (or none) leaves its column blank.
    if (Val(c[5]) != 0)
        ColocarHasta(linea, 71, EnUnaLinea(c[5]).trimmed());
    ColocarHasta(linea, 81, EnUnaLinea(c[6]).trimmed());
    return linea;
}

std::vector<QString> LineasDescripcionLarga(const QString& texto) {
    if (texto.isEmpty())
        return {};
    QString t = texto;
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(u'\r', u'\n');
    std::vector<QString> lineas;
    for (const QString& l : t.split(u'\n'))
        lineas.push_back(l);
    return lineas;
}

int PaginasFactura(const DocumentoImpreso& f) {
    // The grid's rows with its header row, plus the description lines: without a long
    // description one more than the lines, with one the lines, the separator and the
    // description's lines.
    const int n = static_cast<int>(f.lineas.size()) + 1 +
                  static_cast<int>(LineasDescripcionLarga(f.descripcionLarga).size());
    return n > kLineasPaginaFactura + 1 ? (n - 1) / kLineasPaginaFactura + 1 : 1;
}

void detallefactura(Printer& printer, const DocumentoImpreso& f) {
    Paginacion p;
    p.paginas = PaginasFactura(f);
    for (const auto& celdas : f.lineas) {
        printer.Print(LineaDetalleFactura(celdas));
        PruebaPagina(printer, f, p);
    }
    if (!f.descripcionLarga.isEmpty()) {
        printer.Print();
        PruebaPagina(printer, f, p);
        const int ancho = AnchoPagina(printer);
        for (const QString& l : LineasDescripcionLarga(f.descripcionLarga)) {
            printer.Print((QString(kSangriaDescripcionLarga, u' ') + EnUnaLinea(l)).left(ancho));
            PruebaPagina(printer, f, p);
        }
    }
    // The empty lines bring the totals down to the foot of the page, but never so far that the
    // totals, the account line and the footer no longer fit on the sheet: the last of them
    // would go on a sheet of their own.
    const double pie = AlturaImpresa(printer, [&f](Printer& p) { piefactura(p, f); });
    while (p.contador < kLineasPaginaFactura &&
           printer.CurrentY() + printer.TextHeight() + pie <= printer.ScaleHeight() + 1e-6) {
        printer.Print();
        ++p.contador;
    }
}

QString CabeceraTotalesFactura(const DocumentoImpreso& f) {
    return Val(f.recargo) == 0 ? kTotalesSinRecargo : kTotalesConRecargo;
}

QString LineaTotalesFactura(const DocumentoImpreso& f) {
    QString r = u' ' + ImporteImpreso(f.bruto);
    if (Val(f.descuento) != 0)
        ColocarDesde(r, 15, ImporteImpreso(f.descuento));
    ColocarDesde(r, 23, ImporteImpreso(f.neto));
    ColocarDesde(r, 33, ImporteImpreso(f.base));
    ColocarDesde(r, 42, EnUnaLinea(f.iva).trimmed());
    ColocarDesde(r, 46, ImporteImpreso(f.importeIva));
    if (Val(f.recargo) != 0) {
        ColocarDesde(r, 56, EnUnaLinea(f.recargo).trimmed());
        ColocarDesde(r, 61, ImporteImpreso(f.importeRecargo));
    }
    // The total ends in column 79, " €" in 80 and 81.
    const QString total = ImporteImpreso(f.total);
    ColocarDesde(r, 81 - (total.size() + 2), total + QStringLiteral(" €"));
    return r;
}

void piefactura(Printer& printer, const DocumentoImpreso& f) {
    RayaHorizontal(printer);
    printer.Print(CabeceraTotalesFactura(f));
    printer.Print(LineaTotalesFactura(f));
    RayaHorizontal(printer);
    LineaCuentaEmpresa(printer, f.codigoEmpresa, f.cuentaEmpresa);
    PieProteccionDatos(printer, f.codigoEmpresa, kSangriaPieFactura);
}

QString NombreTrabajoFactura(const QString& numero, const QString& fecha, const QString& cliente) {
    const std::optional<QDate> dia = ParseFecha(fecha);
    return numero + u' ' + (dia ? dia->toString(QStringLiteral("yyyyMMdd")) : fecha) +
           QStringLiteral(" - ") + cliente;
}
