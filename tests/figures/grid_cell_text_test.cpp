// A grid cell's text: money as the results window writes it, years with their unit, a refused plan's dash.
#include "figures/grid_cell_text.h"

#include <gtest/gtest.h>

#include <string>

namespace corvantis {
namespace {

TEST(grid_cell_text, writes_each_unit_as_the_results_window_does) {
    const struct {
        plan_figure figure;
        grid_cell cell;
        const char* text;
    } cases[] = {
        {plan_figure::max_annual_distribution, 41'820.7412, "$41,820.74"},
        {plan_figure::net_value, -2.5, "$-2.50"},
        {plan_figure::desired_years_lasted, 0.0, "0 years"},
        {plan_figure::desired_years_lasted, 1.0, "1 year"},
        {plan_figure::desired_years_lasted, 100'000.0, "100,000 years"},
        {plan_figure::final_value, std::string("End Age must be greater than Current Age."), "\u2014"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid_cell_text(c.figure, c.cell), c.text) << facts_of(c.figure).key;
}

} // namespace
} // namespace corvantis
