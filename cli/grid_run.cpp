#include "cli/grid_run.h"

#include "cli/grid_output.h"
#include "files/grid_csv.h"

#include <algorithm>
#include <thread>

namespace corvantis::cli {

outcome run_grid(const grid_choice& choice, const plan_texts& base, output_format format,
                 std::optional<double> inflation_percent) {
    grid_request request{base, choice.rows, choice.columns, choice.figure, inflation_percent};
    if (const std::optional<std::string> refused = grid_refusal(request))
        return {exit_usage, {}, error_line(QString::fromStdString(*refused))};
    const sensitivity_grid grid(std::move(request));
    // A grid of typical plans takes about as long as starting the program, so every core helps.
    const std::vector<grid_cell> cells =
        compute_all_cells(grid, std::max(1u, std::thread::hardware_concurrency()));
    const auto computed = [](const grid_cell& cell) { return std::holds_alternative<double>(cell); };
    if (std::none_of(cells.begin(), cells.end(), computed))
        return {exit_usage, {}, error_line(QString::fromStdString(std::get<std::string>(cells.front())))};
    switch (format) {
    case output_format::text:
        return {exit_success, grid_text(grid, cells), {}};
    case output_format::json:
        return {exit_success, grid_json(grid, cells), {}};
    case output_format::csv:
        return {exit_success, grid_csv(grid, cells), {}};
    }
    return {};
}

} // namespace corvantis::cli
