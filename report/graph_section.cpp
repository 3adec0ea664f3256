/*
 * Draws one plan's account value beside its cost basis, with a legend and a caption, as a section
 * of the report. add_graph picks one scale and hands the same left edge to the legend and the
 * caption, so the three blocks line up. The graph is built in canvas units when its block is made
 * and painted later through a scaled painter, whereas the legend and caption are drawn in page
 * units.
 */
#include "report/sections.h"

#include "drawing/graph_painter.h"
#include "figures/graph.h"
#include "figures/text_box.h"
#include "report/blocks.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

namespace corvantis {

using namespace report_parts;

namespace {

report_block graph_canvas(const report_context& c, double scale, double indent) {
    // The Visual window's table_font, 12 canvas pixels, scaled with the canvas like the lines.
    auto axis_style = std::make_shared<const text_style>(12.0, face::regular);
    const text_measure measure = [axis_style](const std::string& text) {
        return text_extent{axis_style->width(qs(text)), axis_style->height()};
    };
    // Built once here and shared with the drawing lambda, so copying the block does not copy the
    // graph. measure uses the style that draws the labels, so spacing and text agree.
    auto graph = std::make_shared<const graph_geometry>(build_graph(c.p, measure));
    return {graph_height * scale,
            [graph, scale, indent, axis_style, measure](QPainter& painter, const QRectF& a) {
                painter.save();
                // Shifting before scaling keeps the offset in page units; the other way round
                // indent would be scaled too.
                painter.translate(a.left() + indent, a.top());
                painter.scale(scale, scale);
                painter.setRenderHint(QPainter::Antialiasing, true);
                paint_graph(painter, *graph, {ink, value_ink, cost_ink, Qt::white}, measure,
                            [axis_style](QPainter& p, const QRectF& where, const QString& text) {
                                axis_style->draw(p, where, text, Qt::AlignCenter);
                            });
                painter.restore();
            }};
}

// The graph's own pens at about the width its lines have on the scaled page; a dash counts in pen widths.
QPen legend_pen(QPen pen) {
    pen.setWidthF(1.7);
    return pen;
}

report_block legend_block(const report_context& c, double legend_left) {
    const text_style& legend_style = c.styles.small;
    return {legend_style.line_height() * 1.6,
            [&legend_style, legend_left](QPainter& painter, const QRectF& a) {
                const double y = a.center().y();
                double x = a.left() + legend_left;
                // Each call moves x on, so the entries must be made in reading order: from x = 0,
                // a text 80 wide has its line from 0 to 24 and its text from 30, and the next
                // entry starts at 134.
                const auto entry = [&](const QPen& pen, const QString& text) {
                    painter.setPen(pen);
                    painter.drawLine(QLineF(x, y, x + 24.0, y));
                    painter.setPen(ink);
                    const double width = legend_style.width(text);
                    legend_style.draw(painter, QRectF(x + 30.0, a.top(), width + 2.0, a.height()), text);
                    x += 30.0 + width + 24.0;
                };
                entry(legend_pen(value_line_pen(value_ink)), QStringLiteral("Account value"));
                entry(legend_pen(cost_line_pen(cost_ink)), QStringLiteral("Cost basis (money paid in)"));
            }};
}

report_block caption_block(const report_context& c, double legend_left) {
    const text_style& note = c.styles.note;
    const QString explained = QStringLiteral("The account's value while saving and then through the desired "
                                             "distributions, beside the money paid in.");
    return {note.line_height() * 1.3, [&note, explained, legend_left](QPainter& painter, const QRectF& a) {
                painter.setPen(muted);
                note.draw(painter, a.adjusted(legend_left, 0.0, 0.0, 0.0), explained);
            }};
}

} // namespace

void add_graph(page_flow& flow, const report_context& c) {
    // As wide as the page, unless a landscape page would make it taller than most of the page.
    const double scale = std::min(flow.width() / graph_width, flow.height() * 0.6 / graph_height);
    // Half the leftover width goes on each side; it is zero when the page width sets the scale.
    const double indent = (flow.width() - graph_width * scale) / 2.0;
    // The canvas position graph_left in page units: with indent 50 and scale 0.5, canvas 40 would
    // fall at 70.
    const double legend_left = indent + graph_left * scale;
    add_section(
        flow, c, QStringLiteral("Account Value by Age"),
        {graph_canvas(c, scale, indent), legend_block(c, legend_left), caption_block(c, legend_left)});
}

} // namespace corvantis
