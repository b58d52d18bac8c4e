// What the benchmarks of screens share: a screen opened as a user has it, the Enter of the
// keyboard, and an action timed together with the screen showing its result.
#pragma once

#include "../bench_support.h"
#include "common/msgbox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <chrono>
#include <functional>
#include <vector>

// A screen loaded, sized, shown and its pending updates run, with the message boxes it raises
// scripted.
template <class Pantalla> struct Abierta {
    Abierta(int ancho, int alto) {
        form.Load();
        form.resize(ancho, alto);
        form.show();
        QApplication::processEvents();
    }
    MsgBoxScript boxes;
    Pantalla form;
};

// The user's Enter, as the window system hands it to the box.
inline void Enter(QWidget* w) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

// Every round times `accion` and `pantalla` showing its result (the pending updates run and a
// paint); the median and the 99th percentile in milliseconds (median_ms, p99_ms).
inline void AccionMostrada(benchmark::State& state, QWidget& pantalla,
                           const std::function<void()>& accion) {
    std::vector<double> millis;
    for (auto _ : state) {
        const auto inicio = std::chrono::steady_clock::now();
        accion();
        QApplication::processEvents();
        pantalla.repaint();
        millis.push_back(MsDesde(inicio));
    }
    Percentiles(state, millis, "ms");
}
