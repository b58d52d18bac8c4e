// The ticket item: built from the entry row, read back by position by the take-back, the
// storage and the printed ticket.
#include "pos/ticket_item.h"
#include "support/fixture.h"

#include <gtest/gtest.h>

namespace {

QString S(const char* text) {
    return QString::fromUtf8(text);
}

Money M(const char* amount) {
    return Money::FromText(S(amount));
}

TEST(TicketItemTest, ColumnsOfTheItem) {
    const struct {
        const char* referencia;
        const char* descripcion;
        float tipo;
        const char* unidades;
        const char* total;
        const char* item;
    } cases[] = {
        // Reference 1-14, description 15-61, blank, rate 63-65, units 66-70, total to 80.
        {"A1", "PAN", 21, "2", "2.5",
         "A1            PAN                                             21 2          2.50"},
        {"1234567890123", "12345678901234567890123456789012345678901234567890", 4, "12345",
         "99999.99",
         "1234567890123 12345678901234567890123456789012345678901234567 4  12345  99999.99"},
        {"B", "RATE CUT", 100, "-1", "-9999.99",
         "B             RATE CUT                                        100-1     -9999.99"},
        {"C", "HALF", 5.5, "1.5", "0",
         "C             HALF                                            5.51.5        0.00"},
        {"D", "ZERO RATE", 0, "3", "1.005",
         "D             ZERO RATE                                       0  3          1.01"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referencia);
        const QString item =
            ElementoTicket(S(c.referencia), S(c.descripcion), c.tipo, S(c.unidades), M(c.total));
        EXPECT_EQ(item, S(c.item));
        EXPECT_EQ(item.size(), kLargoElementoTicket);
    }
}

TEST(TicketItemTest, ReadBackByPosition) {
    const QString item = ElementoTicket(S("A1"), S("PAN DE PUEBLO"), 21, S("3"), M("1.00"));
    const ElementoLeido e = LeerElemento(item);
    EXPECT_EQ(e.referencia, S("A1           ")); // 13 characters, blanks kept
    EXPECT_EQ(e.descripcion, S("PAN DE PUEBLO").leftJustified(47));
    EXPECT_EQ(e.tipo, 21);
    EXPECT_EQ(e.unidades, S("3    "));
    EXPECT_EQ(e.total, M("1.00"));
    // The unit price comes from the line total: 1.00 / 3.
    EXPECT_EQ(e.PrecioUnidad(), M("0.33"));

    // Rates the item cannot carry come back as their first two characters.
    EXPECT_EQ(LeerElemento(ElementoTicket(S("X"), S("Y"), 5.5, S("1"), M("1"))).tipo, 5);
    EXPECT_EQ(LeerElemento(ElementoTicket(S("X"), S("Y"), 100, S("1"), M("1"))).tipo, 10);
}

TEST(TicketItemTest, LineTotalsThatFitInEightCharacters) {
    const struct {
        const char* total;
        bool cabe;
    } cases[] = {{"99999.99", true}, {"99999.994", true}, {"99999.995", false}, {"100000", false},
                 {"-9999.99", true}, {"-10000", false},   {"0", true},          {"120000", false}};
    for (const auto& c : cases)
        EXPECT_EQ(LineaCabeEnTicket(M(c.total)), c.cabe) << c.total;
}

TEST(TicketItemTest, RateTexts) {
    EXPECT_EQ(TextoTipoIva(21), S("21"));
    EXPECT_EQ(TextoTipoIva(4), S("4"));
    EXPECT_EQ(TextoTipoIva(5.5f), S("5.5"));
    EXPECT_EQ(TextoTipoIva(4.2f), S("4.2")); // the single's digits, not its binary neighbour
    EXPECT_EQ(TextoTipoIva(0), S("0"));
}

} // namespace
