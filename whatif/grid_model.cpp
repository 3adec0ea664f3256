/*
 * Keeps one grid's results in row-major vectors, with the values derived from them: finished
 * texts, the ends of the colour scale and the widest text. show_grid sizes and empties everything,
 * take fills it batch by batch, and data and headerData answer the views from what is stored. A
 * batch carries bare indexes, so take must be given only results of the grid last passed to
 * show_grid.
 */
#include "whatif/grid_model.h"

#include "drawing/rgb_colour.h"
#include "engine/numeric.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"

#include <QColor>

#include <algorithm>

namespace corvantis {

namespace {

// The text's length and how many of its characters are not digits, which is all its width depends on in a
// font whose digits are alike: "$1,234.50" and "$9,876.01" have one shape, "$-1,234.5" another.
std::uint64_t shape_of(const QString& text) {
    std::uint64_t others = 0;
    std::uint64_t minus = 0;
    for (const QChar c : text) {
        others += c.isDigit() ? 0 : 1;
        minus += c == QLatin1Char('-') ? 1 : 0;
    }
    // Packs the three counts into separate bit ranges. "$1,234.50" gives length 9, no minus and 3
    // others; "$-1,234.5" gives 9, 1 and 4, so it is measured separately.
    return static_cast<std::uint64_t>(text.size()) << 32 | minus << 16 | others;
}

} // namespace

void grid_model::show_grid(std::shared_ptr<const sensitivity_grid> grid) {
    // The vectors change size between begin and end, so the views must drop their old indexes. The
    // grid must not be null: it is read at once.
    beginResetModel();
    grid_ = std::move(grid);
    cells_.assign(grid_->cell_count(), std::nullopt);
    texts_.assign(grid_->cell_count(), QString());
    lasts_.assign(grid_->cell_count(), 0);
    figures_.clear();
    finished_ = 0;
    low_ = std::numeric_limits<double>::infinity();
    high_ = -std::numeric_limits<double>::infinity();
    // Starting from the refused text means that a refused cell arriving later cannot widen the
    // columns.
    widest_ = metrics_ ? metrics_->horizontalAdvance(QString::fromUtf8(refused_cell_text)) : 0.0;
    // Must be emptied along with widest_: a shape remembered from the last grid would not be
    // measured again, and the columns could come out too narrow.
    measured_shapes_.clear();
    const cell_place own = own_cell(*grid_);
    own_row_ = own.row;
    own_column_ = own.column;
    endResetModel();
}

void grid_model::clear() {
    beginResetModel();
    grid_.reset();
    cells_.clear();
    texts_.clear();
    lasts_.clear();
    figures_.clear();
    // Zero finished of zero cells does not count as complete, because complete() also asks for a
    // grid.
    finished_ = 0;
    own_row_ = own_column_ = -1;
    endResetModel();
}

// Affects only texts measured from now on and leaves widest_ alone, so the font has to be set
// before a grid is shown.
void grid_model::measure_in(const QFont& font) {
    metrics_.emplace(font);
}

void grid_model::take(const std::vector<finished_cell>& finished) {
    // An empty batch returns before grid_ is read; any other batch needs a grid.
    if (finished.empty())
        return;
    const plan_figure figure = grid_->request().figure;
    for (const finished_cell& done : finished) {
        // A cell delivered twice counts once; complete() tests for equality, so an overshoot would
        // keep it false.
        if (!cells_[done.index])
            ++finished_;
        cells_[done.index] = done.cell;
        lasts_[done.index] = done.desired_lasts;
        QString& text = texts_[done.index];
        if (const double* value = std::get_if<double>(&done.cell)) {
            text = QString::fromStdString(grid_figure_text(figure, *value));
            figures_.push_back(*value);
        } else {
            text = QString::fromUtf8(refused_cell_text);
        }
        // insert reports whether the shape is new, so a thousand cells shaped like "$1,234.50"
        // cost one measurement.
        if (metrics_ && measured_shapes_.insert(shape_of(text)).second)
            widest_ = std::max(widest_, metrics_->horizontalAdvance(text));
    }
    if (const std::optional<heat_scale> scale = heat_scale_of(figures_)) {
        low_ = scale->low;
        high_ = scale->high;
    }
    // The colours span the figures so far, so new figures can move the ends and repaint them all.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

const grid_cell* grid_model::cell_at(std::size_t row, std::size_t column) const {
    if (!grid_)
        return nullptr;
    // Nothing checks the range here, so row and column must lie inside the grid. In a grid of 5
    // columns, row 2, column 3 is index 2 * 5 + 3 = 13.
    const auto& cell = cells_[row * grid_->column_count() + column];
    return cell ? &*cell : nullptr;
}

bool grid_model::lasts_at(std::size_t row, std::size_t column) const {
    return grid_ && lasts_[row * grid_->column_count() + column] != 0;
}

grid_results grid_model::results() const {
    grid_results all{{}, lasts_};
    all.cells.reserve(cells_.size());
    for (const auto& cell : cells_)
        all.cells.push_back(cell ? *cell : grid_cell{std::string()});
    return all;
}

rgb grid_model::fill_of(double value) const {
    return heat_colour(heat_position(value, low_, high_));
}

int grid_model::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a table have no rows beneath them.
    return grid_ && !parent.isValid() ? static_cast<int>(grid_->row_count()) : 0;
}

int grid_model::columnCount(const QModelIndex& parent) const {
    return grid_ && !parent.isValid() ? static_cast<int>(grid_->column_count()) : 0;
}

QVariant grid_model::data(const QModelIndex& index, int role) const {
    if (!grid_ || !index.isValid())
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const grid_cell* cell = cell_at(row, column);
    switch (role) {
    case Qt::DisplayRole:
        return texts_[row * grid_->column_count() + column];
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        const double* value = cell ? std::get_if<double>(cell) : nullptr;
        // A refused or uncomputed cell has no colours; cell_painter takes the missing fill as its
        // cue for the theme's colours and centred text.
        if (!value)
            return {};
        const rgb fill = fill_of(*value);
        return qcolour(role == Qt::BackgroundRole ? fill : text_colour_on(fill));
    }
    case Qt::ToolTipRole: {
        const cell_words words = words_of_cell(*grid_, row, column, cell, lasts_at(row, column));
        QString tip = QString::fromStdString(words.place + '\n' + words.figure);
        // A refused cell holds its message in place of a figure, and the tooltip adds it on a line
        // of its own.
        if (const std::string* message = cell ? std::get_if<std::string>(cell) : nullptr)
            tip += '\n' + QString::fromStdString(*message);
        if (words.lasts)
            tip += '\n' + QString::fromStdString(lasts_key(lasts_shown::outline_and_mark));
        return tip;
    }
    case Qt::AccessibleTextRole:
        return QString::fromStdString(words_of_cell(*grid_, row, column, cell, lasts_at(row, column)).name());
    case Qt::AccessibleDescriptionRole: {
        const std::string* message = cell ? std::get_if<std::string>(cell) : nullptr;
        return message ? QString::fromStdString(*message) : QString();
    }
    default:
        return {};
    }
}

QVariant grid_model::headerData(int section, Qt::Orientation orientation, int role) const {
    if (!grid_ || role != Qt::DisplayRole)
        return {};
    const auto n = static_cast<std::size_t>(section);
    if (orientation == Qt::Vertical)
        return QString::fromStdString(reformat_entry_text(grid_->row_texts()[n]));
    // A grid without a column axis has no column texts to index, so its heading names the figure
    // instead.
    if (grid_->column_texts().empty())
        return QString::fromUtf8(facts_of(grid_->request().figure).label);
    return QString::fromStdString(reformat_entry_text(grid_->column_texts()[n]));
}

} // namespace corvantis
