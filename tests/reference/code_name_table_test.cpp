// The one unit of the shops, warehouses and operators: each table by its own columns.
#include "reference/code_name_table.h"
#include "support/fixture.h"

namespace {

// One suite parameter: a function that returns the table's descriptor, and the name used as the
// instance's suffix.
struct TableCase {
    const CodeNameTable& (*table)();
    const char* name;
};

class CodeNameTableTest : public ProgramFolderTest,
                          public ::testing::WithParamInterface<TableCase> {
protected:
    // Calls the parameter's function each time, so every statement in the test goes through the
    // descriptor of the table under test.
    const CodeNameTable& T() const { return GetParam().table(); }
    // Names the code, name and third columns through the descriptor, so the same expectations hold
    // whatever each table calls them; tail adds the WHERE or ORDER BY.
    QString Select(const char* tail) const {
        return QStringLiteral("SELECT %1, %2, %3 FROM %4 ")
                   .arg(QLatin1String(T().codeColumn), QLatin1String(T().nameColumn),
                        QLatin1String(T().thirdColumn), QLatin1String(T().table)) +
               QLatin1String(tail);
    }
};

TEST_P(CodeNameTableTest, WritesUpperCasedReadsAndListsByNumber) {
    InsertarCodigoNombre(T(), CodigoNombre{10, "peñíscola", "c/ o'donnell, 1"});
    InsertarCodigoNombre(T(), CodigoNombre{2, "ávila", ""});
    InsertarCodigoNombre(T(), CodigoNombre{1, "Central", "Mayor 1"});
    // Read in insert order, the name and third value come back upper-cased, with the quote kept as
    // a plain character.
    EXPECT_EQ(Rows(Select("ORDER BY rowid")),
              (std::vector<QStringList>{{"10", "PEÑÍSCOLA", "C/ O'DONNELL, 1"},
                                        {"2", "ÁVILA", ""},
                                        {"1", "CENTRAL", "MAYOR 1"}}));

    std::vector<qlonglong> codes;
    for (const CodigoNombre& row : ListarCodigoNombre(T()))
        codes.push_back(row.codigo);
    // 1, 2, 10 is numeric order; text order would put 10 before 2.
    EXPECT_EQ(codes, (std::vector<qlonglong>{1, 2, 10}));

    const std::optional<CodigoNombre> found = LeerCodigoNombre(T(), 10);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->nombre, QStringLiteral("PEÑÍSCOLA"));
    EXPECT_EQ(found->tercero, QStringLiteral("C/ O'DONNELL, 1"));
    EXPECT_FALSE(LeerCodigoNombre(T(), 3).has_value());

    EXPECT_EQ(ModificarCodigoNombre(T(), CodigoNombre{2, "Ñora", "plaza d'en"}), 1);
    EXPECT_EQ(ModificarCodigoNombre(T(), CodigoNombre{3, "Nadie", ""}), 0);
    // rowid 2 is the second insert, code 2, so this reads the rewritten row.
    EXPECT_EQ(Rows(Select("WHERE rowid = 2")),
              (std::vector<QStringList>{{"2", "ÑORA", "PLAZA D'EN"}}));

    EXPECT_THROW(InsertarCodigoNombre(T(), CodigoNombre{1, "Otra", ""}), DbError);
    EXPECT_EQ(BorrarCodigoNombre(T(), 1), 1);
    EXPECT_EQ(BorrarCodigoNombre(T(), 1), 0);
    // Of the three inserts, 1 was deleted, leaving 10 and 2.
    EXPECT_EQ(Count(QString::fromLatin1(T().table)), 2);
}

// Each instance is named after its param.name: tienda, almacen or operador.
INSTANTIATE_TEST_SUITE_P(Tables, CodeNameTableTest,
                         ::testing::Values(TableCase{&Tiendas, "tienda"},
                                           TableCase{&Almacenes, "almacen"},
                                           TableCase{&Operadores, "operador"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
