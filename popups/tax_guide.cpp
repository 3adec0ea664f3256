#include "popups/popups.h"

#include "drawing/text_wrap.h"
#include "figures/tax_tables.h"
#include "popups/popup_window.h"
#include "popups/table_cells.h"
#include "ui/accessibility.h"
#include "ui/figure_navigation.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

#include <array>
#include <memory>
#include <vector>

namespace corvantis {

namespace {

constexpr int range_wrap_px = 200;
constexpr int senior_note_wrap_px = 480;
constexpr Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;

// Grids that give no weight keep their content at its requested size in the top-left corner.
QGridLayout* make_unweighted_grid(QWidget* owner) {
    QGridLayout* grid = make_grid(owner);
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    return grid;
}

void add_text_table(QGridLayout* column, int row, const QString& title, std::span<const text_pair> rows,
                    const QString& name, std::vector<QWidget*>& figures) {
    QWidget* owner = column->parentWidget();
    QGroupBox* group = make_group(owner, name, title, theme::table_font(), 2);
    place(column, group, {row, 0}, pad(5, 5), stretch::horizontal);
    QGridLayout* table = make_unweighted_grid(group);
    const QFont font = theme::table_font();
    int r = 0;
    for (const text_pair& pair : rows) {
        QLabel* key = make_label(group, {}, QString::fromUtf8(pair.key), font);
        place(table, key, {r, 0}, pad(5, 2), stretch::none, left);
        QLabel* value = make_label(group, {}, QString::fromUtf8(pair.value), font);
        place(table, value, {r, 1}, pad(5, 2), stretch::none, right);
        label_figure(value, key);
        figures.push_back(value);
        ++r;
    }
}

QFrame* build_left_column(QWidget* window) {
    QFrame* frame = make_frame(window, "tax_guide_left");
    QGridLayout* column = make_unweighted_grid(frame);
    place(column,
          make_label(frame, {}, "Long-term Capital Gains/Qualified Dividend Rates", theme::large_font()),
          {0, 0}, pad(0, 0, 0, 10), stretch::none, left);
    // The figures of the three tables, one stop in the Tab order; each table's title is its panel's name.
    std::vector<QWidget*> figures;
    add_text_table(column, 1, "0.0% rate when taxable income is below:", cg_0(), "cg_0_table", figures);
    add_text_table(column, 2, "15.0% rate when taxable income is below:", cg_15(), "cg_15_table", figures);
    QLabel* note = make_label(frame, "rate_note",
                              "20.0% rate applies to higher taxable income amounts;\n"
                              "28.0% rate applies to capital gains on collectibles",
                              theme::table_font());
    note->setAlignment(left);
    place(column, note, {3, 0}, pad(5, 5), stretch::none, left);
    add_text_table(column, 4, "Standard Deduction", std_ded(), "std_ded_table", figures);
    // Wrapped to the width of the table above, so that the window keeps its designed width.
    QLabel* senior = make_label(
        frame, "senior_deduction_note",
        wrap_text(QString::fromUtf8(senior_deduction_note), theme::table_font(), senior_note_wrap_px),
        theme::table_font());
    senior->setAlignment(left);
    place(column, senior, {5, 0}, pad(5, 5), stretch::none, left);
    make_figures_navigable(figures, 1);
    return frame;
}

// The ruled cells of the bracket table, made once for the longest table: a switch of status rewrites their
// texts, so the table owns the same widgets and layout items however often the status changes.
struct bracket_cells {
    struct row {
        std::array<QFrame*, 2> cells{};
        std::array<QLabel*, 2> texts{};
    };
    std::vector<row> rows;
};

bracket_cells build_bracket_cells(QFrame* table) {
    auto* grid = static_cast<QGridLayout*>(table->layout());
    const QFont font = theme::table_font();
    bracket_cells built;
    built.rows.resize(most_bracket_table_rows());
    for (std::size_t r = 0; r < built.rows.size(); ++r) {
        for (int column = 0; column < 2; ++column) {
            const QString name = QString("bracket_%1_%2").arg(r).arg(column);
            QFrame* cell = make_ruled_block_cell(table, QString(), font, name);
            place(grid, cell, {static_cast<int>(r), column}, {}, stretch::both);
            built.rows[r].cells[column] = cell;
            built.rows[r].texts[column] = cell->findChild<QLabel*>(name);
        }
        label_figure(built.rows[r].texts[1], built.rows[r].texts[0]);
    }
    std::vector<QWidget*> rates;
    for (const auto& row : built.rows)
        rates.push_back(row.texts[1]);
    make_figures_navigable(rates, 1);
    return built;
}

// Shows the table of one filing status; rows it does not need are emptied and hidden, so they take no room.
void update_brackets(const bracket_cells& table, filing_status selection) {
    const QFont font = theme::table_font();
    const auto rows = bracket_table_rows(selection);
    for (std::size_t r = 0; r < table.rows.size(); ++r) {
        const bool used = r < rows.size();
        const QString texts[2] = {
            used ? wrap_text(QString::fromStdString(rows[r].first), font, range_wrap_px) : QString(),
            used ? QString::fromStdString(rows[r].second) : QString(),
        };
        for (int column = 0; column < 2; ++column) {
            table.rows[r].texts[column]->setText(texts[column]);
            table.rows[r].cells[column]->setVisible(used);
        }
    }
}

QFrame* build_right_column(QWidget* window) {
    QFrame* frame = make_frame(window, "tax_guide_right");
    QGridLayout* column = make_unweighted_grid(frame);
    place(column, make_label(frame, {}, "Tax Brackets for 2025", theme::large_font()), {0, 0},
          pad(0, 0, 0, 10), stretch::none, left);

    QComboBox* selector = make_dropdown(frame, "filing_status_selector");
    caption_drop_down(selector, QStringLiteral("Filing status"));
    for (const filing_status_brackets& set : tax_brackets())
        selector->addItem(QString::fromUtf8(set.name));
    selector->setCurrentIndex(static_cast<int>(filing_status::married_jointly));
    place(column, selector, {1, 0}, pad(0, 0, 0, 10), stretch::horizontal);

    QFrame* table = make_frame(frame, "bracket_table");
    place(column, table, {2, 0}, {}, stretch::both);
    QGridLayout* table_grid = make_grid(table);
    table_grid->setColumnStretch(0, 1);
    table_grid->setColumnStretch(1, 1);
    // One pixel of space around every cell, given as the grid's spacing: a hidden row then takes no room.
    table_grid->setContentsMargins(1, 1, 1, 1);
    table_grid->setSpacing(2);
    auto cells = std::make_shared<const bracket_cells>(build_bracket_cells(table));

    // activated, not currentIndexChanged: choosing the status already shown rebuilds the table too. The list
    // holds the statuses in the order of the enumeration.
    QObject::connect(selector, &QComboBox::activated, table,
                     [cells](int index) { update_brackets(*cells, static_cast<filing_status>(index)); });
    update_brackets(*cells, filing_status::married_jointly);
    // The tables' figures come first in the Tab order, as they are read, but the keyboard starts here.
    selector->setFocus(Qt::OtherFocusReason);
    return frame;
}

} // namespace

QWidget* show_tax_guide(QWidget* results_window, std::shared_ptr<const projection>) {
    const auto [window, content, grid] =
        make_popup_window(results_window, "2025 Tax Guide", "tax_guide_window", 800, 600);
    // No weights: the content keeps the size it asks for, from the top-left corner.
    grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    QLabel* header = make_label(content, "tax_guide_header", "2025 Tax Guide", theme::title_font());
    place(grid, header, {0, 0, 1, 2}, pad(0, 10, 0, 5));
    place(grid, build_left_column(content), {1, 0}, pad(10, 10), stretch::both);
    place(grid, build_right_column(content), {1, 1}, pad(10, 10), stretch::both);

    add_watermark(window);
    show_popup(window);
    return window;
}

} // namespace corvantis
