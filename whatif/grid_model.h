// The cells of one grid as a table for the view: each cell's figure text, fill and text colours, tooltip and
// spoken name, filled in as results arrive. A new grid replaces the old one whole.
#pragma once

#include "engine/sensitivity_grid.h"
#include "figures/heat_palette.h"

#include <QAbstractTableModel>
#include <QFontMetricsF>
#include <QString>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace corvantis {

// A result of the computation: the cell at row-major index `index` of its grid.
struct finished_cell {
    std::size_t index = 0;
    grid_cell cell;
    bool desired_lasts = false;
};

class grid_model : public QAbstractTableModel {
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // Shows a new grid, every cell still to be computed.
    void show_grid(std::shared_ptr<const sensitivity_grid> grid);
    // Shows no grid.
    void clear();
    const sensitivity_grid* grid() const { return grid_.get(); }
    std::shared_ptr<const sensitivity_grid> shared_grid() const { return grid_; }

    // Takes results of the grid shown; the views repaint the cells that changed.
    void take(const std::vector<finished_cell>& finished);

    std::size_t finished_count() const { return finished_; }
    bool complete() const { return grid_ && finished_ == cells_.size(); }
    // The result of a cell, or null while it is computed.
    const grid_cell* cell_at(std::size_t row, std::size_t column) const;
    // Every result in row-major order, with the cells' marks; only while complete.
    grid_results results() const;

    // Whether the cell's plan's desired withdrawal lasts all its years; false while it is computed.
    bool lasts_at(std::size_t row, std::size_t column) const;

    // The ends of the colours, from the figures so far (heat_scale_of); low() > high() while there are none.
    double low() const { return low_; }
    double high() const { return high_; }
    rgb fill_of(double value) const;
    // The width in pixels of the widest cell text so far, in the font given: the view sizes its columns.
    void measure_in(const QFont& font);
    double widest_text() const { return widest_; }
    // The cell of the plan the grid was opened on, where the axes hold its values; -1 otherwise.
    int own_row() const { return own_row_; }
    int own_column() const { return own_column_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    std::shared_ptr<const sensitivity_grid> grid_;
    std::vector<std::optional<grid_cell>> cells_;
    std::vector<QString> texts_;
    std::vector<char> lasts_;
    std::vector<double> figures_; // every figure so far, in no order
    std::size_t finished_ = 0;
    double low_ = std::numeric_limits<double>::infinity();
    double high_ = -std::numeric_limits<double>::infinity();
    std::optional<QFontMetricsF> metrics_;
    double widest_ = 0.0;
    // Texts of one length and one count of signs and separators are equally wide (the digits are), so each
    // such shape is measured once.
    std::unordered_set<std::uint64_t> measured_shapes_;
    int own_row_ = -1;
    int own_column_ = -1;
};

} // namespace corvantis
