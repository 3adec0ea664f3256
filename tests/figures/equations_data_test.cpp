#include "figures/equations_data.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace corvantis {
namespace {

// The only row written from numbers: whole dollars with separators, the rate as a whole percentage, and the
// threshold in millions in the description.
TEST(equations_data, estate_row_shows_the_threshold_and_rate_as_whole_figures) {
    const auto& equations = equations_data();
    const auto estate = std::find_if(equations.begin(), equations.end(), [](const equation_entry& entry) {
        return entry.equation.find("Estate Tax") != std::string::npos;
    });
    ASSERT_NE(estate, equations.end());
    EXPECT_EQ(estate->equation, "For Gains > $6,000,000, Estate Tax = (Gains - $6,000,000) \u00d7 40%");
    EXPECT_EQ(estate->description, "Applies extra tax for gains exceeding $6M.");
}

} // namespace
} // namespace corvantis
