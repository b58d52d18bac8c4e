// What the benchmarks share: a program folder of their own with a new datos.mdb open as the
// shared connection, the median and 99th percentile of timings taken one by one, the program
// timed beside its raw-SQLite floor, and the run of a benchmark program's command line.
#pragma once

#include "common/database.h"
#include "common/datafile.h"
#include "common/files.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <functional>
#include <sqlite3.h>
#include <sys/resource.h>
#include <time.h>
#include <vector>

// A temporary program folder, on disk so that commits are durable ones, with a new datos.mdb
// (the demo shop when asked) and a config.ini; the database is the shared connection until the
// folder goes.
class CarpetaBench {
public:
    explicit CarpetaBench(bool demo = false, const QByteArray& config = "TORVELANDI\nCENTRAL\n") {
        SetProgramFolder(dir_.path());
        const QString path = QDir(dir_.path()).filePath(QStringLiteral("datos.mdb"));
        CrearDatos(path, demo);
        QFile file(QDir(dir_.path()).filePath(QStringLiteral("config.ini")));
        if (file.open(QIODevice::WriteOnly))
            file.write(config);
        SetDb(Database::Open(path));
    }
    ~CarpetaBench() {
        SetDb(nullptr);
        SetProgramFolder(QString());
    }
    CarpetaBench(const CarpetaBench&) = delete;
    CarpetaBench& operator=(const CarpetaBench&) = delete;
    // The folder, for a child process that opens the same data (AbrirCarpeta).
    QString Ruta() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
};

// A program folder made by another process (CarpetaBench::Ruta), its datos.mdb the shared
// connection while this lives.
class AbrirCarpeta {
public:
    explicit AbrirCarpeta(const QString& ruta) {
        SetProgramFolder(ruta);
        SetDb(Database::Open(QDir(ruta).filePath(QStringLiteral("datos.mdb"))));
    }
    ~AbrirCarpeta() {
        SetDb(nullptr);
        SetProgramFolder(QString());
    }
    AbrirCarpeta(const AbrirCarpeta&) = delete;
    AbrirCarpeta& operator=(const AbrirCarpeta&) = delete;
};

// The milliseconds since `inicio`.
// For a child process measured by its parent: prints its own peak (VmHWM, in kB) on a line of
// its own. 0, or 4 when the kernel's status cannot be read.
inline int ImprimirPico() {
    QFile estado(QStringLiteral("/proc/self/status"));
    if (!estado.open(QIODevice::ReadOnly))
        return 4;
    for (const QByteArray& linea : estado.readAll().split('\n'))
        if (linea.startsWith("VmHWM:"))
            std::printf("%s\n", linea.mid(6).trimmed().split(' ').front().constData());
    return 0;
}

inline double MsDesde(std::chrono::steady_clock::time_point inicio) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio)
        .count();
}

// The median and the 99th percentile of the timings, as the counters median_<unit> and
// p99_<unit>.
inline void Percentiles(benchmark::State& state, std::vector<double> timings, const char* unit) {
    if (timings.empty())
        return;
    std::sort(timings.begin(), timings.end());
    const std::string u(unit);
    state.counters["median_" + u] = timings[timings.size() / 2];
    state.counters["p99_" + u] = timings[timings.size() * 99 / 100];
}

// ---- The program beside the raw-SQLite floor

// A statement prepared once on the shared connection, stepped and read by position with the
// engine's own calls: what a program written straight on SQLite does, the floor each data path
// is measured against.
class Crudo {
public:
    explicit Crudo(const char* sql) {
        if (sqlite3_prepare_v3(Db().Handle(), sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt_,
                               nullptr) != SQLITE_OK)
            throw DbError(sqlite3_errcode(Db().Handle()),
                          QString::fromUtf8(sqlite3_errmsg(Db().Handle())));
    }
    ~Crudo() { sqlite3_finalize(stmt_); }
    Crudo(const Crudo&) = delete;
    Crudo& operator=(const Crudo&) = delete;

    Crudo& Reset() {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        return *this;
    }
    Crudo& Int(int i, qint64 v) {
        sqlite3_bind_int64(stmt_, i, v);
        return *this;
    }
    Crudo& Real(int i, double v) {
        sqlite3_bind_double(stmt_, i, v);
        return *this;
    }
    Crudo& Null(int i) {
        sqlite3_bind_null(stmt_, i);
        return *this;
    }
    Crudo& Text(int i, const QString& v) {
        const QByteArray b = v.toUtf8();
        sqlite3_bind_text(stmt_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True on a row; false at the end. A failure throws.
    bool Step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DbError(rc, QString::fromUtf8(sqlite3_errmsg(Db().Handle())));
        return false;
    }
    void Run() {
        while (Step()) {
        }
    }
    qint64 ColInt(int i) const { return sqlite3_column_int64(stmt_, i); }
    double ColReal(int i) const { return sqlite3_column_double(stmt_, i); }
    bool ColNull(int i) const { return sqlite3_column_type(stmt_, i) == SQLITE_NULL; }
    QString ColText(int i) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
        return p ? QString::fromUtf8(p, sqlite3_column_bytes(stmt_, i)) : QString();
    }
    sqlite3_stmt* Handle() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// The program's way and the floor's, timed one after the other in every round of the benchmark
// (`preparar`, untimed, runs before each of them). Counters: the lowest and the median time of
// each, in milliseconds, and the lowest and the median of the rounds' ratios program / floor,
// of the elapsed time (ratio_min, ratio_med) and of the thread's processor time (cpu_ratio_min,
// cpu_ratio_med: what the machine's other work moves least). The machine is shared: the ratio
// of two timings taken together holds when the times do not.
inline double TiempoCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

inline void ProgramaYSuelo(benchmark::State& state, const std::function<void()>& preparar,
                           const std::function<void()>& programa,
                           const std::function<void()>& suelo) {
    using Reloj = std::chrono::steady_clock;
    struct Tiempo {
        double ms, cpu;
    };
    const auto cronometra = [&](const std::function<void()>& f) {
        if (preparar)
            preparar();
        const double cpu = TiempoCpuMs();
        const auto inicio = Reloj::now();
        f();
        return Tiempo{std::chrono::duration<double, std::milli>(Reloj::now() - inicio).count(),
                      TiempoCpuMs() - cpu};
    };
    // One untimed round first: the file's pages, the allocator and the statements warmed alike.
    cronometra(programa);
    cronometra(suelo);
    std::vector<double> p, s, r, rc;
    for (auto _ : state) {
        // The order alternates, so neither way always finds the caches the other left.
        const bool primero = p.size() % 2 == 0;
        const Tiempo a = cronometra(primero ? programa : suelo);
        const Tiempo b = cronometra(primero ? suelo : programa);
        const Tiempo& tp = primero ? a : b;
        const Tiempo& ts = primero ? b : a;
        p.push_back(tp.ms);
        s.push_back(ts.ms);
        r.push_back(tp.ms / ts.ms);
        rc.push_back(tp.cpu / ts.cpu);
    }
    const auto minimo = [](std::vector<double> v) { return *std::min_element(v.begin(), v.end()); };
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["prog_min_ms"] = minimo(p);
    state.counters["prog_med_ms"] = mediana(p);
    state.counters["suelo_min_ms"] = minimo(s);
    state.counters["suelo_med_ms"] = mediana(s);
    state.counters["ratio_min"] = minimo(r);
    state.counters["ratio_med"] = mediana(r);
    state.counters["cpu_ratio_min"] = minimo(rc);
    state.counters["cpu_ratio_med"] = mediana(rc);
}

// The process's peak resident memory so far, in MB.
inline double PicoMemoriaMb() {
    struct rusage uso {};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;
}

// The command line read (a flag it does not know ends the program with 1), then every benchmark
// registered run: the end of each benchmark program's main.
inline int CorrerBenchmarks(int& argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
