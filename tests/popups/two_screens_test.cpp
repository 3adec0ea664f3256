// Pop-ups open on the screen that holds their results window, with two screens side by side: the primary
// one at the origin and a larger one to its right, placed a little higher.
#include "offscreen_desktop.h"
#include "popups/popups.h"
#include "sample_inputs.h"
#include "ui/theme.h"
#include "ui/window_helpers.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

// The screens are described once: main builds the desktop from these rectangles and the test finds
// its screens by them. The second starts at x 1280, exactly where the first ends.
const QRect primary(0, 0, 1280, 1024);
const QRect right_hand(1280, -100, 1920, 1080);

// Matches the whole geometry, so the order of the screens does not matter; null when none fits.
QScreen* screen_at(const QRect& geometry) {
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->geometry() == geometry)
            return screen;
    return nullptr;
}

TEST(two_screens, pop_ups_centre_on_the_screen_of_their_results_window) {
    ASSERT_EQ(QGuiApplication::screens().size(), 2);
    QScreen* second = screen_at(right_hand);
    ASSERT_NE(second, nullptr);
    for (const QRect& home : {primary, right_hand}) {
        SCOPED_TRACE(home.x());
        QWidget results;
        results.setScreen(screen_at(home));
        results.move(home.topLeft() + QPoint(40, 40));
        results.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&results));

        QWidget* visual = show_visual(&results, samples::shared(samples::typical));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(visual));
        const QRect area = screen_at(home)->availableGeometry();
        EXPECT_EQ(visual->size(), QSize(700, 500));
        // Half of 700 x 500 is 350 and 250. If all of the right-hand screen is available, the
        // corner is at 1280 + 960 - 350 = 1890 and -100 + 540 - 250 = 190.
        EXPECT_EQ(visual->pos(), area.topLeft() + QPoint(area.width() / 2 - 350, area.height() / 2 - 250));
        EXPECT_EQ(visual->screen(), screen_at(home));
    }
}

} // namespace
} // namespace corvantis

int main(int argc, char** argv) {
    // Qt picks its platform while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const corvantis::testing_support::offscreen_desktop desktop{corvantis::primary, corvantis::right_hand};
    testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    return RUN_ALL_TESTS();
}
