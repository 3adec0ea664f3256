/*
 * Checks how the words typed into the controls become a grid request, first by calling
 * read_controls on plain structs and then through the widgets of a real window. The first test
 * starts each case from default_texts and changes only what that case is about, so a refusal can
 * be tied to its cause. The window tests open a plan through grid_window_fixture, edit boxes with
 * set_box and look at the refusal label, the table and the export action.
 */
#include "engine/todays_dollars.h"
#include "grid_window_support.h"
#include "sample_inputs.h"
#include "whatif/grid_controls.h"
#include "whatif/grid_menu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>

namespace corvantis {
namespace {

using namespace testing_support;

// The two ranges lie around the typical plan, whose growth is 7 and end age 60. Returned by value,
// so a case may change its copy freely.
control_texts default_texts() {
    return {{form_field::growth, "5", "9", "0.5"},
            {form_field::end_age, "57", "63", "1"},
            plan_figure::max_annual_distribution,
            false,
            "2.5"};
}

TEST(grid_controls_reading, gives_the_grid_or_the_first_thing_wrong_naming_its_box) {
    struct case_row {
        const char* name;
        std::function<void(control_texts&)> change;
        const char* refusal; // nullptr: a grid
    };
    // A comma passes as a thousands separator but not as a decimal point. 1,000 is read as a
    // number and fails on size: 5 to 1,000 in steps of 0.5 is 995 / 0.5 + 1 = 1,991 values.
    const case_row cases[] = {
        {"default", [](control_texts&) {}, nullptr},
        {"grouped text", [](control_texts& t) { t.rows.to = "1,000"; },
         "Rows: An axis has at most 101 values. "
         "Raise the Step or bring From and To closer."},
        {"decimal comma", [](control_texts& t) { t.rows.from = "7,5"; },
         "Rows From: \"7,5\" is not a number."},
        {"empty step", [](control_texts& t) { t.columns.step = ""; }, "Columns Step: \"\" is not a number."},
        {"zero step", [](control_texts& t) { t.columns.step = "0"; },
         "Columns: Step must be greater than 0."},
        {"backwards", [](control_texts& t) { t.rows.to = "4"; }, "Rows: To must be at least From."},
        {"same field", [](control_texts& t) { t.columns.field = form_field::growth; }, msg_axes_same_field},
        // The rate is read only when today's dollars are asked for.
        {"rate unused", [](control_texts& t) { t.inflation = "lots"; }, nullptr},
        {"rate not a number",
         [](control_texts& t) {
             t.todays_dollars = true;
             t.inflation = "lots";
         },
         "Inflation (%): \"lots\" is not a number."},
        {"rate out of range",
         [](control_texts& t) {
             t.todays_dollars = true;
             // Half a point below the lower bound, so the text is a number and only the range
             // check can refuse it.
             t.inflation = "-50.5";
         },
         "Inflation (%) must be between -50 and 50."},
    };
    for (const case_row& c : cases) {
        control_texts texts = default_texts();
        c.change(texts);
        const auto read = read_controls(texts, plan_texts_of(samples::typical));
        // The words "a grid" stand in when no refusal came back, so a case that wrongly passes
        // fails with a readable message instead of a throw from std::get.
        if (c.refusal)
            EXPECT_EQ(std::get_if<std::string>(&read) ? std::get<std::string>(read) : "a grid", c.refusal)
                << c.name;
        else
            EXPECT_TRUE(std::holds_alternative<grid_request>(read)) << c.name;
    }
    control_texts deflated = default_texts();
    deflated.todays_dollars = true;
    // A refusal here would make std::get throw, which also fails the test.
    const auto request = std::get<grid_request>(read_controls(deflated, plan_texts_of(samples::typical)));
    EXPECT_EQ(request.inflation_percent, 2.5);
    EXPECT_EQ(request.rows.step, 0.5);
    EXPECT_EQ(request.columns->to, 63.0);
}

class grid_controls_window : public ::testing::Test, protected grid_window_fixture {};

TEST_F(grid_controls_window, refuse_in_place_show_no_grid_and_come_back_when_put_right) {
    QWidget* window = open(samples::typical);
    auto* refusal = window->findChild<QLabel*>("grid_refusal");
    ASSERT_NE(refusal, nullptr);
    EXPECT_TRUE(refusal->isHidden());
    // The old grid must go at once: the checks below run without waiting for anything.
    set_box(window, "rows_step", "0");
    EXPECT_FALSE(refusal->isHidden());
    EXPECT_EQ(refusal->text(), "Rows: Step must be greater than 0.");
    EXPECT_EQ(table_of(window)->cells()->rowCount(), 0);
    EXPECT_FALSE(window->findChild<QAction*>("export_grid_action")->isEnabled());
    EXPECT_TRUE(record.messages.empty()) << "no box interrupts the user";
    set_box(window, "rows_step", "1");
    EXPECT_TRUE(refusal->isHidden());
    // 5 to 9 in steps of 1 gives 5, 6, 7, 8 and 9.
    EXPECT_EQ(finished(window)->rowCount(), 5);
}

TEST_F(grid_controls_window, choosing_a_field_sets_its_range_around_the_plan) {
    QWidget* window = open(samples::typical); // contributions 6,000
    auto* rows = window->findChild<QComboBox*>("rows_field");
    rows->setCurrentIndex(static_cast<int>(form_field::annual_contrib));
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test emits it.
    emit rows->activated(rows->currentIndex());
    EXPECT_EQ(window->findChild<QLineEdit*>("rows_from")->text(), "4,000");
    EXPECT_EQ(window->findChild<QLineEdit*>("rows_to")->text(), "8,000");
    EXPECT_EQ(window->findChild<QLineEdit*>("rows_step")->text(), "1,000");
    grid_model* cells = finished(window);
    EXPECT_EQ(cells->rowCount(), 5);
    EXPECT_EQ(cells->headerData(0, Qt::Vertical, Qt::DisplayRole).toString(), "4,000");
    // 4,000, 5,000, 6,000: the plan's own contribution is the third row, counted from 0.
    EXPECT_EQ(cells->own_row(), 2);
}

TEST_F(grid_controls_window, a_rate_out_of_range_is_refused_in_place) {
    QWidget* window = open(samples::typical);
    set_box(window, "inflation_entry", "60");
    EXPECT_TRUE(window->findChild<QLabel*>("grid_refusal")->isHidden()) << "nominal figures need no rate";
    // Ticking the box is enough to bring the refusal; the rate is not typed again.
    window->findChild<QCheckBox*>("todays_dollars_check")->setChecked(true);
    EXPECT_EQ(window->findChild<QLabel*>("grid_refusal")->text().toStdString(), msg_inflation_range());
}

} // namespace
} // namespace corvantis
