#include "results/distribution_boxes.h"

#include "figures/detail_values.h"
#include "results/year_selector.h"
#include "ui/accessibility.h"
#include "ui/figure_navigation.h"
#include "ui/grid.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

#include <algorithm>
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
    QFrame* box = nullptr;
    QComboBox* selector = nullptr;
    value_fields fields{};
};

struct boxes_state {
    std::shared_ptr<const projection> shown;
    std::vector<double> cumulative_net;
    detail_box max;
    detail_box desired;
};

// The first and the last year show each field's widest text: amounts grow or shrink steadily over the years.
std::array<int, detail_field_count> widest_texts(const std::array<detail_texts, 2>& ends, const QFont& font) {
    const QFontMetrics metrics(font);
    std::array<int, detail_field_count> widths{};
    for (const detail_texts& texts : ends)
        for (std::size_t i = 0; i < detail_field_count; ++i)
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(QString::fromStdString(texts[i])));
    return widths;
}

// The left rows above the right rows, each group in its own frame across the whole box.
void build_value_frames(QFrame* box, QGridLayout* box_grid, const box_spec& spec,
                        const std::array<detail_texts, 2>& ends, detail_box& built) {
    const QFont font = theme::table_font();
    const std::array<int, detail_field_count> widths = widest_texts(ends, font);
    for (std::size_t side = 0; side < 2; ++side) {
        QFrame* frame = make_frame(box, QString("%1_%2").arg(spec.name, side == 0 ? "left" : "right"),
                                   theme::window_bg, 1);
        place(box_grid, frame, {2 + static_cast<int>(side), 0, 1, 2}, pad(5, 5), stretch::both);
        QGridLayout* grid = make_grid(frame);
        // An empty trailing row keeps the rows packed at the top; the figures keep to the right edge, so the
        // two frames of a box line their figures up.
        grid->setRowStretch(static_cast<int>(rows_per_column), 1);
        grid->setColumnStretch(1, 1);
        for (std::size_t r = 0; r < rows_per_column; ++r) {
            const std::size_t i = side * rows_per_column + r;
            const QString text = rows[i].label ? rows[i].label : spec.balance_label;
            QLabel* caption = make_label(frame, {}, text, font);
            place(grid, caption, {static_cast<int>(r), 0}, pad(5, 2), stretch::none,
                  Qt::AlignLeft | Qt::AlignVCenter);
            QLabel* value = make_label(
                frame, QString("%1%2_%3").arg(spec.field_prefix, side == 0 ? "l" : "r", rows[i].name),
                QString(), font);
            value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Wide enough for every year's figure, so that stepping through the years never cuts one.
            value->setMinimumWidth(widths[i]);
            place(grid, value, {static_cast<int>(r), 1}, pad(5, 2), stretch::none,
                  Qt::AlignRight | Qt::AlignVCenter);
            label_figure(value, caption);
            built.fields[i] = value;
        }
    }
    make_figures_navigable({built.fields.begin(), built.fields.end()}, 1);
}

detail_box build_box(QGridLayout* container, int column, const box_spec& spec, year_list_model* model,
                     const std::array<detail_texts, 2>& ends) {
    QFrame* box = make_frame(container->parentWidget(), spec.name, theme::window_bg, 2);
    place(container, box, {0, column}, pad(5, 5), stretch::both);
    QGridLayout* grid = make_grid(box);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    QLabel* title = make_label(box, QString("%1_title").arg(spec.name), spec.title, theme::large_font());
    place(grid, title, {0, 0, 1, 2}, pad(10, 10, 10, 5), stretch::none, Qt::AlignLeft | Qt::AlignVCenter);

    detail_box built;
    built.box = box;
    built.selector = make_year_selector(box, spec.selector_name, model);
    caption_drop_down(built.selector, QString("%1 year").arg(spec.title));
    place(grid, built.selector, {1, 0, 1, 2}, pad(10, 0, 10, 10), stretch::horizontal);

    build_value_frames(box, grid, spec, ends, built);
    return built;
}

void show_texts(const detail_box& box, const detail_texts& texts) {
    for (std::size_t i = 0; i < detail_field_count; ++i)
        box.fields[i]->setText(QString::fromStdString(texts[i]));
}

void update_max_box(const boxes_state& state) {
    const int index = state.max.selector->currentIndex();
    show_texts(state.max, max_box_texts(*state.shown, index >= 0 ? index + 1 : 1));
}

void update_desired_box(const boxes_state& state) {
    const int index = state.desired.selector->currentIndex();
    show_texts(state.desired, desired_box_texts(*state.shown, state.cumulative_net, index));
}

} // namespace

void build_distribution_boxes(QWidget* bottom_container, std::shared_ptr<const projection> shown) {
    auto* container = qobject_cast<QGridLayout*>(bottom_container->layout());
    if (!container)
        container = make_grid(bottom_container);

    auto state = std::make_shared<boxes_state>();
    state->shown = shown;
    state->cumulative_net = cumulative_net_distributions(*shown);
    const std::int64_t years = shown->distribution_years;
    const auto rows_desired = static_cast<std::int64_t>(shown->desired_results.size());
    state->max = build_box(container, 0, max_spec, new year_list_model(shown, schedule_kind::max),
                           {max_box_texts(*shown, 1), max_box_texts(*shown, years)});
    state->desired = build_box(container, 1, desired_spec, new year_list_model(shown, schedule_kind::desired),
                               {desired_box_texts(*shown, state->cumulative_net, 0),
                                desired_box_texts(*shown, state->cumulative_net, rows_desired - 1)});

    // activated, not currentIndexChanged: picking the entry already shown must refresh the box too.
    QObject::connect(state->max.selector, &QComboBox::activated, state->max.selector,
                     [state](int) { update_max_box(*state); });
    QObject::connect(state->desired.selector, &QComboBox::activated, state->desired.selector,
                     [state](int) { update_desired_box(*state); });

    // Both boxes as wide as the wider needs, so each keeps half the width.
    const int widest =
        std::max(state->max.box->minimumSizeHint().width(), state->desired.box->minimumSizeHint().width());
    for (int column = 0; column < 2; ++column)
        container->setColumnMinimumWidth(column, widest + 10);

    update_max_box(*state);
    update_desired_box(*state);
    // The figures come first in the Tab order, as they are read, but the keyboard starts on the year.
    state->max.selector->setFocus(Qt::OtherFocusReason);
}

} // namespace corvantis
