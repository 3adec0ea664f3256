// corvantis-cli --vary with 101 x 101 typical plans against a run of the one plan, both fresh processes taken
// in turns, each timed to its output; and the same grid run in this process, which leaves out start-up.
#include "child_timing.h"
#include "cli/run.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

namespace corvantis::bench {

namespace {

QStringList single_args(const char* format) {
    return form_args(samples::typical) + QStringList{"--format", format};
}

QStringList grid_args(const char* format) {
    return single_args(format) +
           QStringList{"--vary", "growth=2:12:0.1", "--vary", "contributions=1000:11000:100"};
}

void cli_vary_101x101(benchmark::State& state, const char* format) {
    time_in_turns(state, {"grid", CORVANTIS_BENCH_CLI, grid_args(format)},
                  {"single", CORVANTIS_BENCH_CLI, single_args(format)});
}

// What the grid itself costs, cells and text, without starting a program.
void cli_vary_101x101_in_process(benchmark::State& state, const char* format) {
    const QStringList args = grid_args(format);
    for (auto _ : state) {
        const cli::outcome result = cli::run(args, {});
        benchmark::DoNotOptimize(result.out.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(cli_vary_101x101, text, "text")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(cli_vary_101x101, json, "json")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(cli_vary_101x101_in_process, text, "text")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_vary_101x101_in_process, json, "json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_vary_101x101_in_process, csv, "csv")->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
