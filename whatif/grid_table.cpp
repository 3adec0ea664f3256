#include "whatif/grid_table.h"

#include "figures/grid_texts.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

constexpr int cell_padding = 8;
// The plan's own cell shows whatever the cursor does, so each has a frame of its own.
constexpr int own_frame = 3;
constexpr int lasts_width = 2;
constexpr int cursor_inset = own_frame + lasts_width;
// A figure keeps clear of the frames inside its cell.
constexpr int text_inset = cell_padding + lasts_width;

// The rectangle a frame's outer pixel is drawn on: a stroked rectangle covers one pixel more than its size.
QRect stroked(const QRect& cell) {
    return cell.adjusted(0, 0, -1, -1);
}

// Draws only what the model gives: the fill, the text in its colour, and the two frames.
class cell_painter : public QStyledItemDelegate {
  public:
    cell_painter(grid_table* table) : QStyledItemDelegate(table), table_(table) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QRect box = option.rect;
        const QVariant fill = index.data(Qt::BackgroundRole);
        painter->fillRect(box, fill.isValid() ? fill.value<QColor>() : QColor(theme::entry_bg));
        const QVariant ink = index.data(Qt::ForegroundRole);
        painter->setPen(ink.isValid() ? ink.value<QColor>() : QColor(theme::white));
        painter->setFont(option.font);
        const QString text = index.data(Qt::DisplayRole).toString();
        const bool figure = fill.isValid();
        painter->drawText(box.adjusted(text_inset, 0, -text_inset, 0),
                          (figure ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter, text);
        const grid_model* cells = table_->cells();
        if (index.row() == cells->own_row() && index.column() == cells->own_column())
            draw_frame(painter, stroked(box), Qt::SolidLine, own_frame);
        if (figure && cells->lasts_at(index.row(), index.column())) {
            painter->save();
            painter->setBrush(Qt::NoBrush);
            // The text's own colour, which contrasts with every fill.
            painter->setPen(QPen(ink.value<QColor>(), 1));
            for (const QRect& line : lasts_outline(box))
                painter->drawRect(line);
            painter->restore();
        }
        if (index == table_->currentIndex())
            draw_frame(painter,
                       stroked(box).adjusted(cursor_inset, cursor_inset, -cursor_inset, -cursor_inset),
                       Qt::DashLine, 2);
    }

  private:
    // White inside black, seen on every fill of the palette.
    static void draw_frame(QPainter* painter, const QRect& box, Qt::PenStyle style, int width) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        for (int k = 0; k < width; ++k) {
            const bool outer = k == 0;
            QPen pen(QColor(outer ? theme::black : theme::white), 1, outer ? Qt::SolidLine : style);
            painter->setPen(pen);
            painter->drawRect(box.adjusted(k, k, -k, -k));
        }
        painter->restore();
    }

    grid_table* table_;
};

void style_header(QHeaderView* header) {
    header->setFont(theme::helvetica(12, theme::font_style::bold));
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    QPalette palette = header->palette();
    for (const auto role : {QPalette::Button, QPalette::Window, QPalette::Base})
        palette.setColor(role, QColor(theme::metric_bg));
    palette.setColor(QPalette::ButtonText, QColor(theme::white));
    palette.setColor(QPalette::WindowText, QColor(theme::white));
    header->setPalette(palette);
}

} // namespace

std::array<QRect, 2> lasts_outline(const QRect& cell) {
    const QRect outer = stroked(cell).adjusted(own_frame, own_frame, -own_frame, -own_frame);
    return {outer, outer.adjusted(1, 1, -1, -1)};
}

grid_table::grid_table(QWidget* parent, grid_model* model) : QTableView(parent), model_(model) {
    setObjectName("grid_table");
    setModel(model);
    setItemDelegate(new cell_painter(this));
    setFont(theme::table_font());
    model->measure_in(font());
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next control; the arrow keys move within it.
    setTabKeyNavigation(false);
    setWordWrap(false);
    setTextElideMode(Qt::ElideNone);
    setCornerButtonEnabled(false);
    setShowGrid(true);
    setGridStyle(Qt::SolidLine);
    set_colours(this, theme::white, theme::window_bg);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, QColor(theme::window_bg));
    palette.setColor(QPalette::Mid, QColor(theme::window_bg));
    setPalette(palette);
    style_header(horizontalHeader());
    style_header(verticalHeader());
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setAccessibleName(QStringLiteral("Sensitivity grid"));
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.isValid())
            emit open_requested(index.row(), index.column());
    });
    fit_headings();
}

void grid_table::fit_headings() {
    const QFontMetrics metrics(horizontalHeader()->font());
    const auto widest = [this, &metrics](Qt::Orientation orientation, int count) {
        int width = metrics.horizontalAdvance(QStringLiteral("00"));
        for (int section = 0; section < count; ++section)
            width =
                std::max(width, metrics.horizontalAdvance(
                                    model_->headerData(section, orientation, Qt::DisplayRole).toString()));
        return width + 2 * cell_padding;
    };
    heading_width_ = widest(Qt::Horizontal, model_->columnCount());
    // The row headings are as wide as their longest text; the header's own estimate lags a new grid.
    verticalHeader()->setFixedWidth(widest(Qt::Vertical, model_->rowCount()));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + cell_padding + 2 * lasts_width);
    horizontalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setMinimumSectionSize(1);
    fit_columns();
    updateGeometries();
    // The corner above the row headings says what the two headings hold.
    if (auto* corner = findChild<QAbstractButton*>(); corner && model_->grid()) {
        const grid_request& request = model_->grid()->request();
        corner->setFocusPolicy(Qt::NoFocus);
        corner->setAccessibleName(QStringLiteral("%1 down, %2 across")
                                      .arg(QString::fromStdString(axis_label(request.rows.field)),
                                           request.columns
                                               ? QString::fromStdString(axis_label(request.columns->field))
                                               : QString::fromUtf8(facts_of(request.figure).label)));
    }
}

void grid_table::fit_columns() {
    const int width =
        std::max(heading_width_, static_cast<int>(std::ceil(model_->widest_text())) + 2 * text_inset);
    if (width != horizontalHeader()->defaultSectionSize())
        horizontalHeader()->setDefaultSectionSize(width);
}

QSize grid_table::sizeHint() const {
    const int frame = 2 * frameWidth();
    return {verticalHeader()->sizeHint().width() + horizontalHeader()->length() + frame +
                verticalScrollBar()->sizeHint().width(),
            horizontalHeader()->sizeHint().height() + verticalHeader()->length() + frame +
                horizontalScrollBar()->sizeHint().height()};
}

QSize grid_table::minimumSizeHint() const {
    // A corner of the grid, whatever its figures: the rest scrolls into view, and the window's least size
    // does not grow as wide figures arrive.
    constexpr int least_width = 240;
    const int rows = std::min(model_->rowCount(), 4);
    const QSize whole = sizeHint();
    return {std::min(whole.width(), least_width),
            std::min(whole.height(), horizontalHeader()->sizeHint().height() +
                                         rows * verticalHeader()->defaultSectionSize() + 2 * frameWidth() +
                                         horizontalScrollBar()->sizeHint().height())};
}

void grid_table::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && currentIndex().isValid()) {
        emit open_requested(currentIndex().row(), currentIndex().column());
        return;
    }
    QTableView::keyPressEvent(event);
}

void grid_table::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTableView::currentChanged(current, previous);
    if (!current.isValid() || !hasFocus())
        return;
    // The keyboard user gets what the pointer user gets on hovering.
    const QRect cell = visualRect(current);
    QToolTip::showText(viewport()->mapToGlobal(cell.bottomLeft()), current.data(Qt::ToolTipRole).toString(),
                       viewport(), cell);
}

} // namespace corvantis
