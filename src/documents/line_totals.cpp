/*
 * Turns the screens' typed texts into line amounts and running totals with exact arithmetic,
 * rounding each result to the decimals its label shows. A screen takes its ReglasLinea and runs
 * CalcularPasoPrecio for the subtotal. It then passes that subtotal to
 * TotalesDocumento::Confirmar, or to Recuperar to take it back. Both recompute VAT, R.E. and the
 * total from the net as last stored. TotalesTicket splits VAT-inclusive ticket lines into net and
 * VAT.
 */
#include "documents/line_totals.h"

#include "common/values.h"

#include <cmath>

namespace {

// Totals are shown with two decimals on every screen.
constexpr int kDecimalesTotal = 2;

QString Picture(int decimales) {
    return decimales >= 3 ? QStringLiteral("0.000") : QStringLiteral("0.00");
}

Exact Num(const QString& text) {
    return Exact::FromText(text);
}

Exact NetPart(const Exact& t, double tipo) {
    // The net part of a VAT-inclusive amount: 12.10 at 21 gives 12.10 / 1.21 = 10.00.
    return t / (Exact::FromInt(1) + Exact::FromDouble(tipo) / Exact::FromInt(100));
}

} // namespace

ReglasLinea ReglasFactura(const QString& codigoEmpresa) {
    const int decimales = codigoEmpresa == u"TORVELANDI" ? 3 : 2;
    return ReglasLinea{decimales, decimales, false};
}

ReglasLinea ReglasAlbaran() {
    return ReglasLinea{3, 3, true};
}

QString PrecioSinIva(double pvpConIva, const QString& textoIva) {
    const Exact precio =
        Exact::FromDouble(pvpConIva) / (Exact::FromInt(1) + Num(textoIva) / Exact::FromInt(100));
    return precio.Rounded(3).Format(QStringLiteral("0.000"));
}

PasoPrecio CalcularPasoPrecio(const ReglasLinea& reglas, const QString& cantidad,
                              const QString& precio) {
    const QString picture = Picture(reglas.decimalesPrecio);
    PasoPrecio paso;
    // Typed price 8.2644 with quantity 3: here the price becomes 8.264 and the subtotal 24.792.
    // The invoice at two decimals takes 3 x 8.2644 = 24.7932, shows 24.79 and writes the price as
    // 8.26.
    if (reglas.subtotalDelPrecioFormateado) {
        paso.precio = precio.isEmpty() ? QString() : Format(Val(precio), picture);
        paso.subtotal = (Num(cantidad) * Num(paso.precio)).Rounded(reglas.decimalesLinea);
    } else {
        paso.subtotal = (Num(cantidad) * Num(precio)).Rounded(reglas.decimalesLinea);
        paso.precio = Format(Val(precio), picture);
    }
    return paso;
}

Money TotalLinea(const ReglasLinea& reglas, Money subtotal, const QString& descuento) {
    const Exact s(subtotal);
    // Subtotal 24.79 with discount 10 gives 24.79 - 2.479 = 22.311, shown as 22.31 at two decimals
    // or 22.311 at three.
    return (s - s.Percent(Num(descuento))).Rounded(reglas.decimalesLinea);
}

std::optional<Money> SubtotalGuardado(const ReglasLinea& reglas, Money calculado, double unidades,
                                      double importe) {
    // Where the subtotal comes from the price as shown (the delivery note), the price step gives
    // it again exactly: there is no other to recover.
    if (importe == 0 || reglas.subtotalDelPrecioFormateado)
        return std::nullopt;
    const Money guardado = Money::FromDouble(importe).Rounded(reglas.decimalesLinea);
    // The price typed was at most half a unit of its last shown decimal from the price shown,
    // and each of the two subtotals was rounded to the label's decimals.
    const double holgura = std::abs(unidades) * 0.5 * std::pow(10.0, -reglas.decimalesPrecio) +
                           std::pow(10.0, -reglas.decimalesLinea);
    // On an invoice at two decimals with 3 units, the tolerance is 3 x 0.005 + 0.01 = 0.025. A
    // stored 24.79 stands against a computed 24.78, while a stored 24.90 does not. The 1e-9
    // absorbs binary error.
    if (std::abs((guardado - calculado).ToDouble()) > holgura + 1e-9)
        return std::nullopt;
    return guardado;
}

bool EsDeduccion(const QString& referencia) {
    return UCase(referencia) == u"DSC";
}

// ---- TotalesDocumento

void TotalesDocumento::Vaciar() {
    bruto_ = descuentos_ = importeIva_ = importeRecargo_ = total_ = Money();
    neto_.reset();
}

Money TotalesDocumento::Confirmar(const QString& referencia, Money subtotal,
                                  const QString& descuento, const QString& textoIva,
                                  const QString& textoRecargo) {
    const Money total = TotalLinea(reglas_, subtotal, descuento);
    // A deduction line's total replaces the deduction rather than adding to it, so the last
    // deduction line committed is the one that counts.
    if (EsDeduccion(referencia)) {
        deduccion_ = total;
    } else {
        const Exact s(subtotal);
        // Gross and discounts each accumulate onto their shown, rounded value, and the net comes
        // from the two as shown. Adding 24.792 at 10 % to empty totals gives 24.79, 2.48 and a net
        // of 22.31.
        bruto_ = (Exact(bruto_) + s).Rounded(kDecimalesTotal);
        descuentos_ = (Exact(descuentos_) + s.Percent(Num(descuento))).Rounded(kDecimalesTotal);
        neto_ = (bruto_ - descuentos_).Rounded(kDecimalesTotal);
    }
    PasoIva(textoIva);
    PasoRecargo(textoRecargo);
    return total;
}

Money TotalesDocumento::Recuperar(const QString& referencia, Money subtotal,
                                  const QString& descuento, const QString& textoIva,
                                  const QString& textoRecargo) {
    const Money total = TotalLinea(reglas_, subtotal, descuento);
    if (!EsDeduccion(referencia)) {
        const Exact s(subtotal);
        bruto_ = (Exact(bruto_) - s).Rounded(kDecimalesTotal);
        descuentos_ = (Exact(descuentos_) - s.Percent(Num(descuento))).Rounded(kDecimalesTotal);
    }
    // Unlike the commit, this also writes the net for a deduction row, so after any take-back the
    // net is no longer empty.
    neto_ = (bruto_ - descuentos_).Rounded(kDecimalesTotal);
    PasoIva(textoIva);
    PasoRecargo(textoRecargo);
    return total;
}

void TotalesDocumento::PonerDeduccion(Money deduccion) {
    deduccion_ = deduccion;
    EscribirTotal();
}

void TotalesDocumento::PasoIva(const QString& textoIva) {
    // An empty net counts as 0. A net of 22.31 at rate 21 gives 4.6851, shown as 4.69.
    importeIva_ = Exact(neto_.value_or(Money())).Percent(Num(textoIva)).Rounded(kDecimalesTotal);
    EscribirTotal();
}

void TotalesDocumento::PasoRecargo(const QString& textoRecargo) {
    importeRecargo_ =
        Exact(neto_.value_or(Money())).Percent(Num(textoRecargo)).Rounded(kDecimalesTotal);
    EscribirTotal();
}

// With net 22.31, VAT 4.69, R.E. 1.16 and a deduction of 5.00, the total is 23.16.
void TotalesDocumento::EscribirTotal() {
    // The deduction is taken off after tax, each term as its label shows it.
    total_ = (importeIva_ + neto_.value_or(Money()) + importeRecargo_ - deduccion_)
                 .Rounded(kDecimalesTotal);
}

// ---- TotalesTicket

int TotalesTicket::Grupo(double tipo) {
    for (int i = 0; i < static_cast<int>(kTiposGrupo.size()); ++i)
        if (static_cast<float>(tipo) == static_cast<float>(kTiposGrupo[i]))
            return i;
    return -1;
}

Money& TotalesTicket::IvaDe(double tipo) {
    const int g = Grupo(tipo);
    return g >= 0 ? ivaGrupo[g] : ivaOtros;
}

Exact TotalesTicket::ImporteLinea(const QString& unidades, const QString& precio) {
    return Num(unidades) * Num(precio);
}

void TotalesTicket::Anadir(const Exact& t, double tipo) {
    // Each amount rounds onto its own shown value. A line of 12.10 at 21 adds 10.00 to the net,
    // 12.10 to the total and 2.10 to the VAT of group 0.
    const Exact neto = NetPart(t, tipo);
    importe = (Exact(importe) + neto).Rounded(kDecimalesTotal);
    total = (Exact(total) + t).Rounded(kDecimalesTotal);
    Money& iva = IvaDe(tipo);
    iva = (Exact(iva) + (t - neto)).Rounded(kDecimalesTotal);
}

void TotalesTicket::Quitar(const Exact& t, double tipo) {
    const Exact neto = NetPart(t, tipo);
    Money& iva = IvaDe(tipo);
    iva = (Exact(iva) - (t - neto)).Rounded(kDecimalesTotal);
    importe = (Exact(importe) - neto).Rounded(kDecimalesTotal);
    total = (Exact(total) - t).Rounded(kDecimalesTotal);
}
