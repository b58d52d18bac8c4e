// The arithmetic of document lines and of the running totals under the lines grid, shared by
// the invoice and the delivery note (and, for its own amounts, the point of sale).
//
// The screens keep every amount in the text of a label; each step reads the amounts as shown,
// computes exactly, and the label rounds the result half away from zero to the decimals it
// shows. These functions take the screen texts as typed and give the amounts as the labels
// then show them, so a screen only copies texts in and formatted amounts out.
#pragma once

#include "common/money.h"

#include <QString>
#include <array>
#include <optional>

// What sets one screen's line arithmetic apart from the other's.
struct ReglasLinea {
    // Decimals of the line subtotal and line total labels (and of their grid cells).
    int decimalesLinea = 2;
    // Decimals the price box is written with after the price step.
    int decimalesPrecio = 2;
    // Delivery note: the price box is formatted first and the subtotal is computed from the
    // price as formatted; an empty price box stays empty. Invoice: the subtotal comes from the
    // price as typed and the box is formatted afterwards, also when empty.
    bool subtotalDelPrecioFormateado = false;
};

// The invoice: three decimals for the lines and the price with company TORVELANDI, two for
// every other company.
ReglasLinea ReglasFactura(const QString& codigoEmpresa);
// The delivery note: always three decimals, the price formatted before the subtotal.
ReglasLinea ReglasAlbaran();

// The unit price without VAT that the product look-up proposes: the price with VAT divided by
// 1 + rate / 100, rate being the numeric value of the VAT box, written "0.000" whatever the
// screen. A product at 10 with VAT 21 gives 8.264.
QString PrecioSinIva(double pvpConIva, const QString& textoIva);

// The price step (leaving the price box, the take-back and the replay of stored lines).
struct PasoPrecio {
    QString precio; // the new text of the price box
    Money subtotal; // the line subtotal as its label shows it
};
PasoPrecio CalcularPasoPrecio(const ReglasLinea& reglas, const QString& cantidad,
                              const QString& precio);

// The line total: subtotal - subtotal x discount / 100, as its label shows it.
Money TotalLinea(const ReglasLinea& reglas, Money subtotal, const QString& descuento);

// The subtotal a stored line was committed with, for the replay of its document: its stored
// amount when the quantity and the price as stored (as the box showed it) can have given it,
// else none (the price step's own subtotal, `calculado`, stands). The invoice computes the
// subtotal from the price as typed and shows the price rounded, so 3 x 8.264 was committed as
// 24.79 while 3 x 8.26, all the replay has, gives 24.78. A stored 0 stands for nothing (a row
// written without its amount); under rules that take the subtotal from the price as shown (the
// delivery note) there is never a stored subtotal to recover.
std::optional<Money> SubtotalGuardado(const ReglasLinea& reglas, Money calculado, double unidades,
                                      double importe);

// A deduction line: its reference, upper-cased, is exactly "DSC".
bool EsDeduccion(const QString& referencia);

// The running totals of one document: gross, discounts, net (= taxable base), VAT and R.E.
// amounts, the document total and the deduction, kept as the totals labels show them.
class TotalesDocumento {
public:
    explicit TotalesDocumento(const ReglasLinea& reglas) : reglas_(reglas) {}
    const ReglasLinea& Reglas() const { return reglas_; }

    // The reset of the document: every total label emptied (they then show 0.00) and the net
    // and the base empty until the next commit. The deduction is kept: only the mode buttons
    // and the loads clear it (QuitarDeduccion).
    void Vaciar();
    void QuitarDeduccion() { deduccion_ = Money(); }
    // Sets the deduction from outside (the deduction line that counts, when a screen decides
    // it from its lines rather than from the last commit) and writes the total again.
    void PonerDeduccion(Money deduccion);

    // The line commit: the line total from the subtotal the price step last computed and the
    // discount text; an ordinary line adds its subtotal and its discount amount to the gross
    // and the discounts and sets the net and the base; a deduction line ("DSC", any case)
    // replaces the deduction by its line total and leaves them. Then the VAT step and the R.E.
    // step run with the two rate texts. Returns the line total.
    Money Confirmar(const QString& referencia, Money subtotal, const QString& descuento,
                    const QString& textoIva, const QString& textoRecargo);

    // The take-back of a grid row into the entry row, given the subtotal the row was committed
    // with (its grid cell), so that exactly what its commit added comes off: an ordinary row's
    // subtotal and discount amount taken off the gross and the discounts; the net and the base
    // are written again and the VAT and R.E. steps run. The deduction stays (committing the row
    // again sets it anew). Returns the line total.
    Money Recuperar(const QString& referencia, Money subtotal, const QString& descuento,
                    const QString& textoIva, const QString& textoRecargo);

    // Leaving the VAT box / the R.E. box: its amount from the rate and the net, then the total.
    void PasoIva(const QString& textoIva);
    void PasoRecargo(const QString& textoRecargo);

    Money Bruto() const { return bruto_; }
    Money Descuentos() const { return descuentos_; }
    // Empty after the reset until the first commit (the label shows nothing).
    std::optional<Money> Neto() const { return neto_; }
    Money ImporteIva() const { return importeIva_; }
    Money ImporteRecargo() const { return importeRecargo_; }
    Money Total() const { return total_; }
    Money Deduccion() const { return deduccion_; }

private:
    void EscribirTotal();

    ReglasLinea reglas_;
    Money bruto_, descuentos_;
    std::optional<Money> neto_;
    Money importeIva_, importeRecargo_, total_, deduccion_;
};

// The running amounts of a point-of-sale ticket: prices include VAT, each line belongs to one
// of three VAT groups by its rate, and the net, each group's VAT and the total to pay are
// labels rounded to two decimals at every step. The VAT of lines at other rates (10 %) is kept
// beside them, unseen, for the stored ticket.
class TotalesTicket {
public:
    static constexpr std::array<int, 3> kTiposGrupo{21, 7, 4};
    // The group (0 to 2) whose rate equals the line's rate, compared in single precision, or -1:
    // a line of any other rate counts in the net and the total only.
    static int Grupo(double tipo);
    // Units times price, exactly (the line total before any rounding).
    static Exact ImporteLinea(const QString& unidades, const QString& precio);

    // Adds a line of total t at VAT rate tipo: the net grows by t / (1 + tipo / 100), the
    // total by t, and the line's group VAT (or, at another rate, the VAT of the other rates)
    // by t minus its net part.
    void Anadir(const Exact& t, double tipo);
    // Takes a line back: the same amounts, subtracted (VAT first, then net and total). Given
    // the total the line was added with, it leaves every amount as it was before.
    void Quitar(const Exact& t, double tipo);
    // The amount tendered: the change is it minus the total to pay as shown.
    void Entregar(const Exact& entregado) { cambio = (entregado - Exact(total)).Rounded(2); }
    // The VAT of the whole ticket as it is stored: the three groups and the other rates.
    Money IvaTicket() const { return ivaGrupo[0] + ivaGrupo[1] + ivaGrupo[2] + ivaOtros; }
    // A new ticket's first line: total and change start again from 0.
    void Empezar() {
        total = Money();
        cambio = Money();
    }
    // The ticket screen's reset: net and VAT groups emptied; total and change stay shown.
    void Vaciar() {
        importe = Money();
        ivaGrupo = {};
        ivaOtros = Money();
    }

    Money importe;
    std::array<Money, 3> ivaGrupo{};
    Money ivaOtros;
    Money total;
    Money cambio;

private:
    // The VAT amount a line of that rate counts in.
    Money& IvaDe(double tipo);
};
