#include "delivery_notes/albaran_print.h"

#include "common/printer.h"
#include "documents/membrete.h"
#include "documents/print_terms.h"

namespace {

const QString kCabeceraColumnas = QStringLiteral(
    "REFERENCIA    DESCRIPCION                 UNID. IMPORTE SUBTOTAL  DTO.  TOTAL  ");
const QString kCabeceraTotales =
    QStringLiteral("Importe Bruto Dtos.   Imp. Neto Base    %IVA Cuota IVA %Rec Cuota Rec. Total");
const QString kContinua = QString(60, u' ') + QStringLiteral("> > > CONTINUA > > >");
constexpr int kLineasPagina = 39;

QString Raya() {
    return QString(80, u'_');
}

// A text field: cut to its width, filled with blanks on the right.
QString Texto(const QString& s, int ancho) {
    return s.left(ancho).leftJustified(ancho);
}

// A number field: right-aligned; a number that does not fit shows as asterisks.
QString Numero(const QString& s, int ancho) {
    return s.size() > ancho ? QString(ancho, u'*') : s.rightJustified(ancho);
}

// An amount of 9 that may take the blank in front of it when it has 10 characters.
QString Importe(const QString& s) {
    return s.size() == 10 ? s : u' ' + Numero(s, 9);
}

} // namespace

QString LineaDetalleAlbaran(const std::array<QString, 7>& c) {
    return Texto(c[0], 13) + u' ' + Texto(c[1], 26) + u' ' + Numero(c[2], 6) + Importe(c[3]) +
           Importe(c[4]) + u' ' + Numero(c[5], 2) + Importe(c[6]);
}

QString LineaTituloAlbaran(const DocumentoImpreso& a) {
    const QString antes = QStringLiteral(" Nº ") + a.tipo + QStringLiteral(": ") + a.numero + u'/' +
                          a.ejercicio + QStringLiteral("  Fecha ") + a.tipo + QStringLiteral(": ") +
                          a.fecha + QStringLiteral("      Forma de Pago: ");
    return antes + FormaPagoEnLinea(antes, a.vencimientos, static_cast<int>(Raya().size()));
}

QString LineaTotalesAlbaran(const DocumentoImpreso& a) {
    const struct {
        int columna;
        QString valor;
    } valores[] = {{5, ImporteImpreso(a.bruto)},
                   {15, ImporteImpreso(a.descuento)},
                   {23, ImporteImpreso(a.neto)},
                   {33, ImporteImpreso(a.base)},
                   {43, a.iva},
                   {46, ImporteImpreso(a.importeIva)},
                   {57, a.recargo},
                   {62, ImporteImpreso(a.importeRecargo)},
                   {72, ImporteImpreso(a.total)}};
    const int n = static_cast<int>(std::size(valores));
    QString linea;
    for (int i = 0; i < n; ++i) {
        QString valor = valores[i].valor;
        if (i + 1 < n) {
            const int hueco = valores[i + 1].columna - valores[i].columna;
            if (valor.size() > hueco)
                valor = QString(hueco, u'*');
        }
        linea = linea.left(valores[i].columna - 1).leftJustified(valores[i].columna - 1) + valor +
                QString(80, u' ');
    }
    return linea;
}

int PaginasAlbaran(int filas) {
    return filas > kLineasPagina + 1 ? (filas - 1) / kLineasPagina + 1 : 1;
}

namespace {
void CabeceraPagina(Printer& printer, const DocumentoImpreso& a);
} // namespace

void cabeceraalbaran(Printer& printer, const DocumentoImpreso& a) {
    if (!printer.HasDocument())
        EncajarAlbaran(printer, a);
    CabeceraPagina(printer, a);
}

void EncajarAlbaran(Printer& printer, const DocumentoImpreso& a) {
    // The tallest sheet: the header, 39 lines, the totals and the footer.
    printer.SetLayoutHeight(AlturaImpresa(printer, [&a](Printer& p) {
        CabeceraPagina(p, a);
        for (int i = 0; i < kLineasPagina; ++i)
            p.Print();
        piealbaran(p, a);
    }));
}

namespace {
void CabeceraPagina(Printer& printer, const DocumentoImpreso& a) {
    MembreteDocumento(printer, a.codigoEmpresa);
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(12);
    const QString margen(40, u' ');
    printer.Print(margen + a.nombreComercial);
    printer.Print(margen + a.nombreFiscal);
    printer.Print(margen + a.domicilio);
    printer.Print(margen + a.codigoPostal + u' ' + a.poblacion + u'-' + a.provincia);
    printer.Print(margen + QStringLiteral("CIF/NIF: ") + a.nif);
    printer.Print();
    printer.Print(LineaTituloAlbaran(a));
    printer.Print(Raya());
    printer.Print(kCabeceraColumnas);
    printer.Print(Raya());
}
} // namespace

void detallealbaran(Printer& printer, const DocumentoImpreso& a) {
    const int paginas = PaginasAlbaran(static_cast<int>(a.lineas.size()) + 1);
    int contador = 1;
    for (const auto& celdas : a.lineas) {
        printer.Print(LineaDetalleAlbaran(celdas));
        if (contador == kLineasPagina && paginas > 1) {
            // No new sheet is asked for: the marker and the next header follow in the stream.
            printer.Print(kContinua);
            for (int i = 0; i < 4; ++i)
                printer.Print();
            // The header is never split between two sheets: one that would not fit whole in
            // what is left of this sheet starts the next.
            const double cabecera =
                AlturaImpresa(printer, [&a](Printer& p) { CabeceraPagina(p, a); });
            if (printer.CurrentY() + cabecera > printer.ScaleHeight() + 1e-6)
                printer.NewPage();
            CabeceraPagina(printer, a);
            contador = 0;
        }
        ++contador;
    }
    // The empty lines bring the totals down towards the foot of the sheet, but stop where the
    // totals and the footer would no longer fit on it: their last lines would take a sheet of
    // their own. Where they cannot fit on this sheet anyway (the stream of a long note has just
    // carried a page header down it), the lines fill as many rows as ever.
    const double pie = AlturaImpresa(printer, [&a](Printer& p) { piealbaran(p, a); });
    const auto cabe = [&printer, pie](double mas) {
        return printer.CurrentY() + mas + pie <= printer.ScaleHeight() + 1e-6;
    };
    const bool cabeEnLaHoja = cabe(0);
    while (contador < kLineasPagina - 1 && (!cabeEnLaHoja || cabe(printer.TextHeight()))) {
        printer.Print();
        ++contador;
    }
}

void piealbaran(Printer& printer, const DocumentoImpreso& a) {
    printer.Print(Raya());
    printer.Print(kCabeceraTotales);
    printer.Print(LineaTotalesAlbaran(a));
    printer.Print(Raya());
    // The footer, without the invoice's indent, and the empty line after it.
    PieProteccionDatos(printer, a.codigoEmpresa, QString());
}
