/*
 * Draws one of two risk charts, chosen at construction, on a canvas with an age cursor. show_run
 * turns a result into geometry, fits the widget's height to it and asks for a repaint, and
 * paintEvent draws from that stored geometry. A canvas fills just one of fan_ and failures_, so
 * code that reads them has to choose by kind_, as ranges() does.
 */
#include "risk/risk_canvas.h"

#include "drawing/canvas_text.h"
#include "drawing/risk_painter.h"

#include <QPainter>

#include <cmath>

namespace corvantis {

// The base is initialised before kind_, so its arguments must read the parameter instead.
risk_canvas::risk_canvas(QWidget* parent, chart kind)
    : cursor_canvas(parent,
                    kind == chart::fan ? QStringLiteral("risk_fan_chart")
                                       : QStringLiteral("risk_failure_chart"),
                    static_cast<int>(risk_chart_width), kind == chart::fan ? 420 : 200),
      kind_(kind) {
    const bool fan = kind == chart::fan;
    setAccessibleName(fan ? QStringLiteral("Balance by age") : QStringLiteral("When it runs out"));
    setAccessibleDescription(QStringLiteral("Left, Right, Home and End move the age cursor"));
}

const graph_ranges& risk_canvas::ranges() const {
    return kind_ == chart::fan ? fan_.ranges : failures_.ranges;
}

void risk_canvas::show_run(std::shared_ptr<const risk_result> result, fan_series series) {
    result_ = std::move(result);
    // Text is measured in the font that paintEvent sets on the painter, so labels fit the places
    // computed here.
    const text_measure measure = measure_in(font());
    if (kind_ == chart::fan) {
        fan_ = build_fan_chart(series, measure);
        // Rounding up keeps the last fraction of a pixel: a height of 300.2 becomes 301.
        setFixedHeight(static_cast<int>(std::ceil(fan_.height)));
    } else {
        failures_ = build_failure_chart(*result_, measure);
        setFixedHeight(static_cast<int>(std::ceil(failures_.height)));
    }
    // The geometry must be replaced first, since the cursor's limits come from ranges().
    keep_cursor_on_chart();
    update();
}

void risk_canvas::paintEvent(QPaintEvent*) {
    if (!result_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    const risk_colours colours = risk_colours_on_screen(palette().color(QPalette::Window));
    const auto draw = [](QPainter& p, const QRectF& where, const QString& text) {
        p.drawText(where, Qt::AlignCenter, text);
    };
    const bool fan = kind_ == chart::fan;
    if (fan)
        paint_fan_chart(painter, fan_, colours, measure_in(font()), draw);
    else
        paint_failure_chart(painter, failures_, colours, measure_in(font()), draw);
    if (cursor())
        paint_age_cursor(painter, ranges(), *cursor(), fan ? fan_plot_top : bars_plot_top,
                         fan ? fan_plot_bottom : bars_plot_bottom, colours.cursor);
    paint_focus_frame(painter);
}

} // namespace corvantis
