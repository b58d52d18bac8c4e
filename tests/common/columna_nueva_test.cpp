// A column added to a table (a later version's migration) must not break what writes rows: the
// demo rows and every writer name the columns they fill, so the new one takes its default.
#include "common/datafile.h"
#include "delivery_notes/albaranes_table.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"
#include "parties/party_table.h"
#include "pos/tickets_table.h"

#include "support/document_samples.h"
#include "support/fixture.h"

namespace {

// Each test starts from the program folder's tables, adds the extra column, and then writes rows
// either through the demo scripts or through the program's writers.
class ColumnaNuevaTest : public ProgramFolderTest {
protected:
    // Every table of the program gets one more column, last, with a default.
    void AnadirColumnas() {
        // ALTER TABLE ADD COLUMN fills existing rows with the default too, so only rows written
        // later can hold anything else.
        for (const QString& tabla : RequiredTables())
            Db().Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN nueva_%1 TEXT DEFAULT 'nueva'")
                             .arg(tabla));
    }
    // The rows of a table whose new column holds anything but its default.
    int SinDefecto(const QString& tabla) {
        // IS NOT treats NULL as a value, so a row whose new column was left NULL is counted as
        // well as one holding other text.
        return static_cast<int>(
            Db().OpenRecordset(QStringLiteral("SELECT count(*) AS n FROM %1 WHERE nueva_%1 IS NOT "
                                              "'nueva'")
                                   .arg(tabla))
                .Num(QStringLiteral("n")));
    }
};

TEST_F(ColumnaNuevaTest, TheDemoLoads) {
    AnadirColumnas();
    // Demo scripts and rows go in one transaction, so a failing script commits none of them.
    Transaction t(Db());
    Db().ExecuteScript(QString::fromUtf8(kDemoSql));
    for (const SqlFile& filas : DemoFiles())
        Db().ExecuteScript(QString::fromUtf8(filas.text));
    t.Commit();
    EXPECT_EQ(Count(QStringLiteral("clientes")), 5);
    EXPECT_EQ(Count(QStringLiteral("cabecera_albaran_venta")), 3);
    for (const QString& tabla : RequiredTables()) {
        SCOPED_TRACE(tabla.toStdString());
        // Every required table must show zero, including tables the demo leaves empty.
        EXPECT_EQ(SinDefecto(tabla), 0);
    }
}

TEST_F(ColumnaNuevaTest, TheWritersStoreAndReadBack) {
    AnadirColumnas();
    Transaction t(Db());
    // Both party tables go through the same insert and look-ups by nif and by row.
    for (const PartyTable* partes : {&Clientes(), &Proveedores()}) {
        Party p;
        p.codigo = QStringLiteral("C9");
        p.nif = QStringLiteral("B84125731");
        p.nombre = QStringLiteral("REFORMAS");
        InsertarParte(*partes, p);
        const auto hallada = BuscarParte(*partes, &Party::nif, p.nif);
        ASSERT_TRUE(hallada);
        EXPECT_EQ(LeerParte(*partes, hallada->fila)->nombre, QStringLiteral("REFORMAS"));
    }

    EscribirFactura(CabeceraEjemplo(), LineasEjemplo(), 7);
    EXPECT_EQ(LeerCabeceraFactura(2026, 7)->nif, QStringLiteral("B84125731"));
    ASSERT_EQ(LeerLineasFactura(2026, 7).size(), 3u);

    CabeceraAlbaran albaran = CabeceraEjemplo<CabeceraAlbaran>();
    albaran.tienda = 2;
    albaran.numero = 4;
    EscribirAlbaran(
        albaran, {LineaEjemplo<LineaAlbaran>(QStringLiteral("mart500"), QStringLiteral("Martillo"),
                                             1, "10.000", 10, 0, 10)});
    const auto leida = LeerCabeceraAlbaran(albaran.Clave());
    ASSERT_TRUE(leida);
    EXPECT_EQ(leida->iban, QStringLiteral("ES77"));
    ASSERT_EQ(LeerLineasAlbaran(albaran.Clave()).size(), 1u);
    // The stored header reads back with the known column count, not one more for the added column.
    EXPECT_EQ(ValoresGuardadosCabecera(albaran.Clave(), kEstadoPendiente)->size(),
              kNumColumnasCabecera);

    ElevarContador(ContadorAlbaran(2026, 2), 4);
    FilaCabeceraTicket ticket{QStringLiteral("1"),
                              2026,
                              1,
                              QStringLiteral("1 "),
                              QStringLiteral("ADMINISTRADOR"),
                              QStringLiteral("15/03/2026"),
                              QStringLiteral("10:00:00"),
                              Money(),
                              Money(),
                              Money()};
    InsertarCabeceraTicket(ticket);
    t.Commit();

    // Each table must have received rows in this test, so a zero count of non-defaults cannot come
    // from an empty table.
    for (const char* tabla :
         {"clientes", "proveedores", "cabecera_factura_venta", "detalle_factura_venta",
          "cabecera_albaran_venta", "detalle_albaran_venta", "series", "cabecera_diaria_ticket"}) {
        SCOPED_TRACE(tabla);
        EXPECT_GT(Count(QLatin1String(tabla)), 0);
        EXPECT_EQ(SinDefecto(QLatin1String(tabla)), 0);
    }
}

} // namespace
