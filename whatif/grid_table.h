// The grid itself: a table of cells coloured by their figures, the plan's own cell framed, the cells whose
// desired withdrawal lasts outlined, a cell cursor
// moved by the arrow keys, Home and End, and Enter or a double-click to open a cell's plan.
#pragma once

#include "whatif/grid_model.h"

#include <QRect>
#include <QTableView>

#include <array>

namespace corvantis {

// The one-pixel rectangles, outer first, of the outline of a cell (at `cell`) whose desired withdrawal lasts:
// just inside the plan's own frame and outside the cursor, so that all three can show at once.
std::array<QRect, 2> lasts_outline(const QRect& cell);

class grid_table : public QTableView {
    Q_OBJECT

  public:
    grid_table(QWidget* parent, grid_model* model);

    grid_model* cells() const { return model_; }
    // Sizes the headings to a new grid's axis values.
    void fit_headings();
    // Sizes the columns to the widest text so far, so that no figure is cut.
    void fit_columns();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  signals:
    // Enter was pressed on a cell, or it was double-clicked.
    void open_requested(int row, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    grid_model* model_;
    int heading_width_ = 0; // the widest column heading with its padding
};

} // namespace corvantis
