// Storing a new invoice of 50 lines as the invoice screen stores it: the counter recorded, the
// lines and the header written, in one durable transaction through the save frame. Beside it,
// in the same run and on the same file, the same rows written straight through SQLite's C
// interface with one prepared statement per table: the floor the engine itself sets.
//
// Each benchmark times its saves one by one and reports the median and the 99th percentile
// in milliseconds (median_ms, p99_ms) besides the mean.
#include "bench_documents.h"
#include "common/database.h"
#include "documents/series_table.h"
#include "invoices/facturas_table.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

namespace {

// Each saved invoice gets 50 lines, both from the frame's writer and from the raw statements, so
// the two timings compare the same amount of work.
constexpr int kLineas = 50;

// The header of the tests' sample invoice, in a year of its own.
CabeceraFactura Cabecera(int ejercicio) {
    // The sample header is copied and only its year changed, so both benchmarks store the same
    // texts and amounts.
    CabeceraFactura c = CabeceraEjemplo();
    c.ejercicio = ejercicio;
    return c;
}

// The program's own path: each iteration opens a save frame that logs to errores.txt, and the
// frame's start and commit bound the timing.
void GuardarFactura(benchmark::State& state) {
    const CabeceraFactura cabecera = Cabecera(2026);
    const std::vector<LineaFactura> lineas = LineasDePrueba<LineaFactura>(kLineas);
    GuardadosCronometrados(state, QStringLiteral("errores.txt"), [&](GuardarDocumento& guardado) {
        // The number is proposed from the 2026 counter and then recorded against it, inside the
        // frame's transaction, so every iteration stores a new invoice number.
        const qint64 numero =
            RegistrarNumero(ContadorFactura(2026), ProponerNumero(ContadorFactura(2026)));
        EscribirFactura(cabecera, lineas, numero, guardado.Fila());
    });
}

// The same rows through the C interface: statements prepared once, values bound, the counter
// read and written, one transaction.
void SqliteDirecto(benchmark::State& state) {
    // The shared connection opened by CarpetaBench, so the floor writes to the same datos.mdb as
    // GuardarFactura.
    sqlite3* db = Db().Handle();
    const auto prepare = [&](const char* sql) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
        return st;
    };
    // The counter row is fixed to store 0 and series 'FD'; only the year is bound.
    sqlite3_stmt* leer = prepare(
        "SELECT contador_series FROM series WHERE tipo_series = 'VN' AND ejercicio_series = ? "
        "AND tienda_series = 0 AND serie_series = 'FD'");
    // Used only when the year has no counter row yet, so the first save starts the row.
    sqlite3_stmt* crear =
        prepare("INSERT INTO series (tipo_series, ejercicio_series, tienda_series, serie_series, "
                "contador_series) VALUES ('VN', ?, 0, 'FD', ?)");
    // Used once the row exists, to write the new number back into it.
    sqlite3_stmt* poner = prepare(
        "UPDATE series SET contador_series = ? WHERE tipo_series = 'VN' AND ejercicio_series = ? "
        "AND tienda_series = 0 AND serie_series = 'FD'");
    // Names 26 columns with 26 placeholders; the binds below fill positions 1 to 26 in this order.
    sqlite3_stmt* linea = prepare(
        "INSERT INTO detalle_factura_venta (tienda_detalle_factura_venta, "
        "serie_detalle_factura_venta, ejercicio_detalle_factura_venta, "
        "numero_detalle_factura_venta, tipo_linea_detalle_factura_venta, "
        "referencia_detalle_factura_venta, descripcion_detalle_factura_venta, "
        "unidades_detalle_factura_venta, pvp_neto_detalle_factura_venta, "
        "oferta_detalle_factura_venta, kit_detalle_factura_venta, importe_detalle_factura_venta, "
        "descuento_detalle_factura_venta, descuento_cliente_detalle_factura_venta, "
        "neto_detalle_factura_venta, impresion_detalle_factura_venta, peso_detalle_factura_venta, "
        "garantia_detalle_factura_venta, division_detalle_factura_venta, "
        "gran_familia_detalle_factura_venta, familia_detalle_factura_venta, "
        "articulo_detalle_factura_venta, pedido_detalle_factura_venta, "
        "almacen_detalle_factura_venta, tratado_detalle_factura_venta, "
        "descripcionlarga_detalle_factura_venta) VALUES (?, ?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Names 42 columns. The bind sequence below runs i from 1 to 42: key and date 1 to 5, operator
    // and store 6 to 8, eleven texts 9 to 19, receipts to iban 20 to 42.
    sqlite3_stmt* cabecera =
        prepare("INSERT INTO cabecera_factura_venta (tienda_cabecera_factura_venta, "
                "serie_cabecera_factura_venta, ejercicio_cabecera_factura_venta, "
                "numero_cabecera_factura_venta, fecha_cabecera_factura_venta, "
                "operador_cabecera_factura_venta, nombre_operador_cabecera_factura_venta, "
                "almacen_cabecera_factura_venta, documento_origen_cabecera_factura_venta, "
                "observaciones_cabecera_factura_venta, estado_cabecera_factura_venta, "
                "nif_cabecera_factura_venta, nombre_fiscal_cabecera_factura_venta, "
                "domicilio_cabecera_factura_venta, poblacion_cabecera_factura_venta, "
                "codigo_postal_cabecera_factura_venta, provincia_cabecera_factura_venta, "
                "nacionalidad_cabecera_factura_venta, forma_pago_cabecera_factura_venta, "
                "recibos_cabecera_factura_venta, banco_cabecera_factura_venta, "
                "sucursal_cabecera_factura_venta, digito_control_cabecera_factura_venta, "
                "numero_cuenta_cabecera_factura_venta, pedido_cabecera_factura_venta, "
                "lugar_envio_cabecera_factura_venta, forma_envio_cabecera_factura_venta, "
                "tarjeta_cabecera_factura_venta, nombre_tarjeta_cabecera_factura_venta, "
                "numero_tarjeta_cabecera_factura_venta, contado_cabecera_factura_venta, "
                "numero_bultos_cabecera_factura_venta, peso_cabecera_factura_venta, "
                "total_bruto_cabecera_factura_venta, descuento_cabecera_factura_venta, "
                "portes_cabecera_factura_venta, rec_financ_cabecera_factura_venta, "
                "iva_cabecera_factura_venta, recargo_cabecera_factura_venta, "
                "retencion_cabecera_factura_venta, contabilizada_cabecera_factura_venta, "
                "iban_cabecera_factura_venta) VALUES (?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // Year 2030 keeps the floor's counter row and invoice keys apart from the ones GuardarFactura
    // writes for 2026.
    const CabeceraFactura c = Cabecera(2030);
    const std::vector<LineaFactura> lineas = LineasDePrueba<LineaFactura>(kLineas);
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the UTF-8 buffer dies
    // when the lambda returns.
    const auto text = [](sqlite3_stmt* st, int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(st, i, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
    };
    // Resets after stepping so the statement can run again in the next iteration. It returns the
    // step's code, which callers compare with SQLITE_DONE.
    const auto run = [](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        return rc;
    };

    std::vector<double> millis;
    for (auto _ : state) {
        // The clock starts before BEGIN, so the transaction's opening and its commit are timed, as
        // the save frame's are.
        const auto start = std::chrono::steady_clock::now();
        // IMMEDIATE takes the write lock at once, so the counter read and its update happen under
        // the same lock.
        bool ok = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_bind_int(leer, 1, c.ejercicio);
        const bool existe = sqlite3_step(leer) == SQLITE_ROW;
        // The next number is the stored counter plus 1, or 1 when there is no row. For example,
        // the first iteration finds nothing and inserts 1, the second reads 1 and updates to 2.
        const qint64 numero = (existe ? sqlite3_column_int64(leer, 0) : 0) + 1;
        sqlite3_reset(leer);
        if (existe) {
            sqlite3_bind_int64(poner, 1, numero);
            sqlite3_bind_int(poner, 2, c.ejercicio);
            ok = ok && run(poner) == SQLITE_DONE;
        } else {
            sqlite3_bind_int(crear, 1, c.ejercicio);
            sqlite3_bind_int64(crear, 2, numero);
            ok = ok && run(crear) == SQLITE_DONE;
        }
        // Every line takes the header's year and the new number for its key, while store and
        // series come from the line itself.
        for (const LineaFactura& l : lineas) {
            sqlite3_bind_int(linea, 1, l.tienda);
            text(linea, 2, l.serie);
            sqlite3_bind_int(linea, 3, c.ejercicio);
            sqlite3_bind_int64(linea, 4, numero);
            text(linea, 5, l.tipoLinea);
            text(linea, 6, l.referencia);
            text(linea, 7, l.descripcion);
            sqlite3_bind_double(linea, 8, l.unidades);
            // The price is kept as text such as "3.250" and bound as the double 3.25.
            sqlite3_bind_double(linea, 9, l.precio.toDouble());
            text(linea, 10, l.oferta);
            text(linea, 11, l.kit);
            sqlite3_bind_double(linea, 12, l.importe);
            sqlite3_bind_double(linea, 13, l.descuento);
            sqlite3_bind_double(linea, 14, l.descuentoCliente);
            sqlite3_bind_double(linea, 15, l.neto);
            text(linea, 16, l.impresion);
            sqlite3_bind_double(linea, 17, l.peso);
            sqlite3_bind_int(linea, 18, l.garantia);
            text(linea, 19, l.division);
            text(linea, 20, l.granFamilia);
            text(linea, 21, l.familia);
            text(linea, 22, l.articulo);
            sqlite3_bind_int64(linea, 23, l.pedido);
            sqlite3_bind_int(linea, 24, l.almacen);
            text(linea, 25, l.tratado);
            text(linea, 26, l.descripcionLarga);
            ok = ok && run(linea) == SQLITE_DONE;
        }
        // These are the header's texts in column order. Indices 0, 1 and 2 are bound one at a time
        // between integer columns, and 3 to 13 are bound in one run.
        const QString textos[] = {
            c.serie,        c.fecha,     c.nombreOperador, c.documentoOrigen, c.observaciones,
            c.estado,       c.nif,       c.nombreFiscal,   c.domicilio,       c.poblacion,
            c.codigoPostal, c.provincia, c.nacionalidad,   c.formaPago};
        int i = 1;
        sqlite3_bind_int(cabecera, i++, c.tienda);
        text(cabecera, i++, textos[0]);
        sqlite3_bind_int(cabecera, i++, c.ejercicio);
        sqlite3_bind_int64(cabecera, i++, numero);
        text(cabecera, i++, textos[1]);
        sqlite3_bind_int(cabecera, i++, c.operador);
        text(cabecera, i++, textos[2]);
        sqlite3_bind_int(cabecera, i++, c.almacen);
        // This loop binds the eleven texts from documentoOrigen to formaPago at positions 9 to 19.
        for (int t = 3; t < 14; ++t)
            text(cabecera, i++, textos[t]);
        sqlite3_bind_int(cabecera, i++, c.recibos);
        for (const QString* v : {&c.banco, &c.sucursal, &c.digitoControl, &c.numeroCuenta})
            text(cabecera, i++, *v);
        sqlite3_bind_int64(cabecera, i++, c.pedido);
        for (const QString* v : {&c.lugarEnvio, &c.formaEnvio, &c.tarjeta, &c.nombreTarjeta,
                                 &c.numeroTarjeta, &c.contado})
            text(cabecera, i++, *v);
        sqlite3_bind_int(cabecera, i++, c.numeroBultos);
        for (double v : {c.peso, c.totalBruto, c.descuento, c.portes})
            sqlite3_bind_double(cabecera, i++, v);
        text(cabecera, i++, c.recFinanc);
        for (double v : {c.iva, c.recargo, c.retencion})
            sqlite3_bind_double(cabecera, i++, v);
        text(cabecera, i++, c.contabilizada);
        text(cabecera, i++, c.iban);
        ok = ok && run(cabecera) == SQLITE_DONE;
        // The transaction commits when every step succeeded and rolls back otherwise. The exec
        // always runs, and ok ends false if either the steps or the COMMIT/ROLLBACK failed.
        ok = sqlite3_exec(db, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr) == SQLITE_OK &&
             ok;
        // The clock stops after the commit, so the durable write to disk is counted in each
        // timing.
        const auto end = std::chrono::steady_clock::now();
        if (!ok)
            state.SkipWithError("the rows were not stored");
        millis.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    // The statements are prepared once before the loop and finalized once after it, so the
    // per-iteration time excludes parsing the SQL.
    for (sqlite3_stmt* st : {leer, crear, poner, linea, cabecera})
        sqlite3_finalize(st);
    // The percentiles come from a sorted copy of the timings. With 10 timings, the median is
    // element 5 and p99 is element 9.
    Percentiles(state, millis, "ms");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // A new datos.mdb becomes the shared connection here. It lasts until main returns, so both
    // benchmarks run against the same file.
    CarpetaBench carpeta;
    benchmark::RegisterBenchmark("GuardarFactura/50_lineas", GuardarFactura)
        ->Unit(benchmark::kMillisecond);
    // Registered after GuardarFactura, so in a default run the floor writes to a file that already
    // holds the program's invoices.
    benchmark::RegisterBenchmark("SQLite_directo/50_lineas", SqliteDirecto)
        ->Unit(benchmark::kMillisecond);
    return CorrerBenchmarks(argc, argv);
}
