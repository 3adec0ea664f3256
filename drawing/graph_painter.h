// The line graph of a projection drawn on any QPainter: the Visual window's canvas and the report's page
// paint the same geometry from figures/, each with its own colours and its own way of setting text.
#pragma once

#include "figures/comparison_graph.h"
#include "figures/graph.h"
#include "figures/text_box.h"

#include <QColor>
#include <QPen>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include <cstddef>
#include <functional>
#include <vector>

class QPainter;

namespace corvantis {

struct graph_colours {
    QColor ink;    // the axes and their labels
    QColor value;  // the account's value, a solid line
    QColor cost;   // the money paid in, a 2/2 dash
    QColor ground; // behind a label that lies across an axis
    // The screen draws the value line as separate segments, the page as one polyline with round joins.
    bool joined_value_line = true;
};

// Sets one label, centred in its box, in the caller's font.
using text_drawer = std::function<void(QPainter&, const QRectF&, const QString&)>;

// A polyline through the points, and the two axes of a plot: along its bottom and its left edge.
QPolygonF polyline(const std::vector<canvas_point>& line);
void paint_axes(QPainter& painter, const QColor& ink, QRectF plot);

// A text centred on its place, on a box of ground that an axis under it gives way to.
void paint_boxed_text(QPainter& painter, const graph_text& text, const QColor& ground,
                      const text_measure& measure, const text_drawer& draw_text);

// The pens of the two lines, for the graph and for a legend's samples of them.
QPen value_line_pen(const QColor& colour);
QPen cost_line_pen(const QColor& colour);

// Axes, value line, dashed cost line and boxed axis labels, in canvas coordinates; the caller sets the
// transform and the render hints.
void paint_graph(QPainter& painter, const graph_geometry& graph, const graph_colours& colours,
                 const text_measure& measure, const text_drawer& draw_text);

} // namespace corvantis

namespace corvantis {

// The Okabe–Ito palette, which colour-blind readers tell apart: the six that stand out from the dark window
// background, and the six that stand out on white paper.
inline constexpr std::size_t plan_palette_size = 6;
inline constexpr const char* plan_colours_on_screen[plan_palette_size] = {"#E69F00", "#56B4E9", "#009E73",
                                                                          "#F0E442", "#CC79A7", "#D55E00"};
inline constexpr const char* plan_colours_on_paper[plan_palette_size] = {"#000000", "#E69F00", "#0072B2",
                                                                         "#009E73", "#D55E00", "#CC79A7"};

struct comparison_colours {
    QColor ink;                // axes, ticks and texts
    QColor ground;             // behind the texts
    std::vector<QColor> plans; // one a plan, in the plans' order
};

// Axes with their ticks and texts, one solid line a plan and the legend, in canvas coordinates.
void paint_comparison_graph(QPainter& painter, const comparison_graph& graph,
                            const comparison_colours& colours, const text_measure& measure,
                            const text_drawer& draw_text);

} // namespace corvantis
