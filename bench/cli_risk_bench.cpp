// corvantis-cli --risk bootstrap with 10,000 paths of a 55-year plan against a run of the one plan, both
// fresh processes taken in turns, each timed to its output; "extra_ms" is what the markets add. In this
// process as well, which leaves out start-up.
#include "child_timing.h"
#include "cli/run.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

namespace corvantis::bench {

namespace {

QStringList risk_args(const char* method) {
    return form_args(samples::market_risk_typical) + QStringList{"--risk", method, "--paths", "10000"};
}

void cli_risk_10000_paths(benchmark::State& state, const char* method) {
    time_in_turns(state, {"risk", CORVANTIS_BENCH_CLI, risk_args(method)},
                  {"single", CORVANTIS_BENCH_CLI, form_args(samples::market_risk_typical)});
    if (state.counters.contains("risk_ms"))
        state.counters["extra_ms"] = state.counters["risk_ms"] - state.counters["single_ms"];
}

void cli_risk_10000_paths_in_process(benchmark::State& state, const char* method) {
    // form_args starts with the program's name, which run takes as args[0].
    const QStringList args = risk_args(method);
    for (auto _ : state) {
        const cli::outcome result = cli::run(args, {});
        benchmark::DoNotOptimize(result.out.data());
    }
}

} // namespace

BENCHMARK_CAPTURE(cli_risk_10000_paths, bootstrap, "bootstrap")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(cli_risk_10000_paths, lognormal, "lognormal")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(40);
BENCHMARK_CAPTURE(cli_risk_10000_paths_in_process, bootstrap, "bootstrap")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(cli_risk_10000_paths_in_process, lognormal, "lognormal")->Unit(benchmark::kMillisecond);

} // namespace corvantis::bench
