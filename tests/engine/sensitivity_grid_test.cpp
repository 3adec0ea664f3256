// The grid of neighbouring plans: its values, its refusals, and cells that agree bit for bit with the plan a
// results window would show for them.
#include "engine/headline.h"
#include "engine/sensitivity_grid.h"
#include "engine/validation.h"
#include "same_figures.h"
#include "sample_inputs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace corvantis {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

grid_request request_over(const projection_inputs& base, grid_axis rows,
                          std::optional<grid_axis> columns = std::nullopt) {
    grid_request request;
    request.base = plan_texts_of(base);
    request.rows = rows;
    request.columns = columns;
    return request;
}

struct values_case {
    const char* name;
    grid_axis axis;
    std::vector<std::string> texts;
};

void PrintTo(const values_case& c, std::ostream* os) {
    *os << c.name;
}

class axis_values : public testing::TestWithParam<values_case> {};

TEST_P(axis_values, are_the_texts_of_from_plus_n_steps) {
    const values_case& c = GetParam();
    ASSERT_EQ(axis_refusal(c.axis), std::nullopt);
    EXPECT_EQ(sensitivity_grid(request_over(samples::typical, c.axis)).row_texts(), c.texts);
}

// Without the texts typed, the shortest texts of the doubles.
INSTANTIATE_TEST_SUITE_P(
    grid, axis_values,
    testing::Values(values_case{"even_steps",
                                grid_axis::of(form_field::growth, 5.0, 7.0, 0.5),
                                {"5", "5.5", "6", "6.5", "7"}},
                    values_case{"one_value", grid_axis::of(form_field::growth, 7.25, 7.25, 1.0), {"7.25"}},
                    // Ten additions of 0.1 give 0.9999999999999999; 10 * 0.1 gives 1.
                    values_case{"tenths_from_the_index",
                                grid_axis::of(form_field::growth, 0.0, 1.0, 0.1),
                                {"0", "0.1", "0.2", "0.30000000000000004", "0.4", "0.5", "0.6000000000000001",
                                 "0.7000000000000001", "0.8", "0.9", "1"}},
                    // 1 / 0.3 rounds down to 3 steps, which stop short of To.
                    values_case{"uneven_steps_stop_short",
                                grid_axis::of(form_field::growth, 0.0, 1.0, 0.3),
                                {"0", "0.3", "0.6", "0.8999999999999999"}},
                    // 1 / 0.4 = 2.5 rounds up to 3 steps, which pass To by half a step.
                    values_case{"uneven_steps_pass_to",
                                grid_axis::of(form_field::growth, 0.0, 1.0, 0.4),
                                {"0", "0.4", "0.8", "1.2000000000000002"}},
                    values_case{"negative_range",
                                grid_axis::of(form_field::growth, -3.0, -1.0, 0.5),
                                {"-3", "-2.5", "-2", "-1.5", "-1"}},
                    values_case{"across_zero",
                                grid_axis::of(form_field::annual_contrib, -1.0, 1.0, 0.75),
                                {"-1", "-0.25", "0.5", "1.25"}},
                    values_case{"large_amounts",
                                grid_axis::of(form_field::starting_principal, 1e15, 3e15, 1e15),
                                {"1e+15", "2e+15", "3e+15"}},
                    // A whole-number field is written in digits the form reads, never with an exponent.
                    values_case{"whole_numbers_in_digits",
                                grid_axis::of(form_field::end_age, 99'999.0, 100'001.0, 1.0),
                                {"99999", "100000", "100001"}},
                    values_case{"fractions_of_whole_fields",
                                grid_axis::of(form_field::end_age, 62.0, 63.0, 0.5),
                                {"62", "62.5", "63"}},
                    values_case{"most_values", grid_axis::of(form_field::distribution_years, 1.0, 101.0, 1.0),
                                [] {
                                    std::vector<std::string> texts;
                                    for (int n = 1; n <= 101; ++n)
                                        texts.push_back(std::to_string(n));
                                    return texts;
                                }()}));

// FROM and STEP as typed: each value is computed in decimal at the decimals they show, so that it reads as
// typed; where that cannot be done, the shortest text of the double, as without texts.
INSTANTIATE_TEST_SUITE_P(
    typed, axis_values,
    testing::Values(
        // From the double 5.9 four steps of 0.1 give 6.300000000000001.
        values_case{"tenths_as_typed",
                    grid_axis::of(form_field::growth, 5.9, 6.4, 0.1).typed("5.9", "0.1"),
                    {"5.9", "6", "6.1", "6.2", "6.3", "6.4"}},
        values_case{"uneven_steps_stop_short",
                    grid_axis::of(form_field::growth, 0.0, 1.0, 0.3).typed("0", "0.3"),
                    {"0", "0.3", "0.6", "0.9"}},
        values_case{"the_decimals_of_from_or_step_whichever_has_more",
                    grid_axis::of(form_field::growth, 5.25, 6.25, 0.5).typed("5.25", ".5"),
                    {"5.25", "5.75", "6.25"}},
        values_case{"trailing_zeros_and_point_dropped",
                    grid_axis::of(form_field::growth, 1.5, 2.0, 0.25).typed("1.50", "0.250"),
                    {"1.5", "1.75", "2"}},
        values_case{
            "thousands_separators",
            grid_axis::of(form_field::annual_contrib, 9'000.0, 11'000.0, 1'000.0).typed("9,000", "1,000"),
            {"9000", "10000", "11000"}},
        values_case{"across_zero_with_signs",
                    grid_axis::of(form_field::annual_contrib, -0.5, 0.25, 0.25).typed("-0.50", "+0.25"),
                    {"-0.5", "-0.25", "0", "0.25"}},
        values_case{"ten_decimals_are_exact",
                    grid_axis::of(form_field::growth, 0.0, 3e-10, 1e-10).typed("0", "0.0000000001"),
                    {"0", "0.0000000001", "0.0000000002", "0.0000000003"}},
        values_case{"more_than_ten_decimals_step_as_doubles",
                    grid_axis::of(form_field::growth, 0.0, 2e-11, 1e-11).typed("0", "0.00000000001"),
                    {"0", "1e-11", "2e-11"}},
        values_case{"an_exponent_steps_as_doubles",
                    grid_axis::of(form_field::starting_principal, 1e15, 3e15, 1e15).typed("1e15", "1e15"),
                    {"1e+15", "2e+15", "3e+15"}},
        // In tenths FROM is 9,223,372,036,854,775,800, just below 2^63; FROM + STEP is beyond it, so that
        // value is stepped as a double.
        values_case{"past_64_bit_integers_as_doubles",
                    grid_axis::of(form_field::starting_principal, 922'337'203'685'477'580.0,
                                  922'337'203'685'477'580.0 + 128.0, 100.7)
                        .typed("922337203685477580", "100.7"),
                    {"922337203685477580", "922337203685477760"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A value written as typed is read back as the form reads it: the cell's plan is that text's.
TEST(sensitivity_grid, cells_read_the_values_as_typed) {
    const grid_axis axis = grid_axis::of(form_field::growth, 5.9, 6.4, 0.1).typed("5.9", "0.1");
    const sensitivity_grid grid(request_over(samples::typical, axis));
    projection_inputs typed = samples::typical;
    typed.growth_percent = 6.3;
    EXPECT_EQ(grid.cell_texts(4, 0).fields[static_cast<std::size_t>(form_field::growth)], "6.3");
    EXPECT_EQ(grid.compute_cell(4, 0), grid_cell{compute_headline(typed).max_annual_distribution});
}

struct refusal_case {
    const char* name;
    grid_axis rows;
    std::optional<grid_axis> columns;
    std::optional<double> inflation_percent;
    std::optional<std::string> message;
};

void PrintTo(const refusal_case& c, std::ostream* os) {
    *os << c.name;
}

class grid_refusals : public testing::TestWithParam<refusal_case> {};

TEST_P(grid_refusals, name_what_to_change) {
    const refusal_case& c = GetParam();
    grid_request request = request_over(samples::typical, c.rows, c.columns);
    request.inflation_percent = c.inflation_percent;
    EXPECT_EQ(grid_refusal(request), c.message);
}

constexpr grid_axis growth_axis = grid_axis::of(form_field::growth, 5.0, 9.0, 0.5);
constexpr grid_axis end_age_axis = grid_axis::of(form_field::end_age, 57.0, 63.0, 1.0);

INSTANTIATE_TEST_SUITE_P(
    grid, grid_refusals,
    testing::Values(
        refusal_case{"accepted", growth_axis, end_age_axis, 2.5, std::nullopt},
        refusal_case{"zero_step", grid_axis::of(form_field::growth, 5.0, 9.0, 0.0), {}, {}, msg_axis_step},
        refusal_case{
            "negative_step", grid_axis::of(form_field::growth, 5.0, 9.0, -0.5), {}, {}, msg_axis_step},
        refusal_case{"nan_step", grid_axis::of(form_field::growth, 5.0, 9.0, nan), {}, {}, msg_axis_step},
        refusal_case{
            "to_below_from", grid_axis::of(form_field::growth, 9.0, 5.0, 0.5), {}, {}, msg_axis_order},
        refusal_case{"nan_to", grid_axis::of(form_field::growth, 5.0, nan, 0.5), {}, {}, msg_axis_order},
        refusal_case{"101_values", grid_axis::of(form_field::growth, 0.0, 100.0, 1.0), {}, {}, std::nullopt},
        refusal_case{
            "102_values", grid_axis::of(form_field::growth, 0.0, 101.0, 1.0), {}, {}, msg_axis_count()},
        refusal_case{"102_values_after_rounding",
                     grid_axis::of(form_field::growth, 0.0, 100.5, 1.0),
                     {},
                     {},
                     msg_axis_count()},
        refusal_case{"steps_beyond_counting",
                     grid_axis::of(form_field::growth, -1e308, 1e308, 1e-300),
                     {},
                     {},
                     msg_axis_count()},
        refusal_case{"last_value_beyond_doubles",
                     grid_axis::of(form_field::starting_principal, 1e308, 1.79e308, 0.5e308),
                     {},
                     {},
                     msg_axis_too_large},
        refusal_case{"columns_checked_too",
                     growth_axis,
                     grid_axis::of(form_field::end_age, 63.0, 57.0, 1.0),
                     {},
                     msg_axis_order},
        refusal_case{"same_field_twice",
                     growth_axis,
                     grid_axis::of(form_field::growth, 1.0, 2.0, 1.0),
                     {},
                     msg_axes_same_field},
        refusal_case{"inflation_out_of_range", growth_axis, end_age_axis, 50.5, msg_inflation_range()}));

// The plan of a cell built from numbers, not texts: typical with the row's growth and the column's end age.
projection_inputs typical_at(double growth_percent, std::int64_t end_age) {
    projection_inputs in = samples::typical;
    in.growth_percent = growth_percent;
    in.end_age = end_age;
    return in;
}

TEST(grid_cells, match_compute_projection_bit_for_bit_for_every_figure) {
    for (const std::optional<double> inflation : {std::optional<double>(), std::optional<double>(2.5)}) {
        for (const figure_facts& figure : plan_figures) {
            grid_request request = request_over(samples::typical, growth_axis, end_age_axis);
            request.figure = figure.figure;
            request.inflation_percent = inflation;
            const sensitivity_grid grid(request);
            ASSERT_EQ(grid.row_count(), 9u);
            ASSERT_EQ(grid.column_count(), 7u);
            for (std::size_t row = 0; row < grid.row_count(); ++row) {
                for (std::size_t column = 0; column < grid.column_count(); ++column) {
                    SCOPED_TRACE(std::string(figure.key) + " at row " + std::to_string(row) + ", column " +
                                 std::to_string(column) + (inflation ? " deflated" : ""));
                    projection p = compute_projection(typical_at(5.0 + 0.5 * static_cast<double>(row),
                                                                 57 + static_cast<std::int64_t>(column)));
                    if (inflation)
                        p = in_todays_dollars(p, *inflation);
                    const grid_cell cell = grid.compute_cell(row, column);
                    ASSERT_TRUE(std::holds_alternative<double>(cell));
                    EXPECT_TRUE(same_bits(std::get<double>(cell), figure_value(p, figure.figure)));
                }
            }
        }
    }
}

// The mark follows the desired schedule whatever figure is shown, deflated or not; a refused plan has none.
TEST(grid_cells, say_whether_the_desired_withdrawal_lasts_as_the_results_window_does) {
    grid_request request = request_over(
        samples::typical, grid_axis::of(form_field::desired_distribution, 0.0, 200'000.0, 50'000.0),
        grid_axis::of(form_field::current_age, 30.0, 60.0, 30.0));
    request.figure = plan_figure::total_invested;
    for (const std::optional<double> inflation : {std::optional<double>(), std::optional<double>(3.0)}) {
        request.inflation_percent = inflation;
        const sensitivity_grid grid(request);
        std::vector<bool> seen;
        for (std::size_t row = 0; row < grid.row_count(); ++row) {
            projection_inputs plan = samples::typical;
            plan.desired_annual_distribution_input = 50'000.0 * static_cast<double>(row);
            const cell_outcome out = grid.compute_outcome(row, 0);
            EXPECT_EQ(out.cell, grid.compute_cell(row, 0));
            EXPECT_EQ(out.desired_lasts, desired_lasts_whole_period(compute_headline(plan))) << "row " << row;
            seen.push_back(out.desired_lasts);
            const cell_outcome refused = grid.compute_outcome(row, 1); // current age 60 is the end age
            EXPECT_TRUE(std::holds_alternative<std::string>(refused.cell));
            EXPECT_FALSE(refused.desired_lasts);
        }
        // Nothing drawn lasts; four times the plan's desired amount does not.
        EXPECT_TRUE(seen.front());
        EXPECT_FALSE(seen.back());
    }
}

TEST(grid_cells, of_the_longest_plans_deflate_as_the_whole_projection_does) {
    // The shared rule's table of factors must not change a bit, even for the latest years.
    grid_request request = request_over(samples::largest, grid_axis::of(form_field::growth, 0.0, 0.0, 1.0));
    request.figure = plan_figure::total_net_distributions;
    request.inflation_percent = 0.001;
    const grid_cell cell = sensitivity_grid(request).compute_cell(0, 0);
    const projection p = in_todays_dollars(compute_projection(samples::largest), 0.001);
    ASSERT_TRUE(std::holds_alternative<double>(cell));
    EXPECT_TRUE(same_bits(std::get<double>(cell), p.total_net_distributions));
}

struct refused_cells_case {
    const char* name;
    projection_inputs base;
    grid_axis rows;
    std::optional<double> inflation_percent;
    // The message of each row's cell, or nothing where the cell holds a figure.
    std::vector<std::optional<std::string>> messages;
};

void PrintTo(const refused_cells_case& c, std::ostream* os) {
    *os << c.name;
}

projection_inputs typical_for(std::int64_t end_age, std::int64_t distribution_years) {
    projection_inputs in = samples::typical;
    in.end_age = end_age;
    in.distribution_years = distribution_years;
    return in;
}

class refused_cells : public testing::TestWithParam<refused_cells_case> {};

TEST_P(refused_cells, carry_the_message_calculate_gives) {
    const refused_cells_case& c = GetParam();
    grid_request request = request_over(c.base, c.rows);
    request.inflation_percent = c.inflation_percent;
    const std::vector<grid_cell> cells = compute_all_cells(sensitivity_grid(request)).cells;
    ASSERT_EQ(cells.size(), c.messages.size());
    for (std::size_t row = 0; row < cells.size(); ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        if (!c.messages[row])
            EXPECT_TRUE(std::holds_alternative<double>(cells[row]));
        else
            EXPECT_EQ(std::get<std::string>(cells[row]), *c.messages[row]);
    }
}

INSTANTIATE_TEST_SUITE_P(
    grid, refused_cells,
    testing::Values(
        // Current age 30.
        refused_cells_case{"end_age_at_or_below_current_age",
                           samples::typical,
                           grid_axis::of(form_field::end_age, 28.0, 31.0, 1.0),
                           {},
                           {msg_end_age, msg_end_age, msg_end_age, std::nullopt}},
        refused_cells_case{"fraction_of_a_whole_field",
                           samples::typical,
                           grid_axis::of(form_field::end_age, 60.0, 61.0, 0.5),
                           {},
                           {std::nullopt, msg_invalid_numbers, std::nullopt}},
        refused_cells_case{"period_past_its_limit",
                           samples::typical,
                           grid_axis::of(form_field::distribution_years, 99'999.0, 100'001.0, 1.0),
                           {},
                           {std::nullopt, std::nullopt, msg_period_limit()}},
        refused_cells_case{"growth_too_large_to_compute",
                           typical_for(1'030, 30),
                           grid_axis::of(form_field::growth, 0.0, 1'000.0, 1'000.0),
                           {},
                           {std::nullopt, msg_too_large}},
        // Halving money's value each year for 1,100 years leaves a factor below the smallest double.
        refused_cells_case{"too_large_in_todays_dollars",
                           typical_for(1'130, 1),
                           grid_axis::of(form_field::growth, 0.0, 0.0, 1.0),
                           -50.0,
                           {msg_todays_dollars_too_large}}));

TEST(grid_cells, refused_base_reaches_every_cell_with_the_forms_message) {
    grid_request request = request_over(samples::typical, growth_axis);
    request.base.fields[static_cast<std::size_t>(form_field::annual_contrib)] = "6,00";
    for (const grid_cell& cell : compute_all_cells(sensitivity_grid(request)).cells)
        EXPECT_EQ(std::get<std::string>(cell), misplaced_comma_message(form_field::annual_contrib, "6,00"));
}

TEST(grid_cells, take_the_forms_first_message_whether_the_base_or_the_axis_fails_first) {
    // Current Age 30 and a growth the form refuses: End Age is checked before growth, so the cells whose end
    // age is too low say so, and the others carry the base's refusal.
    grid_request request =
        request_over(samples::typical, grid_axis::of(form_field::end_age, 29.0, 31.0, 1.0));
    request.base.fields[static_cast<std::size_t>(form_field::growth)] = "7,5";
    const std::vector<grid_cell> cells = compute_all_cells(sensitivity_grid(request)).cells;
    const std::string growth_refused = misplaced_comma_message(form_field::growth, "7,5");
    EXPECT_EQ(cells, (std::vector<grid_cell>{msg_end_age, msg_end_age, growth_refused}));
    // And the other way round: a period the axis makes 0 comes after the base's refused growth.
    request = request_over(samples::typical, grid_axis::of(form_field::distribution_years, 0.0, 1.0, 1.0));
    request.base.fields[static_cast<std::size_t>(form_field::growth)] = "x";
    EXPECT_EQ(compute_all_cells(sensitivity_grid(request)).cells,
              (std::vector<grid_cell>{msg_invalid_numbers, msg_invalid_numbers}));
}

TEST(grid_cells, come_in_order_for_a_range_of_indices) {
    const sensitivity_grid grid(request_over(samples::typical, growth_axis, end_age_axis));
    const std::atomic<bool> running{false};
    std::vector<std::pair<std::size_t, std::size_t>> seen;
    const std::size_t done = grid.compute_cells(
        12, 16, running, [&](std::size_t row, std::size_t column, const cell_outcome& out) {
            seen.emplace_back(row, column);
            EXPECT_TRUE(
                same_bits(std::get<double>(out.cell), std::get<double>(grid.compute_cell(row, column))));
        });
    EXPECT_EQ(done, 4u);
    EXPECT_EQ(seen, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 5}, {1, 6}, {2, 0}, {2, 1}}));
}

TEST(grid_cells, are_the_same_on_any_number_of_threads) {
    // Current Age 30: the first columns are refused. $1,550 a year lasts from End Age 32 on, there only from
    // 7 % growth on.
    projection_inputs plan = samples::typical;
    plan.desired_annual_distribution_input = 1'550.0;
    const sensitivity_grid grid(
        request_over(plan, growth_axis, {grid_axis::of(form_field::end_age, 28.0, 34.0, 1.0)}));
    std::vector<grid_cell> one_by_one;
    std::vector<char> lasts;
    for (std::size_t row = 0; row < grid.row_count(); ++row)
        for (std::size_t column = 0; column < grid.column_count(); ++column) {
            one_by_one.push_back(grid.compute_cell(row, column));
            lasts.push_back(grid.compute_outcome(row, column).desired_lasts);
        }
    // Marks of both kinds, so that a mark moved to another cell shows.
    ASSERT_NE(std::count(lasts.begin(), lasts.end(), 1), 0);
    ASSERT_NE(std::count(lasts.begin(), lasts.end(), 0), 0);
    for (const unsigned threads : {1u, 2u, 5u, 1000u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        const grid_results all = compute_all_cells(grid, threads);
        const std::vector<grid_cell>& cells = all.cells;
        EXPECT_EQ(all.lasts, lasts);
        ASSERT_EQ(cells.size(), one_by_one.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (const auto* value = std::get_if<double>(&one_by_one[i]))
                EXPECT_TRUE(same_bits(std::get<double>(cells[i]), *value)) << "cell " << i;
            else
                EXPECT_EQ(cells[i], one_by_one[i]) << "cell " << i;
        }
        // A range from the middle, as corvantis-cli computes a block of rows.
        const grid_results part_results = compute_cell_range(grid, 12, 30, threads);
        const std::vector<grid_cell>& part = part_results.cells;
        EXPECT_EQ(part_results.lasts, std::vector<char>(lasts.begin() + 12, lasts.begin() + 30));
        ASSERT_EQ(part.size(), 18u);
        for (std::size_t i = 0; i < part.size(); ++i)
            EXPECT_EQ(part[i].index(), one_by_one[12 + i].index()) << "cell " << 12 + i;
        for (std::size_t i = 0; i < part.size(); ++i) {
            if (const auto* value = std::get_if<double>(&part[i])) {
                EXPECT_TRUE(same_bits(*value, std::get<double>(one_by_one[12 + i]))) << "cell " << 12 + i;
            }
        }
        // Rows handed over as they are finished, from any thread: each one once, with its own cells.
        std::mutex handing;
        std::vector<std::vector<cell_outcome>> rows(grid.row_count());
        std::vector<int> times_handed(grid.row_count(), 0);
        compute_rows(grid, threads, [&](std::size_t row, std::span<const cell_outcome> cells) {
            const std::lock_guard lock(handing);
            ++times_handed[row];
            rows[row].assign(cells.begin(), cells.end());
        });
        EXPECT_EQ(times_handed, std::vector<int>(grid.row_count(), 1));
        for (std::size_t row = 0; row < rows.size(); ++row) {
            ASSERT_EQ(rows[row].size(), grid.column_count()) << "row " << row;
            for (std::size_t column = 0; column < rows[row].size(); ++column) {
                const std::size_t at = row * grid.column_count() + column;
                const cell_outcome& handed = rows[row][column];
                EXPECT_EQ(handed.desired_lasts, lasts[at] != 0) << row << ", " << column;
                if (const auto* value = std::get_if<double>(&one_by_one[at]))
                    EXPECT_TRUE(same_bits(std::get<double>(handed.cell), *value)) << row << ", " << column;
                else
                    EXPECT_EQ(handed.cell, one_by_one[at]) << row << ", " << column;
            }
        }
    }
}

TEST(grid_cells, stop_once_cancelled) {
    const sensitivity_grid grid(request_over(samples::typical, growth_axis, end_age_axis));
    std::atomic<bool> cancelled{false};
    std::size_t handed_over = 0;
    const std::size_t done = grid.compute_cells(0, grid.cell_count(), cancelled,
                                                [&](std::size_t, std::size_t, const cell_outcome&) {
                                                    if (++handed_over == 3)
                                                        cancelled = true;
                                                });
    EXPECT_EQ(done, 3u);
    EXPECT_EQ(handed_over, 3u);
    EXPECT_EQ(grid.compute_cells(0, grid.cell_count(), cancelled, [](auto...) { ADD_FAILURE(); }), 0u);
}

} // namespace
} // namespace corvantis
