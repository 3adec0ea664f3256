/*
 * Checks how a grid of figures becomes coloured cells: ranked percentiles reduce the figures to a
 * low and a high end, a figure is placed between those ends as a position from 0 to 1, and the
 * position picks a fill whose text must stay readable. The palette tests measure lightness and
 * legibility with contrast_ratio, which is itself pinned to known ratios in its own test.
 */
#include "figures/heat_palette.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

namespace corvantis {
namespace {

TEST(heat_palette, runs_from_dark_violet_to_yellow_getting_lighter_all_the_way) {
    EXPECT_EQ(heat_colour(0.0), (rgb{0x44, 0x01, 0x54}));
    EXPECT_EQ(heat_colour(1.0), (rgb{0xFD, 0xE7, 0x25}));
    EXPECT_EQ(heat_colour(-3.0), heat_colour(0.0));
    EXPECT_EQ(heat_colour(7.0), heat_colour(1.0));
    EXPECT_EQ(heat_colour(std::numeric_limits<double>::quiet_NaN()), heat_colour(0.0));
    // A sequential palette: a larger value is shown lighter, so the map reads in greyscale too (at steps
    // a reader can tell apart; eight-bit channels wobble in between).
    const rgb black{0, 0, 0};
    // A contrast ratio is at least 1, so starting from 0 lets the darkest colour pass the strict
    // comparison at i = 0.
    double previous = 0.0;
    for (int i = 0; i <= 20; ++i) {
        const double lightness = contrast_ratio(heat_colour(i / 20.0), black);
        EXPECT_GT(lightness, previous) << "at " << i / 20.0;
        previous = lightness;
    }
}

// The ratios of a fill against black and against white multiply to 21, so the better of the two is
// at least the square root of 21, about 4.58. One fixed text colour would fail at one end of the
// palette: black on the violet, white on the yellow.
TEST(heat_palette, every_fill_keeps_its_text_at_4_5_to_1_or_more) {
    for (int i = 0; i <= 1000; ++i) {
        const rgb fill = heat_colour(i / 1000.0);
        EXPECT_GE(contrast_ratio(text_colour_on(fill), fill), 4.5) << "at " << i / 1000.0;
    }
    // Where neither black nor white is far ahead, the better one still passes.
    const rgb mid_grey{0x76, 0x76, 0x76};
    EXPECT_GE(contrast_ratio(text_colour_on(mid_grey), mid_grey), 4.5);
}

std::vector<double> one_to(int n) {
    std::vector<double> figures(static_cast<std::size_t>(n));
    std::iota(figures.begin(), figures.end(), 1.0);
    return figures;
}

TEST(heat_scale, ends_are_the_5th_and_95th_percentiles_by_rank) {
    std::vector<double> outlier = one_to(99);
    // Inserted in the middle, the huge figure leaves the list unsorted. Once ranked it holds place
    // 100, above rank 95, so the high end stays 95.
    outlier.insert(outlier.begin() + 40, 1e9);
    struct row {
        std::string name;
        std::vector<double> figures;
        heat_scale expected;
    };
    const std::vector<row> rows{
        {"one cell is both ends", {41820.74}, {41820.74, 41820.74}},
        {"two cells: ranks 1 and 2", {9.0, 3.0}, {3.0, 9.0}},
        {"ten cells: ranks 1 and 10", one_to(10), {1.0, 10.0}},
        // 5 × 20 / 100 and 95 × 20 / 100 are whole: the rank is that number, not one more.
        {"twenty cells: ranks 1 and 19", one_to(20), {1.0, 19.0}},
        {"twenty-one cells: ranks 2 and 20", one_to(21), {2.0, 20.0}},
        {"one huge cell among a hundred is clipped", outlier, {5.0, 95.0}},
        {"order and repeats do not matter", {5.0, 1.0, 5.0, 3.0, 1.0}, {1.0, 5.0}},
        {"negative figures", {-4.0, -1.0, -3.0, -2.0}, {-4.0, -1.0}},
    };
    for (const row& r : rows)
        EXPECT_EQ(heat_scale_of(r.figures), r.expected) << r.name;
    EXPECT_EQ(heat_scale_of({}), std::nullopt);
}

TEST(heat_scale, rank_percentile_counts_ranks_from_one) {
    // The list ascends from 1, so a figure equals its own rank and the expected values can be read
    // as ranks.
    const std::vector<double> forty = one_to(40);
    EXPECT_EQ(rank_percentile(forty, 1), 1.0);   // ceil(0.4)
    EXPECT_EQ(rank_percentile(forty, 50), 20.0); // exactly 20
    EXPECT_EQ(rank_percentile(forty, 51), 21.0); // ceil(20.4)
    EXPECT_EQ(rank_percentile(forty, 100), 40.0);
}

TEST(heat_palette, contrast_ratios_match_the_published_figures) {
    EXPECT_DOUBLE_EQ(contrast_ratio({0, 0, 0}, {255, 255, 255}), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio({255, 255, 255}, {0, 0, 0}), 21.0);
    EXPECT_DOUBLE_EQ(contrast_ratio({0x40, 0x40, 0x40}, {0x40, 0x40, 0x40}), 1.0);
    // #767676 on white is the palest grey that passes 4.5:1.
    EXPECT_NEAR(contrast_ratio({0x76, 0x76, 0x76}, {255, 255, 255}), 4.54, 0.01);
}

TEST(heat_palette, positions_lie_between_the_ends_and_a_flat_grid_sits_in_the_middle) {
    struct case_row {
        double value, low, high, expected;
    };
    // In the last case high - low is 2e308, past the largest double, so dividing the plain
    // differences would give infinity over infinity, NaN, instead of 1. The flat case 3..3 would
    // be 0 / 0 and is defined as 0.5.
    const case_row cases[] = {
        {5.0, 0.0, 10.0, 0.5},  {0.0, 0.0, 10.0, 0.0}, {10.0, 0.0, 10.0, 1.0},
        {-4.0, -4.0, 4.0, 0.0}, {3.0, 3.0, 3.0, 0.5},  {1e308, -1e308, 1e308, 1.0},
    };
    for (const case_row& c : cases)
        EXPECT_DOUBLE_EQ(heat_position(c.value, c.low, c.high), c.expected)
            << c.value << " in " << c.low << ".." << c.high;
}

} // namespace
} // namespace corvantis
