// The Market Risk charts drawn on any QPainter: the window's canvases and the report's page paint the same
// geometry from figures/risk_chart.h, each with its own colours and its own way of setting text.
#pragma once

#include "drawing/graph_painter.h"
#include "figures/risk_chart.h"

#include <QColor>

#include <optional>

namespace corvantis {

// Okabe–Ito hues, which colour-blind readers tell apart; every text is drawn in ink on ground.
struct risk_colours {
    QColor ink;        // axes, ticks, texts
    QColor ground;     // behind the texts
    QColor outer_band; // 5th to 95th
    QColor inner_band; // 25th to 75th, over the outer band
    QColor median;
    QColor plan;    // a dashed line
    QColor end_age; // a dotted mark
    QColor bars;
    QColor cursor;
};

risk_colours risk_colours_on_screen(const QColor& ground);
risk_colours risk_colours_on_paper();

void paint_fan_chart(QPainter& painter, const fan_chart& chart, const risk_colours& colours,
                     const text_measure& measure, const text_drawer& draw_text);

void paint_failure_chart(QPainter& painter, const failure_chart& chart, const risk_colours& colours,
                         const text_measure& measure, const text_drawer& draw_text);

// The age cursor across a plot from top to bottom.
void paint_age_cursor(QPainter& painter, const graph_ranges& ranges, std::int64_t age, double top,
                      double bottom, const QColor& colour);

} // namespace corvantis
