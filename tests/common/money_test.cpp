/*
 * Checks the fixed-point amount Money, held as whole thousandths, and Exact, the decimal value
 * that carries chained arithmetic until a single final rounding. Amounts are built from doubles
 * and text, rounded to a number of decimals and written out. Their written forms must match the
 * general number formatting of the same value. At the ends of the range, values saturate instead
 * of wrapping round.
 */
#include "common/money.h"
#include "common/values.h"

#include "support/fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Builds an amount straight from thousandths, so expectations are exact integers: M(12500) is
// 12.5.
Money M(qint64 thousandths) {
    return Money::FromThousandths(thousandths);
}

TEST(MoneyTest, FromDoubleAndText) {
    struct Case {
        double value;
        qint64 thousandths;
    };
    // The double sum 0.1 + 0.2 is not exactly 0.3 yet still gives 300. Non-finite inputs give
    // zero.
    const std::vector<Case> cases = {
        {0.0, 0},
        {12.5, 12500},
        {0.1 + 0.2, 300},
        {2.0005, 2001}, // half away from zero, on the decimal digits
        {-2.0005, -2001},
        {1.0004999, 1000},
        {12.1 * 1.1, 13310},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {std::numeric_limits<double>::infinity(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Money::FromDouble(c.value).Thousandths(), c.thousandths);
    }
    EXPECT_EQ(Money::FromText(QStringLiteral("12.500")), M(12500));
    // Leading blanks are skipped and reading stops at the first character that is not part of a
    // number, so 3.1416 rounds to 3142. Text without a number, or a null string, gives zero.
    EXPECT_EQ(Money::FromText(QStringLiteral(" 3.1416abc")), M(3142));
    EXPECT_EQ(Money::FromText(QStringLiteral("abc")), M(0));
    EXPECT_EQ(Money::FromText(QString()), M(0));
}

TEST(MoneyTest, RoundingAndForms) {
    struct Case {
        qint64 thousandths;
        int decimals;
        qint64 rounded;
        const char* shown; // with the picture of the decimals
    };
    // Ties round away from zero at the given decimals: 1005 at two decimals is 1.005, which
    // becomes 1.01, or 1010. 999995 carries up to 1000.00.
    const std::vector<Case> cases = {
        {1005, 2, 1010, "1.01"},         {-1005, 2, -1010, "-1.01"}, {1004, 2, 1000, "1.00"},
        {999995, 2, 1000000, "1000.00"}, {1500, 0, 2000, "2"},       {-2500, 0, -3000, "-3"},
        {1234, 3, 1234, "1.234"},        {0, 2, 0, "0.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.thousandths);
        const Money r = M(c.thousandths).Rounded(c.decimals);
        EXPECT_EQ(r.Thousandths(), c.rounded);
        const QString picture = c.decimals == 0   ? QStringLiteral("0")
                                : c.decimals == 2 ? QStringLiteral("0.00")
                                                  : QStringLiteral("0.000");
        EXPECT_EQ(r.Format(picture), QString::fromLatin1(c.shown));
    }
    // Str keeps only the digits needed: 12500 gives "12.5" and 3000 gives "3".
    EXPECT_EQ(M(12500).Str(), QStringLiteral("12.5"));
    EXPECT_EQ(M(-250).Str(), QStringLiteral("-0.25"));
    EXPECT_EQ(M(3000).Str(), QStringLiteral("3"));
}

// An amount at the ends of the range (a saturated product) is written with its own sign and
// digits, never wrapped round.
TEST(MoneyTest, FormsAtTheEndsOfTheRange) {
    const qint64 top = std::numeric_limits<qint64>::max();
    // The largest qint64 is 9223372036854775.807 in thousandths. At two decimals it rounds up to
    // .81 with no overflow.
    EXPECT_EQ(M(top).Format(QStringLiteral("0.00")), QStringLiteral("9223372036854775.81"));
    EXPECT_EQ(M(-top).Format(QStringLiteral("0.00")), QStringLiteral("-9223372036854775.81"));
    EXPECT_EQ(M(std::numeric_limits<qint64>::min()).Format(QStringLiteral("0.000")),
              QStringLiteral("-9223372036854775.808"));
    EXPECT_EQ(M(top).Str(), QStringLiteral("9223372036854775.807"));
}

// The forms written straight from the thousandths are the number forms of the same value.
TEST(MoneyTest, FormsAreTheNumberFormsOfTheValue) {
    std::vector<qint64> values;
    // Every thousandth from -3 to 3 covers each tie at two decimals. The larger values test
    // carries and long digit strings against the double path.
    for (qint64 t = -3000; t <= 3000; ++t)
        values.push_back(t);
    for (qint64 t : {999995LL, -999995LL, 9999999990LL, 123456789012345LL, -123456789012345LL})
        values.push_back(t);
    for (qint64 t : values) {
        SCOPED_TRACE(t);
        const double v = static_cast<double>(t) / 1000.0;
        EXPECT_EQ(M(t).Format(QStringLiteral("0.00")), Format(v, QStringLiteral("0.00")));
        EXPECT_EQ(M(t).Format(QStringLiteral("0.000")), Format(v, QStringLiteral("0.000")));
        EXPECT_EQ(M(t).Str(), NumStr(v));
    }
}

TEST(MoneyTest, ExactStepsRoundOnce) {
    // Exact operands are parsed from decimal text, so they carry no binary error.
    const auto X = [](const char* text) { return Exact::FromText(QString::fromLatin1(text)); };
    struct Case {
        const char* what;
        Exact value;
        int decimals;
        qint64 thousandths;
    };
    // Price without VAT is 10 / 1.21 = 8.2644…, which gives 8264. Two thirds at two decimals is
    // 0.67, or 670. -1/8 = -0.125 rounds away from zero to -0.13. Division by zero gives 0.
    const std::vector<Case> cases = {
        // A shown amount less a share of half a cent rounds the sum, not each term: 3.005.
        {"3.01 - 0.005", Exact(M(3010)) - X("0.5").Percent(X("1")), 2, 3010},
        {"R.E. 5.2 % of 27", X("27").Percent(X("5.2")), 2, 1400},
        {"VAT 21 % of 27", X("27").Percent(X("21")), 2, 5670},
        {"7 % of 0.005", X("0.005").Percent(X("7")), 3, 0},
        {"price without VAT", X("10") / (X("1") + X("21") / X("100")), 3, 8264},
        {"third", X("1") / X("3"), 3, 333},
        {"two thirds", X("2") / X("3"), 2, 670},
        {"negative quotient", X("-1") / X("8"), 2, -130},
        {"division by zero", X("5") / X("0"), 2, 0},
        {"ten-digit price by six-digit quantity", X("999999") * X("9999.999"), 3, 9999989000001},
        {"long fractions", X("0.333333333333333") * X("3"), 3, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.value.Rounded(c.decimals).Thousandths(), c.thousandths);
    }
    EXPECT_DOUBLE_EQ((X("12.1") * X("1.1")).ToDouble(), 13.31);
    EXPECT_LT(X("-0.001"), Exact());
    // Magnitudes past the bound stay at it instead of wrapping round.
    EXPECT_GT(Exact::FromDouble(1e30), Exact::FromDouble(1e17));
    EXPECT_GT(Money::FromDouble(1e30), Money::FromDouble(1e12));
    EXPECT_LT(Money::FromDouble(-1e30), Money());
}

} // namespace
