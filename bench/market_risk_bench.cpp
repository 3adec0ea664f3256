// Market risk on the plan it is measured on (40 to 65, then 30 years: 55 years a path): every historical
// start year on Shiller's table, and 10,000 shuffled-history and random-market paths with every summary
// figure, on every core and on one. The peak resident memory of the largest run allowed is measured in a
// fresh process of its own, so that nothing else this program holds is counted.
#include "engine/market_risk.h"
#include "sample_inputs.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace corvantis::bench {

namespace {

void market_risk_run(benchmark::State& state, risk_method method, unsigned threads) {
    risk_settings settings;
    settings.method = method;
    std::int64_t paths = 0;
    for (auto _ : state) {
        const auto result = run_market_risk(samples::market_risk_typical, settings, threads);
        paths = result->paths;
        benchmark::DoNotOptimize(result->percentiles.data());
    }
    state.counters["paths"] = static_cast<double>(paths);
}

// The child prints its peak resident memory in kB once the run is done.
void market_risk_peak_memory(benchmark::State& state, const char* method) {
    double peak_kb = 0.0;
    for (auto _ : state) {
        QProcess child;
        child.start(QStringLiteral(CORVANTIS_BENCH_RISK_CHILD), QStringList{QString::fromLatin1(method)});
        if (!child.waitForFinished(120'000) || child.exitCode() != 0) {
            state.SkipWithError("the market-risk child failed");
            return;
        }
        peak_kb = std::max(peak_kb, child.readAllStandardOutput().trimmed().toDouble());
    }
    state.counters["peak_MiB"] = peak_kb / 1024.0;
}

} // namespace

BENCHMARK_CAPTURE(market_risk_run, history_55_years, risk_method::history, 0u)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(market_risk_run, bootstrap_10000x55_every_core, risk_method::bootstrap, 0u)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(market_risk_run, bootstrap_10000x55_one_core, risk_method::bootstrap, 1u)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(market_risk_run, lognormal_10000x55_every_core, risk_method::lognormal, 0u)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(market_risk_run, lognormal_10000x55_one_core, risk_method::lognormal, 1u)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(market_risk_peak_memory, lognormal_100000x100, "lognormal")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(market_risk_peak_memory, bootstrap_100000x100, "bootstrap")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace corvantis::bench
