#include "drawing/graph_painter.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QVector>

namespace corvantis {

namespace {

QPointF to_qt(const canvas_point& point) {
    return {point.x, point.y};
}

QPolygonF polyline(const std::vector<canvas_point>& line) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const canvas_point& point : line)
        polygon.append(to_qt(point));
    return polygon;
}

void paint_value_line(QPainter& painter, const std::vector<canvas_point>& line,
                      const graph_colours& colours) {
    painter.setPen(QPen(colours.value, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    if (colours.joined_value_line) {
        painter.drawPolyline(polyline(line));
        return;
    }
    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(line.size()));
    for (std::size_t k = 1; k < line.size(); ++k)
        segments.append(QLineF(to_qt(line[k - 1]), to_qt(line[k])));
    painter.drawLines(segments);
}

} // namespace

void paint_graph(QPainter& painter, const graph_geometry& graph, const graph_colours& colours,
                 const text_measure& measure, const text_drawer& draw_text) {
    painter.setPen(QPen(colours.ink, 1.0));
    painter.drawLine(QLineF(graph_left, graph_bottom, graph_right, graph_bottom));
    painter.drawLine(QLineF(graph_left, graph_top, graph_left, graph_bottom));

    paint_value_line(painter, graph.value_line, colours);

    QPen dashed(colours.cost, 2.0, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Dash lengths count in pen widths: 2 x 2 pixels drawn, 2 x 2 left blank.
    dashed.setDashPattern({2.0, 2.0});
    painter.setPen(dashed);
    painter.drawPolyline(polyline(graph.cost_line));

    painter.setPen(colours.ink);
    for (const graph_text& text : graph.axis_texts) {
        const text_box box = centred_box(text.x, text.y, measure(text.text));
        const QRectF where(box.left, box.top, box.width(), box.height());
        // A value label wider than the left margin lies across an axis; the axis gives way under it.
        painter.fillRect(where, colours.ground);
        draw_text(painter, where, QString::fromStdString(text.text));
    }
}

} // namespace corvantis
