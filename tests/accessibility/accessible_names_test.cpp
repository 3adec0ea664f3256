#include "app/main_window.h"
#include "engine/format.h"
#include "popups/popups.h"
#include "results/results_window.h"
#include "sample_inputs.h"
#include "whatif/grid_window.h"
#include "widget_queries.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

#include <functional>
#include <tuple>

namespace corvantis {
namespace {

using samples::saving_from_40;
using samples::shared;
using testing_support::caption_of;
using testing_support::spoken_name;

struct window_case {
    const char* name;
    std::function<QWidget*(QWidget* root)> open;
    int controls; // at least this many, so that a window cannot pass by offering nothing to check
};

void PrintTo(const window_case& c, std::ostream* out) {
    *out << c.name;
}

const window_case window_cases[] = {
    {"main_window",
     [](QWidget* root) {
         root->show();
         build_main_window(root, {[](QWidget*, message_kind, const QString&, const QString&) {},
                                  [](QWidget*, std::shared_ptr<const projection>) {}});
         return root;
     },
     10},
    {"results_window", [](QWidget* root) { return open_results_window(root, shared(saving_from_40)); }, 6},
    // Blank desired fields and a selector with nothing in it must still be named.
    {"results_window_with_no_desired_years",
     [](QWidget* root) { return open_results_window(root, shared(samples::flat_principal(0.0))); }, 6},
    {"summary", [](QWidget* root) { return show_summary(root, shared(saving_from_40)); }, 0},
    {"calculations", [](QWidget* root) { return show_calculations(root, shared(saving_from_40)); }, 0},
    {"visual", [](QWidget* root) { return show_visual(root, shared(saving_from_40)); }, 0},
    {"tax_guide", [](QWidget* root) { return show_tax_guide(root, shared(saving_from_40)); }, 1},
    // Three drop-downs, seven boxes, the check box and the grid.
    {"sensitivity_grid", [](QWidget* root) { return open_sensitivity_grid(root, saving_from_40, {}); }, 12},
};

bool inside_drop_down(QWidget* widget, QWidget* window) {
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        if (qobject_cast<QComboBox*>(up))
            return true;
    return false;
}

// Anything a user can operate or reach with Tab; the private parts of a drop-down are its own business.
bool is_control(QWidget* widget, QWidget* window) {
    if (inside_drop_down(widget, window) || !widget->isVisibleTo(window))
        return false;
    return qobject_cast<QAbstractButton*>(widget) || qobject_cast<QComboBox*>(widget) ||
           qobject_cast<QLineEdit*>(widget) || qobject_cast<QAbstractSpinBox*>(widget) ||
           (widget->focusPolicy() & Qt::TabFocus) != 0;
}

QRect rect_in(QWidget* window, QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// The nearest label on the value's left whose height overlaps it: what a sighted user reads as the row.
QLabel* row_label_of(QWidget* window, QLabel* value) {
    const QRect at = rect_in(window, value);
    QLabel* nearest = nullptr;
    int nearest_gap = INT_MAX;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (label == value || label->objectName().endsWith("_val") || !label->isVisibleTo(window))
            continue;
        const QRect r = rect_in(window, label);
        const bool same_row = r.top() < at.bottom() && at.top() < r.bottom();
        const int gap = at.left() - r.right();
        if (same_row && gap > 0 && gap < nearest_gap) {
            nearest = label;
            nearest_gap = gap;
        }
    }
    return nearest;
}

QLabel* buddy_of(QWidget* window, QWidget* field) {
    for (QLabel* label : window->findChildren<QLabel*>())
        if (label->buddy() == field)
            return label;
    return nullptr;
}

class every_window : public testing::TestWithParam<window_case> {
  protected:
    void SetUp() override {
        window_ = GetParam().open(&root_);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_));
    }

    QWidget root_;
    QWidget* window_ = nullptr;
};

TEST_P(every_window, names_each_control) {
    int controls = 0;
    for (QWidget* widget : window_->findChildren<QWidget*>()) {
        if (!is_control(widget, window_))
            continue;
        ++controls;
        // A blank figure is told by its caption alone.
        QLabel* caption = caption_of(widget);
        EXPECT_FALSE(spoken_name(widget).trimmed().isEmpty() && (!caption || caption->text().isEmpty()))
            << widget->metaObject()->className() << " " << widget->objectName().toStdString();
    }
    EXPECT_GE(controls, GetParam().controls);
}

TEST_P(every_window, names_each_field_after_its_visible_label) {
    for (QLineEdit* field : window_->findChildren<QLineEdit*>()) {
        if (inside_drop_down(field, window_))
            continue;
        QLabel* label = buddy_of(window_, field);
        ASSERT_NE(label, nullptr) << field->objectName().toStdString();
        EXPECT_TRUE(label->isVisibleTo(window_));
        EXPECT_EQ(field->accessibleName(), label->text()) << field->objectName().toStdString();
    }
}

// A figure is named by itself and labelled by its row, so that a screen reader says the row once and the
// figure once, whether it reads names alone (flat review) or names with their labels (focus).
TEST_P(every_window, names_each_value_cell_by_its_figure_labelled_by_its_row) {
    for (QLabel* value : window_->findChildren<QLabel*>()) {
        if (!value->objectName().endsWith("_val"))
            continue;
        QLabel* row = row_label_of(window_, value);
        ASSERT_NE(row, nullptr) << value->objectName().toStdString();
        EXPECT_EQ(spoken_name(value), value->text()) << value->objectName().toStdString();
        EXPECT_EQ(caption_of(value), row) << value->objectName().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(windows, every_window, testing::ValuesIn(window_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(metrics_grid, names_its_value_cells_by_their_figures_and_labels_them_by_their_rows) {
    QWidget root;
    const auto shown = shared(saving_from_40);
    QWidget* window = open_results_window(&root, shown);
    // A plain cell, the cell whose label carries the rate, and the estate cell built in a frame of its own.
    const std::tuple<const char*, const char*, std::string> cells[] = {
        {"total_years_val", "Total Investment Years:", "25"},
        {"final_value_val", "Final Account Value (Pre-Tax):", format_money(shown->final_value)},
        {"tax_on_gains_val", "Tax on Gains (15.0%):", format_money(shown->tax_on_gains)},
        {"net_value_val", "Net Lump Sum Distribution (After-Tax):", format_money(shown->net_value)},
    };
    for (const auto& [name, row, figure] : cells) {
        auto* value = window->findChild<QLabel*>(name);
        ASSERT_NE(value, nullptr) << name;
        EXPECT_EQ(spoken_name(value).toStdString(), figure) << name;
        QLabel* caption = caption_of(value);
        ASSERT_NE(caption, nullptr) << name;
        EXPECT_EQ(caption->text(), row) << name;
    }
}

TEST(detail_boxes, rename_their_figures_when_the_year_changes) {
    QWidget root;
    QWidget* window = open_results_window(&root, shared(saving_from_40));
    auto* selector = window->findChild<QComboBox*>("max_dist_selector");
    ASSERT_NE(selector, nullptr);
    selector->setCurrentIndex(2);
    emit selector->activated(2);
    const std::pair<const char*, const char*> cells[] = {{"ml_year_val", "3"}, {"ml_age_val", "67"}};
    for (const auto& [name, spoken] : cells)
        EXPECT_EQ(spoken_name(window->findChild<QLabel*>(name)), spoken) << name;
    // The other box keeps its first year.
    EXPECT_EQ(spoken_name(window->findChild<QLabel*>("dl_year_val")), "1");
}

} // namespace
} // namespace corvantis
