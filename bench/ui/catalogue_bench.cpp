// The product look-up that every document line runs, and the product list of a structure node,
// on 100,000 generated products (10,000 of them in one node).
//
// Each look-up benchmark times its calls one by one and reports the median and the 99th
// percentile in microseconds (median_us, p99_us) besides the mean.
#include "../productos_datos.h"
#include "catalogue/ui/farticulos.h"
#include "common/database.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <random>

namespace {

constexpr int kProductos = 100000;
constexpr int kEnNodo = 10000;

// Every product has a reference and three bar codes; the first 10,000 lie in node 01/01/01/01,
// the others spread over 90 further nodes.
void Generar() {
    Db().ExecuteScript(QStringLiteral(
        "INSERT INTO divisiones (codigo_division, descripcion_division) VALUES ('01', 'División');"
        "INSERT INTO grandes_familias (codigo_granfamilia, codigo_division, "
        "descripcion_granfamilia) VALUES ('01', '01', 'Gran familia');"
        "INSERT INTO familias (codigo_familia, codigo_granfamilia, codigo_division, "
        "descripcion_familia) VALUES ('01', '01', '01', 'Familia');"
        "INSERT INTO articulos (codigo_articulo, codigo_familia, codigo_granfamilia, "
        "codigo_division, descripcion_articulo) VALUES ('01', '01', '01', '01', 'Artículo');"
        "INSERT INTO iva (codigo_iva, iva, retencion, RecargoEquivalencia) VALUES (1, 21, 0, "
        "5.2);"));
    GenerarProductos(kProductos, [](Producto& p, int i) {
        const int node = i < kEnNodo ? 1 : 2 + i % 90;
        p.division = QStringLiteral("%1").arg(node / 30 + 1, 2, 10, QLatin1Char('0'));
        p.gfamilia = QStringLiteral("%1").arg(node % 30 / 10 + 1, 2, 10, QLatin1Char('0'));
        p.familia = QStringLiteral("%1").arg(node % 10 + 1, 2, 10, QLatin1Char('0'));
        p.articulo = QStringLiteral("01");
        if (i < kEnNodo)
            p.division = p.gfamilia = p.familia = QStringLiteral("01");
        p.marca = QStringLiteral("Marca %1").arg(i % 50);
        p.modelo = QStringLiteral("M-%1").arg(i % 700);
        p.coste = 1 + i % 997 * 0.25;
        p.pvp = p.coste * 2.1;
        p.codigoIva = 1;
    });
}

// The codes of one column, typed by the user, in random order.
std::vector<QString> Codigos(int column) {
    std::mt19937 random(column + 7);
    std::uniform_int_distribution<int> pick(0, kProductos - 1);
    std::vector<QString> codes(4096);
    for (QString& code : codes) {
        const int i = pick(random);
        code = column == 0 ? ReferenciaGenerada(i).toLower() : BarrasGeneradas(column, i);
    }
    return codes;
}

void BuscarPorColumna(benchmark::State& state, int column) {
    const std::vector<QString> codes = Codigos(column);
    std::vector<double> micros;
    size_t next = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        auto found = BuscarProducto(codes[next++ % codes.size()]);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(found);
        if (!found)
            state.SkipWithError("a generated code was not found");
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    Percentiles(state, micros, "us");
}

void ListaDelNodo(benchmark::State& state, Farticulos* form) {
    for (auto _ : state) {
        form->CargarDatos();
        if (form->ListArticulos->ListCount() != kEnNodo)
            state.SkipWithError("the node's list is not complete");
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    CarpetaBench carpeta;
    Generar();

    // The products screen in consult mode, on the big node.
    auto* form = new Farticulos;
    form->Load();
    form->show();
    form->Commandconsultar->Press();
    form->Cargardivision();
    form->Cargargfamilia();
    form->Cargarfamilia();
    form->Cargararticulo();

    const std::pair<const char*, int> columns[] = {{"BuscarProducto/referencia", 0},
                                                   {"BuscarProducto/cod_barras1", 1},
                                                   {"BuscarProducto/cod_barras2", 2},
                                                   {"BuscarProducto/cod_barras3", 3}};
    for (const auto& [name, column] : columns)
        benchmark::RegisterBenchmark(name, BuscarPorColumna, column)->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("CargarDatos/10000_productos", ListaDelNodo, form)
        ->Unit(benchmark::kMillisecond);
    const int fin = CorrerBenchmarks(argc, argv);
    delete form;
    return fin;
}
