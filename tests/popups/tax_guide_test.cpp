/*
 * Opens the tax guide window and checks what a user would read in it: the bracket table for each
 * filing status, the smaller tables and the notes. Bracket cells are looked up by names built from
 * row and column, with the heading in row 0 and the loss limit right after the last bracket. Tests
 * switch status through one helper that imitates a click, then read back only cells that would be
 * visible. Expected amounts are written out as literals, so a change to the tax figures has to be
 * made here too.
 */
#include "figures/tax_tables.h"
#include "popups/popups.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <ostream>

#include <string>

// Readable failure messages for Qt strings.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace corvantis {
namespace {

QComboBox* selector_of(QWidget* window) {
    return window->findChild<QComboBox*>("filing_status_selector");
}

// As a click in the drop-down list does: set the shown choice, then report it as chosen.
void choose(QWidget* window, const QString& status) {
    QComboBox* selector = selector_of(window);
    const int index = selector->findText(status);
    // A failed ASSERT leaves only this helper, so the calling test carries on with the old
    // selection; findText gives -1 for an unknown status.
    ASSERT_GE(index, 0) << status.toStdString();
    selector->setCurrentIndex(index);
    emit selector->activated(index);
}

QFrame* table_of(QWidget* window) {
    return window->findChild<QFrame*>("bracket_table");
}

// What a user sees in a cell: nothing when the cell is not shown.
QString cell_text(QWidget* window, int row, int column) {
    auto* cell = table_of(window)->findChild<QLabel*>(QString("bracket_%1_%2").arg(row).arg(column));
    // isVisibleTo asks whether the cell would show if the window did, so the tests need not put
    // the window on screen. A missing or hidden cell gives a null QString, which compares equal to
    // "".
    return cell && cell->isVisibleTo(window) ? cell->text() : QString();
}

qsizetype cell_count(QWidget* window) {
    qsizetype shown = 0;
    for (QLabel* cell : table_of(window)->findChildren<QLabel*>())
        shown += cell->isVisibleTo(window) ? 1 : 0;
    return shown;
}

// Everything the table owns: widgets, layouts and the items that hold them in their grids.
qsizetype owned_by(QObject* owner) {
    qsizetype count = 0;
    for (QObject* child : owner->children())
        count += 1 + owned_by(child);
    // Layout items are not QObjects and so never appear among children(); they are added here. A
    // widget in a grid therefore counts twice, once as a child and once through its item, which
    // makes the total useful only for comparing with another total.
    if (auto* layout = qobject_cast<QLayout*>(owner))
        count += layout->count();
    return count;
}

// The brackets field leaves out the heading and the loss limit row. The ranges contain an en dash,
// so they are converted with fromUtf8 before comparing.
struct status_case {
    const char* status;
    int brackets;
    const char* first_range;
    const char* limit;
};

const status_case status_cases[] = {
    {"Married, filing jointly", 7, "$0 \u2013 $23,850", "$3,000"},
    {"Single", 7, "$0 \u2013 $11,925", "$3,000"},
    {"Married, filing separately", 7, "$0 \u2013 $11,925", "$1,500"},
    {"Head of household", 7, "$0 \u2013 $17,000", "$3,000"},
    {"Estates and trusts", 4, "$0 \u2013 $3,150", "$600"},
};

void PrintTo(const status_case& c, std::ostream* out) {
    *out << c.status;
}

class bracket_table : public testing::TestWithParam<status_case> {
  protected:
    // Measures the table as the window opens, which is on the joint status with its seven
    // brackets, to give each case a height to compare with.
    void SetUp() override {
        QWidget results;
        QFrame* table = table_of(show_tax_guide(&results, nullptr));
        // Makes the layout take in its current cells at once, as no event loop is running to do it
        // before the size is read.
        table->layout()->activate();
        table_rows_height_of_jointly = table->sizeHint().height();
    }
    int table_rows_height_of_jointly = 0;
};

TEST_P(bracket_table, holds_the_brackets_and_loss_limit_of_the_chosen_status_and_nothing_else) {
    const status_case& c = GetParam();
    QWidget results;
    QWidget* window = show_tax_guide(&results, nullptr);
    // Start from the longest table so that a shorter one must drop rows.
    choose(window, "Married, filing jointly");
    choose(window, c.status);
    // Row 0 is the heading and the brackets start at row 1, so four brackets put the limit in row
    // 5 and seven put it in row 8.
    const int limit_row = c.brackets + 1;
    EXPECT_EQ(cell_text(window, 0, 0), "Income Range");
    EXPECT_EQ(cell_text(window, 0, 1), "Rate");
    EXPECT_EQ(cell_text(window, 1, 0), QString::fromUtf8(c.first_range));
    EXPECT_EQ(cell_text(window, 1, 1), "10.0%");
    EXPECT_EQ(cell_text(window, limit_row, 0), "Capital Loss Limit");
    EXPECT_EQ(cell_text(window, limit_row, 1), c.limit);
    EXPECT_EQ(cell_text(window, limit_row + 1, 0), "");
    // Two cells for each bracket, plus two each for the heading and the limit: 18 for seven
    // brackets, 12 for four.
    EXPECT_EQ(cell_count(window), 2 * (c.brackets + 2));
    // Rows left over from the longer table take no room.
    QFrame* table = table_of(window);
    table->layout()->activate();
    // The joint table has 9 rows, so this compares height per row, multiplied out to stay in whole
    // numbers. If 9 rows took 270 pixels, the 6 rows of estates and trusts must take 180, as 180 *
    // 9 = 270 * 6. It holds only while rows are equally high and nothing adds a fixed height, such
    // as a margin.
    EXPECT_EQ(table->sizeHint().height() * 9, table_rows_height_of_jointly * (c.brackets + 2));
}

INSTANTIATE_TEST_SUITE_P(statuses, bracket_table, testing::ValuesIn(status_cases), [](const auto& info) {
    std::string name = info.param.status;
    // GoogleTest does not accept spaces or commas in these names, so "Head of household" becomes
    // "Headofhousehold". The cast is needed because isalnum is undefined for negative char values.
    std::erase_if(name, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
    return name;
});

TEST(tax_guide_window, opens_on_married_filing_jointly) {
    QWidget results;
    QWidget* window = show_tax_guide(&results, nullptr);
    QComboBox* selector = selector_of(window);
    ASSERT_EQ(selector->count(), 5);
    EXPECT_EQ(selector->currentText(), "Married, filing jointly");
    EXPECT_EQ(selector->itemText(4), "Estates and trusts");
    EXPECT_EQ(cell_text(window, 8, 0), "Capital Loss Limit");
    EXPECT_EQ(cell_text(window, 8, 1), "$3,000");
    EXPECT_EQ(cell_text(window, 7, 0), "Over $751,600");
    EXPECT_EQ(cell_count(window), 18);
}

TEST(tax_guide_window, choosing_the_shown_status_again_rebuilds_the_table) {
    QWidget results;
    QWidget* window = show_tax_guide(&results, nullptr);
    // Marks the limit cell so that a rebuild can be told from a table left alone. The index does
    // not change on the second choice, so only the activated signal can bring the rebuild about.
    table_of(window)->findChild<QLabel*>("bracket_8_1")->setText("stale");
    choose(window, "Married, filing jointly");
    EXPECT_EQ(cell_text(window, 8, 1), "$3,000");
    EXPECT_EQ(cell_count(window), 18);
}

// Each switch used to leave the holders of the cells it replaced in the grid, about 18 a switch.
TEST(tax_guide_window, switching_the_status_many_times_keeps_what_the_table_holds) {
    QWidget results;
    QWidget* window = show_tax_guide(&results, nullptr);
    QComboBox* selector = selector_of(window);
    // The loop below ends on i = 999, and 999 % 5 = 4 is this same status, so both counts are
    // taken on a table of the same size.
    choose(window, "Estates and trusts");
    // Objects passed to deleteLater stay children until this event is delivered, and no event loop
    // runs here; without the call, replaced cells still waiting would be counted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const qsizetype after_first = owned_by(table_of(window));
    for (int i = 0; i < 1000; ++i)
        choose(window, selector->itemText(i % selector->count()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(owned_by(table_of(window)), after_first);
}

TEST(tax_guide_window, each_window_keeps_its_own_selection) {
    QWidget results;
    QWidget* first = show_tax_guide(&results, nullptr);
    QWidget* second = show_tax_guide(&results, nullptr);
    choose(first, "Estates and trusts");
    choose(second, "Married, filing separately");
    // The first window is read only after the second has changed, so a selection shared between
    // them would show up here.
    EXPECT_EQ(selector_of(first)->currentText(), "Estates and trusts");
    EXPECT_EQ(cell_text(first, 5, 1), "$600");
    EXPECT_EQ(cell_count(first), 12);
    EXPECT_EQ(cell_text(second, 8, 1), "$1,500");
    EXPECT_EQ(cell_count(second), 18);
}

TEST(tax_guide_window, left_column_tables_keep_their_own_orders) {
    QWidget results;
    QWidget* window = show_tax_guide(&results, nullptr);
    // The lists are compared position by position, so they fix the order of the rows as well as
    // their text: Single comes fourth in the two capital gains tables but second among the
    // standard deductions.
    const auto keys = [window](const char* name) {
        QStringList texts;
        const auto labels = window->findChild<QWidget*>(name)->findChildren<QLabel*>();
        for (QLabel* label : labels)
            texts << label->text();
        return texts;
    };
    EXPECT_EQ(
        keys("cg_0_table"),
        (QStringList{"Married, filing jointly", "$96,700", "Married, filing separately", "$48,350",
                     "Head of household", "$64,750", "Single", "$48,350", "Estates and trusts", "$3,250"}));
    EXPECT_EQ(keys("cg_15_table"),
              (QStringList{"Married, filing jointly", "$600,050", "Married, filing separately", "$300,000",
                           "Head of household", "$566,700", "Single", "$533,400", "Estates and trusts",
                           "$15,900"}));
    EXPECT_EQ(
        keys("std_ded_table"),
        (QStringList{"Married, filing jointly", "$31,500", "Single", "$15,750", "Married, filing separately",
                     "$15,750", "Head of household", "$23,625", "Blind or over 65",
                     "additional $1,600 if married; $2,000 if single and not a surviving spouse"}));
    // The line break is part of the expected text here, unlike in the next note, where breaks are
    // turned into spaces first.
    EXPECT_EQ(window->findChild<QLabel*>("rate_note")->text(),
              "20.0% rate applies to higher taxable income amounts;\n"
              "28.0% rate applies to capital gains on collectibles");
    // One sentence under the standard deductions, wrapped only where the column would otherwise widen.
    EXPECT_EQ(
        window->findChild<QLabel*>("senior_deduction_note")->text().replace('\n', ' '),
        QString::fromUtf8("Age 65 or older, 2025\u20132028: up to $6,000 more per person, reduced above "
                          "$75,000 of income ($150,000 joint)."));
}

} // namespace
} // namespace corvantis
