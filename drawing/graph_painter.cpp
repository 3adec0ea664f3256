/*
 * Puts finished chart geometry on a painter, working out little itself beyond the box behind a
 * text and the place of an age tick. Points pass through to_qt and polyline into Qt's types, and
 * the same boxed-text and axis routines serve both kinds of graph. The painter's pen is shared
 * state that these functions change and do not restore, so the order of steps matters: ticks are
 * drawn with the pen paint_axes left, and texts come last because their ground boxes cover
 * whatever lies under them.
 */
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

} // namespace

// The line stays open, its last point not joined to its first; a caller that wants a closed shape
// passes the result to drawPolygon. No points give an empty polygon.
QPolygonF polyline(const std::vector<canvas_point>& line) {
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(line.size()));
    for (const canvas_point& point : line)
        polygon.append(to_qt(point));
    return polygon;
}

namespace {

void paint_value_line(QPainter& painter, const std::vector<canvas_point>& line,
                      const graph_colours& colours) {
    painter.setPen(value_line_pen(colours.value));
    if (colours.joined_value_line) {
        painter.drawPolyline(polyline(line));
        return;
    }
    // Three points give two segments, each with its own flat ends and no join between them.
    // Starting k at 1 leaves an empty or one-point line with nothing to draw, without computing
    // size() - 1 on an unsigned zero.
    QVector<QLineF> segments;
    segments.reserve(static_cast<qsizetype>(line.size()));
    for (std::size_t k = 1; k < line.size(); ++k)
        segments.append(QLineF(to_qt(line[k - 1]), to_qt(line[k])));
    painter.drawLines(segments);
}

} // namespace

void paint_axes(QPainter& painter, const QColor& ink, QRectF plot) {
    painter.setPen(QPen(ink, 1.0));
    painter.drawLine(QLineF(plot.left(), plot.bottom(), plot.right(), plot.bottom()));
    painter.drawLine(QLineF(plot.left(), plot.top(), plot.left(), plot.bottom()));
}

// Sets no pen, so the caller has to put the text's colour in place first. The box is sized by
// measure and filled by draw_text, so both must work in the same font for the text to fit.
void paint_boxed_text(QPainter& painter, const graph_text& text, const QColor& ground,
                      const text_measure& measure, const text_drawer& draw_text) {
    const text_box box = centred_box(text.x, text.y, measure(text.text));
    const QRectF where(box.left, box.top, box.width(), box.height());
    // A value label wider than the left margin lies across an axis; the axis gives way under it.
    painter.fillRect(where, ground);
    draw_text(painter, where, QString::fromStdString(text.text));
}

// A flat cap ends the stroke on the last point itself; a square cap would run one unit past it at
// this width.
QPen value_line_pen(const QColor& colour) {
    return QPen(colour, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin);
}

QPen cost_line_pen(const QColor& colour) {
    QPen dashed(colour, 2.0, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    // Dash lengths count in pen widths: 2 x 2 pixels drawn, 2 x 2 left blank.
    dashed.setDashPattern({2.0, 2.0});
    return dashed;
}

void paint_graph(QPainter& painter, const graph_geometry& graph, const graph_colours& colours,
                 const text_measure& measure, const text_drawer& draw_text) {
    paint_axes(painter, colours.ink,
               QRectF(QPointF(graph_left, graph_top), QPointF(graph_right, graph_bottom)));

    paint_value_line(painter, graph.value_line, colours);

    // Drawn after the value line, so that the dashes stay visible where the two lines coincide.
    painter.setPen(cost_line_pen(colours.cost));
    painter.drawPolyline(polyline(graph.cost_line));

    painter.setPen(colours.ink);
    for (const graph_text& text : graph.axis_texts)
        paint_boxed_text(painter, text, colours.ground, measure, draw_text);
}

void paint_comparison_graph(QPainter& painter, const comparison_graph& graph,
                            const comparison_colours& colours, const text_measure& measure,
                            const text_drawer& draw_text) {
    const QRectF plot(QPointF(comparison_plot_left, comparison_plot_top),
                      QPointF(comparison_plot_right, comparison_plot_bottom));
    paint_axes(painter, colours.ink, plot);
    for (const axis_tick& tick : graph.age_ticks) {
        // An age tick is placed from its value, while a money tick reuses its label's y, which
        // keeps the mark level with the middle of its text.
        const double x = age_x(graph, tick.value);
        painter.drawLine(QLineF(x, plot.bottom(), x, plot.bottom() + 4.0));
    }
    for (const axis_tick& tick : graph.money_ticks)
        painter.drawLine(QLineF(plot.left() - 4.0, tick.label.y, plot.left(), tick.label.y));
    // Line, colour and legend entry belong together by index, so the legend loop below must use
    // the same i. A line without a colour is left out rather than read past the end of plans.
    for (std::size_t i = 0; i < graph.lines.size() && i < colours.plans.size(); ++i) {
        painter.setPen(QPen(colours.plans[i], 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
        painter.drawPolyline(polyline(graph.lines[i]));
    }
    painter.setPen(colours.ink);
    for (const auto* ticks : {&graph.age_ticks, &graph.money_ticks})
        for (const axis_tick& tick : *ticks)
            paint_boxed_text(painter, tick.label, colours.ground, measure, draw_text);
    for (std::size_t i = 0; i < graph.legend.size() && i < colours.plans.size(); ++i) {
        const text_box& swatch = graph.legend[i].swatch;
        painter.fillRect(QRectF(swatch.left, swatch.top, swatch.width(), swatch.height()), colours.plans[i]);
        paint_boxed_text(painter, graph.legend[i].label, colours.ground, measure, draw_text);
    }
}

} // namespace corvantis
