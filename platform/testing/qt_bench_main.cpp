//-----------------------------------------------------------------------------
// main() of the benchmarks that draw or make widgets (library
// orv_qt_bench_main): Qt runs off screen (unless the caller chose a
// platform), with numbers read and written with a decimal point, as the
// program does.
//-----------------------------------------------------------------------------
#include <QApplication>
#include <benchmark/benchmark.h>
#include <clocale>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
