// A grid of neighbouring plans: a base plan with one field (rows) or two (rows and columns) stepped through
// ranges of values, and one figure of each plan. Each cell's plan is read from text through the form's own
// conversion, exactly as if the value had been typed, so that opening a cell's plan in a results window
// shows the same figure bit for bit. The window and corvantis-cli both compute their grids here.
#pragma once

#include "engine/form_fields.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace corvantis {

inline constexpr std::size_t max_axis_values = 101;

// Refusals of an axis, worded for a window's From, To and Step boxes; corvantis-cli puts its option first.
inline constexpr const char* msg_axis_step = "Step must be greater than 0.";
inline constexpr const char* msg_axis_order = "To must be at least From.";
// "An axis has at most 101 values. Raise the Step or bring From and To closer."
std::string msg_axis_count();
inline constexpr const char* msg_axis_too_large =
    "The values are too large to compute. Lower To or the Step.";
inline constexpr const char* msg_axes_same_field = "The rows and the columns must vary different fields.";

// A field stepped from `from` in steps of `step`: values from + n * step for n = 0 ... N, with
// N = round((to - from) / step). The last value can pass `to` by up to half a step. from_text and step_text
// are FROM and STEP as typed, where they were typed: the values are then written as decimal_steps writes
// them. Empty, they were not typed.
struct grid_axis {
    form_field field = form_field::growth;
    double from = 0.0;
    double to = 0.0;
    double step = 1.0;
    std::string from_text;
    std::string step_text;

    // An axis of numbers, not typed texts.
    //   grid_axis::of(form_field::growth, 5.0, 9.0, 0.5)   // growth 5, 5.5, ... 9
    static constexpr grid_axis of(form_field field, double from, double to, double step) {
        return {field, from, to, step, {}, {}};
    }

    // This axis with FROM and STEP as they were typed.
    //   grid_axis::of(form_field::growth, 5.9, 6.4, 0.1).typed("5.9", "0.1")
    grid_axis typed(std::string from_as_typed, std::string step_as_typed) const {
        grid_axis axis = *this;
        axis.from_text = std::move(from_as_typed);
        axis.step_text = std::move(step_as_typed);
        return axis;
    }
};

// Why an axis cannot be used, else nothing. Checked in this order: step > 0, to >= from (a nan fails both),
// 1 to 101 values, every value finite.
//   axis_refusal(grid_axis::of(form_field::growth, 5.0, 9.0, 0.5)) == std::nullopt       // 9 values
//   axis_refusal(grid_axis::of(form_field::growth, 0.0, 100.0, 0.5)) == msg_axis_count() // 201 values
std::optional<std::string> axis_refusal(const grid_axis& axis);

// N + 1, for an accepted axis.
//   axis_value_count(grid_axis::of(form_field::growth, 0.0, 1.0, 0.4)) == 4   // round(2.5) == 3
std::size_t axis_value_count(const grid_axis& axis);

// from + n * step, computed from the start and the index so that no error of adding steps builds up.
//   axis_value(grid_axis::of(form_field::growth, 0.0, 1.0, 0.3), 3) == 0.0 + 3 * 0.3   // 0.8999999999999999
double axis_value(const grid_axis& axis, std::size_t n);

// The texts the form is given for the axis's values: decimal_steps of from_text and step_text, computed
// exactly; where they are not typed, or decimal_steps cannot write a value, value_text of axis_value.
//   axis_value_texts(grid_axis::of(form_field::growth, 6.0, 7.0, 0.1).typed("6", "0.1"))[3] == "6.3"
//   axis_value_texts(grid_axis::of(form_field::growth, 6.0, 7.0, 0.1))[3] == "6.300000000000001"
std::vector<std::string> axis_value_texts(const grid_axis& axis);

// The text the form is given for a value: the shortest text that reads back as the same double. A whole
// number for a field of whole numbers is written in plain digits ("100000", not "1e+05"), which the form
// reads; a fraction there ("62.5") is given as it is, and the form refuses it as it would refuse it typed.
//   value_text(form_field::growth, 6.5) == "6.5"
//   value_text(form_field::end_age, 100000.0) == "100000"
std::string value_text(form_field field, double value);

// A plan as the form holds it: the eight fields' texts in form order and the check box.
struct plan_texts {
    std::array<std::string, form_field_count> fields;
    bool do_not_derisk = false;
};

// Texts that read back as exactly these inputs (input_text of each field).
plan_texts plan_texts_of(const projection_inputs& inputs);

// What a grid shows: the base plan, its axes, the figure, and today's dollars at a rate when one is set.
struct grid_request {
    plan_texts base;
    grid_axis rows;
    std::optional<grid_axis> columns;
    plan_figure figure = plan_figure::max_annual_distribution;
    std::optional<double> inflation_percent;
};

// Why a grid cannot be computed, else nothing: the rows' axis_refusal, then the columns', then the same
// field on both axes (msg_axes_same_field), then the inflation_refusal. The base plan is not checked here:
// a base the form refuses gives cells that carry its message.
std::optional<std::string> grid_refusal(const grid_request& request);

// A cell: the figure, or the message with which Calculate refuses the cell's plan.
using grid_cell = std::variant<double, std::string>;

// A cell with whether its plan's desired withdrawal lasts every year of its period; a refused cell does not.
struct cell_outcome {
    grid_cell cell;
    bool desired_lasts = false;
};

// The work of a grid, known from its axes before any cell is computed: the cells whose ages and period the
// form accepts, and the years of drawing they hold, which are walked one by one (the years of saving have a
// closed form). Any other field can still refuse such a cell, so these are bounds; but a grid with no
// accepted cell has every cell refused.
struct grid_work {
    std::size_t accepted_cells = 0;
    double drawing_years = 0.0;
};

// Called as each cell is finished, with its row and column (column 0 when there are no columns).
using cell_sink = std::function<void(std::size_t row, std::size_t column, const cell_outcome& outcome)>;

// An accepted grid_request with its value texts and one today's-dollars rule for every cell. Computing is
// const and touches nothing shared, so worker threads can compute parts of one grid at once.
class sensitivity_grid {
  public:
    // Expects grid_refusal(request) to be nothing.
    explicit sensitivity_grid(grid_request request);

    const grid_request& request() const { return request_; }
    std::size_t row_count() const { return row_texts_.size(); }
    // 1 when there are no columns.
    std::size_t column_count() const { return column_texts_.empty() ? 1 : column_texts_.size(); }
    std::size_t cell_count() const { return row_count() * column_count(); }
    const std::vector<std::string>& row_texts() const { return row_texts_; }
    // Empty when there are no columns.
    const std::vector<std::string>& column_texts() const { return column_texts_; }

    // A bound on the last year of any cell's plan the form accepts: the longest plan's years less one; 0 when
    // a field it needs is refused in every cell.
    std::int64_t latest_year() const { return latest_year_; }

    grid_work work() const;

    // The cell's plan texts: the base with the row's (and column's) field replaced by the value's text.
    plan_texts cell_texts(std::size_t row, std::size_t column) const;

    // read_form of cell_texts, calculate_headline, then today's dollars when a rate is set (a cell whose
    // deflated figures are not all finite is refused with msg_todays_dollars_too_large); the figure chosen.
    grid_cell compute_cell(std::size_t row, std::size_t column) const {
        return compute_outcome(row, column).cell;
    }
    // compute_cell with desired_lasts_whole_period of the same figures.
    cell_outcome compute_outcome(std::size_t row, std::size_t column) const;

    // Computes the cells of row-major indices first ... last - 1 in order, handing each to `sink` as it is
    // finished, and stops before the next cell once `cancelled` is set. Returns how many cells it finished.
    std::size_t compute_cells(std::size_t first, std::size_t last, const std::atomic<bool>& cancelled,
                              const cell_sink& sink) const;

  private:
    const std::string& text_of(std::size_t row, std::size_t column, form_field field) const;
    const field_reading& reading_of(std::size_t row, std::size_t column, form_field field) const;
    // The readings a field takes across the grid: an axis's values where one varies it, else the base's.
    std::span<const field_reading> readings_across(form_field field) const;
    std::int64_t latest_plan_year() const;

    grid_request request_;
    std::vector<std::string> row_texts_;
    std::vector<std::string> column_texts_;
    // Every text a cell can hold, read once: a cell's plan differs from the base in one or two fields.
    std::array<field_reading, form_field_count> base_readings_;
    std::vector<field_reading> row_readings_;
    std::vector<field_reading> column_readings_;
    std::int64_t latest_year_ = 0;
    std::optional<todays_dollars> deflator_;
};

// Cells in row-major order, each with whether its plan's desired withdrawal lasts all its years.
struct grid_results {
    std::vector<grid_cell> cells;
    // One a cell; chars rather than packed bools, so that threads writing neighbouring cells share no byte.
    std::vector<char> lasts;

    bool operator==(const grid_results&) const = default;
};

// The cells of row-major indices first ... last - 1 in order, computed on `threads` threads (this one among
// them), each claiming a few cells at a time until none is left.
grid_results compute_cell_range(const sensitivity_grid& grid, std::size_t first, std::size_t last,
                                unsigned threads = 1);

// Every cell of the grid in row-major order: compute_cell_range over all of them.
grid_results compute_all_cells(const sensitivity_grid& grid, unsigned threads = 1);

// Called with a row's cells, on the thread that computed them.
using row_sink = std::function<void(std::size_t row, std::span<const cell_outcome> cells)>;

// Computes every row on `threads` threads (this one among them), each claiming a row at a time, and hands
// each row to row_done as soon as it is finished: rows in any order, several at once. Returns when all are
// handed.
void compute_rows(const sensitivity_grid& grid, unsigned threads, const row_sink& row_done);

} // namespace corvantis
