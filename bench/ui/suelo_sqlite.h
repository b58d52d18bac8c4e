// The floor a screen's data path is measured against: the very reads the screen made, run again
// straight through SQLite's C interface on the same connection and file (prepared once, stepped,
// each column read by its own type), and the ratio of the two taken round by round. A shared
// machine moves both timings alike, so the ratio holds where the timings do not.
#pragma once

#include "../bench_support.h"
#include "common/database.h"

#include <QByteArray>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <sqlite3.h>
#include <string>
#include <vector>

// The reads (SELECT statements, with their values written in) the connection runs while it is
// alive; the trace is taken off when it goes.
class LecturasGrabadas {
public:
    explicit LecturasGrabadas(sqlite3* db) : db_(db) {
        sqlite3_trace_v2(db_, SQLITE_TRACE_STMT, &LecturasGrabadas::Traza, this);
    }
    ~LecturasGrabadas() { sqlite3_trace_v2(db_, 0, nullptr, nullptr); }
    LecturasGrabadas(const LecturasGrabadas&) = delete;
    LecturasGrabadas& operator=(const LecturasGrabadas&) = delete;
    const std::vector<QByteArray>& Lecturas() const { return lecturas_; }

private:
    static int Traza(unsigned, void* self, void* stmt, void*) {
        char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(stmt));
        if (sql) {
            const QByteArray texto(sql);
            if (texto.trimmed().left(6).toUpper() == "SELECT")
                static_cast<LecturasGrabadas*>(self)->lecturas_.push_back(texto);
            sqlite3_free(sql);
        }
        return 0;
    }
    sqlite3* db_;
    std::vector<QByteArray> lecturas_;
};

// The recorded reads, each prepared once; Correr steps them all and reads every column of
// every row with the getter of its type.
class Suelo {
public:
    Suelo(sqlite3* db, const std::vector<QByteArray>& lecturas) {
        for (const QByteArray& sql : lecturas) {
            sqlite3_stmt* st = nullptr;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) == SQLITE_OK && st)
                sentencias_.push_back(st);
        }
    }
    ~Suelo() {
        for (sqlite3_stmt* st : sentencias_)
            sqlite3_finalize(st);
    }
    Suelo(const Suelo&) = delete;
    Suelo& operator=(const Suelo&) = delete;
    size_t Sentencias() const { return sentencias_.size(); }

    // The rows read.
    long long Correr() {
        long long filas = 0;
        long long suma = 0;
        for (sqlite3_stmt* st : sentencias_) {
            const int columnas = sqlite3_column_count(st);
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++filas;
                for (int c = 0; c < columnas; ++c) {
                    switch (sqlite3_column_type(st, c)) {
                    case SQLITE_INTEGER:
                        suma += sqlite3_column_int64(st, c);
                        break;
                    case SQLITE_FLOAT:
                        suma += static_cast<long long>(sqlite3_column_double(st, c));
                        break;
                    case SQLITE_TEXT:
                        suma += sqlite3_column_text(st, c)[0] + sqlite3_column_bytes(st, c);
                        break;
                    default:
                        break;
                    }
                }
            }
            sqlite3_reset(st);
        }
        benchmark::DoNotOptimize(suma);
        return filas;
    }

private:
    std::vector<sqlite3_stmt*> sentencias_;
};

// Program and floor timings of the same rounds: the lowest and the median of each (ms) and of
// their ratio, as counters.
inline void InformarRondas(benchmark::State& state, const std::vector<double>& programa,
                           const std::vector<double>& suelo) {
    if (programa.empty() || programa.size() != suelo.size())
        return;
    std::vector<double> ratios;
    for (size_t i = 0; i < programa.size(); ++i)
        ratios.push_back(suelo[i] > 0 ? programa[i] / suelo[i] : 0);
    const auto anotar = [&state](const std::string& nombre, std::vector<double> v) {
        std::sort(v.begin(), v.end());
        state.counters[nombre + "_min"] = v.front();
        state.counters[nombre + "_med"] = v[v.size() / 2];
    };
    anotar("programa_ms", programa);
    anotar("suelo_ms", suelo);
    anotar("ratio", ratios);
    state.counters["rondas"] = static_cast<double>(programa.size());
}

// The reads `correr` makes, recorded while it runs once.
inline std::vector<QByteArray> Grabar(const std::function<void()>& correr) {
    LecturasGrabadas grabadas(Db().Handle());
    correr();
    return grabadas.Lecturas();
}

// Rounds of a screen's path beside the floor of its reads: each round times `programa`, runs
// `entre` (when given) with the benchmark's clock stopped, for the checks and to put the screen
// back, and times one run of the floor; a check that fails ends the rounds. Reported as
// InformarRondas reports them.
inline void RondasConSuelo(benchmark::State& state, const std::function<void()>& programa,
                           Suelo& suelo, const std::function<void()>& entre = {}) {
    std::vector<double> tiempos;
    std::vector<double> suelos;
    for (auto _ : state) {
        auto inicio = std::chrono::steady_clock::now();
        programa();
        tiempos.push_back(MsDesde(inicio));
        if (entre) {
            state.PauseTiming();
            entre();
            if (state.error_occurred())
                break;
            state.ResumeTiming();
        }
        inicio = std::chrono::steady_clock::now();
        suelo.Correr();
        suelos.push_back(MsDesde(inicio));
    }
    InformarRondas(state, tiempos, suelos);
}
