/*
 * Pins how later windows are told apart from earlier ones: by a number in the title and by a place
 * stepped away from windows already standing there. The cascade rows share one window size and one
 * area, so a row gives just the centred place, the places taken and the result. Two further tests
 * change the area and the window's size.
 */
#include "ui/window_order.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace corvantis {

// Kept outside the unnamed namespace so that argument-dependent lookup on screen_position finds it
// and a failure shows coordinates.
void PrintTo(const screen_position& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ")";
}

namespace {

TEST(numbered_title, the_first_keeps_its_title_and_later_ones_carry_their_number) {
    EXPECT_EQ(numbered_title("Brenmoor Financial Group Calculator", 1),
              "Brenmoor Financial Group Calculator");
    EXPECT_EQ(numbered_title("Brenmoor Financial Group Calculator", 2),
              "Brenmoor Financial Group Calculator (2)");
    EXPECT_EQ(numbered_title("Summary", 12), "Summary (12)");
}

struct cascade_case {
    const char* name;
    screen_position centred;
    std::vector<screen_position> taken;
    screen_position expected;
};

void PrintTo(const cascade_case& c, std::ostream* out) {
    *out << c.name;
}

class cascade : public testing::TestWithParam<cascade_case> {};

// A 700 x 600 window centred in a 1280 x 1024 area starting at (0, 0).
TEST_P(cascade, steps_past_windows_of_ours_and_stays_inside_the_area) {
    const cascade_case& c = GetParam();
    EXPECT_EQ(cascaded_position(c.centred, {700, 600}, c.taken, {0, 0, 1280, 1024}), c.expected);
}

// A step is 30 pixels right and down, so (290, 212) leads to (320, 242) and then (350, 272). In
// nearly_taken, (300, 220) is 10 and 8 pixels from the first place and 20 and 22 from the second,
// so both are passed over. From y = 424 a step gives 454 + 600 = 1054, past 1024, hence the
// corner.
INSTANTIATE_TEST_SUITE_P(
    places, cascade,
    testing::Values(
        cascade_case{"free", {290, 212}, {}, {290, 212}},
        cascade_case{"another_elsewhere", {290, 212}, {{0, 0}, {400, 212}}, {290, 212}},
        cascade_case{"taken", {290, 212}, {{290, 212}}, {320, 242}},
        // A window a few pixels off the place counts as standing there, and a step on too.
        cascade_case{"nearly_taken", {290, 212}, {{300, 220}}, {350, 272}},
        cascade_case{"two_in_a_row", {290, 212}, {{290, 212}, {320, 242}}, {350, 272}},
        cascade_case{"order_of_the_others_does_not_matter", {290, 212}, {{320, 242}, {290, 212}}, {350, 272}},
        // 424 + 600 = 1024 still fits; one more step would leave the bottom edge.
        cascade_case{"at_the_bottom_edge", {290, 394}, {{290, 394}}, {320, 424}},
        cascade_case{"back_to_the_corner", {290, 424}, {{290, 424}}, {0, 0}},
        cascade_case{"corner_taken_too", {290, 424}, {{290, 424}, {0, 0}}, {30, 30}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(cascade_area, a_second_screen_wraps_to_its_own_corner) {
    EXPECT_EQ(cascaded_position({1570, 424}, {700, 600}, {{1570, 424}}, {1280, 0, 1280, 1024}),
              (screen_position{1280, 0}));
}

TEST(cascade_area, a_window_larger_than_the_area_ends_after_one_try_per_window) {
    // No place fits this window, so each step goes back to the corner, which is taken as well. The
    // search must still end, with the corner as its answer.
    const std::vector<screen_position> everywhere = {{-10, -10}, {0, 0}};
    EXPECT_EQ(cascaded_position({-10, -10}, {2000, 2000}, everywhere, {0, 0, 1280, 1024}),
              (screen_position{0, 0}));
}

} // namespace
} // namespace corvantis
