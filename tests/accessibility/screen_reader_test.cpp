// What a screen reader is given beyond names: roles that keep it listening inside every window, figures it
// reaches by keys with only a focus ring moving for anyone who looks, and text fields that take the focus
// before they select. What Orca actually says is checked by the desktop run (hear_orca).
#include "figures/tax_tables.h"
#include "popups/popups.h"
#include "results/results_window.h"
#include "sample_inputs.h"
#include "ui/accessibility.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "widget_queries.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace corvantis {
namespace {

using samples::saving_from_40;
using samples::shared;
using testing_support::give_keyboard_to;

QAccessible::Role role_of(QWidget* widget) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
    return iface ? iface->role() : QAccessible::NoRole;
}

struct window_case {
    const char* name;
    std::function<QWidget*(QWidget* results)> open; // given a results window; may return it
};

void PrintTo(const window_case& c, std::ostream* out) {
    *out << c.name;
}

const window_case window_cases[] = {
    {"results_window", [](QWidget* results) { return results; }},
    {"summary", [](QWidget* results) { return show_summary(results, shared(saving_from_40)); }},
    {"calculations", [](QWidget* results) { return show_calculations(results, shared(saving_from_40)); }},
    {"visual", [](QWidget* results) { return show_visual(results, shared(saving_from_40)); }},
    {"tax_guide", [](QWidget* results) { return show_tax_guide(results, shared(saving_from_40)); }},
};

class every_popup_and_results_window : public testing::TestWithParam<window_case> {
  protected:
    void SetUp() override {
        results_ = open_results_window(&root_, shared(saving_from_40));
        window_ = GetParam().open(results_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }

    QWidget root_;
    QWidget* results_ = nullptr;
    QWidget* window_ = nullptr;
};

// Orca takes a "frame" for a window and drops the focus events of everything inside one that is not active:
// the window itself is the frame, and no panel inside it may be one.
TEST_P(every_popup_and_results_window, is_a_window_whose_panels_are_groups) {
    EXPECT_EQ(role_of(window_), QAccessible::Window);
    for (QFrame* frame : window_->findChildren<QFrame*>()) {
        if (frame->metaObject() != &QFrame::staticMetaObject)
            continue;
        EXPECT_EQ(role_of(frame), QAccessible::Grouping) << frame->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(windows, every_popup_and_results_window, testing::ValuesIn(window_cases),
                         [](const auto& info) { return std::string(info.param.name); });

class every_window_with_figures : public every_popup_and_results_window {};

QRect rect_in(QWidget* window, QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

bool on_edge(const QRect& r, QPoint p) {
    return r.contains(p) &&
           (p.x() == r.left() || p.x() == r.right() || p.y() == r.top() || p.y() == r.bottom());
}

// The pixels where two grabs differ that lie off the 1-pixel edges of the rings' rectangles.
int changed_off_rings(const QImage& a, const QImage& b, const std::vector<QRect>& rings) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y) &&
                std::none_of(rings.begin(), rings.end(), [&](const QRect& r) {
                    return on_edge(r, {x, y});
                }))
                ++changed;
    return changed;
}

// While the keyboard walks the figures only the focus ring moves: a label that showed its focus with a border
// of its own would lay its text out anew, with other line spacing. The ring is the focused colour of every
// other stop's.
TEST_P(every_window_with_figures, keep_their_layout_and_ring_the_figure_with_the_focus) {
    ASSERT_TRUE(give_keyboard_to(window_));
    std::vector<QWidget*> stops;
    for (QWidget* widget : window_->findChildren<QWidget*>())
        if (widget->focusPolicy() == Qt::TabFocus && !qobject_cast<QComboBox*>(widget))
            stops.push_back(widget);
    ASSERT_FALSE(stops.empty()) << "no figure can be reached by keyboard";
    for (QWidget* stop : stops) {
        stop->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const QImage before = window_->grab().toImage();
        for (Qt::Key key :
             {Qt::Key_End, Qt::Key_Up, Qt::Key_Left, Qt::Key_Home, Qt::Key_Down, Qt::Key_Right}) {
            QTest::keyClick(QApplication::focusWidget(), key);
            QApplication::processEvents();
            QWidget* focused = QApplication::focusWidget();
            const QImage after = window_->grab().toImage();
            // Only a failing check names the key: QTest::toString hands over a string to free.
            const auto where = [&] {
                const std::unique_ptr<char[]> name(QTest::toString(key));
                return stop->objectName().toStdString() + " after " + name.get();
            };
            EXPECT_EQ(changed_off_rings(before, after, {rect_in(window_, stop), rect_in(window_, focused)}),
                      0)
                << where();
            const QRect ring = rect_in(window_, focused);
            EXPECT_EQ(QColor(after.pixel(ring.topLeft())),
                      focused->palette().color(QPalette::Active, QPalette::Highlight))
                << where();
        }
    }
}

const window_case windows_with_figures[] = {window_cases[0], window_cases[1], window_cases[2],
                                            window_cases[4]};
INSTANTIATE_TEST_SUITE_P(windows, every_window_with_figures, testing::ValuesIn(windows_with_figures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(dialog, is_told_as_a_dialog) {
    QWidget root;
    QWidget* window = make_window(&root, "gate", "Gate", theme::window_bg);
    EXPECT_EQ(role_of(window), QAccessible::Window);
    expose_as_dialog(window);
    EXPECT_EQ(role_of(window), QAccessible::Dialog);
}

class results_figures : public testing::Test {
  protected:
    void SetUp() override {
        window_ = open_results_window(&root_, shared(saving_from_40));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
        ASSERT_TRUE(give_keyboard_to(window_));
    }

    QString focused_name() const {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    QWidget root_;
    QWidget* window_ = nullptr;
};

// The year keeps the keyboard first; the headline figures come before it in the Tab order, as they are read.
TEST_F(results_figures, are_reached_from_the_year_and_walked_by_arrows) {
    EXPECT_EQ(focused_name(), "max_dist_selector");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "total_years_val");
    // The grid holds two figures a row: Right and Left step by one, Down and Up by a row; the ends stop.
    const std::pair<Qt::Key, const char*> steps[] = {
        {Qt::Key_Right, "final_value_val"},
        {Qt::Key_Down, "total_gains_val"},
        {Qt::Key_Left, "total_invested_val"},
        {Qt::Key_Up, "total_years_val"},
        {Qt::Key_Up, "total_years_val"},
        // The line under the grid, whether the desired amount lasts, is read after the figures.
        {Qt::Key_End, "desired_outcome_line"},
        {Qt::Key_Right, "desired_outcome_line"},
        {Qt::Key_Left, "after_dist_balance_val"},
        {Qt::Key_Home, "total_years_val"},
    };
    for (const auto& [key, name] : steps) {
        QTest::keyClick(QApplication::focusWidget(), key);
        EXPECT_EQ(focused_name(), name) << QTest::toString(key);
    }
}

// One stop in the Tab order for the whole grid, wherever the arrows left the keyboard.
TEST_F(results_figures, make_one_tab_stop_that_remembers_the_last_figure) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    ASSERT_EQ(focused_name(), "total_gains_val");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(focused_name(), "max_dist_selector");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(focused_name(), "total_gains_val");
    int stops = 0;
    for (QLabel* figure : window_->findChild<QWidget*>("results_table")->findChildren<QLabel*>())
        if (figure->focusPolicy() & Qt::TabFocus)
            ++stops;
    EXPECT_EQ(stops, 1);
}

// A status with fewer brackets hides the rows it does not need; the arrows skip them.
TEST(tax_guide_figures, skip_the_rows_a_status_hides) {
    QWidget root;
    QWidget* results = open_results_window(&root, shared(saving_from_40));
    QWidget* guide = show_tax_guide(results, shared(saving_from_40));
    ASSERT_TRUE(give_keyboard_to(guide));
    auto* selector = guide->findChild<QComboBox*>("filing_status_selector");
    ASSERT_EQ(QApplication::focusWidget(), selector);
    const int fewest = static_cast<int>(filing_status::estates_and_trusts);
    selector->setCurrentIndex(fewest);
    emit selector->activated(fewest);
    QTest::keyClick(selector, Qt::Key_Tab);
    QWidget* first = QApplication::focusWidget();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->objectName(), "bracket_0_1");
    QTest::keyClick(first, Qt::Key_End);
    QWidget* last = QApplication::focusWidget();
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(last->isVisible()) << last->objectName().toStdString();
    const QString below = QString("bracket_%1_1").arg(last->objectName().section('_', 1, 1).toInt() + 1);
    auto* next = guide->findChild<QLabel*>(below);
    EXPECT_TRUE(next == nullptr || !next->isVisible()) << below.toStdString();
}

// A field entered by Tab takes the focus before it selects its text: Orca hears a selection (or a caret
// move) before the focus as news of the text alone, and says the value before the field's label.
TEST(entries, take_the_focus_before_they_select) {
    QWidget window;
    QLineEdit* first = make_entry(&window, "first");
    QLineEdit* second = make_entry(&window, "second");
    second->setText("10,000");
    window.show();
    ASSERT_TRUE(give_keyboard_to(&window));
    first->setFocus();
    QTest::keyClick(first, Qt::Key_Tab);
    ASSERT_TRUE(second->hasFocus());
    EXPECT_FALSE(second->hasSelectedText());
    QApplication::processEvents();
    EXPECT_EQ(second->selectedText(), "10,000");
}

// Orca 43 reads a field's line as far as its attribute runs reach; Qt's own empty run at each offset made it
// say "40,00" for "40,000". The whole text is one run, and the rest of what a screen reader asks of the text
// (its characters, the caret, the selection, where each character is drawn) is what the field shows.
TEST(entries, tell_their_text_as_one_run_to_its_last_character) {
    QWidget window;
    QLineEdit* entry = make_entry(&window, "entry");
    entry->setText("40,000");
    window.show();
    ASSERT_TRUE(give_keyboard_to(&window));
    entry->setFocus();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(entry);
    ASSERT_NE(iface, nullptr);
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::EditableText);
    EXPECT_TRUE(iface->state().editable);
    EXPECT_EQ(iface->text(QAccessible::Value), "40,000");
    ASSERT_EQ(text->characterCount(), 6);
    for (int offset = 0; offset <= 6; ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        EXPECT_EQ(start, 0) << "at " << offset;
        EXPECT_EQ(end, 6) << "at " << offset;
    }
    int start = -1;
    int end = -1;
    EXPECT_EQ(text->textAtOffset(5, QAccessible::LineBoundary, &start, &end), "40,000");
    EXPECT_EQ(text->text(0, 6), "40,000");

    entry->setSelection(1, 3);
    ASSERT_EQ(text->selectionCount(), 1);
    text->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(1, 4));
    EXPECT_EQ(text->cursorPosition(), 4);
    text->setSelection(0, 0, 6);
    EXPECT_EQ(entry->selectedText(), "40,000");
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // Each character's box lies left of the next, and a point in its left half is that character's offset.
    int last_left = -1;
    for (int offset = 0; offset < 6; ++offset) {
        const QRect box = text->characterRect(offset);
        ASSERT_FALSE(box.isEmpty()) << "at " << offset;
        EXPECT_GT(box.left(), last_left) << "at " << offset;
        last_left = box.left();
        EXPECT_EQ(text->offsetAtPoint(box.topLeft() + QPoint(box.width() / 4, box.height() / 2)), offset)
            << "at " << offset;
    }
}

} // namespace
} // namespace corvantis
