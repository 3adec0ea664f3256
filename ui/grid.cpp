#include "ui/grid.h"

#include <QGridLayout>
#include <QWidget>

namespace corvantis {

namespace {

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

// Grows without limit like a plain holder widget would, whatever the maximum size of what it holds.
class cell_layout : public QGridLayout {
  public:
    QSize maximumSize() const override { return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX}; }
};

} // namespace

QGridLayout* make_grid(QWidget* owner) {
    auto* grid = new QGridLayout(owner);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    return grid;
}

QWidget* place(QGridLayout* grid, QWidget* widget, cell where, spacing space, stretch fill,
               Qt::Alignment align) {
    const Qt::Alignment inner = alignment_for(fill, align);
    if (space.left == 0 && space.top == 0 && space.right == 0 && space.bottom == 0) {
        grid->addWidget(widget, where.row, where.column, where.row_span, where.column_span, inner);
        return widget;
    }
    // A nested layout carries the space: a holder widget would mean reparenting, and every styled widget
    // reparented has its whole style sheet subtree polished again.
    auto* holder = new cell_layout;
    holder->setContentsMargins(space.left, space.top, space.right, space.bottom);
    holder->setSpacing(0);
    grid->addLayout(holder, where.row, where.column, where.row_span, where.column_span);
    holder->addWidget(widget, 0, 0, inner);
    return widget;
}

} // namespace corvantis
