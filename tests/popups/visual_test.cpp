/*
 * Drives the Visual window with simulated clicks and keys, or by calling the canvas's click
 * handler directly, and checks the tooltips that result. Each fixture test gets a newly opened
 * window on the same sample plan, and expected tooltip texts are computed from the canvas's own
 * graph points and a second copy of that plan. Tooltips are looked up as direct children of the
 * window, and each holds the timer that closes it. The last test needs no window: it paints a
 * canvas into an image and measures the dashes pixel by pixel.
 */
#include "popups/popups.h"
#include "popups/visual_canvas.h"
#include "popups/visual_tooltip.h"
#include "ui/theme.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

namespace corvantis {
namespace {

// The same arguments give the same inputs, so a test can call this again to compute the lines that
// the window should show.
std::shared_ptr<const projection> sample(double growth_percent = 7.0, std::int64_t distribution_years = 20,
                                         double desired = 2000.0) {
    projection_inputs in;
    in.current_age = 40;
    in.end_age = 50;
    in.growth_percent = growth_percent;
    in.starting_principal = 100'000.0;
    in.annual_contrib = 5000.0;
    in.lt_cap_gains_tax_percent = 15.0;
    in.distribution_years = distribution_years;
    in.desired_annual_distribution_input = desired;
    return std::make_shared<const projection>(compute_projection(in));
}

QList<QWidget*> tooltips_of(QWidget* window) {
    // Finds only tooltips whose parent is the window itself; one parented to the canvas would be
    // missed.
    return window->findChildren<QWidget*>("graph_tooltip", Qt::FindDirectChildrenOnly);
}

// The parent widget owns the window, and the window holds the canvas. The window pointer turns
// null on deletion but the canvas pointer does not, so a test must not touch the canvas once the
// window is gone.
class visual_window : public ::testing::Test {
  protected:
    void SetUp() override {
        results = std::make_unique<QWidget>();
        results->show();
        window = show_visual(results.get(), sample());
        // A fatal failure in SetUp skips the test body, so the tests can use the window and canvas
        // without checking them again.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        canvas = window->findChild<visual_canvas*>("graph_canvas");
        ASSERT_NE(canvas, nullptr);
    }

    std::unique_ptr<QWidget> results;
    QPointer<QWidget> window;
    visual_canvas* canvas = nullptr;
};

TEST_F(visual_window, is_a_sized_child_window_freed_with_its_results_window) {
    EXPECT_TRUE(window->isWindow());
    EXPECT_EQ(window->parentWidget(), results.get());
    EXPECT_EQ(window->windowTitle(), "Visual");
    EXPECT_EQ(window->size(), QSize(700, 500));
    EXPECT_EQ(canvas->size(), QSize(600, 400));
    EXPECT_EQ(canvas->focusPolicy(), Qt::StrongFocus);
    EXPECT_EQ(window->findChild<QLabel*>("visual_header")->text(), "Visual");
    EXPECT_NE(window->findChild<QLabel*>("watermark"), nullptr);

    results.reset();
    EXPECT_TRUE(window.isNull());
}

// One line under the canvas says what each line is, in the canvas's own font, without changing the canvas.
TEST_F(visual_window, a_legend_under_the_canvas_names_both_lines) {
    const std::pair<const char*, const char*> entries[] = {
        {"visual_legend_value", "Account value, drawn down by the desired withdrawals"},
        {"visual_legend_cost", "Cost basis, dashed: the money paid in"},
    };
    const int canvas_bottom = canvas->mapTo(window, QPoint(0, canvas->height())).y();
    // Negative until the first label sets it; the second label must then have the same top.
    int line_top = -1;
    for (const auto& [name, text] : entries) {
        auto* label = window->findChild<QLabel*>(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->text(), text);
        EXPECT_EQ(label->font(), theme::table_font());
        // Label and canvas positions are both mapped to window coordinates, so they compare
        // correctly whatever widgets lie between.
        const QRect where(label->mapTo(window, QPoint(0, 0)), label->size());
        EXPECT_GT(where.top(), canvas_bottom) << name;
        EXPECT_LE(where.bottom(), window->height()) << name;
        if (line_top < 0)
            line_top = where.top();
        EXPECT_EQ(where.top(), line_top) << "one line";
    }
}

TEST_F(visual_window, left_clicks_each_open_a_tooltip_of_the_nearest_point) {
    // The points start at age 40, one for each year, so point 12 is age 52.
    const std::size_t k = 12;
    const QPoint click(static_cast<int>(canvas->graph().mapped_points[k].x), 390);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, click);
    // The right click must open nothing: three clicks, two tooltips.
    QTest::mouseClick(canvas, Qt::RightButton, {}, click);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(1, 1));

    const QList<QWidget*> tips = tooltips_of(window);
    ASSERT_EQ(tips.size(), 2);
    const auto* text = tips[0]->findChild<QLabel*>("graph_tooltip_text");
    ASSERT_NE(text, nullptr);
    const graph_point& point = canvas->graph().points[k];
    const std::array<std::string, 4> lines = tooltip_lines(point, *sample());
    EXPECT_EQ(point.age, 52);
    EXPECT_EQ(text->text().toStdString(), lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n" + lines[3]);
    EXPECT_TRUE(text->alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(tips[0]->isVisible());
    EXPECT_TRUE(tips[0]->windowFlags() & Qt::FramelessWindowHint || tips[0]->windowType() == Qt::ToolTip);
    // Tooltips are placed in screen coordinates, so the click is mapped before the offset of 10
    // pixels each way is added.
    EXPECT_EQ(tips[0]->pos(), canvas->mapToGlobal(click) + QPoint(10, 10));
    EXPECT_EQ(tips[1]->pos(), canvas->mapToGlobal(QPoint(1, 1)) + QPoint(10, 10));
    // A click at the far left picks the first point, which is the current age.
    EXPECT_EQ(tips[1]->findChild<QLabel*>("graph_tooltip_text")->text().section('\n', 0, 0), "Age: 40");
}

TEST_F(visual_window, closes_on_escape_even_from_the_graph) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // With the focus on the canvas, the key has to get from there to the window, so this fails if
    // the canvas swallows Escape.
    canvas->setFocus();
    QTest::keyClick(canvas, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

TEST_F(visual_window, tooltip_stays_beside_the_pointer_in_an_enlarged_window) {
    window->resize(1280, 1000);
    // Handles the events of the resize first, so the click and the expected position see the same
    // layout.
    QApplication::processEvents();
    const QPoint click(100, 50);
    QTest::mouseClick(canvas, Qt::LeftButton, {}, click);
    ASSERT_EQ(tooltips_of(window).size(), 1);
    EXPECT_EQ(tooltips_of(window).front()->pos(), canvas->mapToGlobal(click) + QPoint(10, 10));
}

TEST_F(visual_window, tooltip_near_the_screen_edge_is_moved_onto_the_screen) {
    window->resize(1280, 1000);
    QApplication::processEvents();
    // Beside the pointer, this tooltip would reach past the bottom of the screen.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPoint(canvas->width() - 10, canvas->height() - 10));
    ASSERT_EQ(tooltips_of(window).size(), 1);
    const QWidget* tooltip = tooltips_of(window).front();
    EXPECT_TRUE(tooltip->screen()->availableGeometry().contains(tooltip->frameGeometry()))
        << tooltip->frameGeometry().y() << " + " << tooltip->frameGeometry().height();
}

TEST_F(visual_window, arrow_keys_step_through_the_points_with_tooltip_and_spoken_name) {
    canvas->setFocus();
    ASSERT_TRUE(canvas->hasFocus());
    const std::size_t last = canvas->graph().points.size() - 1;
    // A failed ASSERT returns from this lambda only, and the test goes on to its next step.
    const auto expect_point = [&](std::size_t k) {
        // A replaced tooltip may still be waiting for its deletion and would be counted as a
        // second one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(canvas->chosen(), std::optional<std::size_t>(k));
        const std::array<std::string, 4> lines = tooltip_lines(canvas->graph().points[k], *sample());
        const QList<QWidget*> tips = tooltips_of(window);
        // Each step replaces the tooltip of the step before.
        ASSERT_EQ(tips.size(), 1);
        EXPECT_EQ(
            tips.front()->findChild<QLabel*>("graph_tooltip_text")->text().section('\n', 0, 1).toStdString(),
            lines[0] + "\n" + lines[1]);
        const canvas_point& at = canvas->graph().mapped_points[k];
        EXPECT_EQ(tips.front()->pos(), canvas->mapToGlobal(QPointF(at.x, at.y).toPoint()) + QPoint(10, 10));
        EXPECT_EQ(canvas->accessibleName().toStdString(),
                  lines[0] + ", " + lines[1] + ", " + lines[2] + ", " + lines[3]);
    };
    // With no point chosen yet, the first Right chooses point 0 rather than stepping past it.
    QTest::keyClick(canvas, Qt::Key_Right);
    expect_point(0);
    QTest::keyClick(canvas, Qt::Key_Right);
    expect_point(1);
    // From point 1 the first Left reaches 0 and the second must stay there, without wrapping round
    // to the end.
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Left);
    expect_point(0);
    QTest::keyClick(canvas, Qt::Key_End);
    expect_point(last);
    // Right at the last point stays there too.
    QTest::keyClick(canvas, Qt::Key_Right);
    expect_point(last);
    QTest::keyClick(canvas, Qt::Key_Home);
    expect_point(0);
}

// Only a test that hangs fails on this; a busy machine merely takes longer.
constexpr int hang_guard_ms = 60'000;

QTimer* close_timer_of(QWidget* tooltip) {
    return tooltip->findChild<QTimer*>(tooltip_close_timer_name);
}

// The close timer is driven here rather than waited for, so a loaded machine cannot make this fail.
TEST_F(visual_window, tooltip_closes_itself_when_its_timer_runs_out) {
    ASSERT_EQ(tooltip_close_ms, 3000);
    // Calling the handler directly returns the new tooltip, which a simulated click could not.
    QPointer<QWidget> tip = canvas->on_click(QPoint(300, 200));
    ASSERT_FALSE(tip.isNull());
    QTimer* timer = close_timer_of(tip);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), tooltip_close_ms);
    QApplication::processEvents();
    EXPECT_FALSE(tip.isNull()) << "closed before its timer ran out";

    // Restarting with 0 replaces the 3000 ms interval, so the timer fires as soon as events are
    // next handled.
    timer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return tip.isNull(); }, hang_guard_ms));
}

TEST_F(visual_window, a_delay_set_on_the_canvas_times_its_next_tooltips) {
    canvas->set_tooltip_delay(50);
    QWidget* tip = canvas->on_click(QPoint(300, 200));
    ASSERT_NE(close_timer_of(tip), nullptr);
    EXPECT_EQ(close_timer_of(tip)->interval(), 50);
}

TEST_F(visual_window, closing_the_window_removes_its_tooltips_at_once_and_their_timers_with_them) {
    QPointer<QWidget> first = canvas->on_click(QPoint(100, 100));
    QPointer<QWidget> second = canvas->on_click(QPoint(200, 100));
    QPointer<QTimer> first_timer = close_timer_of(first);
    ASSERT_FALSE(first_timer.isNull());
    window->close();
    // Checked before any deferred delete is sent: the tooltips must be gone when close returns,
    // while the window itself may wait for its posted deletion.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_TRUE(first_timer.isNull()) << "a pending close would reach a freed tooltip";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}

// A square pen cap would stretch each 4-pixel dash to 6 and shrink the gaps to 2.
TEST(visual_canvas_paint, cost_line_is_dashed_four_on_four_off) {
    // No growth and nothing withdrawn: the value line climbs at 5 % above a cost line flat at 100,000.
    projection_inputs in;
    in.current_age = 60;
    in.end_age = 61;
    in.starting_principal = 100'000.0;
    in.distribution_years = 30;
    in.desired_annual_distribution_input = 0.0;
    // Declared before the canvas so that it is destroyed after it. In the other order the holder
    // would delete a child that lives on the stack.
    QWidget holder;
    visual_canvas canvas(std::make_shared<const projection>(compute_projection(in)), &holder);
    const QImage image = canvas.grab().toImage();
    const QRgb yellow = qRgb(255, 255, 0);
    int row = -1;
    // Looks at two columns 4 pixels apart: in a pattern of four on and four off, one of them falls
    // on a dash wherever the pattern starts.
    for (int y = 20; y <= 350 && row < 0; ++y)
        if (image.pixel(400, y) == yellow || image.pixel(404, y) == yellow)
            row = y;
    ASSERT_GE(row, 0);

    std::vector<int> runs;
    bool on = image.pixel(200, row) == yellow;
    int length = 0;
    for (int x = 200; x < 570; ++x) {
        const bool now = image.pixel(x, row) == yellow;
        // A run is stored only when the colour changes, so the one still open at the right end is
        // left out.
        if (now != on) {
            runs.push_back(length);
            on = now;
            length = 0;
        }
        ++length;
    }
    // Four-pixel runs over 370 columns give about 92. A solid line would give none, and the loop
    // below would then pass without checking anything.
    ASSERT_GT(runs.size(), 10u);
    // Starts at 1 because the scan may begin in the middle of a dash or gap, which makes the first
    // run short.
    for (std::size_t k = 1; k < runs.size(); ++k)
        EXPECT_EQ(runs[k], 4) << k;
}

} // namespace
} // namespace corvantis
