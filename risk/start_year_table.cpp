/*
 * Turns the cycles of a run into rows of ready text and shows them in a table that cannot be
 * edited, worst first. start_year_rows formats each cycle once, start_year_model holds the rows
 * and answers the view by role, and start_year_table styles itself and asks for a size that fits
 * them. Columns are known by their numbers, 0 to 4, so text_of and start_year_column must list
 * them in the same order.
 */
#include "risk/start_year_table.h"

#include "engine/format.h"
#include "figures/market_risk_text.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QColor>
#include <QHeaderView>
#include <QScrollBar>

namespace corvantis {

namespace {

constexpr int shown_rows = 10;

// column must be 0 to 4. The reference points into row and is valid no longer than row is.
const std::string& text_of(const start_year_row& row, int column) {
    const std::string* texts[] = {&row.mark, &row.start_year, &row.years_paid, &row.final_balance,
                                  &row.max_withdrawal};
    return *texts[column];
}

} // namespace

std::vector<start_year_row> start_year_rows(const risk_result& result, std::int64_t drawing_years) {
    std::vector<start_year_row> rows;
    const std::vector<risk_cycle> sorted = cycles_from_worst(result);
    rows.reserve(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const risk_cycle& cycle = sorted[i];
        // The values follow the order of start_year_row's fields. With marked_worst at 5, i = 0
        // gives "1st worst" and i = 4 "5th worst"; from i = 5 on the mark is empty. With five
        // cycles or fewer, all are marked.
        rows.push_back(
            {i < marked_worst ? format_ordinal(static_cast<std::int64_t>(i) + 1) + " worst" : std::string(),
             format_whole(cycle.start_year),
             format_whole(cycle.years_paid) + " of " + format_whole(drawing_years),
             format_money(cycle.final_balance), format_money(cycle.max_withdrawal)});
    }
    return rows;
}

std::string start_year_column(int column) {
    static constexpr const char* later[start_year_column_count - 1] = {
        "Start year", "Years paid in full", "Final balance", "Largest first withdrawal"};
    // Column 0 is built from marked_worst, so the heading follows the constant. The others sit one
    // place lower in the array: column 3 is later[2], "Final balance".
    return column == 0 ? "Worst " + format_count(marked_worst) : later[column - 1];
}

std::string cell_reading(const start_year_row& row, int column) {
    const std::string& text = text_of(row, column);
    // An empty text would leave a screen reader with a heading and no value, so it is read as
    // "no".
    return start_year_column(column) + ": " + (text.empty() ? std::string("no") : text);
}

start_year_model::start_year_model(QObject* parent) : QAbstractTableModel(parent) {}

void start_year_model::show_rows(std::vector<start_year_row> rows) {
    // The reset must enclose the swap: it tells attached views to drop their indexes and ask for
    // the row count again.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int start_year_model::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell, and the cells of a flat table have no children.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int start_year_model::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : start_year_column_count;
}

QVariant start_year_model::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const start_year_row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(text_of(row, index.column()));
    case Qt::AccessibleTextRole:
        return QString::fromStdString(cell_reading(row, index.column()));
    case Qt::ForegroundRole:
        // Decided by the row's mark and not by the column, so the whole of a marked row takes the
        // colour.
        return QColor(row.mark.empty() ? theme::white : theme::worse_fg);
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                                   : int(Qt::AlignRight | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant start_year_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 ||
        section >= start_year_column_count)
        return {};
    return QString::fromStdString(start_year_column(section));
}

start_year_table::start_year_table(QWidget* parent, start_year_model* model)
    : QTableView(parent), model_(model) {
    setObjectName(QStringLiteral("risk_start_years"));
    // setModel does not take ownership. model_ keeps the same pointer under its own type, for
    // rows() and sizeHint().
    setModel(model);
    setFont(theme::table_font());
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table for the next control; the arrow keys move within it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    verticalHeader()->hide();
    set_colours(this, theme::white, theme::window_bg);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, QColor(theme::window_bg));
    colours.setColor(QPalette::Highlight, QColor(theme::metric_bg));
    colours.setColor(QPalette::HighlightedText, QColor(theme::white));
    setPalette(colours);
    QHeaderView* header = horizontalHeader();
    header->setFont(theme::helvetica(12, theme::font_style::bold));
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionsClickable(false);
    QPalette heading = header->palette();
    for (const auto role : {QPalette::Button, QPalette::Window, QPalette::Base})
        heading.setColor(role, QColor(theme::metric_bg));
    heading.setColor(QPalette::ButtonText, QColor(theme::white));
    heading.setColor(QPalette::WindowText, QColor(theme::white));
    header->setPalette(heading);
    setAccessibleName(QStringLiteral("Every start year, from the worst"));
}

QSize start_year_table::sizeHint() const {
    const int frame = 2 * frameWidth();
    // The scroll bar's width is counted even when few rows need none, so that its appearance takes
    // no room from the columns.
    int width = frame + verticalScrollBar()->sizeHint().width();
    // Each column counts as the wider of its cells and its heading.
    for (int column = 0; column < model_->columnCount(); ++column)
        width += std::max(sizeHintForColumn(column), horizontalHeader()->sectionSizeHint(column));
    // At most ten rows are asked for: 3 rows give a height for 3, while 90 rows give a height for
    // 10 and the rest are scrolled to.
    const int rows = std::min(model_->rowCount(), shown_rows);
    return {width,
            horizontalHeader()->sizeHint().height() + rows * verticalHeader()->defaultSectionSize() + frame};
}

} // namespace corvantis
