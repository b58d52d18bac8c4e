/*
 * Checks the value helpers that turn numbers into text and back (NumStr, Val, IsNumeric, Format,
 * FormatText), round (Redondear), read and write dates and times, and upper-case text. Each test
 * runs a table of cases in a loop, with SCOPED_TRACE naming the case so a failure shows which row
 * broke. The tests share no state, except that the last one switches the process's C locale and
 * puts it back before it returns.
 */
#include "common/values.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// Non-finite inputs are expected to come out as zero or empty: NumStr gives "0", Format with
// "0.00" gives "0.00" and with "#" gives "".
const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(ValuesTest, NumStr) {
    struct Case {
        double value;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {0.0, "0"},
        {-0.0, "0"},
        {5.0, "5"},
        {-5.0, "-5"},
        {0.5, "0.5"},
        {-0.5, "-0.5"},
        {12.1 * 1.1, "13.31"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {123456.789, "123456.789"},
        {1e20, "100000000000000000000"},
        {-1.5e16, "-15000000000000000"},
        {1e-7, "0.0000001"},
        {1.25e-10, "0.000000000125"},
        {999999999999999.0, "999999999999999"},
        {9999999999999999.0, "10000000000000000"},
        {kInf, "0"},
        {-kInf, "0"},
        {kNaN, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(NumStr(c.value), QString::fromLatin1(c.expected));
    }
}

// Val reads the longest leading number and ignores the rest: leading blanks or tabs, then a sign,
// digits and one point. "1.2.3" gives 1.2, "1,5" gives 1 because the comma is not a decimal mark,
// "1e3" gives 1 because there is no exponent, and "- 5" gives 0 because a blank after the sign
// ends the number.
TEST(ValuesTest, Val) {
    struct Case {
        const char* text;
        double expected;
    };
    const std::vector<Case> cases = {
        {"12abc", 12}, {"-1.5x", -1.5},
        {".5", 0.5},   {"abc", 0},
        {"", 0},       {"1.2.3", 1.2},
        {"  42", 42},  {"\t7", 7},
        {"+3", 3},     {"-.25", -0.25},
        {"5.", 5},     {"5.x", 5},
        {"-", 0},      {".", 0},
        {"1,5", 1},    {"1e3", 1},
        {"- 5", 0},    {"0005", 5},
        {"12 34", 12}, {"3.14159", 3.14159},
        {"-0", 0},     {"1234567.891", 1234567.891},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const double value = Val(QString::fromLatin1(c.text));
        EXPECT_EQ(value, c.expected);
        // "-0" must give plain zero; a sign bit on a zero result would later print as "-0" in some
        // pictures.
        EXPECT_FALSE(std::signbit(value) && value == 0.0) << "negative zero";
    }
}

// IsNumeric accepts a text only when all of it is one number: blanks or tabs may surround it, but
// it needs at least one digit and allows at most one point. So ".5" and "5." pass, while ".", "-."
// and "1 .5" (a blank inside) fail.
TEST(ValuesTest, IsNumeric) {
    struct Case {
        const char* text;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"5", true},    {"-5", true},      {"+5", true},     {"1.5", true},   {".5", true},
        {"5.", true},   {" 12 ", true},    {"-0.25", true},  {"007", true},   {"", false},
        {"  ", false},  {"-", false},      {".", false},     {"-.", false},   {"1,5", false},
        {"1e3", false}, {"1.2.3", false},  {"12abc", false}, {"- 5", false},  {"1 2", false},
        {"abc", false}, {"\t-3.\t", true}, {"+.5 ", true},   {"1 .5", false}, {"5-", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsNumeric(QString::fromLatin1(c.text)), c.expected);
    }
}

// Redondear rounds halves away from zero even where the binary value sits just below the half:
// 2.675 is stored as 2.67499999… yet gives 2.68, and 1.005 gives 1.01. Negative decimals round to
// tens or hundreds, so 1234.5 with -2 gives 1200.
TEST(ValuesTest, Redondear) {
    struct Case {
        double value;
        int decimals;
        double expected;
    };
    const std::vector<Case> cases = {
        {2.675, 2, 2.68},
        {1.005, 2, 1.01},
        {-1.005, 2, -1.01},
        {0.125, 2, 0.13},
        {-2.5, 0, -3},
        {2.5, 0, 3},
        {0.5, 0, 1},
        {0.49, 0, 0},
        {-0.4, 0, 0},
        {1.2345, 3, 1.235},
        {9.995, 2, 10},
        {99.9999, 2, 100},
        {12.1 * 1.1, 2, 13.31},
        {123.456, 5, 123.456},
        {1234.5, -2, 1200},
        {0.0004, 3, 0},
        {0.0005, 3, 0.001},
        {19.99 * 3, 2, 59.97},
        {100.0 * 1.21, 2, 121},
        {1e20, 2, 1e20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " to " << c.decimals);
        const double rounded = Redondear(c.value, c.decimals);
        EXPECT_EQ(rounded, c.expected);
        // -0.4 to 0 decimals must come back as plain zero, not negative zero.
        EXPECT_FALSE(std::signbit(rounded) && rounded == 0.0) << "negative zero";
    }
}

// Format rounds as Redondear does, then lays out the result. "0.00" fixes the decimals and drops
// the sign of a value that rounds to zero (-0.001 gives "0.00"). "00" pads the whole part to its
// width after the sign (-5 gives "-05"). "#" prints nothing for zero, so 0.4 gives "". "#.###"
// keeps up to three decimals without trailing zeros but always keeps the point (1500 gives
// "1500.", 0.9996 gives "1."). Any other picture prints the plain number.
TEST(ValuesTest, Format) {
    struct Case {
        double value;
        const char* picture;
        const char* expected;
    };
    const std::vector<Case> cases = {
        // fixed decimals
        {1.005, "0.00", "1.01"},
        {2.675, "0.00", "2.68"},
        {-0.001, "0.00", "0.00"},
        {-1.5, "0.00", "-1.50"},
        {0, "0.00", "0.00"},
        {0.5, "0.00", "0.50"},
        {1234567.8, "0.00", "1234567.80"},
        {12.1 * 1.1, "0.00", "13.31"},
        {1.0005, "0.000", "1.001"},
        {3, "0.000", "3.000"},
        {1e20, "0.00", "100000000000000000000.00"},
        // zero padding
        {5, "00", "05"},
        {123, "00", "123"},
        {-5, "00", "-05"},
        {4.5, "00", "05"},
        {-0.4, "00", "00"},
        {0, "0", "0"},
        {0.4, "0", "0"},
        {49, "0000", "0049"},
        {12, "00000", "00012"},
        {7, "000000", "000007"},
        {123456789, "0000000000", "0123456789"},
        // "#"
        {0, "#", ""},
        {0.4, "#", ""},
        {-0.4, "#", ""},
        {12.6, "#", "13"},
        {-12.6, "#", "-13"},
        {28001, "#", "28001"},
        {600123456, "#", "600123456"},
        // "#.###"
        {1500, "#.###", "1500."},
        {0.5, "#.###", ".5"},
        {2.12345, "#.###", "2.123"},
        {0, "#.###", "."},
        {2.1, "#.###", "2.1"},
        {0.0004, "#.###", "."},
        {0.9996, "#.###", "1."},
        {-0.5, "#.###", "-.5"},
        {-1500.25, "#.###", "-1500.25"},
        // unknown pictures
        {5.0, "", "5"},
        {1.25, "xyz", "1.25"},
        {12.1 * 1.1, "#,##0.00", "13.31"},
        // not finite
        {kNaN, "0.00", "0.00"},
        {kInf, "#", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with \"" << c.picture << "\"");
        EXPECT_EQ(Format(c.value, QString::fromLatin1(c.picture)), QString::fromLatin1(c.expected));
    }
}

// FormatText formats a text that IsNumeric accepts (" 12 " with "0000" gives "0012") and returns
// any other text unchanged ("1,5", "12abc"). An empty text stays empty under number pictures,
// while "!@@" left-aligns the text in at least two columns, so "" gives two blanks and "123" is
// kept whole.
TEST(ValuesTest, FormatText) {
    struct Case {
        const char* text;
        const char* picture;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"", "#", ""},
        {"", "0000", ""},
        {"", "#.###", ""},
        {"0", "#", ""},
        {"49", "0000", "0049"},
        {" 12 ", "0000", "0012"},
        {"500", "#.###", "500."},
        {"1234.5678", "#.###", "1234.568"},
        {"sin límite", "#.###", "sin límite"},
        {"12abc", "#", "12abc"},
        {"1,5", "0.00", "1,5"},
        {"-3", "00", "-03"},
        {"1", "!@@", "1 "},
        {"12", "!@@", "12"},
        {"123", "!@@", "123"},
        {"", "!@@", "  "},
        {"05", "", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "\"" << c.text << "\" with \"" << c.picture << "\"");
        EXPECT_EQ(FormatText(QString::fromUtf8(c.text), QString::fromLatin1(c.picture)),
                  QString::fromUtf8(c.expected));
    }
}

// ParseFecha reads day, month and year separated by "/", "-" or ".", with surrounding blanks
// trimmed. Years 00–29 fall in the 2000s and 30–99 in the 1900s ("1/1/30" gives 1930), and a
// one-digit year 4 gives 2004. Without separators only six or eight digits are read, as DDMMYY or
// DDMMYYYY: "310224" is read as 31 February and rejected, "5032024" has seven digits.
// Calendar-invalid dates, three-digit years, year 0000 and blanks between the parts give no date.
TEST(ValuesTest, ParseFecha) {
    struct Case {
        const char* text;
        QDate expected; // invalid: no date
    };
    const std::vector<Case> cases = {
        {"05/03/2024", QDate(2024, 3, 5)},
        {"5/3/2024", QDate(2024, 3, 5)},
        {"5-3-2024", QDate(2024, 3, 5)},
        {"5.3.2024", QDate(2024, 3, 5)},
        {"  5/3/2024 ", QDate(2024, 3, 5)},
        {"5/3/24", QDate(2024, 3, 5)},
        {"5/3/4", QDate(2004, 3, 5)},
        {"1/1/00", QDate(2000, 1, 1)},
        {"31/12/29", QDate(2029, 12, 31)},
        {"1/1/30", QDate(1930, 1, 1)},
        {"1/1/99", QDate(1999, 1, 1)},
        {"050324", QDate(2024, 3, 5)},
        {"05031999", QDate(1999, 3, 5)},
        {"29/02/2024", QDate(2024, 2, 29)},
        {"29/02/2023", QDate()},
        {"31/02/2024", QDate()},
        {"31/04/2024", QDate()},
        {"0/1/2024", QDate()},
        {"1/13/2024", QDate()},
        {"310224", QDate()},
        {"5032024", QDate()},
        {"5/3", QDate()},
        {"5/3/202", QDate()},
        {"5/3/2024x", QDate()},
        {"05 03 2024", QDate()},
        {"1/1/0000", QDate()},
        {"", QDate()},
        {"hoy", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = ParseFecha(QString::fromLatin1(c.text));
        // An invalid expected date stands for "no date": the parser must return an empty optional
        // rather than an invalid QDate.
        if (c.expected.isValid()) {
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(*parsed, c.expected);
        } else {
            EXPECT_FALSE(parsed.has_value());
        }
    }
}

// FormatFecha pads day and month to two digits as dd/MM/yyyy, and an invalid date gives an empty
// text.
TEST(ValuesTest, FormatFecha) {
    struct Case {
        QDate date;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {QDate(2024, 3, 5), "05/03/2024"},
        {QDate(1999, 12, 31), "31/12/1999"},
        {QDate(2000, 1, 1), "01/01/2000"},
        {QDate(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatFecha(c.date), QString::fromLatin1(c.expected));
    }
}

// FormatHora drops the milliseconds instead of rounding them: 13:45:59.999 stays 13:45:59. An
// invalid time gives "".
TEST(ValuesTest, FormatHora) {
    struct Case {
        QTime time;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {QTime(0, 0, 0), "00:00:00"},
        {QTime(9, 5, 7), "09:05:07"},
        {QTime(13, 45, 59, 999), "13:45:59"},
        {QTime(23, 59, 59), "23:59:59"},
        {QTime(), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(FormatHora(c.time), QString::fromLatin1(c.expected));
    }
}

// UCase upper-cases accented Latin letters but leaves º, ª and ß as they are, so "straße" keeps
// its length instead of turning into "SS".
TEST(ValuesTest, UCase) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"ñandú", "ÑANDÚ"},
        {"josé garcía-peña", "JOSÉ GARCÍA-PEÑA"},
        {"àèìòù äëïöü ç", "ÀÈÌÒÙ ÄËÏÖÜ Ç"},
        {"c/ mayor, 3º 2ª", "C/ MAYOR, 3º 2ª"},
        {"straße", "STRAßE"},
        {"ABC 123", "ABC 123"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(UCase(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected));
    }
}

// The program runs under the user's locale, where the decimal separator may be ",": the number
// form must not follow it.
TEST(ValuesTest, NumberFormIgnoresTheLocale) {
    // The locale name is copied into a std::string because the pointer setlocale returns may be
    // overwritten by the next setlocale call.
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    bool switched = false;
    // Systems name the same locale differently; the first name that is installed is used, and each
    // candidate uses a decimal comma.
    for (const char* name : {"es_ES.UTF-8", "es_ES.utf8", "de_DE.UTF-8", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            switched = true;
            break;
        }
    }
    // A skip here returns before any switch has succeeded, so the locale is still the one saved
    // above.
    if (!switched) {
        GTEST_SKIP() << "no locale with a decimal comma is installed (scripts/setup generates "
                        "es_ES.UTF-8)";
    }
    // This makes sure the locale really uses a comma, so the checks below would catch a helper
    // that follows it.
    EXPECT_STREQ(std::localeconv()->decimal_point, ",");
    EXPECT_EQ(NumStr(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(Format(2.675, QStringLiteral("0.00")), QStringLiteral("2.68"));
    EXPECT_EQ(Val(QStringLiteral("1.5")), 1.5);
    EXPECT_EQ(Redondear(1.005, 2), 1.01);
    // EXPECT failures do not return, so this restore always runs once the locale has been
    // switched; other tests in the process then see the original locale.
    std::setlocale(LC_ALL, previous.c_str());
}

} // namespace
