// compute_projection against the same recurrences written as one plain function, so the ratio shows what the
// engine's structure costs over the arithmetic itself.
#include "engine/headline.h"
#include "engine/todays_dollars.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace corvantis::bench {

namespace {

struct bare_result {
    double final_value, total_invested, net_value, max_annual, tax_year;
    std::vector<max_distribution_entry> max_rows;
    std::vector<desired_row> desired_rows;
};

// Saving is solved in closed form, while drawing is stepped year by year because each balance
// depends on the one before. Both schedules start from final_value, so it must be set first.
bare_result bare_loop(const projection_inputs& in) {
    bare_result out;
    const double g = in.growth_percent / 100.0;
    const double t = in.lt_cap_gains_tax_percent / 100.0;
    // The drawing phase earns this rate whatever growth_percent says.
    const double r = in.do_not_derisk ? 0.075 : 0.05;
    const std::int64_t years = in.end_age - in.current_age;
    const double factor = std::pow(1.0 + g, static_cast<double>(years));
    // Contributions land at year end, so the last one earns nothing. With g = 0.07 over 30 years
    // the factor is about 7.612, and 10,000 plus 6,000 a year comes to about 642,887. Zero growth
    // needs its own branch, since (factor - 1) / g would be 0 / 0.
    out.final_value = in.starting_principal * factor + (g != 0.0 ? in.annual_contrib * ((factor - 1.0) / g)
                                                                 : in.annual_contrib * double(years));
    out.total_invested = in.starting_principal + in.annual_contrib * double(years);
    // Clamped so that a loss is not taxed as a negative gain.
    const double gains = std::max(0.0, out.final_value - out.total_invested);
    out.net_value = out.final_value - gains * t;
    const std::int64_t n = in.distribution_years;
    // The level year-end withdrawal that empties the balance in n years: 100,000 at 5% over 2
    // years gives about 53,780. It needs n above zero, or the divisor is zero.
    out.max_annual = out.final_value * r / (1.0 - std::pow(1.0 + r, -double(n)));
    // The share of each withdrawal that counts as gain; the test keeps an empty balance from
    // dividing 0 by 0.
    const double taxable =
        out.final_value == 0.0 ? 0.0 : (out.final_value - out.total_invested) / out.final_value;
    out.tax_year = out.max_annual * taxable * t;

    out.max_rows.resize(static_cast<std::size_t>(n));
    double balance = out.final_value;
    for (std::int64_t i = 1; i <= n; ++i) {
        // Growth comes before the withdrawal, as the formula for max_annual assumes, so the last
        // balance ends at zero but for rounding.
        balance = balance * (1.0 + r) - out.max_annual;
        out.max_rows[static_cast<std::size_t>(i - 1)] = {i, balance};
    }
    // Reserved rather than sized, because this schedule can end before year n.
    out.desired_rows.reserve(static_cast<std::size_t>(n));
    balance = out.final_value;
    double cumulative = 0.0;
    for (std::int64_t k = 1; k <= n && balance > 0.0; ++k) {
        balance *= 1.0 + r;
        // The cap makes the last withdrawal take exactly what is left, which ends the loop: 10,000
        // at 5% with 6,000 wanted leaves 4,500, then pays 4,725 and stops after two rows.
        const double w = std::min(balance, in.desired_annual_distribution_input);
        const double tax = w * taxable * t;
        cumulative += tax;
        // The first withdrawal falls at end_age itself, hence k - 1. The balance stored is the one
        // after the withdrawal, though balance is only reduced on the next line.
        out.desired_rows.push_back({k, in.end_age + k - 1, w, tax, cumulative, w - tax, balance - w});
        balance -= w;
    }
    return out;
}

void compute_projection_engine(benchmark::State& state, projection_inputs in) {
    for (auto _ : state) {
        // Makes the compiler treat the inputs as possibly changed, so it cannot compute the result
        // once and reuse it.
        benchmark::DoNotOptimize(in);
        projection p = compute_projection(in);
        // Letting the pointer escape, with the clobber after it, keeps the row writes from being
        // dropped as unused.
        benchmark::DoNotOptimize(p.desired_results.data());
        benchmark::ClobberMemory();
    }
}

void compute_projection_bare_loop(benchmark::State& state, projection_inputs in) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        // Built and destroyed in each pass, so allocating and freeing both schedules is timed too.
        bare_result r = bare_loop(in);
        benchmark::DoNotOptimize(r.desired_rows.data());
        benchmark::ClobberMemory();
    }
}

// Every headline figure without storing the schedules, for the views that show many plans at once.
void compute_headline_engine(benchmark::State& state, projection_inputs in) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        headline_figures h = compute_headline(in);
        benchmark::DoNotOptimize(h);
    }
}

// The same figures in today's dollars: the deflation's sums cost one pow for every year of the plan.
void compute_headline_todays_dollars(benchmark::State& state, projection_inputs in) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        headline_figures h = in_todays_dollars(compute_headline(in), 2.5);
        benchmark::DoNotOptimize(h);
    }
}

// As a grid deflates many plans at one rate: the rule's factors computed once, ahead of the plans.
void compute_headline_todays_dollars_tabled(benchmark::State& state, projection_inputs in) {
    // Built before the loop, so its cost stays out of the timing. The rate must match the 2.5 of
    // the untabled benchmark for the two to be comparable.
    const todays_dollars rule(2.5, longest_deflation_year(in));
    for (auto _ : state) {
        benchmark::DoNotOptimize(in);
        headline_figures h = in_todays_dollars(compute_headline(in), rule);
        benchmark::DoNotOptimize(h);
    }
}

} // namespace

BENCHMARK_CAPTURE(compute_projection_engine, typical, samples::typical);
BENCHMARK_CAPTURE(compute_projection_bare_loop, typical, samples::typical);
BENCHMARK_CAPTURE(compute_headline_engine, typical, samples::typical);
BENCHMARK_CAPTURE(compute_headline_todays_dollars, typical, samples::typical);
BENCHMARK_CAPTURE(compute_headline_todays_dollars_tabled, typical, samples::typical);
BENCHMARK_CAPTURE(compute_projection_engine, largest, samples::largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compute_projection_bare_loop, largest, samples::largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compute_headline_engine, largest, samples::largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compute_headline_todays_dollars, largest, samples::largest)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(compute_headline_todays_dollars_tabled, largest, samples::largest)
    ->Unit(benchmark::kMicrosecond);

} // namespace corvantis::bench
