#pragma once

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>

// The main of a benchmark that needs widgets: an offscreen application (unless a platform is chosen),
// then the registered benchmarks.
inline int RunQtBenchmarks(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
