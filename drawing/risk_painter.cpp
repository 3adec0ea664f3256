/*
 * Paints the two risk charts from geometry that is already laid out, together with their colour
 * sets and the age cursor. Each chart goes on in layers: the data first, then axes and ticks, then
 * the texts on their ground boxes, so that later layers stay readable over earlier ones. The
 * helpers pass pen and brush along through the painter and do not restore them, so a step that
 * needs ink must come after paint_axes or set the pen again.
 */
#include "drawing/risk_painter.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

namespace corvantis {

namespace {

// Dash and gap count in pen widths, not pixels: width 2 with dash 3 and gap 2 draws 6 units and
// leaves 4 blank.
QPen dashed_pen(const QColor& colour, double width, qreal dash, qreal gap) {
    QPen pen(colour, width, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({dash, gap});
    return pen;
}

// Draws with the pen it finds, so it has to follow paint_axes, which leaves a solid ink pen one
// unit wide. Marks reach 4 units outward from the plot.
void paint_ticks(QPainter& painter, const graph_ranges& ranges, const std::vector<axis_tick>& ages,
                 const std::vector<axis_tick>& values, const QRectF& plot) {
    for (const axis_tick& tick : ages) {
        const double x = risk_age_x(ranges, tick.value);
        painter.drawLine(QLineF(x, plot.bottom(), x, plot.bottom() + 4.0));
    }
    for (const axis_tick& tick : values)
        painter.drawLine(QLineF(plot.left() - 4.0, tick.label.y, plot.left(), tick.label.y));
}

void paint_texts(QPainter& painter, const std::vector<axis_tick>& ticks, const risk_colours& colours,
                 const text_measure& measure, const text_drawer& draw_text) {
    for (const axis_tick& tick : ticks)
        paint_boxed_text(painter, tick.label, colours.ground, measure, draw_text);
}

// The line marks leave their own pen on the painter, so the caller has to set ink again before the
// entry's label.
void paint_swatch(QPainter& painter, const fan_legend_entry& entry, const risk_colours& colours) {
    const QRectF box(entry.swatch.left, entry.swatch.top, entry.swatch.width(), entry.swatch.height());
    const double middle = box.center().y();
    switch (entry.mark) {
    case legend_mark::outer_band:
        painter.fillRect(box, colours.outer_band);
        break;
    case legend_mark::inner_band:
        // The inner band is translucent and lies over the outer one in the chart, so the swatch
        // stacks both fills to show the same mixed colour.
        painter.fillRect(box, colours.outer_band);
        painter.fillRect(box, colours.inner_band);
        break;
    case legend_mark::median:
        painter.setPen(QPen(colours.median, 2.0));
        painter.drawLine(QLineF(box.left(), middle, box.right(), middle));
        break;
    case legend_mark::plan:
        // A tighter pattern than the chart's plan line, 4 units drawn and 3 blank instead of 6 and
        // 4, so that more of it shows in a short swatch.
        painter.setPen(dashed_pen(colours.plan, 2.0, 2.0, 1.5));
        painter.drawLine(QLineF(box.left(), middle, box.right(), middle));
        break;
    case legend_mark::end_age:
        painter.setPen(dashed_pen(colours.end_age, 2.0, 1.0, 1.0));
        painter.drawLine(QLineF(box.center().x(), box.top(), box.center().x(), box.bottom()));
        break;
    }
}

} // namespace

risk_colours risk_colours_on_screen(const QColor& ground) {
    QColor outer("#56B4E9");
    outer.setAlphaF(0.35f);
    QColor inner("#56B4E9");
    // Where both bands overlap, the opacities combine: 1 - 0.65 x 0.45 is about 0.71, against 0.35
    // for the outer band alone.
    inner.setAlphaF(0.55f);
    // The values go to risk_colours by position and are all QColor, so reordering its members
    // would swap colours without a compile error. The order here is ink, ground, outer band, inner
    // band, median, plan, end age, bars, cursor.
    return {QColor("#FFFFFF"),
            ground,
            outer,
            inner,
            QColor("#FFFFFF"),
            QColor("#E69F00"),
            QColor("#F0E442"),
            QColor("#CC79A7"),
            QColor("#FFFFFF")};
}

// Lower opacities than on screen: the inner band over the outer one comes to 1 - 0.8 x 0.65 =
// 0.48. The member order matters here as well.
risk_colours risk_colours_on_paper() {
    QColor outer("#0072B2");
    outer.setAlphaF(0.2f);
    QColor inner("#0072B2");
    inner.setAlphaF(0.35f);
    return {QColor("#000000"),
            QColor("#FFFFFF"),
            outer,
            inner,
            QColor("#000000"),
            QColor("#D55E00"),
            QColor("#009E73"),
            QColor("#CC79A7"),
            QColor("#000000")};
}

void paint_fan_chart(QPainter& painter, const fan_chart& chart, const risk_colours& colours,
                     const text_measure& measure, const text_drawer& draw_text) {
    const QRectF plot(QPointF(risk_plot_left, fan_plot_top), QPointF(risk_plot_right, fan_plot_bottom));
    // Without a pen the bands get no outline. drawPolygon joins the last point to the first, so
    // each band's points have to run once around its edge.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours.outer_band);
    painter.drawPolygon(polyline(chart.outer_band));
    painter.setBrush(colours.inner_band);
    painter.drawPolygon(polyline(chart.inner_band));
    // The brush would otherwise keep the band's colour for whatever is filled with it next.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colours.median, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    painter.drawPolyline(polyline(chart.median));
    painter.setPen(dashed_pen(colours.plan, 2.0, 3.0, 2.0));
    painter.drawPolyline(polyline(chart.plan));
    painter.setPen(dashed_pen(colours.end_age, 2.0, 1.0, 2.0));
    painter.drawLine(QLineF(chart.end_age_x, plot.top(), chart.end_age_x, plot.bottom()));

    // Also replaces the dotted end-age pen with solid ink, which the ticks rely on.
    paint_axes(painter, colours.ink, plot);
    paint_ticks(painter, chart.ranges, chart.age_ticks, chart.money_ticks, plot);
    painter.setPen(colours.ink);
    paint_texts(painter, chart.age_ticks, colours, measure, draw_text);
    paint_texts(painter, chart.money_ticks, colours, measure, draw_text);
    for (const graph_text* text : {&chart.age_title, &chart.money_title, &chart.end_age_label})
        paint_boxed_text(painter, *text, colours.ground, measure, draw_text);
    for (const fan_legend_entry& entry : chart.legend) {
        paint_swatch(painter, entry, colours);
        painter.setPen(colours.ink);
        paint_boxed_text(painter, entry.label, colours.ground, measure, draw_text);
    }
}

void paint_failure_chart(QPainter& painter, const failure_chart& chart, const risk_colours& colours,
                         const text_measure& measure, const text_drawer& draw_text) {
    const QRectF plot(QPointF(risk_plot_left, bars_plot_top), QPointF(risk_plot_right, bars_plot_bottom));
    // Bars go on before the axes, so that the base line stays visible across their feet.
    for (const failure_bar& bar : chart.bars)
        painter.fillRect(QRectF(bar.bar.left, bar.bar.top, bar.bar.width(), bar.bar.height()), colours.bars);
    paint_axes(painter, colours.ink, plot);
    paint_ticks(painter, chart.ranges, chart.age_ticks, chart.count_ticks, plot);
    painter.setPen(colours.ink);
    paint_texts(painter, chart.age_ticks, colours, measure, draw_text);
    paint_texts(painter, chart.count_ticks, colours, measure, draw_text);
    for (const graph_text* text : {&chart.age_title, &chart.count_title})
        paint_boxed_text(painter, *text, colours.ground, measure, draw_text);
    // An optional text, painted last so that its box lies over anything already drawn there.
    if (chart.none)
        paint_boxed_text(painter, *chart.none, colours.ground, measure, draw_text);
}

void paint_age_cursor(QPainter& painter, const graph_ranges& ranges, std::int64_t age, double top,
                      double bottom, const QColor& colour) {
    // The same mapping as the age ticks, so the cursor lines up with them for the same ranges.
    const double x = risk_age_x(ranges, static_cast<double>(age));
    painter.setPen(QPen(colour, 1.0, Qt::DashLine));
    painter.drawLine(QLineF(x, top, x, bottom));
}

} // namespace corvantis
