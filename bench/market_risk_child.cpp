// The largest market-risk run allowed, 100,000 paths of 100 years, then its peak resident memory in kB on
// standard output. Usage: corvantis_bench_risk_child lognormal|bootstrap
#include "engine/market_risk.h"
#include "proc_status.h"
#include "sample_inputs.h"

#include <cstdio>

int main(int argc, char** argv) {
    using namespace corvantis;
    const auto method = argc == 2 ? risk_method_from_key(argv[1]) : std::nullopt;
    if (!method)
        return 2;
    projection_inputs plan = samples::market_risk_typical;
    plan.distribution_years = 75;
    risk_settings settings;
    settings.method = *method;
    settings.paths = max_risk_paths;
    if (risk_refusal(plan, settings))
        return 2;
    const auto result = run_market_risk(plan, settings);
    if (!result)
        return 1;
    std::printf("%ld\n", corvantis::bench::proc_status_kb("VmHWM:"));
    return 0;
}
