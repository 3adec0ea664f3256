#include "whatif/frozen_edges.h"

#include "ui/scrolled_content.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QWidget>

#include <algorithm>

namespace corvantis {

namespace {

// A frozen part of the table on the window's background, so that the body passes out of sight under it,
// ruled along each edge the body is scrolled under.
class edge_panel : public QWidget {
  public:
    edge_panel(QWidget* table, const char* name) : QWidget(table) {
        setObjectName(QString::fromUtf8(name));
        fill_background(this, theme::window_bg);
    }

    void set_rules(Qt::Edges edges) {
        if (edges == rules_)
            return;
        rules_ = edges;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!rules_)
            return;
        QPainter painter(this);
        painter.setPen(QColor(theme::ridge_light));
        if (rules_ & Qt::RightEdge)
            painter.drawLine(width() - 1, 0, width() - 1, height() - 1);
        if (rules_ & Qt::BottomEdge)
            painter.drawLine(0, height() - 1, width() - 1, height() - 1);
    }

  private:
    Qt::Edges rules_;
};

Qt::Edges rules_for(bool slid_right, bool slid_down) {
    Qt::Edges edges;
    if (slid_right)
        edges |= Qt::RightEdge;
    if (slid_down)
        edges |= Qt::BottomEdge;
    return edges;
}

QRect in_view(QWidget* viewport, QWidget* widget) {
    return {widget->mapTo(viewport, QPoint(0, 0)), widget->size()};
}

} // namespace

frozen_edges::frozen_edges(QWidget* table, QGridLayout* grid)
    : QObject(table), table_(table), grid_(grid), scroller_(content_scroller(table->window())),
      left_(new edge_panel(table, "row_labels")), top_(new edge_panel(table, "column_names")),
      corner_(new edge_panel(table, "table_corner")) {
    table->installEventFilter(this);
    if (scroller_)
        for (QScrollBar* bar : {scroller_->horizontalScrollBar(), scroller_->verticalScrollBar()})
            connect(bar, &QScrollBar::valueChanged, this, &frozen_edges::follow);
    // After the scrolled content has brought the widget into view, which knows nothing of what covers it.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now && table_->isAncestorOf(now))
            keep_clear(now);
    });
}

bool frozen_edges::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && (event->type() == QEvent::Resize || event->type() == QEvent::Move ||
                              event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show))
        follow();
    return false;
}

void frozen_edges::follow() {
    const QRect corner = grid_->cellRect(0, 0);
    if (!corner.isValid())
        return;
    // Where the view's top-left corner lies over the table; negative while the table starts inside the view.
    const QPoint view = scroller_ ? table_->mapFrom(scroller_->viewport(), QPoint(0, 0)) : QPoint();
    const int x = std::clamp(view.x(), 0, std::max(0, table_->width() - corner.width()));
    const int y = std::clamp(view.y(), 0, std::max(0, table_->height() - corner.height()));
    left_->setGeometry(x, 0, corner.width(), table_->height());
    top_->setGeometry(0, y, table_->width(), corner.height());
    corner_->setGeometry(x, y, corner.width(), corner.height());
    static_cast<edge_panel*>(left_)->set_rules(rules_for(x > 0, false));
    static_cast<edge_panel*>(top_)->set_rules(rules_for(false, y > 0));
    static_cast<edge_panel*>(corner_)->set_rules(rules_for(x > 0, y > 0));
    // Body widgets made later are drawn above the panels unless the panels are raised again.
    const QObjectList& order = table_->children();
    const qsizetype n = order.size();
    if (n < 3 || order[n - 3] != left_ || order[n - 2] != top_ || order[n - 1] != corner_)
        for (QWidget* panel : {left_, top_, corner_})
            panel->raise();
}

void frozen_edges::keep_clear(QWidget* focused) {
    if (!scroller_ || corner_->isAncestorOf(focused))
        return;
    // A widget of the row is covered only by the corner, sideways; one of the column only from above.
    const bool in_top = top_->isAncestorOf(focused);
    const bool in_left = left_->isAncestorOf(focused);
    QWidget* side_cover = in_left ? nullptr : in_top ? corner_ : left_;
    QWidget* upper_cover = in_top ? nullptr : in_left ? corner_ : top_;
    const auto clear_of = [this, focused](QWidget* cover, Qt::Orientation axis) {
        if (!cover)
            return;
        constexpr int margin = 4;
        const QRect shown = in_view(scroller_->viewport(), focused);
        const QRect over = in_view(scroller_->viewport(), cover);
        if (!over.intersects(shown))
            return;
        const bool sideways = axis == Qt::Horizontal;
        QScrollBar* bar = sideways ? scroller_->horizontalScrollBar() : scroller_->verticalScrollBar();
        bar->setValue(bar->value() - (sideways ? over.right() + 1 + margin - shown.left()
                                               : over.bottom() + 1 + margin - shown.top()));
    };
    clear_of(side_cover, Qt::Horizontal);
    clear_of(upper_cover, Qt::Vertical);
}

} // namespace corvantis
