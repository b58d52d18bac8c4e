// The entries generated from a payment method's due dates, as one table: entry date, day
// offsets, payment day -> due dates and where the walk ends; then the instalments.
#include "account_cards/vencimientos_ficha.h"

#include "common/values.h"
#include "support/fixture.h"
#include "support/payment_terms.h"

#include <gtest/gtest.h>

namespace {

// Builds a Money from decimal text, so every expected amount in the tables below is written as the
// code would print it.
Money Euros(const char* text) {
    return Money::FromText(QString::fromLatin1(text));
}

// Each case feeds GenerarPlazos with the same amount of 100; only the entry dates and the end of
// the walk are compared, since the amount does not move a date.
TEST(VencimientosFichaTest, DueDates) {
    struct Case {
        const char* what;
        const char* fecha;
        FormaPago forma;
        // A zero payment day means no walk to a day of the month; per the cases, 45 gives the same
        // dates as 31.
        double diaCobro;
        QStringList fechas;
        // Checked apart from the due dates because it can differ from the last one: from
        // 27/01/2027 the last due date is 29/03 but the walk ends on 27/03.
        const char* final;
    };
    const std::vector<Case> cases = {
        {"each step starts from the date before its weekend move (20/03 Saturday, 04/04 "
         "Sunday)",
         "05/03/2027",
         Forma({15, 30, 45}),
         0,
         {"22/03/2027", "05/04/2027", "19/04/2027"},
         "19/04/2027"},
        {"a 28-day step of February is no March overshoot",
         "15/01/2027",
         Forma({30, 60}),
         0,
         {"15/02/2027", "15/03/2027"},
         "15/03/2027"},
        {"Saturday 27/02 falls back to Friday 26/02; the next step starts from 27/02",
         "27/01/2027",
         Forma({30, 60}),
         0,
         {"26/02/2027", "29/03/2027"},
         "27/03/2027"},
        {"31 days from 31/01 overshoot into March: back to February",
         "31/01/2027",
         Forma({30}),
         31,
         {"03/02/2027"},
         "03/02/2027"},
        {"the same in a leap year", "31/01/2028", Forma({30}), 31, {"02/02/2028"}, "02/02/2028"},
        {"a payment day past 31 counts as 31",
         "31/01/2027",
         Forma({30}),
         45,
         {"03/02/2027"},
         "03/02/2027"},
        {"walked to the payment day, Saturday moved to Monday, the next step from Saturday",
         "10/04/2024",
         Forma({30, 60, 90}),
         25,
         {"27/05/2024", "25/06/2024", "25/07/2024"},
         "25/07/2024"},
        {"cash on a Saturday: no step, no weekend move",
         "06/03/2027",
         Forma({0}),
         0,
         {"06/03/2027"},
         "06/03/2027"},
        {"offsets that do not grow repeat the date",
         "10/04/2024",
         Forma({30, 30, 20}),
         0,
         {"10/05/2024", "10/05/2024", "10/05/2024"},
         "10/05/2024"},
        {"no due dates", "10/04/2024", Forma({}, 0), 0, {}, "10/04/2024"},
    };
    // SCOPED_TRACE puts the case text on any failure, so a broken row is named rather than
    // counted.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QDate inicio = *ParseFecha(QString::fromLatin1(c.fecha));
        const GeneracionFicha g = GenerarPlazos(c.forma, inicio, c.diaCobro, Euros("100"));
        QStringList fechas;
        for (const PlazoFicha& p : g.plazos)
            fechas << FormatFecha(p.fecha);
        // Compared as formatted text, so a failure prints readable dates and an order mismatch
        // shows at once.
        EXPECT_EQ(fechas, c.fechas);
        EXPECT_EQ(FormatFecha(g.final), QString::fromLatin1(c.final));
    }
}

// Fifteen due dates are asked for, yet only twelve entries come out.
TEST(VencimientosFichaTest, AtMostTwelveDueDates) {
    FormaPago f = Forma({0});
    f.vencimientos = 15;
    EXPECT_EQ(GenerarPlazos(f, QDate(2027, 3, 5), 0, Euros("12")).plazos.size(), 12u);
}

// The whole amount charged on the first entry; the instalments share it as the receipts of an
// invoice share its total, so that once every instalment is paid the card's balance is 0.
TEST(VencimientosFichaTest, TheWholeAmountOnTheFirstAndItsSharesAsInstalments) {
    struct Case {
        const char* importe;
        FormaPago forma;
        std::vector<const char*> cuotas;
    };
    // Each row gives the amount, the method and the expected instalments, in order.
    const Case cases[] = {
        {"110.21", Forma({30, 60, 90}), {"36.73", "36.73", "36.75"}},
        {"100", Forma({30, 60, 90}), {"33.33", "33.33", "33.34"}},
        {"90", Forma({30, 60, 90}), {"30", "30", "30"}},
        {"0.05", Forma({30, 60}), {"0.02", "0.03"}},
        {"-100", Forma({30, 60, 90}), {"-33.33", "-33.33", "-33.34"}},
        {"74.9", Forma({0}), {"74.9"}},
    };
    for (const Case& c : cases) {
        // The trace pairs the amount with the instalment count, since amounts alone repeat across
        // rows.
        SCOPED_TRACE(std::string(c.importe) + " / " + std::to_string(c.cuotas.size()));
        const GeneracionFicha g = GenerarPlazos(c.forma, QDate(2027, 3, 5), 0, Euros(c.importe));
        ASSERT_EQ(g.plazos.size(), c.cuotas.size());
        Money suma;
        for (size_t k = 0; k < c.cuotas.size(); ++k) {
            // The last share takes the rounding remainder: 100 over three gives 33.33, 33.33 and
            // 33.34, and 110.21 gives 36.73 twice plus 36.75.
            EXPECT_EQ(g.plazos[k].cuota.Str(), QString::fromLatin1(c.cuotas[k])) << k;
            // Only the first entry carries the whole amount as principal; every later one has an
            // empty Money.
            EXPECT_EQ(g.plazos[k].principal, k == 0 ? Euros(c.importe) : Money()) << k;
            suma += g.plazos[k].cuota;
        }
        // The instalments must add back to the amount exactly, negative amounts and 0.05 split
        // into 0.02 and 0.03 included.
        EXPECT_EQ(suma, Euros(c.importe));
    }
    // With no due dates there are no entries at all, even for a nonzero amount.
    EXPECT_TRUE(GenerarPlazos(Forma({}), QDate(2027, 3, 5), 0, Euros("50")).plazos.empty());
}

} // namespace
