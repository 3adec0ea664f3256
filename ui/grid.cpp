#include "ui/grid.h"

#include <QGridLayout>
#include <QPointer>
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

// The layout item of a widget the grid does not own: sized and placed as a QWidgetItem would, without the
// layout taking the widget as its parent's child.
class apart_item : public QLayoutItem {
  public:
    explicit apart_item(QWidget* widget) : widget_(widget), item_(widget) {}

    QSize sizeHint() const override { return widget_ ? item_.sizeHint() : QSize(); }
    QSize minimumSize() const override { return widget_ ? item_.minimumSize() : QSize(); }
    QSize maximumSize() const override { return widget_ ? item_.maximumSize() : QSize(); }
    Qt::Orientations expandingDirections() const override {
        return widget_ ? item_.expandingDirections() : Qt::Orientations();
    }
    bool hasHeightForWidth() const override { return widget_ && item_.hasHeightForWidth(); }
    int heightForWidth(int width) const override { return widget_ ? item_.heightForWidth(width) : -1; }
    bool isEmpty() const override { return !widget_ || item_.isEmpty(); }
    QRect geometry() const override { return widget_ ? item_.geometry() : QRect(); }
    void setGeometry(const QRect& rect) override {
        if (!widget_)
            return;
        item_.setAlignment(alignment());
        item_.setGeometry(rect);
    }

  private:
    QPointer<QWidget> widget_;
    QWidgetItem item_;
};

// Calls add with the grid and the cell, or with a holder in the cell that carries the space around it. A
// nested layout carries the space: a holder widget would mean reparenting, and every styled widget
// reparented has its whole style sheet subtree polished again.
template <typename Add> void into_cell(QGridLayout* grid, cell where, spacing space, Add add) {
    if (space.left == 0 && space.top == 0 && space.right == 0 && space.bottom == 0) {
        add(grid, where);
        return;
    }
    auto* holder = new cell_layout;
    holder->setContentsMargins(space.left, space.top, space.right, space.bottom);
    holder->setSpacing(0);
    grid->addLayout(holder, where.row, where.column, where.row_span, where.column_span);
    add(holder, cell{});
}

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
    into_cell(grid, where, space, [widget, inner](QGridLayout* into, cell at) {
        into->addWidget(widget, at.row, at.column, at.row_span, at.column_span, inner);
    });
    return widget;
}

QWidget* place_apart(QGridLayout* grid, QWidget* widget, cell where, spacing space, stretch fill,
                     Qt::Alignment align) {
    const Qt::Alignment inner = alignment_for(fill, align);
    into_cell(grid, where, space, [widget, inner](QGridLayout* into, cell at) {
        into->addItem(new apart_item(widget), at.row, at.column, at.row_span, at.column_span, inner);
    });
    return widget;
}

} // namespace corvantis
