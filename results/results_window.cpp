#include "results/results_window.h"

#include "figures/metrics.h"
#include "figures/product_names.h"
#include "popups/popups.h"
#include "results/distribution_boxes.h"
#include "results/results_menu.h"
#include "ui/accessibility.h"
#include "ui/figure_navigation.h"
#include "ui/grid.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "ui/window_order.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

namespace corvantis {

namespace {

constexpr window_size designed_size{700, 800};

// Grid rows of outer_frame. The metrics and the detail boxes keep their natural height and each is followed
// by an empty row that takes its share of any extra height (two parts and one part): a Qt stretch factor
// would instead size the two areas in proportion, ignoring what their contents need.
constexpr int metrics_row = 3;
constexpr int metrics_extra_row = 4;
constexpr int boxes_row = 5;
constexpr int boxes_extra_row = 6;
constexpr int buttons_row = 7;

using popup_builder = QWidget* (*)(QWidget*, std::shared_ptr<const projection>);

struct popup_button {
    const char* text;
    const char* name;
    popup_builder open;
};

constexpr popup_button popup_buttons[] = {
    {"Summary", "summary_button", &show_summary},
    {"Calculations", "calculations_button", &show_calculations},
    {"Visual", "visual_button", &show_visual},
    {"2025 Tax Guide", "tax_guide_button", &show_tax_guide},
};

constexpr spacing label_cell_space = pad(5, 3, 2, 3);
constexpr spacing value_cell_space = pad(2, 3, 5, 3);

QFrame* build_outer_frame(QWidget* window) {
    QWidget* content = add_scrolled_content(window);
    QGridLayout* grid = make_grid(content);
    QFrame* outer = make_frame(content, "outer_frame", theme::window_bg, 4);
    place(grid, outer, {0, 0}, pad(15, 15), stretch::both);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    return outer;
}

void build_headers(QFrame* outer, QGridLayout* grid) {
    struct header {
        const char* text;
        const char* name;
        QFont font;
        spacing space;
    };
    const header headers[] = {
        {firm_name, "results_header", theme::title_font(), pad(0, 20, 0, 5)},
        {"Brenmoor Financial", "results_subheader", theme::subheader_font(), pad(0, 0, 0, 5)},
        {"Calculator", "results_caption", theme::helvetica(12, theme::font_style::italic), pad(0, 0, 0, 20)},
    };
    int row = 0;
    for (const header& h : headers) {
        QLabel* label = make_label(outer, h.name, h.text, h.font);
        place(grid, label, {row++, 0, 1, 4}, h.space, stretch::none, Qt::AlignCenter);
    }
}

// The after-tax lump sum, with the estate note under it when the amount is large enough to matter.
QWidget* build_estate_cell(QWidget* table, const projection& shown, const metric_cell& cell, QLabel* caption,
                           std::vector<QWidget*>& figures) {
    QFrame* estate = make_frame(table, "estate_cell", theme::metric_bg);
    auto* stack = new QVBoxLayout(estate);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    QLabel* value =
        make_label(estate, cell.name, {}, theme::result_label_font(), theme::white, theme::metric_bg);
    label_figure(value, caption);
    value->setText(QString::fromStdString(cell.value));
    figures.push_back(value);
    stack->addWidget(value, 0, Qt::AlignRight | Qt::AlignTop);
    if (shows_estate_note(shown)) {
        QLabel* note =
            make_label(estate, "estate_note", "(estate tax considerations)",
                       theme::helvetica(12, theme::font_style::bold), theme::red, theme::metric_bg);
        stack->addWidget(note, 0, Qt::AlignRight | Qt::AlignTop);
    }
    stack->addStretch(1);
    return estate;
}

void build_results_table(QFrame* outer, QGridLayout* outer_grid, const projection& shown) {
    QFrame* table = make_frame(outer, "results_table", theme::window_bg);
    place(outer_grid, table, {metrics_row, 0, 1, 4}, pad(10, 10), stretch::both);
    // No stretch factors: Qt then starts each column at the width its cells ask for and shares any surplus
    // or shortage equally, which is what four equal weights mean; with factors it would force equal widths
    // and cut the long labels.
    QGridLayout* grid = make_grid(table);

    QLabel* title = make_label(table, "results_title", "Simulation Results",
                               theme::helvetica(18, theme::font_style::bold), theme::white, theme::metric_bg);
    title->setAlignment(Qt::AlignCenter);
    place(grid, title, {0, 0, 1, 4}, pad(0, 5), stretch::both);

    const auto cells = metric_cells(shown);
    std::vector<QWidget*> figures;
    const char* max_colour = max_distribution_exceeds_desired(shown) ? theme::ok_green : theme::short_red;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const metric_cell& cell = cells[i];
        const int row = static_cast<int>(i / 2) + 1;
        const int column = static_cast<int>(i % 2) * 2;
        QLabel* label = make_label(table, {}, QString::fromStdString(cell.label), theme::result_label_font(),
                                   theme::white, theme::metric_bg);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        place(grid, label, {row, column}, label_cell_space, stretch::both);

        QWidget* value = nullptr;
        if (cell.kind == metric::net_value) {
            value = build_estate_cell(table, shown, cell, label, figures);
        } else {
            const bool coloured = cell.kind == metric::max_annual_dist;
            auto* text = make_label(table, cell.name, {}, theme::result_label_font(),
                                    coloured ? max_colour : theme::white, theme::metric_bg);
            text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            label_figure(text, label);
            text->setText(QString::fromStdString(cell.value));
            if (coloured) {
                // The colour is a judgement; say against what, to the pointer and to a screen reader.
                const QString meaning = QString::fromStdString(max_colour_meaning(shown));
                text->setToolTip(meaning);
                text->setAccessibleDescription(meaning);
            }
            figures.push_back(text);
            value = text;
        }
        place(grid, value, {row, column + 1}, value_cell_space, stretch::both);
    }
    QLabel* outcome = make_label(table, "desired_outcome_line",
                                 QString::fromStdString(desired_outcome_line(shown)), theme::table_font());
    place(grid, outcome, {5, 0, 1, 4}, pad(0, 6, 0, 0), stretch::horizontal);
    label_figure(outcome, nullptr);
    figures.push_back(outcome);
    make_figures_navigable(figures, 2);
}

void build_bottom_container(QFrame* outer, QGridLayout* outer_grid, std::shared_ptr<const projection> shown) {
    QFrame* bottom = make_frame(outer, "bottom_container", theme::window_bg);
    place(outer_grid, bottom, {boxes_row, 0, 1, 4}, pad(10, 10), stretch::both);
    QGridLayout* grid = make_grid(bottom);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    build_distribution_boxes(bottom, std::move(shown));
}

void build_popup_buttons(QWidget* window, QFrame* outer, QGridLayout* grid,
                         std::shared_ptr<const projection> shown) {
    int column = 0;
    for (const popup_button& spec : popup_buttons) {
        QPushButton* button = make_button(outer, spec.name, spec.text, theme::button_variant::popup);
        place(grid, button, {buttons_row, column++}, pad(0, 10), stretch::none, Qt::AlignCenter);
        const popup_builder open = spec.open;
        QObject::connect(button, &QPushButton::clicked, window,
                         [window, shown, open] { open(window, shown); });
    }
}

} // namespace

QWidget* open_results_window(QWidget* root, std::shared_ptr<const projection> shown,
                             const dialog_services& dialogs) {
    QWidget* window = make_window(root, "result_window", calculator_name, theme::result_bg);
    // Later windows carry their number, and so do the pop-ups they open.
    window->setWindowTitle(numbered_title(window->windowTitle(), take_window_number(root, window)));
    // Laid out once at the designed size, which most content fits; grown below only when it does not.
    window->resize(designed_size.width, designed_size.height);

    QFrame* outer = build_outer_frame(window);
    QGridLayout* grid = make_grid(outer);
    for (int column = 0; column < 4; ++column)
        grid->setColumnStretch(column, 1);
    grid->setRowStretch(metrics_extra_row, 2);
    grid->setRowStretch(boxes_extra_row, 1);

    build_headers(outer, grid);
    build_results_table(outer, grid, *shown);
    build_bottom_container(outer, grid, shown);
    build_popup_buttons(window, outer, grid, shown);
    // The menu bar, the content and the status bar fit the designed size together.
    add_results_menu(window, shown, dialogs);
    add_status_bar(window);

    open_at_content_size(window, designed_size, placement::by_window_manager);
    window->show();
    return window;
}

} // namespace corvantis
