#pragma once
// The application object the drawing benchmarks need, made once for the run and offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>

namespace velmo::bench {

// Makes a QApplication when the run has no application object yet. False, and the benchmark
// skipped with the reason, when the object there cannot serve it (another benchmark of the run
// made a plainer one first: run this one alone).
inline bool application(benchmark::State &state, bool widgets)
{
    if (!QCoreApplication::instance()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "velmo_bench";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    QCoreApplication *app = QCoreApplication::instance();
    if (widgets ? qobject_cast<QApplication *>(app) == nullptr
                : qobject_cast<QGuiApplication *>(app) == nullptr) {
        state.SkipWithError(widgets ? "this benchmark needs a QApplication (run it alone)"
                                    : "this benchmark needs a QGuiApplication (run it alone)");
        return false;
    }
    return true;
}

} // namespace velmo::bench
