// Export Schedules as CSV from the chosen name to both files on disk, durably, the way the menu runs it; and
// the making of the text alone, to tell the program's part from the disk's.
#include "files/csv_export.h"
#include "sample_inputs.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace corvantis::bench {

namespace {

// The largest schedules with every figure in all its digits, so every row is as long as rows get: a
// whisker of growth over 100,000 years, and a withdrawal just under the maximum so both schedules run full.
projection_inputs full_digit_inputs() {
    projection_inputs in = samples::largest;
    in.growth_percent = 0.001;
    in.annual_contrib = 1.1;
    in.starting_principal = 223456.789;
    in.desired_annual_distribution_input = 0.9 * compute_projection(in).max_annual_distribution;
    return in;
}

void csv_export(benchmark::State& state, projection_inputs in) {
    const auto shown = samples::shared(in);
    QTemporaryDir dir;
    const QString chosen = dir.filePath("schedules.csv");
    for (auto _ : state) {
        const QString error = export_schedules(chosen, *shown);
        if (!error.isEmpty())
            state.SkipWithError(error.toStdString().c_str());
    }
    state.counters["bytes"] = static_cast<double>(schedule_csv(*shown, schedule_kind::max).size() +
                                                  schedule_csv(*shown, schedule_kind::desired).size());
}

void csv_text(benchmark::State& state, projection_inputs in) {
    const auto shown = samples::shared(in);
    for (auto _ : state) {
        benchmark::DoNotOptimize(schedule_csv(*shown, schedule_kind::max));
        benchmark::DoNotOptimize(schedule_csv(*shown, schedule_kind::desired));
    }
}

} // namespace

BENCHMARK_CAPTURE(csv_export, typical, samples::typical)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csv_export, largest, full_digit_inputs())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csv_text, largest, full_digit_inputs())->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
