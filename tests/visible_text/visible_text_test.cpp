// Every text of every window reads whole at the window's opening size, for every sample plan, and every
// window fits its screen with every control in reach of the keyboard: on the screen CORVANTIS_SCREEN and
// QT_SCALE_FACTOR describe (one run per screen, see CMakeLists.txt).
#include "app/disclaimer.h"
#include "app/main_window.h"
#include "app/plan_actions.h"
#include "engine/format.h"
#include "figures/disclaimer_text.h"
#include "popups/bar_chart_canvas.h"
#include "popups/popups.h"
#include "popups/visual_canvas.h"
#include "results/results_window.h"
#include "risk/risk_canvas.h"
#include "risk/risk_runner.h"
#include "risk/risk_window.h"
#include "sample_inputs.h"
#include "ui/message_sink.h"
#include "visible_text.h"
#include "whatif/compare_window.h"
#include "whatif/comparison_canvas.h"
#include "whatif/grid_table.h"
#include "whatif/grid_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace corvantis::samples {
// Names the plan in a failure, not its bytes.
void PrintTo(const named_plan& plan, std::ostream* out) {
    *out << plan.name;
}
} // namespace corvantis::samples

namespace corvantis {
namespace {

using testing_support::canvas_text_faults;
using testing_support::drawn_text;
using testing_support::keyboard_faults;
using testing_support::visible_text_faults;
using testing_support::window_size_faults;

using samples::named_plan;

std::string rect_text(const QRect& r) {
    return std::to_string(r.width()) + "x" + std::to_string(r.height()) + " at (" + std::to_string(r.x()) +
           ", " + std::to_string(r.y()) + ")";
}

// Starts with a line break so that each fault stands on its own indented line below the message it
// is added to.
std::string listed(const QStringList& faults) {
    return "\n  " + faults.join("\n  ").toStdString();
}

// Runs the checks in an order that matters: keyboard_faults comes last because it moves the focus
// and so may scroll the content, while visible_text_faults judges scrolled content at its start. A
// window that is not exposed in time ends the check here, but ASSERT_TRUE returns from this helper
// alone, so the calling test goes on.
void expect_readable(QWidget* window, QSize designed, const std::string& what) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
    QApplication::processEvents();
    const QStringList size_faults = window_size_faults(window, designed);
    EXPECT_TRUE(size_faults.isEmpty()) << what << listed(size_faults);
    const QStringList faults = visible_text_faults(window);
    EXPECT_TRUE(faults.isEmpty()) << what << listed(faults);
    const QStringList keyboard = keyboard_faults(window);
    EXPECT_TRUE(keyboard.isEmpty()) << what << listed(keyboard);
}

// A text centred on a point, or starting at its x, in the canvas's font.
QRectF text_box(const QFontMetricsF& metrics, const std::string& text, double x, double y, bool centred) {
    const QString shown = QString::fromStdString(text);
    const double width = metrics.horizontalAdvance(shown);
    // The font's full line height, whatever letters the text has, so the box does not shrink for a
    // text without tall letters.
    const double height = metrics.height();
    // y is the vertical middle in both forms; only x changes its meaning. A text 40 wide and 16
    // high centred on (100, 50) gives a box from (80, 42); when it is not centred, the left edge
    // stays at 100 and the top at 42.
    return {centred ? x - width / 2.0 : x, y - height / 2.0, width, height};
}

// Each test gets a new root window, projection and results window for its plan. The projection is
// computed once and handed on as a shared pointer to const, so the windows opened from it work
// from the same figures and none can change them for another.
class every_window : public testing::TestWithParam<named_plan> {
  protected:
    void SetUp() override {
        root_.show();
        shown_ = std::make_shared<const projection>(compute_projection(GetParam().inputs));
        results_ = open_results_window(&root_, shown_);
    }

    std::string what(const char* window) const { return std::string(window) + " of " + GetParam().name; }

    QWidget root_;
    std::shared_ptr<const projection> shown_;
    QWidget* results_ = nullptr;
};

TEST_P(every_window, results_window_reads_whole_at_its_first_and_last_years) {
    expect_readable(results_, {700, 800}, what("results window"));
    for (const char* name : {"max_dist_selector", "desired_year_selector"}) {
        auto* selector = results_->findChild<QComboBox*>(name);
        ASSERT_NE(selector, nullptr) << name;
        // A selector can be empty for some plans; without this the last index would be -1.
        if (selector->count() == 0)
            continue;
        selector->setCurrentIndex(selector->count() - 1);
        // setCurrentIndex does not raise activated, which Qt keeps for a choice made by the user,
        // so it is emitted by hand to reach whatever is connected to it.
        emit selector->activated(selector->count() - 1);
    }
    // The second look is needed because other years bring other figures, and a text that fitted
    // before may have grown.
    expect_readable(results_, {700, 800}, what("results window at the last years"));
}

TEST_P(every_window, pop_ups_read_whole) {
    expect_readable(show_summary(results_, shown_), {700, 600}, what("Summary"));
    expect_readable(show_calculations(results_, shown_), {700, 600}, what("Calculations"));
    QWidget* visual = show_visual(results_, shown_);
    expect_readable(visual, {700, 500}, what("Visual"));
    QWidget* tax_guide = show_tax_guide(results_, shown_);
    expect_readable(tax_guide, {800, 600}, what("2025 Tax Guide"));
    auto* status = tax_guide->findChild<QComboBox*>("filing_status_selector");
    ASSERT_NE(status, nullptr);
    // The same window is checked again after each choice, so a status with longer texts cannot
    // hide behind the one it opened with.
    for (int i = 0; i < status->count(); ++i) {
        status->setCurrentIndex(i);
        emit status->activated(i);
        expect_readable(tax_guide, {800, 600},
                        what("2025 Tax Guide") + " for " + status->currentText().toStdString());
    }

    auto* canvas = visual->findChild<visual_canvas*>("graph_canvas");
    ASSERT_NE(canvas, nullptr);
    // The list copies the two points, so they stay valid whatever a click does to the graph.
    // front() and back() need at least one mapped point.
    for (const canvas_point& point :
         {canvas->graph().mapped_points.front(), canvas->graph().mapped_points.back()}) {
        // Calls the handler directly, without a mouse event, at the point's own x cut to a whole
        // pixel. It must return a window, which is then checked like the others.
        QWidget* tooltip = canvas->on_click(QPoint(static_cast<int>(point.x), 200));
        ASSERT_NE(tooltip, nullptr);
        // With a designed size of 0 x 0 no window can count as smaller than designed; the
        // remaining size checks still apply.
        expect_readable(tooltip, {0, 0}, what("graph tooltip"));
    }
}

// These texts are painted by the canvas and are not widgets, so visible_text_faults has no label
// to judge. Their boxes are rebuilt here from the chart's own data and the canvas's font.
TEST_P(every_window, canvas_texts_lie_on_their_canvas_clear_of_the_bars) {
    QWidget* summary = show_summary(results_, shown_);
    auto* chart = summary->findChild<bar_chart_canvas*>("bar_chart");
    ASSERT_NE(chart, nullptr);
    const QFontMetricsF chart_metrics(chart->font());
    std::vector<drawn_text> texts;
    std::vector<QRectF> bars;
    for (const chart_bar& bar : chart->chart().bars) {
        // A bar's name is centred on its point, while its value starts at its x, hence the
        // different last arguments. They have to agree with how the canvas draws, or the boxes
        // would stand in the wrong place.
        texts.push_back({QString::fromStdString(bar.label),
                         text_box(chart_metrics, bar.label, bar.label_x, bar.label_y, true)});
        texts.push_back({QString::fromStdString(bar.value_text),
                         text_box(chart_metrics, bar.value_text, bar.value_x, bar.value_y, false)});
        // A bar holds its four edges, so the rectangle is made from two corners and not from a
        // corner and a size.
        bars.push_back(QRectF(QPointF(bar.left, bar.top), QPointF(bar.right, bar.bottom)));
    }
    // Called once after the loop, so that a text is held against the neighbouring bars as well as
    // its own.
    const QStringList chart_faults = canvas_text_faults(texts, chart->size(), bars);
    EXPECT_TRUE(chart_faults.isEmpty()) << what("bar chart") << listed(chart_faults);

    QWidget* visual = show_visual(results_, shown_);
    auto* graph = visual->findChild<visual_canvas*>("graph_canvas");
    ASSERT_NE(graph, nullptr);
    const QFontMetricsF graph_metrics(graph->font());
    // The list is used again for the graph; texts left from the bar chart would be judged against
    // a canvas they are not on.
    texts.clear();
    for (const graph_text& text : graph->graph().axis_texts)
        texts.push_back(
            {QString::fromStdString(text.text), text_box(graph_metrics, text.text, text.x, text.y, true)});
    // No shapes are passed, so these texts are held to the canvas's edges alone.
    const QStringList graph_faults = canvas_text_faults(texts, graph->size());
    EXPECT_TRUE(graph_faults.isEmpty()) << what("graph") << listed(graph_faults);
}

// The Sensitivity window at its default grid, with cells the form refuses, in today's dollars, after a
// refused setting, and at its largest grid; the grid's own cells are checked where they are drawn (whatif
// tests), these are the window's controls and texts.
TEST_P(every_window, sensitivity_window_reads_whole) {
    QWidget* grid = open_sensitivity_grid(results_, *shown_, {});
    // Looked up by name as a plain widget and then narrowed by the real C++ type, which needs no
    // Qt meta-object for the class. The result is null both when the name is missing and when
    // another kind of widget bears it.
    auto* table = dynamic_cast<grid_table*>(grid->findChild<QWidget*>("grid_table"));
    ASSERT_NE(table, nullptr);
    // Runs the event loop until the cells are complete, for at most 120 seconds, and is called
    // after a change that sets the grid computing. A timeout is recorded as a failure but does not
    // stop the test.
    const auto finish = [table] {
        EXPECT_TRUE(QTest::qWaitFor([table] { return table->cells()->complete(); }, 120'000));
    };
    finish();
    expect_readable(grid, {0, 0}, what("Sensitivity window"));
    // setText does not raise editingFinished, which Qt sends on Enter or when the box loses the
    // focus, so the entry would not be taken up without the second line.
    const auto set_box = [grid](const char* name, const QString& text) {
        auto* box = grid->findChild<QLineEdit*>(name);
        box->setText(text);
        emit box->editingFinished();
    };
    // The range starts a year before the current age, which brings in the refused cells: at age 40
    // the columns run from 39 to 45.
    set_box("columns_from", QString::number(shown_->current_age - 1));
    set_box("columns_to", QString::number(shown_->current_age + 5));
    finish();
    expect_readable(grid, {0, 0}, what("Sensitivity window with refused cells"));
    // The longest caption, then a refused setting beside it.
    auto* todays = grid->findChild<QCheckBox*>("todays_dollars_check");
    // Unlike the line edits, a check box raises toggled when its state is changed from code, so
    // nothing is emitted by hand.
    todays->setChecked(true);
    finish();
    expect_readable(grid, {0, 0}, what("Sensitivity window in today's dollars"));
    auto* rows_to = grid->findChild<QLineEdit*>("rows_to");
    // Kept so that the refused entry can be undone below.
    const QString typed = rows_to->text();
    // No wait follows, as the check is of the refusal itself; finish() comes again once the
    // earlier text is back.
    set_box("rows_to", "y");
    expect_readable(grid, {0, 0}, what("Sensitivity window after a refused setting"));
    set_box("rows_to", typed);
    todays->setChecked(false);
    finish();
    if (&GetParam() != &samples::window_plans[0])
        return;
    set_box("rows_step", QString::fromStdString(format_shortest(4.0 / 100.0)));
    set_box("columns_from", QString::number(shown_->current_age + 1));
    set_box("columns_to", QString::number(shown_->current_age + 101));
    finish();
    expect_readable(grid, {0, 0}, what("Sensitivity window at 101 x 101"));
}

// Market Risk for each method, nominal and in today's dollars, its two charts' texts included; a plan the
// rules refuse shows its refusal.
TEST_P(every_window, market_risk_reads_whole_for_each_method) {
    QWidget* window = open_market_risk(results_, shown_, {});
    risk_runner* runner = nullptr;
    // The runner is told by its C++ type, not by an object name. findChildren goes through the
    // whole tree below the window, so the runner need not be a direct child.
    for (QObject* child : window->findChildren<QObject*>())
        if (auto* found = dynamic_cast<risk_runner*>(child))
            runner = found;
    ASSERT_NE(runner, nullptr);
    auto* method = window->findChild<QComboBox*>("risk_method");
    auto* paths = window->findChild<QLineEdit*>("risk_paths");
    auto* todays = window->findChild<QCheckBox*>("risk_todays_dollars");
    ASSERT_TRUE(method && paths && todays);
    // Used only in failure messages, but the order has to match the entries of the method box, as
    // m picks from both.
    const char* const names[] = {"history", "shuffled history", "random markets"};
    for (int m = 0; m < 3; ++m) {
        method->setCurrentIndex(m);
        emit method->activated(m);
        // Entered again after each change of method, so that all three are checked with the same
        // number of paths.
        paths->setText("1,000");
        emit paths->editingFinished();
        for (const bool deflated : {false, true}) {
            // From the second method on, the box is still ticked from the round before, so the
            // first pass really switches back to nominal.
            todays->setChecked(deflated);
            // Nothing is read from the charts before the runner is idle, so the texts below belong
            // to the settings just made.
            EXPECT_TRUE(QTest::qWaitFor([runner] { return runner->idle(); }, 120'000));
            const std::string shown =
                what("Market Risk") + ", " + names[m] + (deflated ? ", in today's dollars" : "");
            expect_readable(window, {0, 0}, shown);
            for (const char* name : {"risk_fan_chart", "risk_failure_chart"}) {
                auto* canvas = dynamic_cast<risk_canvas*>(window->findChild<QWidget*>(name));
                ASSERT_NE(canvas, nullptr);
                // findChild returns hidden widgets too. A chart that is hidden or has no result
                // has no texts to judge, and whatever the window shows in its place has been
                // through expect_readable already.
                if (!canvas->result() || !canvas->isVisible())
                    continue;
                const QFontMetricsF metrics(canvas->font());
                std::vector<drawn_text> texts;
                // Both charts' texts are centred on their points, so one helper serves ticks,
                // titles and legend. It fills the list made for this canvas, which starts empty
                // for the next one.
                const auto add = [&](const graph_text& text) {
                    texts.push_back({QString::fromStdString(text.text),
                                     text_box(metrics, text.text, text.x, text.y, true)});
                };
                // One canvas class draws both charts, so the object name decides which chart's
                // data is read.
                if (canvas->objectName() == "risk_fan_chart") {
                    const fan_chart& fan = canvas->fan();
                    for (const auto* ticks : {&fan.age_ticks, &fan.money_ticks})
                        for (const axis_tick& tick : *ticks)
                            add(tick.label);
                    for (const fan_legend_entry& entry : fan.legend)
                        add(entry.label);
                    // These texts are separate members and not a list; going through pointers
                    // visits them without copying.
                    for (const graph_text* text : {&fan.age_title, &fan.money_title, &fan.end_age_label})
                        add(*text);
                } else {
                    const failure_chart& bars = canvas->failures();
                    for (const auto* ticks : {&bars.age_ticks, &bars.count_ticks})
                        for (const axis_tick& tick : *ticks)
                            add(tick.label);
                    for (const graph_text* text : {&bars.age_title, &bars.count_title})
                        add(*text);
                    // This text may be absent, so it is tested before it is read.
                    if (bars.none)
                        add(*bars.none);
                }
                const QStringList faults = canvas_text_faults(texts, canvas->size());
                EXPECT_TRUE(faults.isEmpty()) << shown << ", " << name << listed(faults);
            }
        }
    }
}

// One plan, two, and six with one refused at the longest Input Error there is, nominal and in today's
// dollars.
TEST_P(every_window, compare_plans_reads_whole_from_one_plan_to_six) {
    QWidget* window = open_compare_window(&root_, "Plan A", plan_of_inputs(GetParam().inputs));
    expect_readable(window, {0, 0}, what("Compare Plans with one plan"));
    auto* variant = window->findChild<QAction*>("add_variant_action");
    variant->trigger();
    expect_readable(window, {0, 0}, what("Compare Plans with two plans"));
    // One plan from the opening, one from the first trigger and four from here make six.
    for (int i = 0; i < 4; ++i)
        variant->trigger();
    auto* desired = window->findChild<QLineEdit*>("entry_desired_distribution_2");
    auto* years = window->findChild<QLineEdit*>("entry_distribution_years_2");
    auto* growth = window->findChild<QLineEdit*>("entry_growth_2");
    ASSERT_TRUE(desired && years && growth);
    // Drawing less than the growth for a hundred thousand years: the longest refusal, with a name as long.
    desired->setText("0");
    years->setText("100,000");
    growth->setText("50");
    // A single signal, sent once all three texts stand, since setText on its own does not report a
    // finished edit.
    emit growth->editingFinished();
    auto* name = window->findChild<QLineEdit*>("plan_name_5");
    name->setText("Retire at sixty-two and save two thousand dollars more every year");
    emit name->editingFinished();
    expect_readable(window, {0, 0}, what("Compare Plans with six plans"));
    // Ticked after the six plans have been checked, so the same long texts are judged a second
    // time with the amounts in the other form.
    window->findChild<QCheckBox*>("check_todays_dollars")->setChecked(true);
    expect_readable(window, {0, 0}, what("Compare Plans in today's dollars"));

    auto* canvas = dynamic_cast<comparison_canvas*>(window->findChild<QWidget*>("comparison_graph"));
    ASSERT_NE(canvas, nullptr);
    const QFontMetricsF metrics(canvas->font());
    std::vector<drawn_text> texts;
    // The graph is read last, so its texts are those of six plans with today's dollars ticked.
    // They are painted, so they need boxes of their own, as in the other canvas tests.
    for (const auto* ticks : {&canvas->graph().age_ticks, &canvas->graph().money_ticks})
        for (const axis_tick& tick : *ticks)
            texts.push_back({QString::fromStdString(tick.label.text),
                             text_box(metrics, tick.label.text, tick.label.x, tick.label.y, true)});
    for (const legend_entry& entry : canvas->graph().legend)
        texts.push_back({QString::fromStdString(entry.label.text),
                         text_box(metrics, entry.label.text, entry.label.x, entry.label.y, true)});
    const QStringList faults = canvas_text_faults(texts, canvas->size());
    EXPECT_TRUE(faults.isEmpty()) << what("comparison graph") << listed(faults);
}

// The plan's name ends the test's name, so the sample plans need names that are unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(plans, every_window, testing::ValuesIn(samples::window_plans),
                         [](const auto& info) { return std::string(info.param.name); });

// The check itself, on a small window with one fault of each kind it looks for.
TEST(visible_text_check, finds_cut_outside_covered_and_crowded_texts) {
    QWidget window;
    window.resize(300, 120);
    auto* whole = new QLabel("Whole", &window);
    whole->setGeometry(10, 10, 100, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // The window without faults comes first: a check that reported everything would otherwise pass
    // the expectations further down.
    EXPECT_EQ(visible_text_faults(&window), QStringList());

    auto* cut = new QLabel("Cumulative Post-Tax Withdrawal:", &window);
    // The label is given 40 pixels, far fewer than its text needs, but lies wholly inside the
    // window and under nothing, so it has one fault alone.
    cut->setGeometry(10, 40, 40, 20);
    auto* outside = new QLabel("Past the edge", &window);
    // Runs from 250 to 370 in a window 300 wide. The label itself is wide enough, so the fault is
    // the window's edge and not the label's own size.
    outside->setGeometry(250, 70, 120, 20);
    auto* covered = new QLabel("Under a frame", &window);
    covered->setGeometry(10, 95, 120, 20);
    auto* cover = new QFrame(&window);
    // Spans 60 to 100 across and 90 to 130 down, over the middle of the label that starts at (10,
    // 95). Siblings are stacked in the order they are made, so the frame lies above it.
    cover->setGeometry(60, 90, 40, 30);
    // Children added to a window that is already shown stay hidden until they are shown
    // themselves, and hidden labels are not judged.
    for (QWidget* w : {static_cast<QWidget*>(cut), static_cast<QWidget*>(outside),
                       static_cast<QWidget*>(covered), static_cast<QWidget*>(cover)})
        w->show();
    // Joined into one text so that the expectations do not depend on the order of the faults. They
    // do depend on the wording: each kind of fault has its own phrase after the quoted text.
    const QString faults = visible_text_faults(&window).join("\n");
    EXPECT_TRUE(faults.contains("\"Cumulative Post-Tax Withdrawal:\" needs")) << faults.toStdString();
    EXPECT_TRUE(faults.contains("\"Past the edge\" is drawn")) << faults.toStdString();
    EXPECT_TRUE(faults.contains("\"Under a frame\" is covered")) << faults.toStdString();
    // The label that was whole before must still pass beside three faulty ones.
    EXPECT_FALSE(faults.contains("\"Whole\"")) << faults.toStdString();

    QWidget narrow;
    auto* bar = new QMenuBar(&narrow);
    for (const char* title : {"Calculation", "Windows", "Reports", "Help"})
        bar->addMenu(title);
    // The bar is in no layout, so it is placed by hand: one row high and 120 wide, too narrow for
    // four titles side by side.
    bar->setGeometry(0, 0, 120, bar->sizeHint().height());
    narrow.resize(120, 60);
    narrow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&narrow));
    EXPECT_TRUE(visible_text_faults(&narrow).join("\n").contains("QMenuBar"))
        << "an overflowing menu bar passed";
}

TEST(message_boxes, fit_the_screen) {
    QWidget root;
    root.show();
    // The longest text a box of ours shows.
    QMessageBox about(QMessageBox::Information, "About Corvantis", QString::fromStdString(about_text()),
                      QMessageBox::Ok, &root);
    // Fitted before it is shown, so the size checked is the one the box opens with.
    fit_message_box_to_screen(&about);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QApplication::processEvents();
    const QRect area = about.screen()->availableGeometry();
    EXPECT_TRUE(area.contains(about.frameGeometry()))
        << rect_text(about.frameGeometry()) << " outside " << rect_text(area);
    const QStringList texts = visible_text_faults(&about);
    EXPECT_TRUE(texts.isEmpty()) << listed(texts);
    const QStringList keys = keyboard_faults(&about);
    EXPECT_TRUE(keys.isEmpty()) << listed(keys);
    // This is the name Qt itself gives the label that holds a message box's text.
    auto* text = about.findChild<QLabel*>("qt_msgbox_label");
    ASSERT_NE(text, nullptr);
    // Fitting may wrap or scroll the text, but must not edit it; a line break put in to make it
    // narrower would fail here.
    EXPECT_EQ(text->text(), QString::fromStdString(about_text()))
        << "the text changed on its way into the box";
}

TEST(windows_without_a_plan, read_whole) {
    QWidget root;
    root.hide();
    // The gate waits in its own event loop: look at it from inside that loop, then close it. A gate that is
    // not modal is a fault of its own; closing every window then still ends the loop.
    bool gate_was_modal = false;
    // Queued before show_disclaimer is called, because that call does not return until the gate is
    // closed. The flag is taken by reference and outlives the loop in which the timer fires.
    QTimer::singleShot(0, [&gate_was_modal] {
        if (QWidget* gate = QApplication::activeModalWidget()) {
            gate_was_modal = true;
            expect_readable(gate, {0, 0}, "disclaimer");
            // Reached even when the checks above fail, since a failed ASSERT_TRUE in
            // expect_readable leaves only that helper. Without the close, show_disclaimer would go
            // on waiting.
            gate->close();
            return;
        }
        QApplication::closeAllWindows();
    });
    // The message handler does nothing, so no message box can open and hold up the test.
    show_disclaimer(&root, [](QWidget*, message_kind, const QString&, const QString&) {});
    ASSERT_TRUE(gate_was_modal) << "the disclaimer was not shown as a modal window, so it was not checked";

    root.show();
    // Both callbacks do nothing: the test looks at the main window as built and needs neither
    // messages nor a results window.
    build_main_window(&root, {[](QWidget*, message_kind, const QString&, const QString&) {},
                              [](QWidget*, std::shared_ptr<const projection>) {}});
    expect_readable(&root, {0, 0}, "main window");
    // Opened after the main window has been checked, so that neither its place above the root nor
    // its hold on the focus can affect that check.
    expect_readable(show_calculation_guide(&root), {700, 600}, "How the Calculation Works");
}

} // namespace
} // namespace corvantis
