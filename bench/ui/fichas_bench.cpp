// The year view of an account card with 5,000 entries: choosing the year reads the header of
// the year and of the year before and every entry, fills the grid cell by cell with the
// running balance, and the screen shows the result (the pending view update and a paint).
#include "account_cards/fichas_table.h"
#include "account_cards/ui/formfichasclientes.h"
#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"
#include "common/msgbox.h"

#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kEntries = 5000;
const char* const kNif = "B84125731"; // a demo customer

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

void BM_VistaDelEjercicio(benchmark::State& state) {
    MsgBoxScript boxes;
    FormFichasClientes form;
    form.Load();
    form.resize(1400, 900);
    form.show();
    QApplication::processEvents();
    form.Combonif->SetFocus();
    form.Combonif->SetListIndex(form.Combonif->findText(QString::fromLatin1(kNif)));
    form.Commandconsultar->Press();
    QApplication::processEvents();
    const int year = form.Comboejercicioapunte->findText(QStringLiteral("2026"));
    for (auto _ : state) {
        form.Comboejercicioapunte->SetListIndex(year);
        QApplication::processEvents();
        form.Gridapuntes->viewport()->repaint();
    }
    state.counters["filas"] = form.Gridapuntes->Rows() - 1;
    if (form.Gridapuntes->Rows() - 1 != kEntries || !boxes.Shown().empty())
        state.SkipWithError("the year view did not show the card");
}
BENCHMARK(BM_VistaDelEjercicio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    SetProgramFolder(dir.path());
    const QString path = dir.filePath(QStringLiteral("datos.mdb"));
    CrearDatos(path, true);
    SetDb(Database::Open(path));
    Db().Execute(QStringLiteral("DELETE FROM detalle_fichas_clientes"));
    Db().Execute(QStringLiteral("DELETE FROM cabecera_fichas_clientes"));
    FillCard();

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    SetDb(nullptr);
    return 0;
}
