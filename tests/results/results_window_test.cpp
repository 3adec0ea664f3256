/*
 * Opens real results windows from sample inputs and checks what a user would see and touch:
 * figures, colours, layout, year pickers, pop-ups and window titles. Each test gets its own
 * fixture, whose root widget is the parent of the windows opened through it, and finds labels,
 * buttons and selectors by object name inside one window. Expected figures are either written out
 * as text or computed again with compute_projection and formatted with format_money. No event loop
 * runs between the steps, so a test that depends on a finished layout or on deferred deletion
 * flushes posted events itself first.
 */
#include "results/results_window.h"

#include "engine/format.h"
#include "results/year_selector.h"
#include "sample_inputs.h"
#include "ui/theme.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <array>

namespace corvantis {
namespace {

using namespace samples;

// Both lists name the same ten figures in the same order, one for each box, so an index means the
// same in either: 1 is the year and 3 the withdrawal. The tests index the captured texts by these
// positions, so a reordering here must be carried into them.
const std::array<const char*, 10> max_fields = {
    "ml_cost_basis_val", "ml_year_val", "ml_age_val", "ml_withdraw_val", "ml_post_tax_val",
    "mr_gains_val",      "mr_tax_val",  "mr_cum_val", "mr_after_val",    "mr_cum_post_tax_val"};
const std::array<const char*, 10> desired_fields = {
    "dl_cost_basis_val", "dl_year_val", "dl_age_val", "dl_withdraw_val", "dl_post_tax_val",
    "dr_gains_val",      "dr_tax_val",  "dr_cum_val", "dr_after_val",    "dr_cum_post_tax_val"};

// A missing label yields a marker with its name instead of a null dereference, so a comparison
// with a literal fails and says which label was not found.
QString text_of(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(name);
    return label ? label->text() : QString("<no %1>").arg(name);
}

// Captures a whole box at once, so that a test can compare it before and after an action and
// notice a change in any of the ten labels.
std::array<QString, 10> label_texts_of(QWidget* window, const std::array<const char*, 10>& names) {
    std::array<QString, 10> texts;
    for (std::size_t i = 0; i < names.size(); ++i)
        texts[i] = text_of(window, names[i]);
    return texts;
}

// Picks an entry the way a keyboard user does: open the list, move to the entry, press Return.
void choose(QComboBox* selector, int row) {
    // The row is zero-based, so row 2 picks the third year. Setting the view's index only moves
    // the highlight; it is the Return key in the open list that commits the entry and makes the
    // combo box report it as a user's choice.
    selector->showPopup();
    selector->view()->setCurrentIndex(selector->model()->index(row, 0));
    QTest::keyClick(selector->view(), Qt::Key_Return);
}

// Colours set through a style sheet reach the palette only when the widget is polished, which Qt
// may put off until it is shown. Polishing first makes the palette hold the colour that will be
// painted.
QColor text_colour(QLabel* label) {
    label->ensurePolished();
    return label->palette().color(label->foregroundRole());
}

class results_window_test : public ::testing::Test {
  protected:
    QWidget* open(const projection_inputs& in) { return open_results_window(&root, shared(in)); }

    QComboBox* selector(QWidget* window, const char* name) {
        auto* found = window->findChild<QComboBox*>(name);
        // The ASSERT macros return without a value and so cannot stand in a function that returns
        // a pointer. The failure is recorded here, with the name, and the null still goes back to
        // the caller.
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Owns the windows opened on it: Qt deletes children with their parent, so whatever a test
    // leaves open goes away with the fixture. It is never shown itself, which does not hide the
    // results windows because they are top-level.
    QWidget root;
};

TEST_F(results_window_test, is_a_fixed_size_child_window_of_root_with_the_named_parts) {
    QWidget* window = open(one_year_at_ten_percent(5000.0));
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->parentWidget(), &root);
    EXPECT_EQ(window->windowTitle(), "Brenmoor Financial Group Calculator");
    // The designed 700 x 800, a little taller where the menu bar, the content with its line under the
    // metrics and the status bar need it; never smaller.
    EXPECT_NE(window->findChild<QWidget*>("menu_bar"), nullptr);
    EXPECT_EQ(window->width(), 700);
    EXPECT_GE(window->height(), 800);
    EXPECT_LE(window->height(), 830);
    EXPECT_EQ(window->palette().color(QPalette::Window), QColor(theme::result_bg));
    for (const char* name : {"outer_frame", "results_table", "bottom_container", "max_box", "desired_box"})
        EXPECT_NE(window->findChild<QWidget*>(name), nullptr) << name;
    const std::pair<const char*, const char*> buttons[] = {{"summary_button", "Summary"},
                                                           {"calculations_button", "Calculations"},
                                                           {"visual_button", "Visual"},
                                                           {"tax_guide_button", "2025 Tax Guide"}};
    for (const auto& [name, text] : buttons) {
        auto* button = window->findChild<QPushButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), text);
    }
}

TEST_F(results_window_test, extra_height_goes_two_parts_to_the_metrics_and_one_to_the_boxes) {
    QWidget* window = open(one_year_at_ten_percent(5000.0));
    // Measures the top edges of three stacked parts. They may sit at different depths in the
    // widget tree, so each is mapped to the window's coordinates before they are compared.
    const auto tops = [window] {
        // A resize or a show may leave layout work waiting as posted events; without this flush
        // the old positions could be read.
        QCoreApplication::sendPostedEvents();
        const auto top = [window](const char* name) {
            return window->findChild<QWidget*>(name)->mapTo(window, QPoint(0, 0)).y();
        };
        return std::array{top("results_table"), top("bottom_container"), top("summary_button")};
    };
    const auto before = tops();
    window->resize(700, window->height() + 300);
    const auto after = tops();
    EXPECT_EQ(after[0], before[0]);
    // Of the 300 extra pixels the metrics take 200, which pushes the boxes down by 200. The boxes
    // take the other 100, so the buttons below them move by the full 300.
    EXPECT_EQ(after[1] - before[1], 200);
    EXPECT_EQ(after[2] - before[2], 300);
}

TEST_F(results_window_test, metrics_show_the_figures_of_the_projection) {
    QWidget* window = open(one_year_at_ten_percent(5000.0));
    // 10,000 grows by 10 % to 11,000; the gain of 1,000 costs 150 in tax, leaving 10,850. While
    // drawing, a year's 5 % growth comes before the withdrawal: 11,000 x 1.05 - 5,915.85 =
    // 5,634.15, which grows in the second year to just the same withdrawal again and ends at zero.
    const std::pair<const char*, const char*> expected[] = {
        {"total_years_val", "1"},
        {"final_value_val", "$11,000.00"},
        {"total_invested_val", "$10,000.00"},
        {"total_gains_val", "$1,000.00"},
        {"tax_on_gains_val", "$150.00"},
        {"net_value_val", "$10,850.00"},
        {"max_annual_dist_val", "$5,915.85"},
        {"after_dist_balance_val", "$5,634.15"},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(text_of(window, name), text) << name;
}

TEST_F(results_window_test, maximum_is_green_only_when_it_beats_the_desired_amount) {
    // The maximum does not depend on the desired amount, so the one computed for a desired 0
    // serves all the cases below. The first case asks for exactly this value and must be red: a
    // tie does not count as beating it.
    const double maximum = compute_projection(one_year_at_ten_percent(0.0)).max_annual_distribution;
    const std::pair<double, const char*> cases[] = {
        {maximum, theme::short_red},
        {maximum + 1.0, theme::short_red},
        {maximum - 1.0, theme::ok_green},
        {0.0, theme::ok_green},
    };
    for (const auto& [desired, colour] : cases) {
        QWidget* window = open(one_year_at_ten_percent(desired));
        auto* maximum_label = window->findChild<QLabel*>("max_annual_dist_val");
        EXPECT_EQ(text_colour(maximum_label), QColor(colour)) << desired;
        // Only the maximum is judged; a neighbouring figure keeps its plain white in every case.
        EXPECT_EQ(text_colour(window->findChild<QLabel*>("final_value_val")), QColor(theme::white));
        // The colour says what it was judged against, to the pointer and to a screen reader alike.
        const QString meaning = QStringLiteral("%1: it %2 the desired %3 a year.")
                                    .arg(colour == theme::ok_green ? "Green" : "Red",
                                         colour == theme::ok_green ? "exceeds" : "does not exceed",
                                         QString::fromStdString(format_money(desired)));
        EXPECT_EQ(maximum_label->toolTip(), meaning);
        EXPECT_EQ(maximum_label->accessibleDescription(), meaning);
    }
}

// The line sits under the eight figures, across the table, in the table's font, and is one keyboard step
// after the last figure.
TEST_F(results_window_test, a_line_under_the_metrics_says_whether_the_desired_amount_lasts) {
    // The 11,000 grows to 11,550 in the first drawing year, less than the 20,000 wanted, so that
    // year takes everything. The partly paid year still counts as one that lasted, hence 1 of 2.
    QWidget* window = open(one_year_at_ten_percent(20'000.0));
    auto* line = window->findChild<QLabel*>("desired_outcome_line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(),
              "Your desired $20,000.00 a year lasts 1 of 2 years: the account runs out at age 65.");
    EXPECT_EQ(line->font(), theme::table_font());
    EXPECT_EQ(line->parentWidget(), window->findChild<QWidget*>("results_table"));
    QCoreApplication::sendPostedEvents();
    // The point at a widget's full height lies just below its last pixel row, so this is the edge
    // where the next widget could begin.
    const auto bottom_of = [window](const char* name) {
        auto* widget = window->findChild<QWidget*>(name);
        return widget->mapTo(window, QPoint(0, widget->height())).y();
    };
    EXPECT_GT(line->mapTo(window, QPoint(0, 0)).y(), bottom_of("after_dist_balance_val"));
    EXPECT_LT(bottom_of("desired_outcome_line"),
              window->findChild<QWidget*>("bottom_container")->mapTo(window, QPoint(0, 0)).y());

    // A widget has keyboard focus only while its window is the active one; otherwise setFocus is
    // merely remembered and hasFocus stays false.
    QApplication::setActiveWindow(window);
    auto* last_figure = window->findChild<QLabel*>("after_dist_balance_val");
    last_figure->setFocus();
    QTest::keyClick(last_figure, Qt::Key_End);
    EXPECT_TRUE(line->hasFocus());
}

TEST_F(results_window_test, estate_note_appears_only_above_six_million) {
    // The limit is strict: exactly 6,000,000.00 creates no note at all, while one cent more does.
    QWidget* at_threshold = open(flat_principal(6'000'000.0));
    EXPECT_EQ(text_of(at_threshold, "net_value_val"), "$6,000,000.00");
    EXPECT_EQ(at_threshold->findChild<QLabel*>("estate_note"), nullptr);

    QWidget* above = open(flat_principal(6'000'000.01));
    auto* note = above->findChild<QLabel*>("estate_note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), "(estate tax considerations)");
    EXPECT_TRUE(note->isVisible());
    EXPECT_EQ(text_colour(note), QColor(theme::red));
}

TEST_F(results_window_test, tax_label_carries_the_rate_as_entered) {
    projection_inputs in = one_year_at_ten_percent(5000.0);
    in.lt_cap_gains_tax_percent = 23.8;
    QWidget* window = open(in);
    QStringList labels;
    // Gathers the text of every label in the window, so the check does not depend on the object
    // name of the tax label. On failure the joined list shows what was there instead.
    for (QLabel* label : window->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Tax on Gains (23.8%):")) << labels.join(" | ").toStdString();
}

TEST_F(results_window_test, picking_years_rewrites_only_that_box) {
    // Three years of 7,000 from 11,000 at 5 %: the desired schedule runs out in year 2.
    QWidget* window = open(one_year_at_ten_percent(7000.0, 3));
    QComboBox* max_selector = selector(window, "max_dist_selector");
    QComboBox* desired_selector = selector(window, "desired_year_selector");
    ASSERT_EQ(max_selector->count(), 3);
    ASSERT_EQ(desired_selector->count(), 2);
    EXPECT_EQ(max_selector->currentText(), "Year 1 (Age 65)");
    EXPECT_EQ(desired_selector->currentText(), "Year 1 (Age 65)");

    const auto max_first = label_texts_of(window, max_fields);
    const auto desired_first = label_texts_of(window, desired_fields);
    EXPECT_EQ(max_first[1], "1");
    EXPECT_EQ(desired_first[3], "$7,000.00");

    choose(max_selector, 2);
    // In the last year the running totals have taken in every distribution, so they must equal the
    // projection's overall totals.
    const projection p = compute_projection(one_year_at_ten_percent(7000.0, 3));
    EXPECT_EQ(max_selector->currentText(), "Year 3 (Age 67)");
    EXPECT_EQ(text_of(window, "ml_age_val"), "67");
    EXPECT_EQ(text_of(window, "mr_cum_val"),
              QString::fromStdString(format_money(p.total_tax_on_distributions)));
    EXPECT_EQ(text_of(window, "mr_cum_post_tax_val"),
              QString::fromStdString(format_money(p.total_net_distributions)));
    EXPECT_EQ(label_texts_of(window, desired_fields), desired_first);

    // Going back to the first year must restore all ten texts, which shows that nothing from year
    // 3 is left behind.
    choose(max_selector, 0);
    EXPECT_EQ(label_texts_of(window, max_fields), max_first);

    choose(desired_selector, 1);
    EXPECT_EQ(text_of(window, "dl_withdraw_val"), "$4,777.50");
    EXPECT_EQ(text_of(window, "dr_after_val"), "$0.00");
    EXPECT_EQ(label_texts_of(window, max_fields), max_first);
}

TEST_F(results_window_test, choosing_the_entry_already_shown_runs_the_update_again) {
    QWidget* window = open(one_year_at_ten_percent(5000.0));
    // The marker text stands in for an outdated label. The pick does not change the current index,
    // so an update tied only to index changes would leave the marker in place.
    for (const char* name : {"ml_year_val", "dl_year_val"})
        window->findChild<QLabel*>(name)->setText("stale");
    choose(selector(window, "max_dist_selector"), 0);
    choose(selector(window, "desired_year_selector"), 0);
    EXPECT_EQ(text_of(window, "ml_year_val"), "1");
    EXPECT_EQ(text_of(window, "dl_year_val"), "1");
}

TEST_F(results_window_test, empty_desired_schedule_shows_no_results_and_blank_fields) {
    projection_inputs in = one_year_at_ten_percent(5000.0);
    // With nothing invested the desired schedule has no rows, but the maximum schedule still has
    // its years, with amounts of zero. Only the desired box goes blank.
    in.starting_principal = 0.0;
    QWidget* window = open(in);
    QComboBox* desired_selector = selector(window, "desired_year_selector");
    EXPECT_EQ(desired_selector->count(), 0);
    // An index of -1 means no entry is current, and that is when a combo box shows its
    // placeholder.
    EXPECT_EQ(desired_selector->currentIndex(), -1);
    EXPECT_EQ(desired_selector->placeholderText(), "No Results");
    EXPECT_EQ(label_texts_of(window, desired_fields), (std::array<QString, 10>{}));
    EXPECT_EQ(text_of(window, "ml_year_val"), "1");
    EXPECT_EQ(text_of(window, "ml_cost_basis_val"), "$0.00");
}

// Counts the labels a selector asks for, to show that building it does not make one per year.
class counting_model : public year_list_model {
  public:
    using year_list_model::year_list_model;
    // The override has to stay const to match the base class, which is why the counter is mutable.
    // It counts requests for every role, not just for the display text.
    QVariant data(const QModelIndex& index, int role) const override {
        ++asked;
        return year_list_model::data(index, role);
    }
    mutable int asked = 0;
};

TEST_F(results_window_test, a_hundred_thousand_years_are_listed_without_building_every_label) {
    // 550 is exactly the 5 % earned on 11,000, so the balance never shrinks and the desired
    // schedule also runs the full 100,000 years.
    projection_inputs in = one_year_at_ten_percent(550.0, 100'000);
    auto shown = shared(in);
    QWidget parent;
    auto* model = new counting_model(shown, schedule_kind::max);
    QComboBox* lone = make_year_selector(&parent, "lone_selector", model);
    parent.show();
    // Sizing to contents is where a combo box would normally ask for the text of every row, so the
    // hint and a repaint are forced before the requests are counted.
    lone->sizeHint();
    lone->repaint();
    EXPECT_EQ(lone->count(), 100'000);
    EXPECT_LT(model->asked, 100);

    QWidget* window = open(in);
    choose(selector(window, "max_dist_selector"), 99'999);
    EXPECT_EQ(text_of(window, "ml_year_val"), "100000");
    // The first year is age 65, so year 100,000 is 65 + 99,999 = 100,064.
    EXPECT_EQ(text_of(window, "ml_age_val"), "100064");
    QComboBox* desired_selector = selector(window, "desired_year_selector");
    ASSERT_EQ(desired_selector->count(), 100'000);
    choose(desired_selector, 99'999);
    EXPECT_EQ(desired_selector->currentText(), "Year 100000 (Age 100064)");
    EXPECT_EQ(text_of(window, "dl_year_val"), "100000");
}

TEST_F(results_window_test, two_windows_keep_their_own_figures) {
    projection_inputs second = one_year_at_ten_percent(5000.0);
    second.starting_principal = 20'000.0;
    QWidget* first_window = open(one_year_at_ten_percent(5000.0));
    QWidget* second_window = open(second);
    EXPECT_EQ(text_of(first_window, "final_value_val"), "$11,000.00");
    EXPECT_EQ(text_of(second_window, "final_value_val"), "$22,000.00");

    // Both windows use the same object names, so a pick in one must reach only the labels below
    // that window. The second stays on year 1 with its own 20,000.
    choose(selector(first_window, "max_dist_selector"), 1);
    EXPECT_EQ(text_of(first_window, "ml_year_val"), "2");
    EXPECT_EQ(text_of(second_window, "ml_year_val"), "1");
    EXPECT_EQ(text_of(second_window, "ml_cost_basis_val"), "$20,000.00");
}

TEST_F(results_window_test, closing_a_window_closes_only_what_it_opened) {
    QPointer<QWidget> first = open(one_year_at_ten_percent(5000.0));
    QPointer<QWidget> second = open(one_year_at_ten_percent(6000.0));
    // Pop-ups are direct children that are windows in their own right; the ordinary widgets inside
    // the results window are skipped. Each is held by a QPointer, which turns null when the widget
    // is deleted, so it can be tested afterwards.
    const auto popups_of = [](QWidget* window) {
        QList<QPointer<QWidget>> found;
        for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (child->isWindow())
                found << child;
        return found;
    };
    for (const char* name : {"summary_button", "calculations_button", "visual_button", "tax_guide_button"})
        QTest::mouseClick(first->findChild<QPushButton*>(name), Qt::LeftButton);
    QTest::mouseClick(second->findChild<QPushButton*>("summary_button"), Qt::LeftButton);
    const auto first_popups = popups_of(first);
    const auto second_popups = popups_of(second);
    ASSERT_EQ(first_popups.size(), 4);
    ASSERT_EQ(second_popups.size(), 1);

    first->close();
    // Closing only schedules the deletion. With no event loop running, the deferred deletes have
    // to be delivered by hand before the pointers can turn null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    for (const auto& popup : first_popups)
        EXPECT_TRUE(popup.isNull());
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    EXPECT_FALSE(second_popups.front().isNull());
}

// Later results windows and their pop-ups carry the window's number; a pop-up whose centred place another
// window of ours already holds opens a step right of and below it.
TEST_F(results_window_test, later_windows_are_numbered_and_their_pop_ups_cascade) {
    QWidget* windows[3] = {open(one_year_at_ten_percent(5000.0)), open(one_year_at_ten_percent(6000.0)),
                           open(one_year_at_ten_percent(7000.0))};
    EXPECT_EQ(windows[0]->windowTitle(), "Brenmoor Financial Group Calculator");
    EXPECT_EQ(windows[1]->windowTitle(), "Brenmoor Financial Group Calculator (2)");
    EXPECT_EQ(windows[2]->windowTitle(), "Brenmoor Financial Group Calculator (3)");

    std::vector<QWidget*> summaries;
    // The first window is clicked twice, so it ends up with two summaries of the same title: the
    // number belongs to the results window, not to the pop-up.
    for (QWidget* window : {windows[0], windows[1], windows[0]}) {
        QTest::mouseClick(window->findChild<QPushButton*>("summary_button"), Qt::LeftButton);
        QList<QWidget*> found = window->findChildren<QWidget*>("summary_window", Qt::FindDirectChildrenOnly);
        // Children are listed in the order they were added, so the last match is the summary this
        // click has just opened.
        summaries.push_back(found.back());
    }
    EXPECT_EQ(summaries[0]->windowTitle(), "Summary");
    EXPECT_EQ(summaries[1]->windowTitle(), "Summary (2)");
    EXPECT_EQ(summaries[2]->windowTitle(), "Summary");
    EXPECT_EQ(summaries[1]->pos(), summaries[0]->pos() + QPoint(30, 30));
    // The centre is held by the first summary and the place 30 further on by the second, so the
    // third takes two steps, even though it belongs to the same window as the first.
    EXPECT_EQ(summaries[2]->pos(), summaries[0]->pos() + QPoint(60, 60));
    const QRect area = summaries[2]->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(summaries[2]->frameGeometry()));

    // A place freed by a closed window is taken again.
    const QPoint freed = summaries[0]->pos();
    summaries[0]->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::mouseClick(windows[2]->findChild<QPushButton*>("summary_button"), Qt::LeftButton);
    QWidget* third = windows[2]->findChild<QWidget*>("summary_window");
    EXPECT_EQ(third->windowTitle(), "Summary (3)");
    EXPECT_EQ(third->pos(), freed);
}

} // namespace
} // namespace corvantis
