// The document counters as a sequence of steps on one database: what each step returns and
// what every counter row holds afterwards.
#include "documents/series_table.h"

#include "common/statement.h"

#include "support/fixture.h"

#include <vector>

namespace {

class SeriesTableTest : public ProgramFolderTest {
protected:
    // Every counter row as "serie ejercicio tienda contador".
    QStringList Counters() {
        QStringList out;
        // The query orders by columns 2, 3 and 4 of the select (serie, ejercicio, tienda), so each
        // expected list in the steps is sorted by serie first: the AV rows come before FD, FD
        // before TI, and shop 2 comes before shop 3.
        for (const QStringList& row :
             Rows(QStringLiteral("SELECT tipo_series, serie_series, ejercicio_series, "
                                 "tienda_series, contador_series FROM series ORDER BY 2, 3, 4")))
            out << row.join(u' ');
        return out;
    }
};

// Each value chooses the call a step makes. Proponer only reads. The other three write, and each
// runs inside a Transaction that is committed before the rows are checked.
enum class Accion { Proponer, Registrar, Tomar, Elevar };

TEST_F(SeriesTableTest, Protocol) {
    const Contador fd = ContadorFactura(2026);
    const Contador av = ContadorAlbaran(2026, 3);
    // numero is the value passed to RegistrarNumero or ElevarContador, or 0 where the call takes
    // none. devuelve is 0 for Elevar, whose call gives nothing back. filas is the whole series
    // table after the step.
    struct Paso {
        const char* what;
        Accion accion;
        Contador contador;
        qint64 numero; // shown or received
        qint64 devuelve;
        QStringList filas;
    };
    // The steps share one database and depend on each other's rows. Proponer with no row returns 1
    // and writes nothing. After Tomar has raised FD to 3, Registrar(3) finds 3 used and returns 4.
    // With the counter at 4, Registrar(2) returns 5. Registrar(9) while 6 is next keeps 9.
    const std::vector<Paso> pasos = {
        {"first invoice of a year is proposed 1", Accion::Proponer, fd, 0, 1, {}},
        {"and recorded as 1", Accion::Registrar, fd, 1, 1, {"VN FD 2026 0 1"}},
        {"the next one", Accion::Proponer, fd, 0, 2, {"VN FD 2026 0 1"}},
        {"recorded as shown", Accion::Registrar, fd, 2, 2, {"VN FD 2026 0 2"}},
        // Proposed 3 on the invoice screen; a delivery note is invoiced meanwhile and takes 3.
        {"number taken by an invoiced note", Accion::Tomar, fd, 0, 3, {"VN FD 2026 0 3"}},
        {"the screen's 3 becomes 4", Accion::Registrar, fd, 3, 4, {"VN FD 2026 0 4"}},
        {"a stale screen never lowers it", Accion::Registrar, fd, 2, 5, {"VN FD 2026 0 5"}},
        // Deleting invoice 5 touches no counter: 5 is not given again.
        {"after deleting the last invoice", Accion::Proponer, fd, 0, 6, {"VN FD 2026 0 5"}},
        {"a number typed above the next is kept", Accion::Registrar, fd, 9, 9, {"VN FD 2026 0 9"}},
        {"another year starts at 1",
         Accion::Proponer,
         ContadorFactura(2027),
         0,
         1,
         {"VN FD 2026 0 9"}},
        {"received note 12 of shop 3",
         Accion::Elevar,
         av,
         12,
         0,
         {"VN AV 2026 3 12", "VN FD 2026 0 9"}},
        {"then 15", Accion::Elevar, av, 15, 0, {"VN AV 2026 3 15", "VN FD 2026 0 9"}},
        {"then 12 again: never lowered",
         Accion::Elevar,
         av,
         12,
         0,
         {"VN AV 2026 3 15", "VN FD 2026 0 9"}},
        {"shop 3's next note", Accion::Proponer, av, 0, 16, {"VN AV 2026 3 15", "VN FD 2026 0 9"}},
        {"another shop has its own",
         Accion::Registrar,
         ContadorAlbaran(2026, 2),
         1,
         1,
         {"VN AV 2026 2 1", "VN AV 2026 3 15", "VN FD 2026 0 9"}},
        {"tickets too",
         Accion::Registrar,
         ContadorTicket(2026, 1),
         1,
         1,
         {"VN AV 2026 2 1", "VN AV 2026 3 15", "VN FD 2026 0 9", "VN TI 2026 1 1"}},
    };
    for (const Paso& p : pasos) {
        SCOPED_TRACE(p.what);
        // devuelto starts at 0 so that Elevar steps, which return nothing, meet their devuelve of
        // 0.
        qint64 devuelto = 0;
        if (p.accion == Accion::Proponer) {
            devuelto = ProponerNumero(p.contador);
        } else {
            // The writing calls need an open transaction; the next test shows they throw DbError
            // without one.
            Transaction t(Db());
            if (p.accion == Accion::Registrar)
                devuelto = RegistrarNumero(p.contador, p.numero);
            else if (p.accion == Accion::Tomar)
                devuelto = TomarNumero(p.contador);
            else
                ElevarContador(p.contador, p.numero);
            t.Commit();
        }
        EXPECT_EQ(devuelto, p.devuelve);
        EXPECT_EQ(Counters(), p.filas);
    }
    // The 2026 invoice counter row was created by the steps; no step ever touched 2025.
    EXPECT_TRUE(ExisteContador(fd));
    EXPECT_FALSE(ExisteContador(ContadorFactura(2025)));
}

TEST_F(SeriesTableTest, WritesOnlyInsideTheDocumentsTransaction) {
    // Neither write happens, so the table stays empty.
    EXPECT_THROW(RegistrarNumero(ContadorFactura(2026), 1), DbError);
    EXPECT_THROW(ElevarContador(ContadorAlbaran(2026, 2), 1), DbError);
    EXPECT_EQ(Count(QStringLiteral("series")), 0);
}

TEST_F(SeriesTableTest, StatementsAsTheLogShowsThem) {
    Transaction t(Db());
    // A counter with no row is inserted holding the number given. The values go in column order:
    // tipo, ejercicio, tienda, serie, contador.
    RegistrarNumero(ContadorFactura(2026), 12);
    EXPECT_EQ(UltimaSentencia(),
              QStringLiteral("INSERT INTO series VALUES ('VN', 2026, 0, 'FD', 12)"));
    // The same 12 again finds it used, so the row is raised to 13.
    RegistrarNumero(ContadorFactura(2026), 12);
    EXPECT_EQ(UltimaSentencia(),
              QStringLiteral("UPDATE series SET contador_series = 13 WHERE tipo_series = 'VN' AND "
                             "ejercicio_series = 2026 AND tienda_series = 0 AND serie_series = "
                             "'FD'"));
    // Both numbers are padded to the width of the mask: 12 becomes 00012 and 13 becomes 00013.
    EXPECT_EQ(AvisoNumeroAsignado(12, 13, QStringLiteral("00000")),
              QStringLiteral("Se ha asignado el número 00013 porque el 00012 ya estaba usado."));
}

} // namespace
