/*
 * Pins the arithmetic that places and sizes windows with tables of worked cases, then checks on
 * real widgets that a window shown past the edge is brought back and that the corner mark follows
 * the window's size. Each table has a struct of inputs and expected result, a parameterised test
 * that makes its calls for one row, and the rows themselves. The table tests work on plain numbers
 * and open no window. A row's name becomes part of a test's name, so it must be unique in its
 * table and hold only letters, digits and underscores.
 */
#include "ui/window_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

namespace corvantis {
namespace {

// Every table row names itself, in a failure and in its test's name.
template <typename row>
requires requires(const row& r) {
    r.name;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// row types. The constraint leaves types without a name member to GoogleTest's own printing.
void PrintTo(const row& r, std::ostream* os) {
    *os << r.name;
}

constexpr auto row_name = [](const auto& info) { return std::string(info.param.name); };

// One axis at a time: screen and window are lengths along it, and the last two fields are the
// offsets the two forms must give. They differ by a pixel in the rows where the halving leaves a
// remainder and the screen length is even.
struct centring_case {
    const char* name;
    int screen;
    int window;
    int by_requested_size;
    int by_fixed_size;
};

class centring : public ::testing::TestWithParam<centring_case> {};

TEST_P(centring, both_forms_on_both_axes) {
    // The same lengths go in for both axes, so a mix-up of x and y would not show here;
    // axes_are_independent uses different ones to catch it.
    const centring_case& c = GetParam();
    EXPECT_EQ(centred_by_requested_size(c.screen, c.screen, c.window, c.window),
              (screen_position{c.by_requested_size, c.by_requested_size}));
    EXPECT_EQ(centred_by_fixed_size(c.screen, c.screen, c.window, c.window),
              (screen_position{c.by_fixed_size, c.by_fixed_size}));
}

// The requested-size results agree with halving the difference and rounding down: (800 - 401) / 2
// = 199.5 gives 199, and (800 - 803) / 2 = -1.5 gives -2. The fixed-size results agree with
// halving each length on its own: 400 - 200 = 200, and 400 - 401 = -1. Rounding towards zero in
// the first form would break the rows with a window wider than the screen.
INSTANTIATE_TEST_SUITE_P(edges, centring,
                         ::testing::Values(centring_case{"even_screen_odd_window", 800, 401, 199, 200},
                                           centring_case{"even_screen_even_window", 800, 400, 200, 200},
                                           centring_case{"odd_screen_odd_window", 801, 401, 200, 200},
                                           centring_case{"window_wider_than_screen", 800, 803, -2, -1},
                                           centring_case{"window_much_wider", 800, 1001, -101, -100}),
                         row_name);

// The parameterised suite runs under the name edges/centring, so this plain test can share the
// name without sharing the fixture. Across, 800 and 401 give 199 or 200; down, 600 and 803 give
// -203 / 2 = -101.5, so -102, or 300 - 401 = -101.
TEST(centring, axes_are_independent) {
    EXPECT_EQ(centred_by_requested_size(800, 600, 401, 803), (screen_position{199, -102}));
    EXPECT_EQ(centred_by_fixed_size(800, 600, 401, 803), (screen_position{200, -101}));
}

// The area is an origin followed by a width and a height; the sizes are width and height.
struct opening_case {
    const char* name;
    window_size designed;
    window_size content;
    screen_area area;
    window_size opens;
};

class opening : public ::testing::TestWithParam<opening_case> {};

TEST_P(opening, at_least_designed_and_content_at_most_the_area) {
    const opening_case& c = GetParam();
    EXPECT_EQ(opening_size(c.designed, c.content, c.area), c.opens);
}

// Each axis takes the larger of designed and content, then is cut to the area. In content_wider
// the width is 804 over 700 while the height stays 800 over 640; in content_larger_than_the_area
// 1500 x 1100 is cut to 1280 x 1024. The last row shows that even the designed size gives way: 800
// becomes 740.
INSTANTIATE_TEST_SUITE_P(
    sizes, opening,
    ::testing::Values(
        opening_case{"content_fits", {700, 800}, {650, 640}, {0, 0, 1280, 1024}, {700, 800}},
        opening_case{"content_wider", {700, 800}, {804, 640}, {0, 0, 1280, 1024}, {804, 800}},
        opening_case{"content_taller", {700, 600}, {700, 664}, {0, 0, 1280, 1024}, {700, 664}},
        // A second screen's origin does not shrink the room it offers.
        opening_case{"content_larger_on_a_screen_to_the_right",
                     {700, 600},
                     {900, 700},
                     {1280, -200, 1920, 1080},
                     {900, 700}},
        opening_case{
            "content_larger_than_the_area", {700, 800}, {1500, 1100}, {0, 0, 1280, 1024}, {1280, 1024}},
        opening_case{
            "designed_larger_than_the_area", {700, 800}, {650, 640}, {0, 28, 1366, 740}, {700, 740}}),
    row_name);

// A place is x, y, width and height, where x and y are the corner of the frame but the size is
// that of the window inside it. With a frame of 2 on each side, a 1020 wide window at x = 0
// therefore reaches exactly 1024.
struct fitting_case {
    const char* name;
    window_place wanted;
    frame_margins frame;
    screen_area area;
    window_place fitted;
};

class fitting : public ::testing::TestWithParam<fitting_case> {};

TEST_P(fitting, keeps_the_frame_inside_the_area) {
    const fitting_case& c = GetParam();
    EXPECT_EQ(fitted_to_area(c.wanted, c.frame, c.area), c.fitted);
}

constexpr frame_margins offscreen_frame{2, 2, 2, 2};
// The margins run left, top, right, bottom, so this frame takes 2 pixels of width and 31 of
// height.
constexpr frame_margins title_bar{1, 30, 1, 1};

// Size is cut first, then the place is moved. Too tall: 600 - 31 leaves 569 for the window, and y
// goes from -100 to 0. Past the bottom: 300 + 31 = 331 fits, so the size stays and y becomes 600 -
// 331 = 269. On the second screen the limits start at the area's origin, so the top edge is 32,
// and the largest window is 1366 - 2 = 1364 by 736 - 31 = 705.
INSTANTIATE_TEST_SUITE_P(places, fitting,
                         ::testing::Values(fitting_case{"centred_and_fitting_is_unchanged",
                                                        {290, 112, 700, 800},
                                                        offscreen_frame,
                                                        {0, 0, 1280, 1024},
                                                        {290, 112, 700, 800}},
                                           fitting_case{"touching_every_edge_with_its_frame_is_unchanged",
                                                        {0, 0, 1020, 596},
                                                        offscreen_frame,
                                                        {0, 0, 1024, 600},
                                                        {0, 0, 1020, 596}},
                                           // The frame alone would reach past the screen: the window gives up
                                           // what the frame takes.
                                           fitting_case{"screen_sized_window_gives_room_to_its_frame",
                                                        {0, 0, 1024, 600},
                                                        offscreen_frame,
                                                        {0, 0, 1024, 600},
                                                        {0, 0, 1020, 596}},
                                           fitting_case{"too_tall_is_shortened_and_moved_to_the_top",
                                                        {162, -100, 700, 800},
                                                        title_bar,
                                                        {0, 0, 1024, 600},
                                                        {162, 0, 700, 569}},
                                           fitting_case{"past_the_bottom_moves_up_at_its_size",
                                                        {100, 500, 400, 300},
                                                        title_bar,
                                                        {0, 0, 1024, 600},
                                                        {100, 269, 400, 300}},
                                           fitting_case{"past_the_left_moves_right",
                                                        {-50, 10, 300, 200},
                                                        offscreen_frame,
                                                        {0, 0, 1024, 600},
                                                        {0, 10, 300, 200}},
                                           fitting_case{"wider_than_the_screen_fills_its_width",
                                                        {-2, 0, 803, 100},
                                                        {},
                                                        {0, 0, 800, 600},
                                                        {0, 0, 800, 100}},
                                           // A second screen right of the first, with a panel along its top.
                                           fitting_case{"under_a_panel_on_a_second_screen",
                                                        {1400, 0, 700, 500},
                                                        title_bar,
                                                        {1280, 32, 1366, 736},
                                                        {1400, 32, 700, 500}},
                                           fitting_case{"too_large_for_a_second_screen",
                                                        {1000, -300, 2000, 1100},
                                                        title_bar,
                                                        {1280, 32, 1366, 736},
                                                        {1280, 32, 1364, 705}}),
                         row_name);

// size is the window before any bar is allowed for, room the most it may grow to, and grown the
// result.
struct scroll_bar_case {
    const char* name;
    window_size size;
    window_size content;
    window_size room;
    window_size grown;
};

class scroll_bars : public ::testing::TestWithParam<scroll_bar_case> {};

TEST_P(scroll_bars, take_room_beside_the_content_where_there_is_some) {
    const scroll_bar_case& c = GetParam();
    // The bar's thickness is fixed at 15 rather than taken from the style, so the rows hold on any
    // platform.
    EXPECT_EQ(with_room_for_scroll_bars(c.size, c.content, c.room, 15), c.grown);
}

// A bar lies inside the window and covers content, so the window grows by what is covered. In
// scrolling_down_widens 596 is less than 743, so the width becomes 710 + 15 = 725. In
// scrolling_across_heightens the height becomes 280 + 15 = 295 and not 285 + 15 = 300, since five
// pixels were spare already.
INSTANTIATE_TEST_SUITE_P(
    sizes, scroll_bars,
    ::testing::Values(
        scroll_bar_case{"no_scrolling_no_change", {710, 800}, {710, 743}, {1276, 1020}, {710, 800}},
        scroll_bar_case{"scrolling_down_widens", {710, 596}, {710, 743}, {1020, 596}, {725, 596}},
        scroll_bar_case{"scrolling_across_heightens", {400, 285}, {500, 280}, {400, 600}, {400, 295}},
        // No room to widen: the window scrolls both ways.
        scroll_bar_case{"both_ways_on_a_tiny_screen", {510, 298}, {710, 743}, {510, 298}, {510, 298}},
        // Widening for the vertical bar meets the room's edge and leaves too little width; the
        // horizontal bar that follows needs no more height than the window has.
        scroll_bar_case{"widening_stops_at_the_room", {500, 300}, {495, 600}, {505, 300}, {505, 300}},
        // Scrolling across takes 15 of the 290 pixels, which then calls for scrolling down too; neither
        // bar may grow the window past the room.
        scroll_bar_case{"one_bar_calls_for_the_other", {600, 290}, {700, 280}, {600, 290}, {600, 290}}),
    row_name);

TEST(keep_on_screen, moves_a_window_shown_past_the_edge_back_inside) {
    QWidget window;
    keep_on_screen(&window);
    const QRect area = window.screen()->availableGeometry();
    window.resize(400, 300);
    // Leaves about 100 pixels of the window inside the area each way, so it has to move to fit.
    // The size check at the end tells a window that was moved from one that was shrunk.
    window.move(area.right() - 100, area.bottom() - 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // frameGeometry counts the title bar and borders, which the window's own geometry leaves out.
    EXPECT_TRUE(area.contains(window.frameGeometry()))
        << window.frameGeometry().x() << ", " << window.frameGeometry().y();
    EXPECT_EQ(window.size(), QSize(400, 300));
}

TEST(watermark, stays_five_pixels_inside_the_corner_and_on_top) {
    QWidget window;
    auto* button = new QPushButton("covered", &window);
    button->setGeometry(0, 0, 400, 300);
    QLabel* mark = add_watermark(&window);
    window.resize(400, 300);
    window.show();

    // Grows, shrinks and ends on odd lengths, so a mark placed once, or placed only when the
    // window grows, would fail.
    for (const QSize size : {QSize(400, 300), QSize(640, 480), QSize(120, 90), QSize(401, 299)}) {
        window.resize(size);
        QApplication::processEvents();
        // QRect::right() is left + width - 1: the last column of a window 400 wide is 399, and
        // five pixels further in is 394.
        EXPECT_EQ(mark->geometry().right(), size.width() - 1 - 5) << size.width();
        EXPECT_EQ(mark->geometry().bottom(), size.height() - 1 - 5) << size.height();
        // childAt gives the topmost child at a point, so where the button reaches the corner a
        // mark below it in the stacking order would return the button instead.
        EXPECT_EQ(window.childAt(mark->geometry().center()), mark) << "watermark hidden under the button";
    }
    EXPECT_EQ(mark->text(), "Tovik");
}

} // namespace
} // namespace corvantis
