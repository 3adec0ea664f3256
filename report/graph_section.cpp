#include "report/sections.h"

#include "figures/graph.h"
#include "figures/text_box.h"
#include "report/blocks.h"

#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace corvantis {

using namespace report_parts;

void add_graph(page_flow& flow, const report_context& c) {
    // The Visual window's table_font, 12 canvas pixels, scaled with the canvas like the lines.
    auto axis_style = std::make_shared<const text_style>(12.0, face::regular);
    const text_measure measure = [axis_style](const std::string& text) {
        return text_extent{axis_style->width(qs(text)), axis_style->height()};
    };
    auto graph = std::make_shared<const graph_geometry>(build_graph(c.p, measure));
    // As wide as the page, unless a landscape page would make it taller than most of the page.
    const double scale = std::min(flow.width() / graph_width, flow.height() * 0.6 / graph_height);
    const double indent = (flow.width() - graph_width * scale) / 2.0;
    report_block canvas{graph_height * scale,
                        [graph, scale, indent, axis_style, measure](QPainter& painter, const QRectF& a) {
                            painter.save();
                            painter.translate(a.left() + indent, a.top());
                            painter.scale(scale, scale);
                            painter.setRenderHint(QPainter::Antialiasing, true);
                            painter.setPen(QPen(ink, 1.0));
                            painter.drawLine(QLineF(graph_left, graph_bottom, graph_right, graph_bottom));
                            painter.drawLine(QLineF(graph_left, graph_top, graph_left, graph_bottom));

                            QPolygonF value;
                            for (const canvas_point& point : graph->value_line)
                                value.append(QPointF(point.x, point.y));
                            painter.setPen(QPen(value_ink, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
                            painter.drawPolyline(value);

                            QPolygonF cost;
                            for (const canvas_point& point : graph->cost_line)
                                cost.append(QPointF(point.x, point.y));
                            QPen dashed(cost_ink, 2.0, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
                            dashed.setDashPattern({2.0, 2.0});
                            painter.setPen(dashed);
                            painter.drawPolyline(cost);

                            painter.setPen(ink);
                            for (const graph_text& text : graph->axis_texts) {
                                const text_box box = centred_box(text.x, text.y, measure(text.text));
                                const QRectF where(box.left, box.top, box.width(), box.height());
                                // A value label wider than the left margin lies across an axis; the axis
                                // gives way under it.
                                painter.fillRect(where, Qt::white);
                                axis_style->draw(painter, where, qs(text.text), Qt::AlignCenter);
                            }
                            painter.restore();
                        }};
    const text_style& legend_style = c.styles.small;
    const double legend_left = indent + graph_left * scale;
    report_block legend{
        legend_style.line_height() * 1.6, [&legend_style, legend_left](QPainter& painter, const QRectF& a) {
            const double y = a.center().y();
            double x = a.left() + legend_left;
            const auto entry = [&](const QPen& pen, const QString& text) {
                painter.setPen(pen);
                painter.drawLine(QLineF(x, y, x + 24.0, y));
                painter.setPen(ink);
                const double width = legend_style.width(text);
                legend_style.draw(painter, QRectF(x + 30.0, a.top(), width + 2.0, a.height()), text);
                x += 30.0 + width + 24.0;
            };
            entry(QPen(value_ink, 1.7), QStringLiteral("Account value"));
            QPen dashed(cost_ink, 1.7, Qt::CustomDashLine, Qt::FlatCap);
            dashed.setDashPattern({2.0, 2.0});
            entry(dashed, QStringLiteral("Cost basis (money paid in)"));
        }};
    const text_style& note = c.styles.note;
    const QString explained = QStringLiteral("The account's value while saving and then through the desired "
                                             "distributions, beside the money paid in.");
    report_block caption{note.line_height() * 1.3,
                         [&note, explained, legend_left](QPainter& painter, const QRectF& a) {
                             painter.setPen(muted);
                             note.draw(painter, a.adjusted(legend_left, 0.0, 0.0, 0.0), explained);
                         }};
    add_section(flow, c, QStringLiteral("Account Value by Age"),
                {std::move(canvas), std::move(legend), std::move(caption)});
}

} // namespace corvantis
