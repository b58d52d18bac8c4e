// The due-date schedule as one table: document date, day offsets, payment day -> dates.
#include "documents/due_dates.h"

#include "common/values.h"

#include "support/fixture.h"
#include "support/payment_terms.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Turns each date into its display text with FormatFecha, in order, so whole schedules compare
// with EXPECT_EQ and a failure prints readable dates; an empty vector gives an empty list.
QStringList Texts(const std::vector<QDate>& fechas) {
    QStringList out;
    for (const QDate& d : fechas)
        out << FormatFecha(d);
    return out;
}

TEST(DueDatesTest, Schedule) {
    // One row of the schedule table: a description for the trace, the document date as text, the
    // payment terms, the payment day, and the dates expected as text.
    struct Case {
        const char* what;
        const char* fecha;
        FormaPago forma;
        // Per the cases, 0 keeps the document's own day of the month, and any value above 31 gives
        // the same dates as 31.
        double diaCobro;
        QStringList esperado;
    };
    // The expected result when no date comes out: a due-date count of 0, a date that does not
    // exist such as 31/02, or an empty date text.
    const QStringList ninguna;
    const std::vector<Case> cases = {
        {"cash on a Sunday: no weekend move", "15/03/2026", Forma({0}), 0, {"15/03/2026"}},
        {"30/60/90 walked to day 25; a Saturday moved to Monday, the next step from there",
         "10/04/2024",
         Forma({30, 60, 90}),
         25,
         {"27/05/2024", "25/06/2024", "25/07/2024"}},
        {"payment day 0 is the document's day", "15/04/2026", Forma({30}), 0, {"15/05/2026"}},
        {"step of January becomes 31; no walk in February; Sunday to Monday",
         "15/01/2026",
         Forma({30}),
         10,
         {"16/02/2026"}},
        {"31 days from 31/01 reach March", "31/01/2027", Forma({30}), 31, {"03/03/2027"}},
        {"the same in a leap year", "31/01/2028", Forma({30}), 31, {"02/03/2028"}},
        {"31 days from 31/05", "31/05/2024", Forma({30}), 31, {"01/07/2024"}},
        {"31 days from 20/03 walk back to the 10th", "20/03/2026", Forma({30}), 10, {"10/04/2026"}},
        {"28 days from February walk back", "10/02/2027", Forma({30}), 5, {"05/03/2027"}},
        {"leap year: back to a Sunday, then on to Monday",
         "10/02/2028",
         Forma({30}),
         5,
         {"06/03/2028"}},
        {"a 28-day step never walks forward", "10/02/2027", Forma({30}), 15, {"10/03/2027"}},
        {"60 days walk back, never forward", "20/01/2026", Forma({60}), 10, {"10/03/2026"}},
        {"27 days or less never walk", "01/06/2026", Forma({15}), 25, {"16/06/2026"}},
        {"Saturday 30/11: the Monday is in December, so Friday 29/11",
         "10/11/2024",
         Forma({20}),
         0,
         {"29/11/2024"}},
        {"Sunday 31/03 back to Friday 29/03", "21/03/2024", Forma({10}), 0, {"29/03/2024"}},
        {"steps start from the moved date",
         "05/03/2027",
         Forma({15, 30, 45}),
         0,
         {"22/03/2027", "06/04/2027", "21/04/2027"}},
        {"offsets that do not increase repeat the date",
         "10/04/2024",
         Forma({30, 30, 20}),
         0,
         {"10/05/2024", "10/05/2024", "10/05/2024"}},
        // A day past 31 is taken as 31 rather than walking on to the next February.
        {"payment day 40 counts as 31", "10/04/2026", Forma({30}), 40, {"29/05/2026"}},
        {"payment day 31", "10/04/2026", Forma({30}), 31, {"29/05/2026"}},
        {"payment day 99", "10/11/2025", Forma({30}), 99, {"31/12/2025"}},
        {"a count above twelve gives twelve dates",
         "02/01/2026",
         Forma({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 200),
         0,
         {"05/01/2026", "06/01/2026", "07/01/2026", "08/01/2026", "09/01/2026", "12/01/2026",
          "13/01/2026", "14/01/2026", "15/01/2026", "16/01/2026", "19/01/2026", "20/01/2026"}},
        {"no due dates", "02/01/2026", Forma({30}, 0), 0, ninguna},
        {"a date that does not exist", "31/02/2026", Forma({30}), 0, ninguna},
        {"no date", "", Forma({0}), 0, ninguna},
    };
    // SCOPED_TRACE adds each row's description to any failure, so a broken rule shows by name
    // rather than by its place in the table.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The date goes in as text, so parsing it is part of what each row checks, including the
        // invalid and empty cases.
        EXPECT_EQ(Texts(FechasVencimiento(c.forma, QString::fromLatin1(c.fecha), c.diaCobro)),
                  c.esperado);
    }
}

TEST(DueDatesTest, TermsCaption) {
    // The caption is the count, a slash, then all twelve offset slots with a comma after each;
    // unused slots read 0, so 30/60/90 ends in nine "0," entries.
    EXPECT_EQ(TextoDiasVencimiento(Forma({30, 60, 90})),
              QStringLiteral("3/30,60,90,0,0,0,0,0,0,0,0,0,"));
    EXPECT_EQ(TextoDiasVencimiento(Forma({0})), QStringLiteral("1/0,0,0,0,0,0,0,0,0,0,0,0,"));
}

// The share of each due date, for the receipts of an invoice and the instalments of an account
// card alike: cents divided evenly, the remainder on the last, the shares adding up to the
// amount whatever it is.
TEST(DueDatesTest, TheSharesOfTheDueDatesAddUpToTheAmount) {
    // Each row gives an amount, the number of due dates, and the expected share at each index;
    // with 0 due dates a single share holds the whole amount.
    const struct {
        const char* importe;
        int vencimientos;
        std::vector<const char*> cuotas;
    } casos[] = {
        {"110.21", 3, {"36.73", "36.73", "36.75"}},
        {"100", 3, {"33.33", "33.33", "33.34"}},
        {"90", 3, {"30.00", "30.00", "30.00"}},
        {"54.92", 3, {"18.30", "18.30", "18.32"}},
        {"0.05",
         12,
         {"0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00",
          "0.05"}},
        {"-10.00", 3, {"-3.33", "-3.33", "-3.34"}},
        {"40.785", 2, {"20.39", "20.40"}}, // the amount rounded to cents first
        {"12.5", 1, {"12.50"}},
        {"12.5", 0, {"12.50"}}, // no due date listed: the whole amount
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.importe) + " / " + std::to_string(c.vencimientos));
        const Money importe = Money::FromText(QString::fromLatin1(c.importe));
        Money suma;
        for (size_t i = 0; i < c.cuotas.size(); ++i) {
            // Worked case: 100 over 3 is 10000 cents, so 3333 each, and the remainder of 1 cent
            // goes to the last share, giving 33.34.
            const Money cuota = CuotaVencimiento(importe, c.vencimientos, static_cast<int>(i));
            EXPECT_EQ(cuota.Format(QStringLiteral("0.00")), QString::fromLatin1(c.cuotas[i])) << i;
            suma += cuota;
        }
        // The sum is compared with the amount rounded to cents, because 40.785 becomes 40.79
        // before splitting: 4079 cents over 2 gives 20.39, then 20.40.
        EXPECT_EQ(suma, importe.Rounded(2));
    }
}

TEST(DueDatesTest, WalkPiecesForTheAccountCards) {
    // 31/01 + 31 days crosses two month ends; the weekend rule says what it added.
    CursorFecha c(QDate(2027, 1, 31));
    // The return value is the days actually added. From 31/01/2027, a 30-day step with payment day
    // 31 adds 31 days, reaching 03/03/2027 past the ends of January and February.
    EXPECT_EQ(AvanzarPaso(c, 30, 31), 31);
    EXPECT_EQ(c.Fecha(), QDate(2027, 3, 3));
    EXPECT_EQ(c.CambiosDeMes(), 2);

    CursorFecha sabado(QDate(2027, 3, 20));
    // Saturday 20/03/2027 moves forward to Monday 22/03, and the rule returns 2.
    EXPECT_EQ(ReglaFinDeSemana(sabado), 2);
    EXPECT_EQ(sabado.Fecha(), QDate(2027, 3, 22));
    CursorFecha finDeMes(QDate(2024, 3, 31));
    // Sunday 31/03/2024: the Monday after it falls in April, so the date moves back to Friday
    // 29/03 instead, and the rule returns 1.
    EXPECT_EQ(ReglaFinDeSemana(finDeMes), 1);
    EXPECT_EQ(finDeMes.Fecha(), QDate(2024, 3, 29));
}

} // namespace

namespace {

class FormaPagoTest : public ProgramFolderTest {
protected:
    FormaPagoTest() : ProgramFolderTest(true) {}
};

TEST_F(FormaPagoTest, ReadFromTheTable) {
    // The result is tested for presence before use; code 369 is a row of the payment-terms table
    // with three offsets.
    const auto forma = LeerFormaPago(QStringLiteral("369"));
    ASSERT_TRUE(forma);
    EXPECT_EQ(forma->nombre, QStringLiteral("30/60/90 DIAS"));
    EXPECT_EQ(TextoDiasVencimiento(*forma), QStringLiteral("3/30,60,90,0,0,0,0,0,0,0,0,0,"));
    // The terms read from the table give the same schedule as the matching row of the Schedule
    // table, which was built with Forma.
    EXPECT_EQ(Texts(FechasVencimiento(*forma, QStringLiteral("10/04/2024"), 25)),
              QStringList({"27/05/2024", "25/06/2024", "25/07/2024"}));
    // An unknown code and a code containing an apostrophe both give no result.
    EXPECT_FALSE(LeerFormaPago(QStringLiteral("XX")));
    EXPECT_FALSE(LeerFormaPago(QStringLiteral("3'0")));
}

} // namespace
