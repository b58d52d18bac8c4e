// The year view of an account card with 5,000 entries: choosing the year reads the header of
// the year and of the year before and every entry, fills the grid cell by cell with the
// running balance, and the screen shows the result (the pending view update and a paint).
// The reads of the year view (the two headers and the entries) are also timed beside their
// raw-SQLite floor (the same statements prepared once, each row read by position and type):
// ratio_min and ratio_med are program / floor.
#include "account_cards/fichas_table.h"
#include "account_cards/ui/formfichasclientes.h"
#include "common/database.h"
#include "pantalla_bench.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 5000;
const char* const kNif = "B84125731"; // a demo customer

// Writes the 5,000 entries in one transaction. Dates cycle over the 365 days from 01/01/2026, so
// each day holds 13 or 14 entries. Every third entry (i % 3 == 0) has only its first amount set,
// at 125500 + i * 10 thousandths (i = 3 gives 125,530); each other entry has only its second
// amount set, at 41,830 thousandths.
void FillCard() {
    Transaction tx(Db());
    std::vector<ApunteNuevo> entries;
    entries.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        const QDate fecha = QDate(2026, 1, 1).addDays(i % 365);
        const bool cargo = i % 3 == 0;
        entries.push_back({QStringLiteral("1"), QStringLiteral("FC"), QStringLiteral("306"),
                           QStringLiteral("FRA. %1 MATERIAL DE OBRA").arg(i),
                           fecha.toString(QStringLiteral("dd/MM/yyyy")),
                           Money::FromThousandths(cargo ? 125500 + i * 10 : 0),
                           Money::FromThousandths(cargo ? 0 : 41830)});
    }
    GuardarApuntes(FichasClientes(), 2026, QString::fromLatin1(kNif), QStringLiteral("C0003"),
                   entries, QStringLiteral("31/12/2026"));
    // Every tenth entry collected.
    Db().Execute(QStringLiteral("UPDATE detalle_fichas_clientes SET "
                                "tipo_linea_detalle_fichas_clientes = 'C' WHERE "
                                "numero_detalle_fichas_clientes % 10 = 0"));
    tx.Commit();
}

// The card is chosen and consulted once, outside the loop. Each round then only picks the year.
void BM_VistaDelEjercicio(benchmark::State& state) {
    Abierta<FormFichasClientes> s(1400, 900);
    FormFichasClientes& form = s.form;
    form.Combonif->SetFocus();
    form.Combonif->SetListIndex(form.Combonif->findText(QString::fromLatin1(kNif)));
    form.Commandconsultar->Press();
    QApplication::processEvents();
    // Looked up by its text, so the row of 2026 does not depend on where it sits in the year list.
    const int year = form.Comboejercicioapunte->findText(QStringLiteral("2026"));
    for (auto _ : state) {
        // The same index is set in every round, so each round repeats one year load.
        form.Comboejercicioapunte->SetListIndex(year);
        QApplication::processEvents();
        // The synchronous repaint puts the painting itself inside the round's time.
        form.Gridapuntes->viewport()->repaint();
    }
    // Row 0 is the header, so the count of entries is Rows() - 1.
    state.counters["filas"] = form.Gridapuntes->Rows() - 1;
    // The check needs exactly kEntries rows and no message box shown during the whole run.
    if (form.Gridapuntes->Rows() - 1 != kEntries || !s.boxes.Shown().empty())
        state.SkipWithError("the year view did not show the card");
}
BENCHMARK(BM_VistaDelEjercicio)->Unit(benchmark::kMillisecond);

// Rebinds the NIF at 1 and the year at 2, then reads only the first row, taking columns 0 to 7 by
// position. It returns nullopt when the year has no header.
std::optional<CabeceraFicha> CabeceraCruda(Crudo& q, int ejercicio) {
    q.Reset().Text(1, QString::fromLatin1(kNif)).Int(2, ejercicio);
    if (!q.Step())
        return std::nullopt;
    CabeceraFicha c;
    c.ejercicio = int(q.ColInt(0));
    c.nif = q.ColText(1);
    c.codigo = q.ColText(2);
    c.apuntes = q.ColInt(3);
    c.debe = Money::FromDouble(q.ColReal(4));
    c.haber = Money::FromDouble(q.ColReal(5));
    c.anterior = Money::FromDouble(q.ColReal(6));
    c.ultimo = q.ColText(7);
    return c;
}

// Mirrors the program's reads: the header of 2025, the header of 2026, and every entry of 2026 in
// number order. Each entry is kept in a vector, so the floor also pays for keeping the rows. It
// returns how many entries it read.
size_t VistaCruda() {
    Crudo cabecera("SELECT * FROM cabecera_fichas_clientes WHERE nif_cabecera_fichas_clientes = ? "
                   "AND ejercicio_cabecera_fichas_clientes = ?");
    Crudo apuntes("SELECT * FROM detalle_fichas_clientes WHERE nif_detalle_fichas_clientes = ? "
                  "AND ejercicio_detalle_fichas_clientes = ? ORDER BY "
                  "numero_detalle_fichas_clientes");
    // DoNotOptimize keeps both header reads from being dropped, even though their results go
    // unused.
    benchmark::DoNotOptimize(CabeceraCruda(cabecera, 2025));
    benchmark::DoNotOptimize(CabeceraCruda(cabecera, 2026));
    apuntes.Text(1, QString::fromLatin1(kNif)).Int(2, 2026);
    std::vector<ApunteFicha> v;
    while (apuntes.Step()) {
        ApunteFicha a;
        a.ejercicio = int(apuntes.ColInt(0));
        a.nif = apuntes.ColText(1);
        a.codigo = apuntes.ColText(2);
        a.numero = apuntes.ColInt(3);
        a.tienda = apuntes.ColText(4);
        a.serie = apuntes.ColText(5);
        a.documento = apuntes.ColText(6);
        a.formapago = apuntes.ColText(7);
        a.descripcion = apuntes.ColText(8);
        a.fecha = apuntes.ColText(9);
        a.debe = Money::FromDouble(apuntes.ColReal(10));
        a.haber = Money::FromDouble(apuntes.ColReal(11));
        a.marca = apuntes.ColText(12);
        v.push_back(std::move(a));
    }
    return v.size();
}

// The program side is the table unit's reads for the year view, without the screen. The two sides
// must agree on the entry count, and both must equal kEntries.
void BM_LeerEjercicioYSuelo(benchmark::State& state) {
    size_t programa = 0, suelo = 0;
    const QString nif = QString::fromLatin1(kNif);
    ProgramaYSuelo(
        state, {},
        [&] {
            benchmark::DoNotOptimize(LeerCabeceraFicha(FichasClientes(), nif, 2025));
            benchmark::DoNotOptimize(LeerCabeceraFicha(FichasClientes(), nif, 2026));
            programa = ApuntesFicha(FichasClientes(), nif, 2026).size();
        },
        [&] { suelo = VistaCruda(); });
    if (programa != suelo || programa != size_t(kEntries))
        state.SkipWithError("the program and the floor read different entries");
}
BENCHMARK(BM_LeerEjercicioYSuelo)->Unit(benchmark::kMillisecond)->Iterations(15);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta(true);
    // Both card tables are emptied before filling, so the checks at the end of both benchmarks see
    // only the generated entries.
    Db().Execute(QStringLiteral("DELETE FROM detalle_fichas_clientes"));
    Db().Execute(QStringLiteral("DELETE FROM cabecera_fichas_clientes"));
    FillCard();
    return CorrerBenchmarks(argc, argv);
}
