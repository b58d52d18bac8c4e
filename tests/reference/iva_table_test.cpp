// The VAT types' unit: the code is a number, a rate without a value stays without one.
#include "reference/iva_table.h"
#include "support/fixture.h"

namespace {

using IvaTableTest = ProgramFolderTest;

TEST_F(IvaTableTest, WritesReadsAndListsByNumber) {
    InsertarIva(Iva{10, 21, 15, 5.2});
    InsertarIva(Iva{2, 10, 0, 1.4});
    InsertarIva(Iva{1, std::nullopt, 0, 0.5});
    EXPECT_EQ(Rows(QStringLiteral("SELECT codigo_iva, typeof(codigo_iva), iva, retencion, "
                                  "RecargoEquivalencia FROM iva WHERE codigo_iva = 10")),
              (std::vector<QStringList>{{"10", "integer", "21", "15", "5.2"}}));

    // 1, 2, 10: in numeric order, not as texts.
    std::vector<double> codes;
    for (const Iva& tipo : TiposIva())
        codes.push_back(tipo.codigo);
    EXPECT_EQ(codes, (std::vector<double>{1, 2, 10}));

    const std::optional<Iva> one = LeerIva(1);
    ASSERT_TRUE(one.has_value());
    EXPECT_FALSE(one->iva.has_value()); // Null, not 0
    EXPECT_EQ(one->retencion, 0);
    EXPECT_EQ(one->recargo, 0.5);
    EXPECT_FALSE(LeerIva(3).has_value());

    // Only the row of the code changes, and a code not stored changes nothing.
    EXPECT_EQ(ModificarIva(Iva{2, 7.5, 1, 2}), 1);
    EXPECT_EQ(ModificarIva(Iva{3, 7.5, 1, 2}), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM iva ORDER BY codigo_iva")),
              (std::vector<QStringList>{
                  {"1", "<null>", "0", "0.5"}, {"2", "7.5", "1", "2"}, {"10", "21", "15", "5.2"}}));

    EXPECT_EQ(BorrarIva(10), 1);
    EXPECT_EQ(BorrarIva(10), 0);
    EXPECT_EQ(Count(QStringLiteral("iva")), 2);
}

// A code stored once: a second insert is refused whole and the first row stays.
TEST_F(IvaTableTest, StoredCodeIsRefused) {
    InsertarIva(Iva{4, 21, 0, 5.2});
    EXPECT_THROW(InsertarIva(Iva{4, 10, 0, 1.4}), DbError);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM iva")),
              (std::vector<QStringList>{{"4", "21", "0", "5.2"}}));
}

} // namespace
