// Each row of the field table and of the figure table, walked through every window that shows it: a row added
// to a table and missed by a window fails here under its own key.
#include "app/main_window.h"
#include "app_test_support.h"
#include "engine/format.h"
#include "engine/plan_figures.h"
#include "figures/metrics.h"
#include "results/results_window.h"
#include "sample_inputs.h"
#include "table_rows.h"
#include "whatif/compare_window.h"
#include "whatif/grid_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace corvantis {
namespace {

QString qs(const char* text) {
    return QString::fromUtf8(text);
}

// A plan every field of which still computes one higher, and whose every money figure is above zero, so that
// today's dollars can be seen to change each.
constexpr projection_inputs walked_plan = [] {
    projection_inputs in = samples::typical;
    // Only the desired annual amount departs from the typical sample.
    in.desired_annual_distribution_input = 30'000.0;
    return in;
}();

// The label that a row shows before its widgets: "End Age:".
QLabel* row_label(QWidget* within, const char* label) {
    // The text must match in full, colon included, so a label that merely begins the same way is
    // passed over. Null means that the row is missing, which callers check first.
    for (QLabel* found : within->findChildren<QLabel*>())
        if (found->text() == qs(label) + ':')
            return found;
    return nullptr;
}

// Whether b sits on a's line of the window.
bool on_one_line(QWidget* a, QWidget* b) {
    // Both positions are taken in the window of a, so b must lie in that same window. With a at y
    // 100 and 20 high, the middle is 110: a b that starts at 105 and is 24 high covers 105 to 128
    // and matches, while one starting at 111 does not. Horizontal position plays no part.
    const QWidget* top = a->window();
    const int middle = a->mapTo(top, QPoint(0, a->height() / 2)).y();
    const int b_top = b->mapTo(top, QPoint()).y();
    return middle >= b_top && middle < b_top + b->height();
}

// The ancestor must really contain the widget, as mapTo walks up through the parents.
QPoint centre_in(QWidget* widget, QWidget* ancestor) {
    return widget->mapTo(ancestor, widget->rect().center());
}

// Layout positions and key events need a window that is shown and active. ASSERT_TRUE works only
// in a function returning void, and on failure it leaves this helper, not the test that called it.
void show_active(QWidget* window) {
    window->show();
    QApplication::setActiveWindow(window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
}

class field_rows : public ::testing::TestWithParam<field_facts> {};

TEST_P(field_rows, the_form_reads_it_into_the_projection) {
    const field_facts& facts = GetParam();
    testing_support::recorder record;
    QWidget root;
    main_form form = build_main_window(&root, record.services());
    show_active(&root);

    auto* entry = root.findChild<QLineEdit*>(qs(facts.object_name));
    ASSERT_NE(entry, nullptr) << facts.object_name;
    QLabel* label = row_label(&root, facts.label);
    ASSERT_NE(label, nullptr) << facts.label;
    // The buddy link is what sends the label's shortcut to this entry.
    EXPECT_EQ(label->buddy(), entry);

    // Fills the whole form first, so that the entry typed below is the only difference from
    // walked_plan. The form's entries and the plan's fields share one index order.
    const plan typed = plan_of_inputs(walked_plan);
    for (std::size_t i = 0; i < form_field_count; ++i)
        form.entries[i]->setText(typed.fields[i]);
    projection_inputs higher = walked_plan;
    // A field is reached through one of two member pointers, whole or real, and a null whole
    // selects the other. An age of 40 becomes 41 either way.
    if (facts.whole)
        ++(higher.*facts.whole);
    else
        ++(higher.*facts.real);
    // Emptied first because keyClicks adds to the text already there. Real key events also pass
    // through whatever checks the entry makes on typing, which setText would skip.
    entry->clear();
    QTest::keyClicks(entry, QString::fromStdString(input_text(higher, facts.field)));
    form.calc_button->click();
    // The streamed part runs only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(record.messages.empty()) << record.messages.front().text.toStdString();
    ASSERT_EQ(record.opened.size(), 1u);
    // Compares all the fields, not just the one typed, so an entry wired to the wrong field shows
    // up even if some value did change.
    for (const field_facts& each : form_fields)
        EXPECT_EQ(input_value(*record.opened[0], each.field), input_value(higher, each.field)) << each.key;
}

TEST_P(field_rows, compare_plans_has_its_row_in_each_column) {
    const field_facts& facts = GetParam();
    testing_support::dialog_recorder record;
    QWidget root;
    const plan texts = plan_of_inputs(walked_plan);
    QWidget* window = open_compare_window(&root, QStringLiteral("Plan A"), texts, record.dialogs());
    show_active(window);
    // Adds the second column; the loop below reads columns 0 and 1.
    window->findChild<QAction*>("add_variant_action")->trigger();

    QLabel* label = row_label(window, facts.label);
    ASSERT_NE(label, nullptr) << facts.label;
    for (int column = 0; column < 2; ++column) {
        auto* entry =
            window->findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(qs(facts.object_name)).arg(column));
        ASSERT_NE(entry, nullptr) << facts.object_name << " in column " << column;
        // Both columns are held to the texts of the first plan, so a new variant has to start as a
        // copy of it.
        EXPECT_EQ(entry->text(), texts.fields[static_cast<std::size_t>(facts.field)]);
        EXPECT_TRUE(on_one_line(label, entry)) << "column " << column;
    }
}

TEST_P(field_rows, the_sensitivity_window_offers_it_on_either_axis) {
    const field_facts& facts = GetParam();
    testing_support::dialog_recorder record;
    QWidget root;
    QWidget* window = open_sensitivity_grid(&root, walked_plan, {record.dialogs(), {}});
    auto* caption = window->findChild<QLabel*>("grid_caption");
    // Picks a field as a user would and returns the item's full text, which the caption is
    // expected to repeat. It reports a missing item with ADD_FAILURE because an ASSERT cannot be
    // used in a function that returns a value.
    const auto choose = [window](const char* box, form_field field) {
        auto* fields = window->findChild<QComboBox*>(qs(box));
        // Matches the start only, since an item may carry more text than the label.
        const int at = fields->findText(qs(facts_of(field).label), Qt::MatchStartsWith);
        if (at < 0) {
            ADD_FAILURE() << box << " does not offer " << facts_of(field).label;
            return QString();
        }
        fields->setCurrentIndex(at);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the signal is sent by hand.
        emit fields->activated(at);
        return fields->itemText(at);
    };
    // The other axis first takes another field, as an axis cannot vary a field against itself.
    const form_field other =
        facts.field == form_field::current_age ? form_field::end_age : form_field::current_age;
    choose("columns_field", other);
    const QString as_rows = choose("rows_field", facts.field);
    // The comma closes the name, so a longer item that begins alike does not match.
    EXPECT_TRUE(caption->text().contains("rows " + as_rows + ',')) << caption->text().toStdString();
    choose("rows_field", other);
    const QString as_columns = choose("columns_field", facts.field);
    EXPECT_TRUE(caption->text().endsWith("columns " + as_columns)) << caption->text().toStdString();
}

// The key becomes part of the test's name. GoogleTest needs these names to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(form_fields, field_rows, ::testing::ValuesIn(form_fields),
                         [](const auto& info) { return std::string(info.param.key); });

// Each figure that the headline grid holds is the grid's value at the cell the metrics give it, beside its
// label; the other figures are told elsewhere in the window.
TEST(figure_table, the_results_window_shows_each_figure_where_the_metrics_place_it) {
    const auto shown = std::make_shared<const projection>(compute_projection(walked_plan));
    QWidget root;
    QWidget* window = open_results_window(&root, shown);
    show_active(window);
    QWidget* table = window->findChild<QWidget*>("results_table");
    auto* grid = dynamic_cast<QGridLayout*>(table->layout());
    ASSERT_NE(grid, nullptr);
    const auto cells = metric_cells(*shown);
    for (const figure_facts& facts : plan_figures) {
        SCOPED_TRACE(facts.key);
        // Figures and cells are matched by the figure itself, not by position; a figure without a
        // cell passes through the loop unchecked.
        for (std::size_t at = 0; at < cells.size(); ++at) {
            if (cells[at].figure != facts.figure)
                continue;
            // Cells fill the grid two to a row, starting at grid row 1, each taking a label column
            // and a value column. Cell 3 gives row 3 / 2 + 1 = 2 and column (3 % 2) * 2 = 2, so
            // its label is in column 2 and its value in column 3.
            const int row = static_cast<int>(at / 2) + 1;
            const int column = static_cast<int>(at % 2) * 2;
            auto* value = window->findChild<QLabel*>(qs(cells[at].name));
            ASSERT_NE(value, nullptr) << cells[at].name;
            // Checks where the widget really lies on screen, which is why the window had to be
            // shown and laid out first.
            EXPECT_TRUE(grid->cellRect(row, column + 1).contains(centre_in(value, table)));
            // The expected text is formatted from the engine's figure and not from the cell, so a
            // cell holding another figure's value fails.
            EXPECT_EQ(value->text().toStdString(), format_money(figure_value(*shown, facts.figure)));
            QLabel* label = nullptr;
            for (QLabel* each : table->findChildren<QLabel*>())
                if (grid->cellRect(row, column).contains(centre_in(each, table)))
                    label = each;
            ASSERT_NE(label, nullptr);
            EXPECT_EQ(label->text().toStdString(), cells[at].label);
        }
    }
}

class figure_rows : public ::testing::TestWithParam<figure_facts> {};

TEST_P(figure_rows, compare_plans_has_its_row_and_deflates_it_iff_it_is_money) {
    const figure_facts& facts = GetParam();
    testing_support::dialog_recorder record;
    QWidget root;
    QWidget* window =
        open_compare_window(&root, QStringLiteral("Plan A"), plan_of_inputs(walked_plan), record.dialogs());
    show_active(window);
    window->findChild<QAction*>("add_variant_action")->trigger();

    QLabel* label = row_label(window, facts.label);
    ASSERT_NE(label, nullptr) << facts.label;
    // Looks the label up afresh at each call, so the check after the box is ticked does not rest
    // on a pointer from before.
    const auto value_in = [&](int column) {
        return window->findChild<QLabel*>(QStringLiteral("figure_%1_%2").arg(qs(facts.key)).arg(column));
    };
    for (int column = 0; column < 2; ++column) {
        ASSERT_NE(value_in(column), nullptr) << "column " << column;
        EXPECT_FALSE(value_in(column)->text().isEmpty());
        EXPECT_TRUE(on_one_line(label, value_in(column))) << "column " << column;
    }
    const QString nominal = value_in(0)->text();
    window->findChild<QCheckBox*>("check_todays_dollars")->setChecked(true);
    // Works in both directions: a money figure that stays the same fails, and so does a figure of
    // another unit that changes.
    EXPECT_EQ(value_in(0)->text() != nominal, facts.unit == figure_unit::money)
        << nominal.toStdString() << " became " << value_in(0)->text().toStdString();
}

TEST_P(figure_rows, the_sensitivity_window_offers_it_as_its_figure) {
    const figure_facts& facts = GetParam();
    testing_support::dialog_recorder record;
    QWidget root;
    QWidget* window = open_sensitivity_grid(&root, walked_plan, {record.dialogs(), {}});
    auto* figures = window->findChild<QComboBox*>("figure_selector");
    // Without flags, findText wants the whole text in the same case, unlike the prefix match used
    // for the fields.
    const int at = figures->findText(qs(facts.label));
    ASSERT_GE(at, 0) << facts.label;
    figures->setCurrentIndex(at);
    emit figures->activated(at);
    const QString caption = window->findChild<QLabel*>("grid_caption")->text();
    EXPECT_TRUE(caption.startsWith(qs(facts.label) + ':')) << caption.toStdString();
}

INSTANTIATE_TEST_SUITE_P(plan_figures, figure_rows, ::testing::ValuesIn(plan_figures),
                         [](const auto& info) { return std::string(info.param.key); });

} // namespace
} // namespace corvantis
