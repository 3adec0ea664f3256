// The grid of neighbouring plans, computed on one thread as the window's worker and corvantis-cli compute it:
// typical plans at 21 x 21 and 101 x 101, and 41 x 41 of the longest plans the form accepts.
#include "engine/sensitivity_grid.h"
#include "sample_inputs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>

namespace corvantis::bench {

namespace {

grid_request request_of(const projection_inputs& base, grid_axis rows, grid_axis columns,
                        std::optional<double> inflation_percent = std::nullopt) {
    grid_request request;
    request.base = plan_texts_of(base);
    request.rows = rows;
    request.columns = columns;
    request.inflation_percent = inflation_percent;
    return request;
}

// The window's default axes widened: growth 5 to 9 % and End Age 50 to 70 around the typical plan.
grid_request typical_21() {
    return request_of(samples::typical, grid_axis::of(form_field::growth, 5.0, 9.0, 0.2),
                      grid_axis::of(form_field::end_age, 50.0, 70.0, 1.0));
}

grid_request typical_101() {
    return request_of(samples::typical, grid_axis::of(form_field::growth, 2.0, 12.0, 0.1),
                      grid_axis::of(form_field::annual_contrib, 1'000.0, 11'000.0, 100.0));
}

// 100,000 years of saving and of drawing in every cell: the tax rate against the desired amount, which the
// plan's yield pays for 100,000 years at its lowest value and which runs out sooner above it.
grid_request largest_41() {
    return request_of(samples::largest, grid_axis::of(form_field::lt_tax, 0.0, 40.0, 1.0),
                      grid_axis::of(form_field::desired_distribution, 11'000.0, 15'000.0, 100.0));
}

void grid_compute(benchmark::State& state, grid_request request) {
    const std::atomic<bool> running{false};
    std::size_t computed = 0;
    for (auto _ : state) {
        // Built inside the loop: the window builds its grid anew for every change of a control.
        const sensitivity_grid grid(request);
        computed = 0;
        grid.compute_cells(0, grid.cell_count(), running,
                           [&computed](std::size_t, std::size_t, const cell_outcome& out) {
                               computed += std::holds_alternative<double>(out.cell) ? 1 : 0;
                               benchmark::DoNotOptimize(out);
                           });
    }
    state.counters["cells_computed"] = static_cast<double>(computed);
}

grid_request deflated(grid_request request) {
    request.inflation_percent = 2.5;
    return request;
}

} // namespace

BENCHMARK_CAPTURE(grid_compute, typical_21x21, typical_21())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(grid_compute, typical_21x21_todays_dollars, deflated(typical_21()))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(grid_compute, typical_101x101, typical_101())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(grid_compute, typical_101x101_todays_dollars, deflated(typical_101()))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(grid_compute, largest_41x41, largest_41())->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(grid_compute, largest_41x41_todays_dollars, deflated(largest_41()))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

} // namespace corvantis::bench
