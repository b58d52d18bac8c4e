// A ticket line by bar code on the point-of-sale screen, with 100,000 products: from the Enter
// after the code to the line in the list and the amounts in their labels (the look-up, the
// Enter in the units, the line and the totals painted).
//
// The benchmark times its lines one by one and reports the median and the 99th percentile in
// milliseconds (median_ms, p99_ms) besides the mean.
#include "../productos_datos.h"
#include "common/database.h"
#include "pantalla_bench.h"
#include "pos/ui/ftpv.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

constexpr int kProductos = 100000;

// Every product has a reference and three bar codes, stored in no particular order, at the
// three VAT rates of the groups and at 10 %.
void Generar() {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (1, 21, 0, 5.2);"
        "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (2, 10, 0, 1.4);"
        "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (3, 4, 0, 0.5);"
        "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES (1, 'CENTRAL', "
        "'');"
        "INSERT INTO operador (codigo_operador, nombre_operador, observaciones_operador) VALUES "
        "(1, 'ANA', '');"));
    GenerarProductos(kProductos, [](Producto& p, int i) {
        p.pvp = 0.5 + i % 997 * 0.25;
        p.codigoIva = 1 + i % 3;
    });
}

void LineaPorCodigoDeBarras(benchmark::State& state, FTpv* form) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> pick(0, kProductos - 1);
    std::uniform_int_distribution<int> column(1, 3);
    std::vector<double> millis;
    for (auto _ : state) {
        state.PauseTiming();
        if (form->ListTicket->ListCount() >= 40)
            form->Borrar();
        form->Textreferencia->setFocus();
        form->Textreferencia->SetText(BarrasGeneradas(column(random), pick(random)));
        const int lines = form->ListTicket->ListCount();
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        Enter(form->Textreferencia);        // the look-up; the focus goes to the units ("1")
        Enter(QApplication::focusWidget()); // the line is added and the totals shown
        QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();

        if (form->ListTicket->ListCount() != lines + 1)
            state.SkipWithError("the line was not added");
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    Percentiles(state, millis, "ms");
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta;
    Generar();

    auto* form = new FTpv;
    form->Load();
    form->resize(1280, 900);
    form->show();
    QApplication::setActiveWindow(form);
    QApplication::processEvents();

    benchmark::RegisterBenchmark("TPV/linea_por_codigo_de_barras", LineaPorCodigoDeBarras, form)
        ->Unit(benchmark::kMillisecond);
    const int fin = CorrerBenchmarks(argc, argv);
    delete form;
    return fin;
}
