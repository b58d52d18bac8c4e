// The line arithmetic of the invoice and the delivery note, driven the way the screens drive
// it: the price step on leaving the price box, then the commit on leaving the discount box.
#include "documents/line_totals.h"

#include <QStringList>

#include "support/fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

// A document on screen: its totals and the two rate boxes.
struct Documento {
    explicit Documento(const ReglasLinea& reglas, const char* iva = "21",
                       const char* recargo = "5.2")
        : totales(reglas), iva(S(iva)), recargo(S(recargo)) {}

    // Types a line and leaves the discount box; returns the entry row's labels as shown.
    std::pair<QString, QString> Linea(const char* ref, const char* cantidad, const char* precio,
                                      const char* descuento) {
        const PasoPrecio paso = CalcularPasoPrecio(totales.Reglas(), S(cantidad), S(precio));
        const Money total = totales.Confirmar(S(ref), paso.subtotal, S(descuento), iva, recargo);
        return {Linea(paso.subtotal), Linea(total)};
    }
    QString Linea(Money m) const {
        return m.Format(totales.Reglas().decimalesLinea == 3 ? S("0.000") : S("0.00"));
    }
    // The totals row as shown: gross, discounts, net, VAT, R.E., total.
    QStringList Fila() const {
        const auto f = [](Money m) { return m.Format(S("0.00")); };
        return {f(totales.Bruto()),
                f(totales.Descuentos()),
                totales.Neto() ? f(*totales.Neto()) : QString(),
                f(totales.ImporteIva()),
                f(totales.ImporteRecargo()),
                f(totales.Total())};
    }

    TotalesDocumento totales;
    QString iva, recargo;
};

QStringList Fila(std::initializer_list<const char*> values) {
    QStringList out;
    for (const char* v : values)
        out << S(v);
    return out;
}

TEST(LineTotalsTest, WorkedExampleWithDeduction) {
    // The same document under the invoice of every company and the delivery note: only the
    // line labels' decimals differ.
    struct Case {
        const char* what;
        ReglasLinea reglas;
        const char* subtotal;
        const char* total;
    };
    const std::vector<Case> cases = {
        {"invoice", ReglasFactura(S("KOVA")), "30.00", "27.00"},
        {"invoice TORVELANDI", ReglasFactura(S("TORVELANDI")), "30.000", "27.000"},
        {"delivery note", ReglasAlbaran(), "30.000", "27.000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Documento doc(c.reglas);
        const auto [subtotal, total] = doc.Linea("MART500", "3", "10.00", "10");
        EXPECT_EQ(subtotal, S(c.subtotal));
        EXPECT_EQ(total, S(c.total));
        // 27 x 0.052 = 1.404 shows 1.40
        EXPECT_EQ(doc.Fila(), Fila({"30.00", "3.00", "27.00", "5.67", "1.40", "34.07"}));

        doc.Linea("DSC", "1", "5.00", "");
        EXPECT_EQ(doc.Fila(), Fila({"30.00", "3.00", "27.00", "5.67", "1.40", "29.07"}));
        EXPECT_EQ(doc.totales.Deduccion(), Money::FromThousandths(5000));
    }
}

TEST(LineTotalsTest, PriceStepDiffersBetweenInvoiceAndNote) {
    struct Case {
        const char* what;
        ReglasLinea reglas;
        const char* cantidad;
        const char* precio;
        const char* precioMostrado;
        qint64 subtotal; // thousandths
    };
    const std::vector<Case> cases = {
        // The invoice computes from the price as typed, then formats the box.
        {"invoice", ReglasFactura(S("KOVA")), "3", "8.264", "8.26", 24790},
        {"invoice TORVELANDI", ReglasFactura(S("TORVELANDI")), "3", "8.2645", "8.265", 24794},
        {"invoice, empty price", ReglasFactura(S("KOVA")), "3", "", "0.00", 0},
        {"invoice, empty quantity", ReglasFactura(S("KOVA")), "", "5", "5.00", 0},
        // The note formats the box first and computes from what it shows.
        {"note", ReglasAlbaran(), "3", "8.2645", "8.265", 24795},
        {"note, empty price stays empty", ReglasAlbaran(), "3", "", "", 0},
        {"note, lone minus", ReglasAlbaran(), "3", "-", "0.000", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const PasoPrecio paso = CalcularPasoPrecio(c.reglas, S(c.cantidad), S(c.precio));
        EXPECT_EQ(paso.precio, S(c.precioMostrado));
        EXPECT_EQ(paso.subtotal.Thousandths(), c.subtotal);
    }
}

TEST(LineTotalsTest, LookupPriceWithoutVat) {
    EXPECT_EQ(PrecioSinIva(10, S("21")), S("8.264"));
    EXPECT_EQ(PrecioSinIva(12.1, S("21")), S("10.000"));
    // An empty VAT box reads 0: the price is the price with VAT.
    EXPECT_EQ(PrecioSinIva(12.95, S("")), S("12.950"));
}

TEST(LineTotalsTest, NoteProductLookedUpAndCommitted) {
    Documento doc(ReglasAlbaran(), "21", "0");
    const QString precio = PrecioSinIva(12.1, doc.iva);
    const auto [subtotal, total] = doc.Linea("X", "3", precio.toLatin1().constData(), "10");
    EXPECT_EQ(subtotal, S("30.000"));
    EXPECT_EQ(total, S("27.000"));
    EXPECT_EQ(doc.Fila(), Fila({"30.00", "3.00", "27.00", "5.67", "0.00", "32.67"}));
}

TEST(LineTotalsTest, TotalsRoundAtEveryStep) {
    // Three discounts of half a cent: the label shows 0.01, 0.02, 0.03 in turn, where one
    // rounding of the sum would give 0.02.
    Documento doc(ReglasAlbaran(), "0", "0");
    for (int i = 0; i < 3; ++i)
        doc.Linea("A", "1", "0.5", "1");
    EXPECT_EQ(doc.Fila(), Fila({"1.50", "0.03", "1.47", "0.00", "0.00", "1.47"}));
}

TEST(LineTotalsTest, Deductions) {
    // Any case of "dsc" is a deduction; only the last one counts; it carries no tax.
    Documento doc(ReglasFactura(S("KOVA")), "21", "0");
    doc.Linea("A", "1", "100", "");
    doc.Linea("dsc", "1", "5.00", "");
    EXPECT_EQ(doc.Fila(), Fila({"100.00", "0.00", "100.00", "21.00", "0.00", "116.00"}));
    doc.Linea("Dsc", "1", "10", "");
    EXPECT_EQ(doc.Fila(), Fila({"100.00", "0.00", "100.00", "21.00", "0.00", "111.00"}));
    EXPECT_FALSE(EsDeduccion(S("DSC1")));
    EXPECT_FALSE(EsDeduccion(S(" DSC")));
    // A deduction set from outside replaces the last one and the total follows at once.
    doc.totales.PonerDeduccion(Money::FromThousandths(5000));
    EXPECT_EQ(doc.Fila(), Fila({"100.00", "0.00", "100.00", "21.00", "0.00", "116.00"}));
    doc.totales.PonerDeduccion(Money::FromThousandths(10000));

    // The reset keeps the deduction (only the mode buttons clear it); with no lines the VAT
    // step shows 0.00 and the net stays empty.
    doc.totales.Vaciar();
    doc.totales.PasoIva(doc.iva);
    EXPECT_EQ(doc.Fila(), Fila({"0.00", "0.00", "", "0.00", "0.00", "-10.00"}));
    doc.totales.QuitarDeduccion();
    doc.totales.PasoIva(doc.iva);
    EXPECT_EQ(doc.Fila(), Fila({"0.00", "0.00", "", "0.00", "0.00", "0.00"}));
}

TEST(LineTotalsTest, TakeBackAndCommitAgain) {
    Documento doc(ReglasFactura(S("KOVA")));
    doc.Linea("A", "3", "10.00", "10");
    doc.Linea("B", "2", "4.35", "10");
    doc.Linea("DSC", "1", "2", "");
    const QStringList antes = doc.Fila();

    // An ordinary row leaves the gross and the discounts while it is in the entry row: the
    // price step on its quantity and price, then its subtotal taken back.
    PasoPrecio paso = CalcularPasoPrecio(doc.totales.Reglas(), S("2"), S("4.35"));
    EXPECT_EQ(paso.precio, S("4.35"));
    EXPECT_EQ(paso.subtotal.Format(S("0.00")), S("8.70"));
    const Money total = doc.totales.Recuperar(S("B"), paso.subtotal, S("10"), doc.iva, doc.recargo);
    EXPECT_EQ(total.Format(S("0.00")), S("7.83"));
    EXPECT_EQ(doc.Fila(), Fila({"30.00", "3.00", "27.00", "5.67", "1.40", "32.07"}));
    doc.totales.Confirmar(S("B"), paso.subtotal, S("10"), doc.iva, doc.recargo);
    EXPECT_EQ(doc.Fila(), antes);

    // A deduction row changes neither, and keeps the deduction until it is committed again.
    paso = CalcularPasoPrecio(doc.totales.Reglas(), S("1"), S("2"));
    doc.totales.Recuperar(S("DSC"), paso.subtotal, S(""), doc.iva, doc.recargo);
    EXPECT_EQ(doc.Fila(), antes);
    doc.totales.Confirmar(S("DSC"), paso.subtotal, S(""), doc.iva, doc.recargo);
    EXPECT_EQ(doc.Fila(), antes);

    // A new VAT rate recomputes the VAT amount and the total only.
    doc.iva = S("10");
    doc.totales.PasoIva(doc.iva);
    EXPECT_EQ(doc.Fila(), Fila({"38.70", "3.87", "34.83", "3.48", "1.81", "38.12"}));
}

TEST(LineTotalsTest, TheStoredSubtotalOfALineReplayed) {
    struct Case {
        const char* empresa; // the invoice's company; empty: the delivery note
        double unidades;
        const char* precio;   // as stored: as the price box showed it
        double importe;       // the stored subtotal
        const char* esperado; // the subtotal the replay commits
    };
    const Case cases[] = {
        {"KOVA", 3, "8.26", 24.79, "24.79"},        // 3 x 8.264 typed
        {"KOVA", 3, "8.26", 24.78, "24.78"},        // the same as the price gives it
        {"KOVA", 100, "0.01", 1.49, "1.49"},        // 100 x 0.0149: within half a cent a unit
        {"KOVA", 100, "0.01", 1.60, "1.00"},        // further: not from this price
        {"KOVA", 3, "8.26", 0, "24.78"},            // a row stored without its amount
        {"KOVA", 2, "10.00", 25, "20.00"},          // an amount changed elsewhere
        {"TORVELANDI", 3, "1.235", 3.704, "3.704"}, // 3 x 1.2345 typed
        {"TORVELANDI", 3, "1.235", 3.71, "3.705"},
        {"", 3, "8.26", 24.79, "24.780"}, // the delivery note: always from the price as shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.esperado);
        const ReglasLinea reglas = *c.empresa ? ReglasFactura(S(c.empresa)) : ReglasAlbaran();
        const Money calculado =
            CalcularPasoPrecio(reglas, QString::number(c.unidades), S(c.precio)).subtotal;
        const Money subtotal =
            SubtotalGuardado(reglas, calculado, c.unidades, c.importe).value_or(calculado);
        EXPECT_EQ(subtotal.Format(S(reglas.decimalesLinea == 3 ? "0.000" : "0.00")), S(c.esperado));
    }
}

TEST(LineTotalsTest, TicketAmounts) {
    TotalesTicket t;
    t.Empezar();
    const Exact pan = TotalesTicket::ImporteLinea(S("2"), S("1.250"));
    t.Anadir(pan, 21);
    EXPECT_EQ(t.importe.Format(S("0.00")), S("2.07"));
    EXPECT_EQ(t.ivaGrupo[0].Format(S("0.00")), S("0.43"));
    EXPECT_EQ(t.total.Format(S("0.00")), S("2.50"));

    // A rate outside the three groups counts in the net and the total only.
    t.Anadir(TotalesTicket::ImporteLinea(S("1"), S("11")), 10);
    EXPECT_EQ(t.importe.Format(S("0.00")), S("12.07"));
    EXPECT_EQ(t.total.Format(S("0.00")), S("13.50"));
    EXPECT_EQ(t.ivaGrupo, (std::array<Money, 3>{Money::FromThousandths(430), {}, {}}));
    EXPECT_EQ(TotalesTicket::Grupo(7), 1);
    EXPECT_EQ(TotalesTicket::Grupo(4.0), 2);
    EXPECT_EQ(TotalesTicket::Grupo(5.5), -1);

    t.Quitar(pan, 21);
    t.Quitar(TotalesTicket::ImporteLinea(S("1"), S("11")), 10);
    EXPECT_EQ(t.total, Money());
    EXPECT_EQ(t.importe, Money());
    EXPECT_EQ(t.ivaGrupo[0], Money());

    // 3 x 0.333 adds 0.999 (1.00 shown); taken back at the shown unit price 0.33 it leaves
    // 0.01 in the total.
    t.Empezar();
    t.Anadir(TotalesTicket::ImporteLinea(S("3"), S("0.333")), 21);
    EXPECT_EQ(t.total.Format(S("0.00")), S("1.00"));
    t.Quitar(TotalesTicket::ImporteLinea(S("3"), S("0.33")), 21);
    EXPECT_EQ(t.total.Format(S("0.00")), S("0.01"));
}

// Lines added and taken back with the total each one shows leave every amount where it was,
// in whatever order they go; the VAT of rates outside the groups is kept for the stored ticket.
TEST(LineTotalsTest, TicketLinesTakenBackLeaveNothing) {
    const struct {
        const char* unidades;
        const char* precio;
        double tipo;
    } lineas[] = {{"3", "0.333", 21}, {"1", "0.995", 21}, {"7", "1.111", 10},
                  {"2", "4.449", 4},  {"-1", "2.505", 7}, {"1.5", "0.999", 0}};
    TotalesTicket t;
    std::vector<Money> totales;
    for (const auto& l : lineas) {
        totales.push_back(TotalesTicket::ImporteLinea(S(l.unidades), S(l.precio)).Rounded(2));
        t.Anadir(totales.back(), l.tipo);
    }
    EXPECT_EQ(t.total.Format(S("0.00")), S("17.67"));
    // 7 x 1.111 = 7.78 at 10 %: 0.71 of VAT shown nowhere but stored with the groups'.
    EXPECT_EQ(t.ivaOtros.Format(S("0.00")), S("0.71"));
    EXPECT_EQ(t.IvaTicket(), t.ivaGrupo[0] + t.ivaGrupo[1] + t.ivaGrupo[2] + t.ivaOtros);
    for (size_t i : {3, 0, 5, 1, 4, 2})
        t.Quitar(totales[i], lineas[i].tipo);
    EXPECT_EQ(t.total, Money());
    EXPECT_EQ(t.importe, Money());
    EXPECT_EQ(t.ivaGrupo, (std::array<Money, 3>{}));
    EXPECT_EQ(t.ivaOtros, Money());

    // Tendered 20 for a total of 12.50: 7.50 of change.
    t.Anadir(Money::FromText(S("12.5")), 21);
    t.Entregar(Exact::FromText(S("20")));
    EXPECT_EQ(t.cambio.Format(S("0.00")), S("7.50"));
    t.Vaciar();
    EXPECT_EQ(t.IvaTicket(), Money());
    EXPECT_EQ(t.total.Format(S("0.00")), S("12.50")); // the total stays shown
}

} // namespace
