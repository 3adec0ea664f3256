/*
 * Lays out widgets in grids that add no space of their own; place gives a widget its padding by
 * wrapping it in a holder whose margins are that padding.
 */
#include "app/grid.h"

#include <QGridLayout>
#include <QWidget>

namespace corvantis {

namespace {

// A grid cell stretches its widget in a direction that has no alignment flag, so filling means
// dropping that flag: horizontal fill with AlignRight | AlignVCenter leaves AlignVCenter.
Qt::Alignment alignment_for(stretch fill, Qt::Alignment align) {
    switch (fill) {
    case stretch::both:
        return {};
    case stretch::horizontal:
        return align & Qt::AlignVertical_Mask;
    case stretch::vertical:
        return align & Qt::AlignHorizontal_Mask;
    case stretch::none:
        break;
    }
    return align;
}

} // namespace

QGridLayout* make_grid(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

// Returns what sits in the cell: the widget itself when there is no padding, otherwise its holder.
QWidget* place(QGridLayout* grid, QWidget* widget, cell where, spacing space, stretch fill, Qt::Alignment align) {
    const Qt::Alignment inner = alignment_for(fill, align);
    if (space.left == 0 && space.top == 0 && space.right == 0 && space.bottom == 0) {
        grid->addWidget(widget, where.row, where.column, where.row_span, where.column_span, inner);
        return widget;
    }
    auto* holder = new QWidget(grid->parentWidget());
    holder->setObjectName(widget->objectName().isEmpty() ? QString("cell") : widget->objectName() + "_cell");
    auto* holder_grid = make_grid(holder);
    holder_grid->setContentsMargins(space.left, space.top, space.right, space.bottom);
    widget->setParent(holder);
    holder_grid->addWidget(widget, 0, 0, inner);
    // No alignment here: the holder fills the cell, and inner positions the widget inside it.
    grid->addWidget(holder, where.row, where.column, where.row_span, where.column_span);
    return holder;
}

} // namespace corvantis
