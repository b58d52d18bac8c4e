// Every insert of the reference tables names its columns: a column a later version adds to a
// table does not break the writers of this one.
#include "reference/bancos_table.h"
#include "reference/code_name_table.h"
#include "reference/formapago_table.h"
#include "reference/iva_table.h"
#include "support/fixture.h"

namespace {

using NamedInsertsTest = ProgramFolderTest;

TEST_F(NamedInsertsTest, AColumnAddedLaterKeepsEveryInsertWorking) {
    const char* tables[] = {"iva",     "bancos",   "bancos_sucursales", "tienda",
                            "almacen", "operador", "formapago"};
    for (const char* table : tables)
        Db().ExecuteScript(
            QStringLiteral("ALTER TABLE %1 ADD COLUMN extra TEXT").arg(QLatin1String(table)));

    InsertarIva(Iva{1, 21, 0, 5.2});
    InsertarBanco(Banco{"0001", "Uno"});
    InsertarSucursal(Sucursal{"0001", "0001", "Centro", "Mayor 1"});
    for (const CodeNameTable* t : {&Tiendas(), &Almacenes(), &Operadores()})
        InsertarCodigoNombre(*t, CodigoNombre{1, "Uno", ""});
    InsertarFormaPago(FilaFormaPago{"T1", "Transferencia", 1, {}});

    for (const char* table : tables) {
        SCOPED_TRACE(table);
        EXPECT_EQ(Count(QString::fromLatin1(table)), 1);
    }
}

} // namespace
