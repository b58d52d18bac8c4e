// The banks' and branches' unit: codes compared as texts, names as the database compares texts
// (Spanish order), every value bound (quotes are plain characters).
#include "reference/bancos_table.h"
#include "support/fixture.h"

namespace {

class BancosTableTest : public ProgramFolderTest {
protected:
    static QStringList Names(const std::vector<Banco>& bancos) {
        QStringList names;
        for (const Banco& b : bancos)
            names << b.nombre;
        return names;
    }
    static QStringList Codes(const std::vector<Sucursal>& sucursales) {
        QStringList codes;
        for (const Sucursal& s : sucursales)
            codes << s.codigo;
        return codes;
    }
};

TEST_F(BancosTableTest, BanksByCodeOrSpanishName) {
    const Banco banks[] = {{"0004", "Oro"},
                           {"0001", "Ñandú"},
                           {"0003", "Nube"},
                           {"0002", "Ábaco"},
                           {"9'9", "Banco d'Ebre"}}; // a quote in the code and the name
    for (const Banco& b : banks)
        InsertarBanco(b);

    // N < Ñ < O, an accent right after its letter, letter case aside.
    EXPECT_EQ(Names(ListarBancos(OrdenBancos::PorNombre)),
              QStringList({"Ábaco", "Banco d'Ebre", "Nube", "Ñandú", "Oro"}));
    EXPECT_EQ(Names(ListarBancos(OrdenBancos::PorCodigo)),
              QStringList({"Ñandú", "Ábaco", "Nube", "Oro", "Banco d'Ebre"}));

    ASSERT_TRUE(LeerBanco(QStringLiteral("9'9")).has_value());
    EXPECT_EQ(LeerBanco(QStringLiteral("9'9"))->nombre, QStringLiteral("Banco d'Ebre"));
    EXPECT_FALSE(LeerBanco(QStringLiteral("1")).has_value()); // 1 is not 0001
    EXPECT_FALSE(LeerBanco(QStringLiteral("0005")).has_value());

    // The name is stored as typed, not upper-cased.
    EXPECT_EQ(ModificarBanco(Banco{"0001", "Caja de Peñíscola"}), 1);
    EXPECT_EQ(ModificarBanco(Banco{"9999", "Nadie"}), 0);
    EXPECT_EQ(LeerBanco(QStringLiteral("0001"))->nombre, QStringLiteral("Caja de Peñíscola"));
    EXPECT_THROW(InsertarBanco(Banco{"0001", "Otro"}), DbError);
    EXPECT_EQ(Count(QStringLiteral("bancos")), 5);
}

// A branch code lives under a bank: the same code under two banks is two branches, and every
// statement takes the bank as the second key. A bank's delete leaves its branches.
TEST_F(BancosTableTest, BranchesUnderTheirBank) {
    InsertarBanco(Banco{"0001", "Uno"});
    InsertarSucursal(Sucursal{"0012", "0001", "Peñíscola", "C/ O'Donnell 1"});
    InsertarSucursal(Sucursal{"0005", "0001", "Centro", "Mayor 1"});
    InsertarSucursal(Sucursal{"0005", "0002", "Otra", "Otra 2"});

    EXPECT_EQ(Codes(SucursalesDe(QStringLiteral("0001"))), QStringList({"0005", "0012"}));
    EXPECT_EQ(Codes(SucursalesDe(QStringLiteral("0003"))), QStringList());
    const std::optional<Sucursal> found =
        LeerSucursal(QStringLiteral("0001"), QStringLiteral("0012"));
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->nombre, QStringLiteral("Peñíscola"));
    EXPECT_EQ(found->direccion, QStringLiteral("C/ O'Donnell 1"));
    EXPECT_FALSE(LeerSucursal(QStringLiteral("0002"), QStringLiteral("0012")).has_value());
    EXPECT_FALSE(LeerSucursal(QStringLiteral("0001"), QStringLiteral("12")).has_value());

    // The rewrite takes the keys too; only the branch named by both keys changes.
    EXPECT_EQ(ModificarSucursal(QStringLiteral("0001"), QStringLiteral("0005"),
                                Sucursal{"0006", "0001", "Nueva", "Ñ 3"}),
              1);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM bancos_sucursales ORDER BY codigo_banco, "
                                  "codigo_sucursal")),
              (std::vector<QStringList>{{"0006", "0001", "Nueva", "Ñ 3"},
                                        {"0012", "0001", "Peñíscola", "C/ O'Donnell 1"},
                                        {"0005", "0002", "Otra", "Otra 2"}}));

    // A new key another branch holds is refused, and nothing changes.
    const auto before = Rows(QStringLiteral("SELECT * FROM bancos_sucursales ORDER BY rowid"));
    EXPECT_THROW(ModificarSucursal(QStringLiteral("0001"), QStringLiteral("0006"),
                                   Sucursal{"0012", "0001", "Choque", ""}),
                 DbError);
    EXPECT_THROW(InsertarSucursal(Sucursal{"0012", "0001", "Choque", ""}), DbError);
    EXPECT_EQ(Rows(QStringLiteral("SELECT * FROM bancos_sucursales ORDER BY rowid")), before);

    EXPECT_EQ(BorrarSucursal(QStringLiteral("0002"), QStringLiteral("0006")), 0);
    EXPECT_EQ(BorrarSucursal(QStringLiteral("0001"), QStringLiteral("0006")), 1);
    EXPECT_EQ(BorrarBanco(QStringLiteral("0001")), 1);
    EXPECT_EQ(Count(QStringLiteral("bancos")), 0);
    EXPECT_EQ(Count(QStringLiteral("bancos_sucursales")), 2);
}

} // namespace
