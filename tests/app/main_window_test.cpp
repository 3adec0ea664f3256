/*
 * Drives the real main window with simulated key presses, focus changes and paint grabs, then
 * checks what the user would see. Before each test the fixture builds the form in a shown, active
 * window whose services are supplied by a recorder, so messages and opened results land in lists
 * that the tests read instead of in dialogs. Most checks rest on one rule: a field keeps its text
 * while it is being typed and is re-formatted when the focus really leaves it. The tests therefore
 * depend on window activation and on the order in which focus moves.
 */
#include "app/main_window.h"
#include "app_test_support.h"
#include "colour_contrast.h"
#include "engine/format.h"
#include "engine/projection.h"
#include "ui/theme.h"

#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <ostream>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvantis {
namespace {

using testing_support::contrast;

class main_window : public ::testing::Test {
  protected:
    // The window has to be active before a test body runs, because Qt gives keyboard focus to
    // widgets of the active window, and the focus checks and re-formatting depend on that. A
    // failed ASSERT here makes GoogleTest skip the test body, so no test runs against an inactive
    // window.
    void SetUp() override {
        root_.show();
        form_ = build_main_window(&root_, record_.services());
        QApplication::setActiveWindow(&root_);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&root_));
    }

    QLineEdit* entry(std::size_t i) { return form_.entries[i]; }

    // Members are destroyed in reverse order: root_ and the widgets in it go before record_, which
    // their services write to. Keep record_ declared first. The pointers in form_ refer to widgets
    // under root_ and own nothing.
    testing_support::recorder record_;
    QWidget root_;
    main_form form_;
};

TEST_F(main_window, names_labels_and_starting_state) {
    for (std::size_t i = 0; i < form_field_count; ++i) {
        // Looking a field up by object name and comparing pointers proves that entries[i] and
        // form_fields[i] describe the same widget. Other tests rely on that shared index.
        auto* found = root_.findChild<QLineEdit*>(form_fields[i].object_name);
        ASSERT_EQ(found, entry(i)) << form_fields[i].object_name;
        EXPECT_EQ(found->accessibleName().toStdString(), field_accessible_name(form_fields[i].field));
        EXPECT_TRUE(found->text().isEmpty());
    }
    EXPECT_EQ(root_.findChild<QCheckBox*>("check_derisk")->text(), "Do Not Derisk (Use 7.5% growth)");
    EXPECT_FALSE(form_.check_derisk->isChecked());
    EXPECT_EQ(root_.findChild<QPushButton*>("calc_button")->text(), "Calculate");
    EXPECT_EQ(root_.findChild<QLabel*>("header")->text(), "Quillmere");
    EXPECT_EQ(root_.windowTitle(), "Corvantis[*]");
    EXPECT_FALSE(root_.isWindowModified());
    QLabel* mark = root_.findChild<QLabel*>("watermark");
    ASSERT_NE(mark, nullptr);
    // QRect's bottomRight is the last pixel inside the rectangle, left + width - 1. In a window
    // 800 wide the mark ends at column 794, which leaves columns 795 to 799, five pixels, free to
    // its right, and likewise below.
    EXPECT_EQ(mark->geometry().bottomRight(), QPoint(root_.width() - 6, root_.height() - 6));
}

TEST_F(main_window, tab_walks_the_fields_then_the_check_box_then_calculate) {
    entry(0)->setFocus();
    std::vector<QWidget*> visited{QApplication::focusWidget()};
    // Past the last field to the check box, then to Calculate.
    for (std::size_t i = 0; i < form_field_count + 1; ++i) {
        // Each Tab goes to whichever widget holds the focus now, so a wrong stop shifts everything
        // recorded after it. With eight fields, the starting field plus nine Tabs gives ten
        // entries: the fields, the check box and Calculate.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited.push_back(QApplication::focusWidget());
    }
    std::vector<QWidget*> expected(form_.entries.begin(), form_.entries.end());
    expected.push_back(form_.check_derisk);
    expected.push_back(form_.calc_button);
    EXPECT_EQ(visited, expected);
}

TEST_F(main_window, return_in_a_field_does_nothing_and_space_on_calculate_runs_it) {
    entry(0)->setFocus();
    QTest::keyClick(entry(0), Qt::Key_Return);
    EXPECT_TRUE(record_.messages.empty());
    form_.calc_button->setFocus();
    QTest::keyClick(form_.calc_button, Qt::Key_Space);
    // An empty form is refused with a message, so one message shows that Space ran Calculate, and
    // the empty list after Return shows that Return did not.
    EXPECT_EQ(record_.messages.size(), 1u);
}

struct reformat_case {
    const char* typed;
    const char* shown;
};

TEST_F(main_window, leaving_a_field_reformats_it_whatever_takes_the_focus) {
    // Text that reads as a number is rewritten with grouped thousands and a digit on both sides of
    // the point, and a decimal part typed as zero survives, so 1000000.0 becomes 1,000,000.0 and
    // not 1,000,000. Text that does not read as a number, such as 12a, stays as it is.
    const reformat_case cases[] = {
        {"6000000", "6,000,000"},
        // A comma that cannot separate thousands is left as typed for Calculate to refuse.
        {"1,0,0,0", "1,0,0,0"},
        {"7,5", "7,5"},
        {"1.000,50", "1.000,50"},
        {"7.", "7.0"},
        {".5", "0.5"},
        {"-0", "0"},
        {"007", "7"},
        {"12a", "12a"},
        {",", ","},
        {"", ""},
        {"1000000.0", "1,000,000.0"},
    };
    for (const reformat_case& c : cases) {
        // The same field serves every case, so it is emptied first; otherwise the keys would be
        // added to the previous result.
        entry(2)->clear();
        entry(2)->setFocus();
        QTest::keyClicks(entry(2), c.typed);
        EXPECT_EQ(entry(2)->text(), c.typed) << "reformatted while typing";
        QTest::keyClick(entry(2), Qt::Key_Tab);
        EXPECT_EQ(entry(2)->text(), c.shown) << c.typed;
    }

    // Losing the focus to another window counts too.
    entry(4)->setFocus();
    QTest::keyClicks(entry(4), "250000");
    // A second top-level window takes the activation, so the field loses focus without another
    // widget of the form gaining it. root_ has to be activated again before the next step can give
    // a field real focus.
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    EXPECT_EQ(entry(4)->text(), "250,000");

    // And to a click on the check box.
    QApplication::setActiveWindow(&root_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&root_));
    entry(5)->setFocus();
    QTest::keyClicks(entry(5), "1234.50");
    // Passing the mouse reason reproduces the focus change of a click without toggling the box.
    form_.check_derisk->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(entry(5)->text(), "1,234.5");
}

TEST_F(main_window, undo_after_the_reformat_brings_back_what_was_typed) {
    entry(3)->setFocus();
    QTest::keyClicks(entry(3), "12000");
    QTest::keyClick(entry(3), Qt::Key_Tab);
    ASSERT_EQ(entry(3)->text(), "12,000");
    entry(3)->setFocus();
    // The second number replaces the first as an edit, not through setText, which would clear
    // QLineEdit's undo history. The history then runs 12,000, 25000, 25,000, and one undo must
    // stop at 25000, so the re-format has to be an undo step of its own.
    entry(3)->selectAll();
    QTest::keyClicks(entry(3), "25000");
    QTest::keyClick(entry(3), Qt::Key_Tab);
    ASSERT_EQ(entry(3)->text(), "25,000");

    entry(3)->setFocus();
    QTest::keyClick(entry(3), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(entry(3)->text(), "25000");
    QTest::keyClick(entry(3), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(entry(3)->text(), "25,000");
}

// A keyboard user sees where the focus is: a 2-pixel border in the focus ring's colour on the focused field,
// and an unticked check box whose indicator stands out from the background.
TEST_F(main_window, the_focused_field_and_the_check_box_indicator_can_be_seen) {
    const QColor ring = form_.calc_button->palette().color(QPalette::Active, QPalette::Highlight);
    entry(3)->setFocus();
    ASSERT_TRUE(entry(3)->hasFocus());
    const QImage focused = entry(3)->grab().toImage();
    // An unfocused neighbour serves as the control: if the ring colour were painted on every
    // field, the first check would pass and still say nothing about focus.
    const QImage other = entry(4)->grab().toImage();
    // Sampling halfway down keeps the corners of the border out of the comparison.
    const int middle = focused.height() / 2;
    for (int x : {0, 1})
        EXPECT_EQ(focused.pixelColor(x, middle), ring) << x;
    EXPECT_NE(other.pixelColor(0, middle), ring);

    QCheckBox* box = form_.check_derisk;
    ASSERT_FALSE(box->isChecked());
    QStyleOptionButton option;
    // initFrom copies the widget's general state, such as its rectangle and palette, but not its
    // text, so the text is filled in by hand before the style is asked where the indicator lies.
    option.initFrom(box);
    option.text = box->text();
    const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    const QImage drawn = box->grab().toImage();
    const QColor background(theme::window_bg);
    // The middle of each side is sampled. QRect's right and bottom are inclusive, so for an
    // indicator at left 0 and 16 wide the right sample is column 15, still on the indicator.
    const QPoint edges[] = {{indicator.left(), indicator.center().y()},
                            {indicator.right(), indicator.center().y()},
                            {indicator.center().x(), indicator.top()},
                            {indicator.center().x(), indicator.bottom()}};
    for (const QPoint& edge : edges)
        EXPECT_GE(contrast(drawn.pixelColor(edge), background), 3.0) << edge.x() << "," << edge.y();
}

// Every field and the check box say what they mean, to a pointer and to a screen reader alike.
TEST_F(main_window, every_field_explains_itself_in_a_tooltip_and_to_screen_readers) {
    std::vector<QWidget*> explained(form_.entries.begin(), form_.entries.end());
    explained.push_back(form_.check_derisk);
    for (QWidget* widget : explained) {
        EXPECT_FALSE(widget->toolTip().isEmpty()) << widget->objectName().toStdString();
        EXPECT_EQ(widget->accessibleDescription(), widget->toolTip()) << widget->objectName().toStdString();
    }
    for (std::size_t i = 0; i < form_field_count; ++i)
        EXPECT_TRUE(entry(i)->toolTip().contains("Example: ")) << form_fields[i].object_name;
    EXPECT_TRUE(entry(1)->toolTip().contains("saving stops and drawing starts"));
    // Both drawing rates, as the engine grows the account by them.
    const QString derisked = QString::fromStdString(format_shortest(derisked_growth_percent)) + " %";
    const QString kept = QString::fromStdString(format_shortest(not_derisked_growth_percent)) + " %";
    const QString growth_tip = entry(2)->toolTip();
    EXPECT_TRUE(growth_tip.contains("it grows " + derisked + " a year, or " + kept + " with Do Not Derisk"))
        << growth_tip.toStdString();
    const QString derisk_tip = form_.check_derisk->toolTip();
    EXPECT_TRUE(derisk_tip.contains("grows " + kept + " a year while drawing; unticked, " + derisked + "."))
        << derisk_tip.toStdString();
    for (const QString& tip : {growth_tip, derisk_tip})
        EXPECT_TRUE(tip.contains("saving")) << tip.toStdString();
}

// Opens the field's own context menu as a right click does, and returns the menu once it is up.
QWidget* open_context_menu(QLineEdit* field) {
    const QPoint inside = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    // sendEvent delivers the event before it returns, so the popup can be asked for on the next
    // line without waiting.
    QApplication::sendEvent(field, &event);
    QWidget* menu = QApplication::activePopupWidget();
    // An ASSERT needs a function returning void, so this one records the failure and returns null;
    // callers must check the pointer before sending keys to it.
    EXPECT_NE(menu, nullptr) << "no context menu opened";
    return menu;
}

TEST_F(main_window, the_fields_own_context_menu_leaves_the_text_as_typed) {
    // Dismissed: typing goes on where it stopped, and the undo history is still there.
    entry(4)->setFocus();
    QTest::keyClicks(entry(4), "25000");
    QWidget* menu = open_context_menu(entry(4));
    ASSERT_NE(menu, nullptr);
    // Opening a popup also takes focus from the field, but must not count as leaving it. Had the
    // text become 25,000 here, the further 0 typed below would have produced 25,0000.
    EXPECT_EQ(entry(4)->text(), "25000");
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), entry(4));
    QTest::keyClicks(entry(4), "0");
    EXPECT_EQ(entry(4)->text(), "250000");
    EXPECT_TRUE(entry(4)->isUndoAvailable());
    QTest::keyClick(entry(4), Qt::Key_Tab);
    EXPECT_EQ(entry(4)->text(), "250,000");

    // Paste chosen from the menu replaces the selection it was opened on.
    QApplication::clipboard()->setText("300000");
    entry(5)->setFocus();
    QTest::keyClicks(entry(5), "250000");
    entry(5)->selectAll();
    menu = open_context_menu(entry(5));
    ASSERT_NE(menu, nullptr);
    // Re-formatting on the way to the menu would replace the text and drop the selection, and
    // Paste would then insert instead of replacing 250000.
    EXPECT_TRUE(entry(5)->hasSelectedText());
    QTest::keyClick(menu, Qt::Key_P); // the menu's "&Paste"
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    EXPECT_EQ(entry(5)->text(), "300000");
    QTest::keyClick(entry(5), Qt::Key_Tab);
    EXPECT_EQ(entry(5)->text(), "300,000");
}

TEST_F(main_window, a_number_pasted_with_line_ends_around_it_is_read_and_reformatted) {
    // The null entry marks field 2, which receives the pasted text; the other texts are valid, so
    // a refusal can come only from the paste.
    constexpr std::array<const char*, form_field_count> others{"30",     "65", nullptr, "6,000",
                                                               "10,000", "15", "25",    "40,000"};
    for (std::size_t i = 0; i < form_field_count; ++i)
        if (others[i])
            entry(i)->setText(others[i]);
    // What copying a spreadsheet cell puts on the clipboard, here and on Windows.
    for (const char* cell : {"7\n", "7\r\n", "\t7\n"}) {
        entry(2)->clear();
        entry(2)->setFocus();
        QApplication::clipboard()->setText(cell);
        QTest::keyClick(entry(2), Qt::Key_V, Qt::ControlModifier);
        ASSERT_FALSE(entry(2)->text().isEmpty()) << "nothing was pasted";
        // click() does not move the focus, so Calculate reads the pasted text before any
        // re-formatting has tidied it. The Tab further down then checks the tidied text
        // separately.
        form_.calc_button->click();
        // GoogleTest evaluates the streamed text only when the check fails, so front() is not
        // called on an empty list.
        ASSERT_TRUE(record_.messages.empty()) << record_.messages.front().text.toStdString();
        ASSERT_FALSE(record_.opened.empty());
        EXPECT_EQ(record_.opened.back()->growth_percent, 7.0);
        QTest::keyClick(entry(2), Qt::Key_Tab);
        EXPECT_EQ(entry(2)->text(), "7");
    }
    EXPECT_EQ(record_.opened.size(), 3u);
}

} // namespace
} // namespace corvantis
