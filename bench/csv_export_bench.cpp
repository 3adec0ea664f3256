// Export Schedules as CSV from the chosen name to both files on disk, durably, the way the menu runs it; and
// the making of the text alone, to tell the program's part from the disk's; and the floor of that work.
#include "files/csv_export.h"
#include "sample_inputs.h"
#include "shortest_text_floor.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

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

// The export's floor: each schedule's doubles in their shortest text, one write of each file and its sync, as
// the export syncs.
void csv_export_floor(benchmark::State& state, projection_inputs in) {
    const auto shown = samples::shared(in);
    const std::vector<schedule_row> schedules[] = {schedule_rows(*shown, schedule_kind::max),
                                                   schedule_rows(*shown, schedule_kind::desired)};
    QTemporaryDir dir;
    const std::string paths[] = {dir.filePath("floor-max.csv").toStdString(),
                                 dir.filePath("floor-desired.csv").toStdString()};
    for (auto _ : state) {
        for (std::size_t i = 0; i < 2; ++i) {
            const int fd = ::open(paths[i].c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool written =
                fd >= 0 && write_from_start(fd, shortest_text_csv(schedules[i])) && ::fsync(fd) == 0;
            if (fd >= 0)
                ::close(fd);
            if (!written)
                state.SkipWithError("the floor's file was not written");
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(csv_export, typical, samples::typical)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csv_export, largest, full_digit_inputs())->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csv_export_floor, largest, full_digit_inputs())
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(csv_text, largest, full_digit_inputs())->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
