/*
 * Drives the Compare Plans window as a user would, with typed text, shortcuts and triggered
 * actions, then compares what its widgets show with results the engine functions compute afresh
 * from the same inputs. Every test calls open() before it looks anything up, because the lookup
 * helpers all search the window that open() stores. Widgets are found by object name plus a column
 * index counted from 0, and column 0 is the plan that the later columns are measured against. File
 * choices are queued in the dialog recorder beforehand, and the messages and file requests it
 * collects are read afterwards.
 */
#include "colour_contrast.h"
#include "dialog_recorder.h"
#include "engine/comparison.h"
#include "engine/format.h"
#include "engine/headline.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "figures/comparison_text.h"
#include "files/comparison_csv.h"
#include "pdf_reading.h"
#include "sample_inputs.h"
#include "ui/input_check.h"
#include "ui/scrolled_content.h"
#include "ui/theme.h"
#include "whatif/compare_session.h"
#include "whatif/compare_window.h"
#include "whatif/comparison_canvas.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <ostream>

// Stays in the global namespace because GoogleTest finds PrintTo by argument-dependent lookup, and
// QString lives there. Moved into corvantis it would no longer be found, and failed comparisons
// would lose this quoted text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvantis {
namespace {

using testing_support::contrast;
using testing_support::dialog_recorder;

// GoogleTest builds a new fixture for each test, so columns, typed text and recorded dialogs never
// carry over from one test to the next.
class compare_window : public ::testing::Test {
  protected:
    // Focus and shortcuts need an active window, so it is activated and waited for before any key
    // is sent. A failed ASSERT here returns only from open(), not from the calling test.
    void open(const plan& first = plan_of_inputs(samples::typical)) {
        window = open_compare_window(&root, QStringLiteral("Plan A"), first, record.dialogs());
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }
    // Searches for a plain QWidget and casts afterwards, so a widget of the wrong type ends as
    // null just like a missing name, and both are reported under that name.
    template <typename T = QWidget> T* find(const QString& name) const {
        // Widgets of the table are looked up by name; a missing one fails the test, not the run.
        auto* found = dynamic_cast<T*>(window->findChild<QWidget*>(name));
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Joins the base name and the column: entry("entry_growth", 1) finds "entry_growth_1", the
    // growth entry of the second plan.
    QLineEdit* entry(const char* object_name, int column) const {
        return find<QLineEdit>(QStringLiteral("%1_%2").arg(QString::fromUtf8(object_name)).arg(column));
    }
    // Takes the key from facts_of, the same table of facts the engine uses, so a renamed key must
    // change in the widget's object name as well.
    QLabel* figure(plan_figure which, int column) const {
        return find<QLabel>(
            QStringLiteral("figure_%1_%2").arg(QString::fromUtf8(facts_of(which).key)).arg(column));
    }
    // The label exists for column 0 too, where it is kept hidden because the first plan has
    // nothing to be compared with.
    QLabel* difference(plan_figure which, int column) const {
        return find<QLabel>(
            QStringLiteral("difference_%1_%2").arg(QString::fromUtf8(facts_of(which).key)).arg(column));
    }
    // Bypasses menus and keys, so it proves nothing about shortcuts. Tests that care about those
    // send the key to the window instead.
    void trigger(const char* action) const {
        window->findChild<QAction*>(QString::fromUtf8(action))->trigger();
    }
    // Types text into a column's entry as a user would, then leaves it with Tab.
    void retype(const char* object_name, int column, const QString& text) const {
        // The field needs the focus first, or the closing Tab would not count as leaving it, and
        // it is on leaving that the window reformats and recomputes. Selecting all makes the typed
        // text replace the old text; typing key by key also raises the edit signals that setText
        // would not.
        QLineEdit* field = entry(object_name, column);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Tab);
    }
    // Counts upwards until a name is missing, so it is right only while columns are numbered from
    // 0 without gaps. Removing a middle plan must therefore renumber the ones to its right.
    int plan_count() const {
        int count = 0;
        while (window->findChild<QWidget*>(QStringLiteral("plan_name_%1").arg(count)))
            ++count;
        return count;
    }

    // Members are destroyed in reverse order, so root goes before the recorder whose dialogs were
    // handed to the window. The window pointer is only borrowed: the fixture never deletes it.
    dialog_recorder record;
    QWidget root;
    QWidget* window = nullptr;
};

// Uses the engine's own formatter, so expected amounts follow any change in how money is written.
QString money(double value) {
    return QString::fromStdString(format_money(value));
}

TEST_F(compare_window, opens_with_the_plan_as_a_and_a_variant_copies_the_rightmost_column) {
    open();
    // windowTitle() returns the raw title, with Qt's [*] placeholder for the unsaved-changes mark
    // still in it.
    EXPECT_EQ(window->windowTitle(), "Compare Plans[*]");
    EXPECT_EQ(entry("plan_name", 0)->text(), "Plan A");
    EXPECT_EQ(entry("entry_annual_contrib", 0)->text(), "6,000");
    const projection a = compute_projection(samples::typical);
    EXPECT_EQ(figure(plan_figure::max_annual_distribution, 0)->text(), money(a.max_annual_distribution));
    EXPECT_EQ(figure(plan_figure::desired_years_lasted, 0)->text(),
              QString::fromStdString(figure_value_text(a, plan_figure::desired_years_lasted)));

    // Growth is changed before the variant is added. Had the variant been made from the plan the
    // window opened with, rather than from the column as it now stands, the 6 would be missing
    // below.
    retype("entry_growth", 0, "6");
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(plan_count(), 2);
    EXPECT_EQ(entry("plan_name", 1)->text(), "Plan B");
    EXPECT_EQ(entry("entry_growth", 1)->text(), "6");
    EXPECT_TRUE(entry("plan_name", 1)->hasFocus());
    // Equal plans differ by nothing, and say so in words.
    EXPECT_EQ(difference(plan_figure::final_value, 1)->text(), "$0.00 (0.0 %) same");
    EXPECT_TRUE(difference(plan_figure::final_value, 1)->isVisible());
    EXPECT_FALSE(difference(plan_figure::final_value, 0)->isVisible());
}

TEST_F(compare_window, opens_wide_enough_for_a_second_plan_and_centred_on_its_screen) {
    open();
    const QRect area = window->screen()->availableGeometry();
    // Taken before the second plan is added, so that a window that grew to fit it would be
    // noticed.
    const int opened_width = window->width();
    // Centred to the pixel, as far as halving odd widths and QRect::center allow.
    EXPECT_LE(std::abs(window->frameGeometry().center().x() - area.center().x()), 2);
    trigger("add_variant_action");
    // Lets the pending layout work run, so that the width and the requested content size are both
    // measured with two columns in place.
    QApplication::processEvents();
    EXPECT_EQ(window->width(), opened_width);
    EXPECT_GE(opened_width, unscrolled_size(window, content_size::requested).width());
}

TEST_F(compare_window, an_entry_left_reformats_as_the_form_does_and_recomputes_its_column_only) {
    open();
    trigger("add_variant_action");
    // Keeps the text shown before the edit, so that a change to column 0 is caught even if it were
    // recomputed to another plausible figure.
    const QString a_before = figure(plan_figure::final_value, 0)->text();
    retype("entry_annual_contrib", 1, "7000");
    EXPECT_EQ(entry("entry_annual_contrib", 1)->text(), "7,000");

    projection_inputs more = samples::typical;
    more.annual_contrib = 7000.0;
    const projection b = compute_projection(more);
    const projection a = compute_projection(samples::typical);
    EXPECT_EQ(figure(plan_figure::final_value, 1)->text(), money(b.final_value));
    EXPECT_EQ(figure(plan_figure::final_value, 0)->text(), a_before);
    // The first plan comes first and the compared one second, which makes the amount positive when
    // B has more. With 7,000 paid in a year against 6,000, B ends higher and the verdict is
    // "better".
    const figure_difference d = figure_difference_of(plan_figure::final_value, a, b);
    EXPECT_TRUE(difference(plan_figure::final_value, 1)
                    ->text()
                    .startsWith(QString::fromStdString(difference_amount_text(plan_figure::final_value, d))));
    EXPECT_TRUE(difference(plan_figure::final_value, 1)->text().endsWith("better"));
    // More tax on more gains is neither better nor worse.
    const QString tax = difference(plan_figure::tax_on_gains, 1)->text();
    EXPECT_FALSE(tax.endsWith("worse") || tax.endsWith("better")) << tax.toStdString();

    // Toggling the box is an edit too.
    find<QCheckBox>("check_derisk_1")->setChecked(true);
    // The inputs still hold the 7,000 contribution, so the expected figure covers both edits:
    // ticking the box must not drop the earlier one.
    more.do_not_derisk = true;
    EXPECT_EQ(figure(plan_figure::max_annual_distribution, 1)->text(),
              money(compute_projection(more).max_annual_distribution));
}

// One text the window must refuse. The field is the entry's object name without its column suffix,
// and the name labels the case in a failure.
struct refusal_case {
    const char* name;
    const char* field;
    const char* text;
};

// Each case spoils one entry of the second plan, checks both columns, then repairs the entry so
// that the next case starts from two equal plans.
TEST_F(compare_window, a_refused_column_shows_its_input_error_in_its_own_cells_and_the_others_stand) {
    const refusal_case cases[] = {
        {"not a number", "entry_growth", "7%"},
        {"misplaced comma", "entry_growth", "7,5"},
        {"end age", "entry_end_age", "20"},
        {"too large", "entry_end_age", "100,000"},
    };
    open();
    trigger("add_variant_action");
    for (const refusal_case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(c.field, 1, QString::fromUtf8(c.text));
        // The expected refusal comes from column_of, given the typical plan with only the tried
        // field replaced. The text is read back from the entry, so it is exactly what the window
        // judged after the field was left.
        plan texts = plan_of_inputs(samples::typical);
        for (const field_facts& facts : form_fields)
            if (facts.object_name == std::string(c.field))
                texts.fields[static_cast<std::size_t>(facts.field)] = entry(c.field, 1)->text();
        const plan_column expected = column_of("Plan B", texts);
        // Makes sure the text really is refused. Otherwise the checks below would be measuring an
        // ordinary column.
        ASSERT_FALSE(expected.nominal);
        // Both sides have their whitespace collapsed, so line breaks put in to fit the narrow
        // column do not matter.
        EXPECT_EQ(find<QLabel>("refusal_1")->text().simplified(), expected.refusal.text.simplified());
        EXPECT_TRUE(find<QLabel>("refusal_1")->isVisible());
        EXPECT_EQ(figure(plan_figure::final_value, 1)->text(), "");
        EXPECT_TRUE(figure(plan_figure::final_value, 1)
                        ->accessibleName()
                        .startsWith("Plan B, Final Account Value: "
                                    "not computed."));
        EXPECT_FALSE(find<QLabel>("refusal_0")->isVisible());
        EXPECT_EQ(figure(plan_figure::final_value, 0)->text(),
                  money(compute_projection(samples::typical).final_value));
        // An input error is told inside the column and must never open a message box.
        EXPECT_TRUE(record.messages.empty());
        // Column 0 was never edited, so its text is a valid value for the same field and clears
        // the refusal.
        retype(c.field, 1, entry(c.field, 0)->text());
        EXPECT_FALSE(find<QLabel>("refusal_1")->isVisible());
    }
    EXPECT_FALSE(has_input_error_mark(entry("entry_growth", 0)));
    retype("entry_growth", 1, "7%");
    EXPECT_TRUE(has_input_error_mark(entry("entry_growth", 1)));
    retype("entry_growth", 1, "7");
    EXPECT_FALSE(find<QLabel>("refusal_1")->isVisible());
}

TEST_F(compare_window, delete_removes_the_focused_plan_and_the_last_plan_stays) {
    open();
    trigger("add_variant_action");
    trigger("add_variant_action");
    // Marks the third plan by value and by name, so that after the middle one is removed it can be
    // recognised in column 1.
    retype("entry_growth", 2, "5");
    retype("plan_name", 2, "Later");

    // A check box has no use for Delete, so the key reaches the window's remove action, and the
    // focus tells that action which column is meant.
    find<QCheckBox>("check_derisk_1")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    ASSERT_EQ(plan_count(), 2);
    EXPECT_EQ(entry("plan_name", 1)->text(), "Later");
    EXPECT_EQ(entry("entry_growth", 1)->text(), "5");

    // In an entry, Delete deletes text.
    entry("entry_growth", 1)->setFocus();
    // Delete removes the character to the right of the cursor, so the cursor goes before the "5".
    // At the end of the text the key would change nothing.
    entry("entry_growth", 1)->setCursorPosition(0);
    QTest::keyClick(entry("entry_growth", 1), Qt::Key_Delete);
    EXPECT_EQ(plan_count(), 2);
    EXPECT_EQ(entry("entry_growth", 1)->text(), "");

    find<QCheckBox>("check_derisk_1")->setFocus();
    trigger("remove_plan_action");
    // Column 1 is gone and the focus is back on the remaining plan. The action must be disabled
    // there, and triggering it anyway must leave the count at 1.
    find<QCheckBox>("check_derisk_0")->setFocus();
    EXPECT_FALSE(window->findChild<QAction*>("remove_plan_action")->isEnabled());
    trigger("remove_plan_action");
    EXPECT_EQ(plan_count(), 1);
}

TEST_F(compare_window, six_plans_at_most) {
    open();
    // Seven additions to the one plan already open would make eight, two more than fit, so the
    // last ones must be ignored without harm.
    for (int i = 0; i < 7; ++i)
        trigger("add_variant_action");
    EXPECT_EQ(plan_count(), max_compared_plans);
    EXPECT_EQ(entry("plan_name", 5)->text(), "Plan F");
    EXPECT_FALSE(window->findChild<QAction*>("add_variant_action")->isEnabled());
    EXPECT_FALSE(window->findChild<QAction*>("add_plan_from_file_action")->isEnabled());
}

TEST_F(compare_window, a_plan_from_a_file_takes_its_base_name_and_is_refused_as_open_plan_refuses_it) {
    QTemporaryDir dir;
    const QString good = dir.filePath("retire later.corvantis");
    plan later = plan_of_inputs(samples::typical);
    // Index 1 is the end age, as the check on entry_end_age below shows. It is changed so that the
    // loaded column can be told from a copy of Plan A.
    later.fields[1] = "67";
    ASSERT_EQ(write_plan_file(good, later), "");
    const QString bad = dir.filePath("broken.corvantis");
    QFile file(bad);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{");
    file.close();

    open();
    // The recorder hands out one path for each file request, in order: Ctrl+O gets the good file
    // and the later trigger gets the broken one.
    record.chosen_paths = {good, bad};
    QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier);
    ASSERT_EQ(plan_count(), 2);
    EXPECT_EQ(entry("plan_name", 1)->text(), "retire later");
    EXPECT_EQ(entry("entry_end_age", 1)->text(), "67");

    trigger("add_plan_from_file_action");
    EXPECT_EQ(plan_count(), 2);
    ASSERT_EQ(record.messages.size(), 1u);
    EXPECT_EQ(record.messages[0].title, "Add Plan from File");
    // The message must carry the reader's own error text unchanged, and the count above shows that
    // no column was added for the bad file.
    EXPECT_EQ(record.messages[0].text, read_plan_file(bad).error);
}

TEST_F(compare_window, todays_dollars_deflate_every_money_figure_and_say_so) {
    open();
    trigger("add_variant_action");
    retype("entry_growth", 1, "6");
    auto* box = find<QCheckBox>("check_todays_dollars");
    EXPECT_EQ(box->text(), "Show in today's dollars");
    EXPECT_EQ(find<QLineEdit>("entry_inflation")->text(), "2.5");
    box->setChecked(true);
    EXPECT_EQ(find<QLabel>("todays_dollars_note")->text(), "in today's dollars at 2.5 % inflation");

    projection_inputs b_inputs = samples::typical;
    b_inputs.growth_percent = 6.0;
    // Deflating the nominal projections at the rate shown in the box gives the expected values.
    // Differences are then taken between deflated figures, not deflated after the subtraction.
    const projection a = in_todays_dollars(compute_projection(samples::typical), 2.5);
    const projection b = in_todays_dollars(compute_projection(b_inputs), 2.5);
    for (const figure_facts& facts : plan_figures) {
        EXPECT_EQ(figure(facts.figure, 0)->text(), QString::fromStdString(figure_value_text(a, facts.figure)))
            << facts.key;
        const figure_difference d = figure_difference_of(facts.figure, a, b);
        EXPECT_TRUE(difference(facts.figure, 1)
                        ->text()
                        .startsWith(QString::fromStdString(difference_amount_text(facts.figure, d))))
            << facts.key;
    }
    auto* canvas = dynamic_cast<comparison_canvas*>(find<QWidget>("comparison_graph"));
    // The graph must switch to today's dollars along with the table. The values are compared
    // exactly, as both sides come from the same calculation on the same inputs.
    EXPECT_EQ(canvas->plans()[0].points.back().value, a.desired_results.back().balance_after);

    // A refused rate is said in place, in the words every inflation box uses: a decimal comma is not a rate
    // out of range. The figures are nominal again and the window no longer says otherwise.
    for (const auto& [typed, said] :
         {std::pair{"60", std::string("Inflation (%) must be between -50 and 50.")},
          std::pair{"2,5", std::string("Inflation (%): \"2,5\" is not a number.")}}) {
        find<QLineEdit>("entry_inflation")->setText(typed);
        // setText does not raise editingFinished, so the signal is sent by hand to make the window
        // take up the new rate.
        emit find<QLineEdit>("entry_inflation")->editingFinished();
        EXPECT_EQ(find<QLabel>("todays_dollars_note")->text().toStdString(), said);
        EXPECT_EQ(figure(plan_figure::final_value, 0)->text(),
                  money(compute_projection(samples::typical).final_value));
    }
    EXPECT_TRUE(record.messages.empty());
}

TEST_F(compare_window, differences_are_told_by_sign_word_and_a_colour_readable_on_the_background) {
    const QColor background(theme::window_bg);
    // Covers every verdict, including the two that carry no judgement, since their text has to be
    // read on the same background.
    for (const auto verdict : {difference_verdict::better, difference_verdict::worse,
                               difference_verdict::same, difference_verdict::neutral})
        EXPECT_GE(contrast(QColor(difference_colour(verdict)), background), 4.5) << static_cast<int>(verdict);
    EXPECT_NE(QColor(difference_colour(difference_verdict::better)),
              QColor(difference_colour(difference_verdict::worse)));

    open();
    trigger("add_variant_action");
    retype("entry_annual_contrib", 1, "5,000");
    QLabel* worse = difference(plan_figure::final_value, 1);
    // The sign is the true minus character, not a hyphen, and stands before the dollar sign.
    // Paying in 5,000 instead of 6,000 lowers the final value, hence "worse".
    EXPECT_TRUE(worse->text().startsWith("−$"));
    EXPECT_TRUE(worse->text().endsWith(" worse"));
    EXPECT_EQ(worse->palette().color(QPalette::WindowText), QColor(theme::worse_fg));
    // The tax differs as well, yet its colour stays neutral, because less tax on smaller gains is
    // not an improvement in itself.
    EXPECT_EQ(difference(plan_figure::tax_on_gains, 1)->palette().color(QPalette::WindowText),
              QColor(difference_colour(difference_verdict::neutral)));
}

TEST_F(compare_window, every_figure_is_named_with_its_plan_value_and_difference) {
    open();
    trigger("add_variant_action");
    retype("entry_annual_contrib", 1, "7,000");
    projection_inputs more = samples::typical;
    more.annual_contrib = 7000.0;
    const projection a = compute_projection(samples::typical);
    const projection b = compute_projection(more);
    const figure_difference d = figure_difference_of(plan_figure::max_annual_distribution, a, b);
    // Only later columns have the closing comparison. The raw amount can be used without its sign
    // because B's larger contribution makes it positive, which is also why the wording is "more
    // than".
    EXPECT_EQ(figure(plan_figure::max_annual_distribution, 1)->accessibleName(),
              "Plan B, Max Annual Dist: " + money(b.max_annual_distribution) + ", " + money(d.amount) +
                  " more than Plan A");
    EXPECT_EQ(figure(plan_figure::max_annual_distribution, 0)->accessibleName(),
              "Plan A, Max Annual Dist: " + money(a.max_annual_distribution));
    // A new name is heard at once.
    entry("plan_name", 1)->setFocus();
    entry("plan_name", 1)->setText("Saver");
    // Leaving the name entry is what passes the new name on to the accessible names of the figures
    // and entries in that column.
    QTest::keyClick(entry("plan_name", 1), Qt::Key_Tab);
    EXPECT_TRUE(
        figure(plan_figure::final_value, 1)->accessibleName().startsWith("Saver, Final Account Value: "));
    EXPECT_EQ(entry("entry_growth", 1)->accessibleName(), "Saver, Assumed Growth (%)");
}

TEST_F(compare_window, tab_goes_column_by_column_and_arrows_move_within_the_figures) {
    open();
    trigger("add_variant_action");
    entry("plan_name", 0)->setFocus(Qt::TabFocusReason);
    std::vector<QString> reached;
    // Each column has ten stops: the name, eight entries and the check box. Recording before each
    // Tab puts column 0 at indexes 0 to 9 and column 1 at 10 to 19, and the twentieth Tab then
    // lands on the first figure.
    for (int i = 0; i < 20; ++i) {
        reached.push_back(QApplication::focusWidget()->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(reached[1], "entry_current_age_0");
    EXPECT_EQ(reached[8], "entry_desired_distribution_0");
    EXPECT_EQ(reached[9], "check_derisk_0");
    EXPECT_EQ(reached[10], "plan_name_1");
    EXPECT_EQ(reached[19], "check_derisk_1");
    EXPECT_EQ(QApplication::focusWidget(), figure(plan_figure::final_value, 0));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), figure(plan_figure::final_value, 1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), figure(plan_figure::total_invested, 1));
    // One Tab leaves the figures from wherever the arrows had moved, so the whole block costs a
    // keyboard user a single stop.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "comparison_graph");
}

TEST_F(compare_window, the_age_cursor_lists_every_plans_balance_at_its_age) {
    open();
    trigger("add_variant_action");
    // Gives the plans different end ages, while keeping age 61, where the cursor will stop, within
    // Plan B's range.
    retype("entry_end_age", 1, "62");
    auto* canvas = dynamic_cast<comparison_canvas*>(find<QWidget>("comparison_graph"));
    ASSERT_NE(canvas, nullptr);
    const comparison_graph& graph = canvas->graph();
    EXPECT_EQ(graph.legend.size(), 2u);
    EXPECT_EQ(graph.legend[1].label.text, "Plan B");

    // age_x turns the age into a horizontal position in the graph as currently laid out, so the
    // click does not depend on the canvas width.
    QTest::mouseClick(canvas, Qt::LeftButton, {}, QPointF(age_x(graph, 60.0), 100.0).toPoint());
    ASSERT_EQ(canvas->cursor(), 60);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->cursor(), 61);
    const projection a = compute_projection(samples::typical);
    projection_inputs later = samples::typical;
    later.end_age = 62;
    const auto b = value_series(compute_projection(later));
    // The index into the series is the age less 30, so age 61 is element 31. The panel and the
    // accessible name must say the same sentence.
    const QString expected =
        "At age 61: Plan A " + money(value_series(a)[31].value) + "; Plan B " + money(b[31].value);
    EXPECT_EQ(find<QLabel>("balance_panel")->text(), expected);
    EXPECT_EQ(canvas->accessibleName(), expected);
    QTest::keyClick(canvas, Qt::Key_End);
    EXPECT_EQ(canvas->cursor(), graph.ranges.x_max);
}

TEST_F(compare_window, export_writes_the_shared_comparison_bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.csv");
    open();
    trigger("add_variant_action");
    retype("entry_growth", 1, "6");
    find<QCheckBox>("check_todays_dollars")->setChecked(true);
    record.chosen_paths = {path};
    QTest::keyClick(window, Qt::Key_E, Qt::ControlModifier);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    projection_inputs b = samples::typical;
    b.growth_percent = 6.0;
    // Built from headlines deflated at 2.5, with that rate also passed to comparison_csv. The file
    // is opened without text mode, so the comparison covers its bytes as written, line endings
    // included.
    const std::vector<compared_plan> expected{
        {"Plan A", in_todays_dollars(compute_headline(samples::typical), 2.5)},
        {"Plan B", in_todays_dollars(compute_headline(b), 2.5)}};
    EXPECT_EQ(file.readAll().toStdString(), comparison_csv(expected, 2.5));
    // Only the start is checked, because the folder named after it is a temporary one that changes
    // with each run.
    EXPECT_TRUE(window->findChild<QStatusBar*>()->currentMessage().startsWith("Saved two.csv in "));
}

// A plan without figures has no place in a table of figures: each way out names it, asks nothing, writes
// nothing.
TEST_F(compare_window, no_way_out_while_a_plan_shows_an_input_error) {
    QTemporaryDir dir;
    const std::pair<const char*, const char*> ways[] = {
        {"export_comparison_action", "Export Comparison as CSV"},
        {"save_comparison_report_action", "Save Comparison Report as PDF"},
        {"print_action", "Print"}};
    open();
    trigger("add_variant_action");
    retype("plan_name", 1, "Slower growth");
    retype("entry_growth", 1, "x");
    for (const auto& [action, title] : ways) {
        // Cleared on each pass so that the count of one belongs to this action alone.
        record.messages.clear();
        // A path is offered even though none should be asked for. An action that went ahead would
        // use it, and the request list or the folder would show it.
        record.chosen_paths = {dir.filePath("refused")};
        trigger(action);
        ASSERT_EQ(record.messages.size(), 1u) << action;
        EXPECT_EQ(record.messages[0].title, title);
        EXPECT_TRUE(record.messages[0].text.contains("Slower growth")) << action;
    }
    EXPECT_TRUE(record.file_requests.empty());
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

// The report holds the table with its differences, the money line, the graph's legend and the disclaimer.
TEST_F(compare_window, ctrl_shift_s_saves_the_comparison_report_as_the_window_shows_it) {
    QTemporaryDir dir;
    const QString path = dir.filePath("comparison.pdf");
    open();
    trigger("add_variant_action");
    retype("entry_growth", 1, "6");
    retype("plan_name", 1, "Slower growth");
    find<QCheckBox>("check_todays_dollars")->setChecked(true);
    record.chosen_paths = {path};
    QTest::keyClick(window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_EQ(record.file_requests.size(), 1u);
    EXPECT_EQ(record.file_requests[0].title, "Save Comparison Report as PDF");
    // Pages are joined and whitespace collapsed, so a phrase is found even where the report breaks
    // it across lines or pages.
    const QString text = testing_support::collapsed(testing_support::read_pdf(path).pages.join(' '));
    projection_inputs slower = samples::typical;
    slower.growth_percent = 6.0;
    const projection a = in_todays_dollars(compute_projection(samples::typical), 2.5);
    const projection b = in_todays_dollars(compute_projection(slower), 2.5);
    const figure_difference d = figure_difference_of(plan_figure::final_value, a, b);
    for (const QString& expected :
         {QStringLiteral("Plans Compared"), QStringLiteral("Money in today's dollars at 2.5 % inflation."),
          QStringLiteral("Slower growth"), money(a.final_value), money(b.final_value),
          QString::fromStdString(difference_amount_text(plan_figure::final_value, d)),
          QStringLiteral("Balance by Age"), QStringLiteral("Disclaimer")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString();
}

TEST_F(compare_window, menus_hold_their_entries_with_their_shortcuts) {
    open();
    // A pair of empty strings stands for a separator, which QMenu also returns as an action. Whole
    // lists are compared, so order and separators count as much as the texts and shortcuts.
    const std::pair<const char*, std::vector<std::pair<QString, QString>>> menus[] = {
        {"file_menu",
         {{"&Save Comparison…", "Ctrl+S"},
          {"Save &Column as Plan…", ""},
          {"", ""},
          {"&Export Comparison as CSV…", "Ctrl+E"},
          {"Save Comparison &Report as PDF…", "Ctrl+Shift+S"},
          {"&Print…", "Ctrl+P"},
          {"", ""},
          {"&Close", "Ctrl+W"}}},
        {"plan_menu",
         {{"Add &Variant", "Ctrl+Shift+N"}, {"Add Plan from &File…", "Ctrl+O"}, {"&Remove Plan", "Del"}}},
    };
    for (const auto& [name, entries] : menus) {
        auto* menu = window->findChild<QMenu*>(name);
        ASSERT_NE(menu, nullptr) << name;
        std::vector<std::pair<QString, QString>> seen;
        for (QAction* action : menu->actions())
            seen.emplace_back(action->text(), action->shortcut().toString());
        EXPECT_EQ(seen, entries) << name;
    }
}

TEST_F(compare_window, close_with_ctrl_w) {
    open();
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    // The pointer is read after closing, so closing must hide the window and not delete it on the
    // spot.
    EXPECT_FALSE(window->isVisible());
}

} // namespace
} // namespace corvantis
