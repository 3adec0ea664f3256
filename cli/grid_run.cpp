#include "cli/grid_run.h"

#include "cli/grid_output.h"

#include <algorithm>
#include <thread>

namespace corvantis::cli {

namespace {

// Cells computed at once: few enough that their memory, freed after each block, serves the next one.
constexpr std::size_t block_cells = 4096;

// A thread costs a program that has just started about as much as a millisecond or two of projections (a
// year of a plan takes some 5 ns), so only a grid of long plans gains from more than one.
constexpr double plan_years_worth_a_thread = 2e6;

unsigned threads_for(const sensitivity_grid& grid) {
    const double plan_years =
        static_cast<double>(grid.cell_count()) * static_cast<double>(grid.latest_year() + 1);
    if (plan_years < plan_years_worth_a_thread)
        return 1;
    return std::max(1u, std::thread::hardware_concurrency());
}

} // namespace

outcome run_grid(const grid_choice& choice, const plan_texts& base, output_format format,
                 std::optional<double> inflation_percent) {
    grid_request request{base, choice.rows, choice.columns, choice.figure, inflation_percent};
    if (const std::optional<std::string> refused = grid_refusal(request))
        return {exit_usage, {}, error_line(QString::fromStdString(*refused))};
    const sensitivity_grid grid(std::move(request));
    const unsigned threads = threads_for(grid);
    const std::size_t columns = grid.column_count();
    const std::size_t rows_per_block = std::max<std::size_t>(1, block_cells / columns);
    grid_writer writer(grid, format);
    for (std::size_t row = 0; row < grid.row_count(); row += rows_per_block) {
        const std::size_t end_row = std::min(row + rows_per_block, grid.row_count());
        writer.add_rows(row, compute_cell_range(grid, row * columns, end_row * columns, threads));
    }
    if (!writer.any_figure())
        return {exit_usage, {}, error_line(QString::fromStdString(writer.first_refusal()))};
    return {exit_success, writer.finish(), {}};
}

} // namespace corvantis::cli
