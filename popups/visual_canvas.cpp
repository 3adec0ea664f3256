#include "popups/visual_canvas.h"

#include "ui/theme.h"
#include "ui/widgets.h"

#include <QFontMetricsF>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygonF>
#include <QVector>

namespace corvantis {

namespace {

QPointF to_qt(const canvas_point& point) {
    return {point.x, point.y};
}

} // namespace

visual_canvas::visual_canvas(std::shared_ptr<const projection> shown, QWidget* parent)
    : QWidget(parent), shown_(std::move(shown)), graph_(build_graph(*shown_)) {
    style_canvas(this, "graph_canvas", graph_width, graph_height);
}

QWidget* visual_canvas::on_click(QPoint at) {
    const std::size_t nearest = nearest_point(graph_.mapped_points, at.x());
    return open_graph_tooltip(window(), {at.x(), at.y()}, tooltip_lines(graph_.points[nearest], *shown_),
                              tooltip_delay_ms_);
}

void visual_canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        on_click(event->position().toPoint());
}

void visual_canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setPen(QPen(QColor(theme::white), 1));
    painter.drawLine(QPointF(graph_left, graph_bottom), QPointF(graph_right, graph_bottom));
    painter.drawLine(QPointF(graph_left, graph_top), QPointF(graph_left, graph_bottom));

    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(graph_.value_line.size()));
    for (std::size_t k = 1; k < graph_.value_line.size(); ++k)
        segments.append(QLineF(to_qt(graph_.value_line[k - 1]), to_qt(graph_.value_line[k])));
    painter.setPen(QPen(QColor(theme::bar_fill), 2, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawLines(segments);

    QPolygonF cost;
    cost.reserve(static_cast<qsizetype>(graph_.cost_line.size()));
    for (const canvas_point& point : graph_.cost_line)
        cost.append(to_qt(point));
    QPen dashed(QColor(theme::yellow), 2, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Dash lengths count in pen widths: 2 x 2 pixels drawn, 2 x 2 left blank.
    dashed.setDashPattern({2.0, 2.0});
    painter.setPen(dashed);
    painter.drawPolyline(cost);

    painter.setPen(QColor(theme::white));
    painter.setFont(font());
    const QFontMetricsF metrics(font());
    for (const graph_text& text : graph_.axis_texts) {
        const QString shown = QString::fromStdString(text.text);
        const double width = metrics.horizontalAdvance(shown) + 2.0;
        const double height = metrics.height();
        painter.drawText(QRectF(text.x - width / 2.0, text.y - height / 2.0, width, height), Qt::AlignCenter,
                         shown);
    }
}

} // namespace corvantis
