// The payment terms and the amounts of the printed invoice and delivery note.
#include "documents/print_terms.h"

#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(PrintTermsTest, FormaPagoImpresa) {
    const struct {
        const char* caption;
        const char* printed;
    } casos[] = {
        {"1/0,0,0,0,0,0,0,0,0,0,0,0,", "CONTADO"},
        {"1/30,0,0,0,0,0,0,0,0,0,0,0,", "30 Días"},
        {"1/60,0,0,0,0,0,0,0,0,0,0,0,", "60 Días"},
        {"1/90,0,0,0,0,0,0,0,0,0,0,0,", "90 Días"},
        // The first offset is compared whole: 300 days is not 30.
        {"1/300,0,0,0,0,0,0,0,0,0,0,0,", "1/300,0,0,0,0,0,0,0,0,0,0,0,"},
        {"1/600,0,0,0,0,0,0,0,0,0,0,0,", "1/600,0,0,0,0,0,0,0,0,0,0,0,"},
        {"1/45,0,0,0,0,0,0,0,0,0,0,0,", "1/45,0,0,0,0,0,0,0,0,0,0,0,"},
        // So is the count: 10 or 11 due dates are not one.
        {"11/0,30,60,90,120,150,180,210,240,270,300,0,",
         "11/0,30,60,90,120,150,180,210,240,270,300,0,"},
        {"2/30,60,0,0,0,0,0,0,0,0,0,0,", "2/30,60,0,0,0,0,0,0,0,0,0,0,"},
        {"", ""},
        {"Días vencimientos", "Días vencimientos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormaPagoImpresa(QString::fromUtf8(c.caption)), QString::fromUtf8(c.printed))
            << c.caption;
}

// On a title line: a short form whatever room is left; a whole caption cut to the offsets its
// count uses only where it would run past the line.
TEST(PrintTermsTest, FormaPagoEnLinea) {
    const QString largo(75, u'x'); // the quotation's title leaves 5 columns of 80
    const QString corto(40, u'x');
    const struct {
        const QString& antes;
        const char* caption;
        const char* printed;
    } casos[] = {
        {largo, "1/30,0,0,0,0,0,0,0,0,0,0,0,", "30 Días"},
        {largo, "1/0,0,0,0,0,0,0,0,0,0,0,0,", "CONTADO"},
        {largo, "3/30,60,90,0,0,0,0,0,0,0,0,0,", "3/30,60,90,"},
        {largo, "1/45,0,0,0,0,0,0,0,0,0,0,0,", "1/45,"},
        {corto, "3/30,60,90,0,0,0,0,0,0,0,0,0,", "3/30,60,90,0,0,0,0,0,0,0,0,0,"},
        {largo, "Días vencimientos", "Días vencimientos"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(FormaPagoEnLinea(c.antes, QString::fromUtf8(c.caption), 80),
                  QString::fromUtf8(c.printed))
            << c.caption;
}

TEST(PrintTermsTest, ImporteImpreso) {
    const struct {
        const char* caption;
        const char* printed;
    } casos[] = {{"12.1", "12.10"},   {"0.125", "0.12"},     {"0.135", "0.14"}, {"-2.125", "-2.12"},
                 {"-2.135", "-2.14"}, {"1234.5", "1234.50"}, {"", "0.00"},      {"abc", "0.00"},
                 {"7.999", "8.00"},   {"3.00", "3.00"}};
    for (const auto& c : casos)
        EXPECT_EQ(ImporteImpreso(QString::fromUtf8(c.caption)), QString::fromUtf8(c.printed))
            << c.caption;
}

} // namespace
