#include "ui/window_helpers.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

namespace corvantis {
namespace {

struct centring_case {
    const char* name;
    int screen;
    int window;
    int by_requested_size;
    int by_fixed_size;
};

void PrintTo(const centring_case& c, std::ostream* os) {
    *os << c.name;
}

class centring : public ::testing::TestWithParam<centring_case> {};

TEST_P(centring, both_forms_on_both_axes) {
    const centring_case& c = GetParam();
    EXPECT_EQ(centred_by_requested_size(c.screen, c.screen, c.window, c.window),
              (screen_position{c.by_requested_size, c.by_requested_size}));
    EXPECT_EQ(centred_by_fixed_size(c.screen, c.screen, c.window, c.window),
              (screen_position{c.by_fixed_size, c.by_fixed_size}));
}

INSTANTIATE_TEST_SUITE_P(edges, centring,
                         ::testing::Values(centring_case{"even_screen_odd_window", 800, 401, 199, 200},
                                           centring_case{"even_screen_even_window", 800, 400, 200, 200},
                                           centring_case{"odd_screen_odd_window", 801, 401, 200, 200},
                                           centring_case{"window_wider_than_screen", 800, 803, -2, -1},
                                           centring_case{"window_much_wider", 800, 1001, -101, -100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(centring, axes_are_independent) {
    EXPECT_EQ(centred_by_requested_size(800, 600, 401, 803), (screen_position{199, -102}));
    EXPECT_EQ(centred_by_fixed_size(800, 600, 401, 803), (screen_position{200, -101}));
}

struct opening_case {
    const char* name;
    window_size designed;
    window_size content;
    screen_area area;
    window_size opens;
};

void PrintTo(const opening_case& c, std::ostream* os) {
    *os << c.name;
}

class opening : public ::testing::TestWithParam<opening_case> {};

TEST_P(opening, at_least_designed_and_content_at_most_the_area) {
    const opening_case& c = GetParam();
    EXPECT_EQ(opening_size(c.designed, c.content, c.area), c.opens);
}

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
    [](const auto& info) { return std::string(info.param.name); });

TEST(watermark, stays_five_pixels_inside_the_corner_and_on_top) {
    QWidget window;
    auto* button = new QPushButton("covered", &window);
    button->setGeometry(0, 0, 400, 300);
    QLabel* mark = add_watermark(&window);
    window.resize(400, 300);
    window.show();

    for (const QSize size : {QSize(400, 300), QSize(640, 480), QSize(120, 90), QSize(401, 299)}) {
        window.resize(size);
        QApplication::processEvents();
        EXPECT_EQ(mark->geometry().right(), size.width() - 1 - 5) << size.width();
        EXPECT_EQ(mark->geometry().bottom(), size.height() - 1 - 5) << size.height();
        EXPECT_EQ(window.childAt(mark->geometry().center()), mark) << "watermark hidden under the button";
    }
    EXPECT_EQ(mark->text(), "Tovik");
}

} // namespace
} // namespace corvantis
