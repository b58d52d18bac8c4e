// Receiving the worst packages that pass the size cap (64 MiB out of one archive): pedidoC.txt
// made of nothing but line ends, of one line with no end in a number's place, or of one line
// in a text's place after eleven good values. Each must be refused quickly and in little
// memory. Beside them, the largest package of good notes that passes the cap (some 330,000
// headers), which must be taken in little memory too.
//
// Timed one by one, in this process: the receive until it refuses (median_ms, p99_ms), and
// beside it the floor, libzip inflating the same pedidoC.txt to nowhere (floor_median_ms); the
// ratio of the two medians is ratio, the lowest and the median of the rounds' ratios ratio_min
// and ratio_med. The peak memory is measured in a child process of this
// binary that does only the reading (its VmHWM, peak_MB), beside a child that does nothing
// (idle_MB). The package of good notes is also received whole in a child, as the control screen
// does it: read, its senders checked, its files left and its notes stored in one transaction of
// a new database (peak_store_MB, and the time of that one receive, store_s).
#include "bench_support.h"
#include "common/archive.h"
#include "documents/error_log.h"
#include "note_exchange/pedido_files.h"
#include "note_exchange/recepcion.h"

#include <QCoreApplication>
#include <QProcess>
#include <chrono>
#include <cstdio>

namespace {

constexpr qint64 kTope = qint64(64) << 20;

QByteArray Paquete(const QByteArray& cabeceras) {
    ZipWriter c;
    c.Add("pedidoC.txt", cabeceras);
    ZipWriter d;
    d.Add("pedidoD.txt", QByteArray());
    ZipWriter p;
    p.Add("pedidoC.zip", c.Bytes());
    p.Add("pedidoD.zip", d.Bytes());
    return p.Bytes();
}

struct Caso {
    const char* nombre;
    QByteArray (*texto)();
    bool valido = false; // a package of good notes, up to the cap: taken, not refused
};

// As many good notes as fit under the cap, numbered 1, 2 ...
QByteArray NotasHastaElTope() {
    QByteArray t;
    t.reserve(kTope);
    for (int n = 1;; ++n) {
        const QByteArray nota =
            " 3 \r\nAV\r\n 2026 \r\n " + QByteArray::number(n) +
            " \r\n15/03/2026\r\n 0 \r\n\r\n 1 \r\n\r\n\r\nP\r\nB84125731\r\nREFORMAS "
            "L'HOSPITALET\r\nCALLE MAYOR 4\r\nALCALA\r\n28801\r\nMADRID\r\nESPAÑA\r\n30\r\n 1 "
            "\r\n0182\r\n1008\r\n74\r\n0200127745\r\n 12 \r\n\r\n\r\n\r\n\r\n\r\n\r\n 0 \r\n 0 "
            "\r\n 121.82 \r\n 12.5 \r\n 0 \r\n\r\n 21 \r\n 5.2 \r\n 0 \r\n0\r\nES77\r\n";
        if (t.size() + nota.size() > kTope)
            return t;
        t += nota;
    }
}

const Caso kCasos[] = {
    {"saltos_de_linea", [] { return QByteArray(kTope, '\n'); }},
    {"una_linea_en_un_numero", [] { return QByteArray(kTope, '7'); }},
    {"una_linea_en_un_texto",
     [] {
         QByteArray t(" 3 \r\nAV\r\n 2026 \r\n 12 \r\n15/03/2026\r\n 0 \r\n\r\n 1 \r\n\r\n\r\nP\r\n"
                      "B84125731\r\n");
         t.append(QByteArray(kTope - t.size(), 'A'));
         return t;
     }},
    {"notas_buenas_hasta_el_tope", NotasHastaElTope, true},
};

// The receive folder of a case, with its package.
QString Carpeta(const QString& base, const Caso& c) {
    const QString carpeta = QDir(base).filePath(QString::fromLatin1(c.nombre));
    QDir().mkpath(carpeta);
    QFile f(QDir(carpeta).filePath(kPaquete));
    if (f.open(QIODevice::WriteOnly))
        f.write(Paquete(c.texto()));
    return carpeta;
}

// One receive: whether it was refused.
bool Rechaza(const QString& carpeta) {
    try {
        LeerPaqueteRecibido(carpeta);
    } catch (const PaqueteError&) {
        return true;
    }
    return false;
}

// The whole receive of the control screen, into a new database that knows the sending shop.
bool Guarda(const QString& carpeta) {
    CarpetaBench programa;
    Db().Execute(
        QStringLiteral(
            "INSERT INTO tienda (codigo_tienda, nombre_tienda, direccion_tienda) VALUES (?, ?, ?)"),
        {3, QStringLiteral("ALCALA"), QString()});
    PaqueteRecibido p = LeerPaqueteRecibido(carpeta);
    ComprobarRemitentes(p.albaranes);
    DejarFicherosRecibidos(p.contenido, carpeta);
    GuardarDocumento guardar(RegistroErrores{
        QStringLiteral("erralbar.txt"), QStringLiteral("Recibir albaranes"), {}, {}, {}});
    ResultadoRecepcion r;
    return guardar.Ejecutar([&] { r = GuardarAlbaranesRecibidos(p, guardar.Fila()); }) &&
           r.recibidos > 0;
}

// The child: receives once (or nothing) and prints its peak memory in KiB, the VmHWM of its
// own address space (ru_maxrss would keep the parent's peak across the fork and exec).
int Hijo(const QString& carpeta, bool guardar) {
    if (guardar) {
        if (!Guarda(carpeta))
            return 5;
    } else if (!carpeta.isEmpty()) {
        Rechaza(carpeta);
    }
    return ImprimirPico();
}

double PicoMB(const QStringList& argumentos) {
    QProcess hijo;
    hijo.start(QCoreApplication::applicationFilePath(), argumentos);
    if (!hijo.waitForFinished(600000) || hijo.exitCode() != 0)
        return -1;
    return hijo.readAllStandardOutput().trimmed().toDouble() / 1024.0;
}

void Recibir(benchmark::State& state, const QString& carpeta, bool valido) {
    const ZipArchive paquete = ZipArchive::Open(QDir(carpeta).filePath(kPaquete));
    const ZipArchive interior =
        ZipArchive::FromBytes(paquete.Read(kZipCabeceras), kZipCabeceras, LimitesPaquete());
    std::vector<double> millis, suelo, ratios;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        const bool rechazado = Rechaza(carpeta);
        millis.push_back(MsDesde(inicio));
        if (rechazado == valido)
            state.SkipWithError(valido ? "the package was refused" : "the package was taken");
        inicio = std::chrono::steady_clock::now();
        qint64 bytes = 0;
        interior.Stream(interior.FindFile(kTxtCabeceras),
                        [&](const char*, qint64 n) { bytes += n; });
        suelo.push_back(MsDesde(inicio));
        ratios.push_back(millis.back() / suelo.back());
        benchmark::DoNotOptimize(bytes);
    }
    Percentiles(state, millis, "ms");
    std::sort(suelo.begin(), suelo.end());
    std::sort(millis.begin(), millis.end());
    state.counters["floor_median_ms"] = suelo[suelo.size() / 2];
    state.counters["ratio"] = millis[millis.size() / 2] / suelo[suelo.size() / 2];
    std::sort(ratios.begin(), ratios.end());
    state.counters["ratio_min"] = ratios.front();
    state.counters["ratio_med"] = ratios[ratios.size() / 2];
    state.counters["peak_MB"] = PicoMB({QStringLiteral("--pico"), carpeta});
    state.counters["idle_MB"] = PicoMB({QStringLiteral("--pico"), QString()});
    if (valido) {
        const auto inicio = std::chrono::steady_clock::now();
        state.counters["peak_store_MB"] = PicoMB({QStringLiteral("--guarda"), carpeta});
        state.counters["store_s"] = MsDesde(inicio) / 1000;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && (std::string(argv[1]) == "--pico" || std::string(argv[1]) == "--guarda"))
        return Hijo(QString::fromLocal8Bit(argv[2]), std::string(argv[1]) == "--guarda");
    QCoreApplication app(argc, argv);
    CarpetaBench carpeta;
    QTemporaryDir casos;
    for (const Caso& c : kCasos) {
        const QString dir = Carpeta(casos.path(), c);
        benchmark::RegisterBenchmark(
            (std::string("RecibirHostil/") + c.nombre).c_str(),
            [dir, v = c.valido](benchmark::State& s) { Recibir(s, dir, v); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(7);
    }
    return CorrerBenchmarks(argc, argv);
}
