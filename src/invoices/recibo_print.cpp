#include "invoices/recibo_print.h"

#include "common/money.h"
#include "common/printer.h"
#include "common/values.h"
#include "documents/print_terms.h"
#include "invoices/factura_print.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTamano = 12;
// The right edge of the boxes, and the room a text keeps from it.
constexpr double kBordeDerecho = 184;
constexpr double kHolgura = 1;

struct Raya {
    double x1, y1, x2, y2;
};
// The four boxes, each rule in its drawing order.
constexpr Raya kRayas[] = {
    // 1: number, place, amount
    {32, 7, 184, 7},
    {184, 7, 184, 21},
    {184, 21, 32, 21},
    {32, 21, 32, 7},
    {66, 21, 66, 7},
    {140, 21, 140, 7},
    // 2: dates, under box 1
    {32, 21, 32, 35},
    {32, 35, 184, 35},
    {184, 35, 184, 21},
    {107, 21, 107, 35},
    // 3: direct debit
    {32, 49, 184, 49},
    {184, 49, 184, 63},
    {184, 63, 32, 63},
    {32, 63, 32, 49},
    // 4: customer
    {32, 68, 184, 68},
    {184, 68, 184, 91},
    {184, 91, 32, 91},
    {32, 91, 32, 68},
};

void Texto(Printer& printer, double x, double y, const QString& texto) {
    printer.SetCurrentX(x);
    printer.SetCurrentY(y);
    printer.Print(texto);
}

} // namespace

QString ImporteRecibo(const QString& total) {
    return Money::FromText(total).Format(QStringLiteral("0.00"));
}

QString NombreTrabajoRecibo(const QString& numero, const QString& fecha, const QString& cliente,
                            const QString& vencimiento) {
    const std::optional<QDate> dia = ParseFecha(vencimiento);
    return QStringLiteral("Recibo ") + NombreTrabajoFactura(numero, fecha, cliente) +
           QStringLiteral(" vto ") +
           (dia ? dia->toString(QStringLiteral("yyyyMMdd")) : EnUnaLinea(vencimiento));
}

QString LineaBancoRecibo(const ReciboImpreso& r, int caben) {
    const QString cuenta = QStringLiteral(" / ") + EnUnaLinea(r.iban) + u' ' +
                           EnUnaLinea(r.codigoBanco) + u' ' + EnUnaLinea(r.sucursal) + u' ' +
                           EnUnaLinea(r.digitoControl) + u' ' + EnUnaLinea(r.numeroCuenta);
    const qsizetype nombre = std::max<qsizetype>(0, caben - cuenta.size());
    return EnUnaLinea(r.banco).left(nombre) + cuenta;
}

void recibo(Printer& printer, const ReciboImpreso& r) {
    printer.SetFontName(QStringLiteral("Courier New"));
    printer.SetFontSize(kTamano);
    printer.SetScaleMode(vbMillimeters);
    // The sheet addressed in millimetres of an A4 sheet whatever the printable area is: the
    // characters of the font are as wide as the font makes them, so the room of a box is
    // counted in the units of that scale.
    const double anchoMm = printer.ScaleWidth();
    printer.SetScaleWidth(210);
    printer.SetScaleHeight(297);
    const double mmPorUnidad = anchoMm / 210;
    const double caracter = kTamano * 0.6 / 72 * 25.4 / mmPorUnidad; // Courier New: 0.6 em
    const auto caben = [&](double x) {
        return std::max(0, static_cast<int>(std::floor((kBordeDerecho - kHolgura - x) / caracter)));
    };
    const auto cortado = [&](double x, const QString& texto) {
        return EnUnaLinea(texto).left(caben(x));
    };

    for (const Raya& raya : kRayas)
        printer.Line(raya.x1, raya.y1, raya.x2, raya.y2, vbBlack);

    Texto(printer, 36, 10, QStringLiteral("RECIBO Nº:   LOCALIDAD DE EXPEDICIÓN:     IMPORTE:"));
    Texto(printer, 44, 14, EnUnaLinea(r.numero));
    Texto(printer, 72, 14, kLocalidadRecibo);
    Texto(printer, 147, 14, ImporteRecibo(r.total));
    Texto(printer, 36, 24, QStringLiteral("FECHA DE EXPEDICIÓN:         VENCIMIENTO:"));
    Texto(printer, 67, 28, EnUnaLinea(r.fecha));
    Texto(printer, 131, 28, EnUnaLinea(r.vencimiento));
    Texto(printer, 36, 52, QStringLiteral("DOMICILIACIÓN BANCARIA:"));
    Texto(printer, 38, 56, LineaBancoRecibo(r, caben(38)));
    Texto(printer, 41, 71, cortado(41, r.nombreComercial));
    Texto(printer, 41, 75, cortado(41, r.nombreFiscal));
    Texto(printer, 41, 79, cortado(41, r.domicilio));
    Texto(printer, 41, 83, cortado(41, r.codigoPostal + u' ' + r.poblacion + u'-' + r.provincia));
}
