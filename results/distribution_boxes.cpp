#include "results/distribution_boxes.h"

#include "figures/detail_values.h"
#include "results/year_selector.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <array>
#include <vector>

namespace corvantis {

namespace {

struct row_spec {
    const char* label;
    const char* name; // after "ml_", "mr_", "dl_" or "dr_"
};

// In detail_field order; the balance row's label differs between the boxes.
constexpr std::array<row_spec, detail_field_count> rows{{
    {"Cost Basis:", "cost_basis_val"},
    {"Year:", "year_val"},
    {"Age:", "age_val"},
    {"Pre-Tax Withdrawal:", "withdraw_val"},
    {"Post-Tax Withdrawal:", "post_tax_val"},
    {"Gains:", "gains_val"},
    {"Tax for Year:", "tax_val"},
    {"Cumulative Tax:", "cum_val"},
    {nullptr, "after_val"},
    {"Cumulative Post-Tax Withdrawal:", "cum_post_tax_val"},
}};
constexpr std::size_t rows_per_column = 5;

struct box_spec {
    const char* name;
    const char* title;
    const char* selector_name;
    const char* field_prefix; // "m" or "d"
    const char* balance_label;
};

constexpr box_spec max_spec{"max_box", "Max Distribution Details", "max_dist_selector", "m",
                            "After Dist. Balance:"};
constexpr box_spec desired_spec{"desired_box", "Desired Distribution Details", "desired_year_selector", "d",
                                "Balance After Withdrawal:"};

using value_fields = std::array<QLabel*, detail_field_count>;

struct detail_box {
    QComboBox* selector = nullptr;
    value_fields fields{};
};

struct boxes_state {
    std::shared_ptr<const projection> shown;
    std::vector<double> cumulative_net;
    detail_box max;
    detail_box desired;
};

QString accessible_text(const char* label) {
    return QString(label).chopped(1);
}

value_fields build_value_columns(QFrame* box, QGridLayout* box_grid, const box_spec& spec) {
    value_fields fields{};
    for (std::size_t side = 0; side < 2; ++side) {
        QFrame* column = make_frame(box, QString("%1_%2").arg(spec.name, side == 0 ? "left" : "right"),
                                    theme::window_bg, 1);
        place(box_grid, column, {2, static_cast<int>(side)}, pad(5, 5), stretch::both);
        QGridLayout* grid = make_grid(column);
        // Empty trailing row and column keep the rows packed at the top left, as with unweighted cells.
        grid->setRowStretch(static_cast<int>(rows_per_column), 1);
        grid->setColumnStretch(2, 1);
        for (std::size_t r = 0; r < rows_per_column; ++r) {
            const std::size_t i = side * rows_per_column + r;
            const char* text = rows[i].label ? rows[i].label : spec.balance_label;
            QLabel* label = make_label(column, {}, text, theme::table_font());
            // A narrow box cuts the label rather than the figure beside it.
            label->setMinimumWidth(1);
            place(grid, label, {static_cast<int>(r), 0}, pad(5, 2), stretch::none,
                  Qt::AlignLeft | Qt::AlignVCenter);
            QLabel* value = make_label(
                column, QString("%1%2_%3").arg(spec.field_prefix, side == 0 ? "l" : "r", rows[i].name),
                QString(), theme::table_font());
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            value->setAccessibleName(QString("%1 %2").arg(spec.title, accessible_text(text)));
            place(grid, value, {static_cast<int>(r), 1}, pad(5, 2), stretch::none,
                  Qt::AlignRight | Qt::AlignVCenter);
            fields[i] = value;
        }
    }
    return fields;
}

detail_box build_box(QGridLayout* container, int column, const box_spec& spec, year_list_model* model) {
    QFrame* box = make_frame(container->parentWidget(), spec.name, theme::window_bg, 2);
    place(container, box, {0, column}, pad(5, 5), stretch::both);
    QGridLayout* grid = make_grid(box);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(3, 1);

    QLabel* title = make_label(box, QString("%1_title").arg(spec.name), spec.title, theme::large_font());
    place(grid, title, {0, 0, 1, 2}, pad(10, 10, 10, 5), stretch::none, Qt::AlignLeft | Qt::AlignVCenter);

    detail_box built;
    built.selector = make_year_selector(box, spec.selector_name, model);
    built.selector->setAccessibleName(QString("%1 year").arg(spec.title));
    place(grid, built.selector, {1, 0, 1, 2}, pad(10, 0, 10, 10), stretch::horizontal);

    built.fields = build_value_columns(box, grid, spec);
    return built;
}

void show_texts(const value_fields& fields, const detail_texts& texts) {
    for (std::size_t i = 0; i < detail_field_count; ++i)
        fields[i]->setText(QString::fromStdString(texts[i]));
}

void update_max_box(const boxes_state& state) {
    const int index = state.max.selector->currentIndex();
    show_texts(state.max.fields, max_box_texts(*state.shown, index >= 0 ? index + 1 : 1));
}

void update_desired_box(const boxes_state& state) {
    const int index = state.desired.selector->currentIndex();
    show_texts(state.desired.fields, desired_box_texts(*state.shown, state.cumulative_net, index));
}

} // namespace

void build_distribution_boxes(QWidget* bottom_container, std::shared_ptr<const projection> shown) {
    auto* container = qobject_cast<QGridLayout*>(bottom_container->layout());
    if (!container)
        container = make_grid(bottom_container);

    auto state = std::make_shared<boxes_state>();
    state->shown = shown;
    state->cumulative_net = cumulative_net_distributions(*shown);
    state->max = build_box(container, 0, max_spec, new year_list_model(shown, schedule_kind::max));
    state->desired =
        build_box(container, 1, desired_spec, new year_list_model(shown, schedule_kind::desired));

    // activated, not currentIndexChanged: picking the entry already shown must refresh the box too.
    QObject::connect(state->max.selector, &QComboBox::activated, state->max.selector,
                     [state](int) { update_max_box(*state); });
    QObject::connect(state->desired.selector, &QComboBox::activated, state->desired.selector,
                     [state](int) { update_desired_box(*state); });

    update_max_box(*state);
    update_desired_box(*state);
}

} // namespace corvantis
