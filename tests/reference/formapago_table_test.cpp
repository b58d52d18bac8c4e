// The payment methods' unit: fifteen columns written by name, codes and names upper-cased,
// looked up as the database compares texts.
#include "reference/formapago_table.h"
#include "support/fixture.h"

namespace {

FilaFormaPago Metodo(const char* codigo, const char* nombre, int vencimientos, int primerDia) {
    FilaFormaPago f{QString::fromUtf8(codigo), QString::fromUtf8(nombre), vencimientos, {}};
    for (int i = 0; i < kDiasFormaPago; ++i)
        f.dias[i] = primerDia * (i + 1);
    return f;
}

class FormaPagoTableTest : public ProgramFolderTest {
protected:
    QStringList Codes(OrdenFormasPago orden) {
        QStringList codes;
        for (const FilaFormaPago& f : ListarFormasPago(orden))
            codes << f.codigo;
        return codes;
    }
};

TEST_F(FormaPagoTableTest, WritesReadsAndLists) {
    // The list every statement here (and the rows tests and benchmarks write) names: the
    // table's columns, in their order.
    EXPECT_EQ(ColumnasFormaPago(), Columns("formapago"));
    InsertarFormaPago(Metodo("t1", "transferencia", 1, 30));
    InsertarFormaPago(Metodo("ñ'", "ñu d'or", 3, 30));
    InsertarFormaPago(Metodo("Z9", "nómina", 12, 5));
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM formapago WHERE rowid = 2")),
              (std::vector<QStringList>{{"Ñ'", "ÑU D'OR", "3", "30", "60", "90", "120", "150",
                                         "180", "210", "240", "270", "300", "330", "360"}}));

    // Names in Spanish order: N < Ñ < T, the accent of NÓMINA not counting before its letter.
    EXPECT_EQ(Codes(OrdenFormasPago::PorNombre), QStringList({"Z9", "Ñ'", "T1"}));
    EXPECT_EQ(Codes(OrdenFormasPago::PorCodigo), QStringList({"Ñ'", "T1", "Z9"}));

    // Letter case and trailing blanks do not count, as in the list's padded entries.
    for (const char* code : {"T1", "t1", "T1 "}) {
        SCOPED_TRACE(code);
        const std::optional<FilaFormaPago> f = LeerFilaFormaPago(QString::fromUtf8(code));
        ASSERT_TRUE(f.has_value());
        EXPECT_EQ(f->nombre, QStringLiteral("TRANSFERENCIA"));
        EXPECT_EQ(f->vencimientos, 1);
        EXPECT_EQ(f->dias[11], 360);
    }
    ASSERT_TRUE(LeerFilaFormaPagoPorNombre(QStringLiteral("ñu d'or   ")).has_value());
    EXPECT_EQ(LeerFilaFormaPagoPorNombre(QStringLiteral("ñu d'or"))->codigo, QStringLiteral("Ñ'"));
    EXPECT_FALSE(LeerFilaFormaPago(QStringLiteral("T2")).has_value());
    EXPECT_FALSE(LeerFilaFormaPagoPorNombre(QStringLiteral("TRANSF")).has_value());

    // A number stored without a value reads as none, not as 0.
    Db().Execute(QStringLiteral("UPDATE formapago SET vencimientos_formapago = NULL, "
                                "dias02_formapago = NULL WHERE codigo_formapago = 'Z9'"));
    const std::optional<FilaFormaPago> z9 = LeerFilaFormaPago(QStringLiteral("Z9"));
    ASSERT_TRUE(z9.has_value());
    EXPECT_FALSE(z9->vencimientos.has_value());
    EXPECT_EQ(z9->dias[0], 5);
    EXPECT_FALSE(z9->dias[1].has_value());

    // The rewrite finds the row by its code in any letter case.
    EXPECT_EQ(ModificarFormaPago(Metodo("t1", "giro", 2, 7)), 1);
    EXPECT_EQ(ModificarFormaPago(Metodo("ZZ", "nadie", 2, 7)), 0);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM formapago WHERE rowid = 1")),
              (std::vector<QStringList>{{"T1", "GIRO", "2", "7", "14", "21", "28", "35", "42", "49",
                                         "56", "63", "70", "77", "84"}}));

    EXPECT_THROW(InsertarFormaPago(Metodo("T1", "otra", 1, 1)), DbError);
    EXPECT_EQ(BorrarFormaPago(QStringLiteral("t1")), 1);
    EXPECT_EQ(Codes(OrdenFormasPago::PorCodigo), QStringList({"Ñ'", "Z9"}));
}

// A rewrite the database refuses halfway through its columns leaves the row as it was.
TEST_F(FormaPagoTableTest, RefusedRewriteLeavesTheRow) {
    InsertarFormaPago(Metodo("T1", "transferencia", 3, 30));
    const auto before = Rows(QStringLiteral("SELECT * FROM formapago"));
    Db().ExecuteScript(
        QStringLiteral("CREATE TRIGGER falla AFTER UPDATE OF dias12_formapago ON formapago BEGIN "
                       "SELECT RAISE(ABORT, 'rechazado'); END;"));
    EXPECT_THROW(ModificarFormaPago(Metodo("T1", "giro", 2, 7)), DbError);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM formapago")), before);
}

} // namespace
