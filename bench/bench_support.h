// What the benchmarks share: a program folder of their own with a new datos.mdb open as the
// shared connection, and the median and 99th percentile of timings taken one by one.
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

private:
    QTemporaryDir dir_;
};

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
