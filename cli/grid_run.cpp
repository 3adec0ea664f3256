#include "cli/grid_run.h"

#include "cli/grid_output.h"

#include <algorithm>
#include <cmath>
#include <thread>

#include <sched.h>

namespace corvantis::cli {

namespace {

// Measured in fresh processes with --jobs and perf stat on a 15-core machine and on two of its cores
// (bench/cli_grid_bench.cpp): what a cell costs besides its drawing years, from its reading to its text; a
// year of drawing, walked twice (longer schedules that leave their closed form cost several times more); and
// a thread started and joined.
constexpr double cell_seconds = 4e-7;
constexpr double drawing_year_seconds = 1e-8;
constexpr double thread_seconds = 5e-5;

} // namespace

unsigned grid_workers(const grid_work& work, unsigned cores, std::optional<unsigned> jobs) {
    const double seconds =
        static_cast<double>(work.accepted_cells) * cell_seconds + work.drawing_years * drawing_year_seconds;
    // n threads finish in about seconds / n + n * thread_seconds, least at the square root.
    const double best = std::floor(std::sqrt(seconds / thread_seconds));
    const std::size_t most = std::min<std::size_t>({cores, jobs.value_or(cores), work.accepted_cells});
    return static_cast<unsigned>(
        std::clamp<double>(best, 1.0, static_cast<double>(std::max<std::size_t>(most, 1))));
}

unsigned usable_cores() {
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    return std::max(1u, std::thread::hardware_concurrency());
}

outcome run_grid(const grid_choice& choice, const plan_texts& base, output_format format,
                 std::optional<double> inflation_percent) {
    grid_request request{base, choice.rows, choice.columns, choice.figure, inflation_percent};
    if (const std::optional<std::string> refused = grid_refusal(request))
        return {exit_usage, {}, error_line(QString::fromStdString(*refused))};
    const sensitivity_grid grid(std::move(request));
    const grid_work work = grid.work();
    // Every cell refused by its ages or its period: the first cell's message is all a run can say.
    if (work.accepted_cells == 0)
        return {exit_usage,
                {},
                error_line(QString::fromStdString(std::get<std::string>(grid.compute_cell(0, 0))))};
    grid_writer writer(grid, format);
    compute_rows(
        grid, grid_workers(work, usable_cores(), choice.jobs),
        [&writer](std::size_t row, std::span<const cell_outcome> cells) { writer.write_row(row, cells); });
    if (!writer.any_figure())
        return {exit_usage, {}, error_line(QString::fromStdString(writer.first_refusal()))};
    return {exit_success, writer.finish(), {}};
}

} // namespace corvantis::cli
