// corvantis-cli --vary with 101 x 101 typical plans against a run of the one plan, both fresh processes taken
// in turns, each timed to its output, in each format.
#include "cli_spawn.h"

#include "cli/run.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

namespace corvantis::bench {

namespace {

QStringList grid_args(const char* format) {
    return form_args(samples::typical) + QStringList{"--format", format,
                                                     "--vary",   "growth=2:12:0.1",
                                                     "--vary",   "contributions=1000:11000:100"};
}

// The same run in this process, without start-up: what the grid itself costs, cells and text.
void cli_vary_101x101_in_process(benchmark::State& state, const char* format) {
    const QStringList args = grid_args(format);
    for (auto _ : state) {
        const cli::outcome result = cli::run(args, {});
        benchmark::DoNotOptimize(result.out.data());
    }
}

void cli_vary_101x101(benchmark::State& state, const char* format) {
    const QStringList single = form_args(samples::typical) + QStringList{"--format", format};
    const QStringList grid = grid_args(format);
    std::vector<double> single_times;
    std::vector<double> grid_times;
    try {
        for (auto _ : state) {
            single_times.push_back(seconds_to_first_output(CORVANTIS_BENCH_CLI, single));
            grid_times.push_back(seconds_to_first_output(CORVANTIS_BENCH_CLI, grid));
            state.SetIterationTime(grid_times.back());
        }
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    state.counters["single_ms"] = median(single_times) * 1e3;
    state.counters["grid_ms"] = median(grid_times) * 1e3;
    state.counters["ratio"] = median(grid_times) / median(single_times);
}

} // namespace

BENCHMARK_CAPTURE(cli_vary_101x101_in_process, text, "text")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_vary_101x101_in_process, json, "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_vary_101x101_in_process, csv, "csv")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_vary_101x101, text, "text")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(cli_vary_101x101, json, "json")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

} // namespace corvantis::bench
