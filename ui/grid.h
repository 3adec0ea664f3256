// Placing a widget in a grid cell with space around it (the parent's background shows through the space),
// stretched along some axes and aligned along the others.
#pragma once

#include <Qt>

class QGridLayout;
class QWidget;

namespace corvantis {

struct spacing {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// h on the left and right, v above and below.
constexpr spacing pad(int h, int v) {
    return {h, v, h, v};
}
constexpr spacing pad(int left, int top, int right, int bottom) {
    return {left, top, right, bottom};
}

enum class stretch { none, horizontal, vertical, both };

struct cell {
    int row = 0;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
};

// The space is carried by a nested layout, so the widget keeps its parent. Returns the widget.
QWidget* place(QGridLayout* grid, QWidget* widget, cell where, spacing space = {},
               stretch fill = stretch::none, Qt::Alignment align = Qt::AlignCenter);

// The same for a widget that is a child of another widget than the grid's: the grid sizes the cell by it and
// places it there as if it were its own, in coordinates taken from the origin of the widget's parent, which
// must start where the grid's widget does until it is moved. The cell stays empty once the widget is gone.
QWidget* place_apart(QGridLayout* grid, QWidget* widget, cell where, spacing space = {},
                     stretch fill = stretch::none, Qt::Alignment align = Qt::AlignCenter);

// A fresh grid on a widget with no margins and no spacing between cells.
QGridLayout* make_grid(QWidget* owner);

} // namespace corvantis
