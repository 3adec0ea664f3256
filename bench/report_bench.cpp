// The PDF report written to a file, from a computed projection to the committed file on disk.
#include "report/report.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>

namespace corvantis::bench {

namespace {

void report_pdf(benchmark::State& state, projection_inputs in) {
    const projection shown = compute_projection(in);
    QTemporaryDir dir;
    const QString path = dir.filePath("report.pdf");
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        const QString failure = write_report_pdf(path, shown, QDate(2025, 3, 14));
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) * 1e-9);
        if (!failure.isEmpty()) {
            state.SkipWithError(qPrintable(failure));
            break;
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(report_pdf, typical, samples::typical)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(report_pdf, largest, samples::largest)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
