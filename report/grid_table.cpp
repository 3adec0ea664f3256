/*
 * Turns a sensitivity grid and its results into drawable blocks for a paged report. lay_out_grid
 * does the measuring once and returns a grid_layout whose cells, fills and lasts run in parallel,
 * one entry per result, row after row. grid_column_headings and grid_row build blocks for a range
 * of columns from that shared layout: the heights are known at once, the drawing runs later. Both
 * place their cells through cell_box, so headings and figures line up when given the same first
 * column.
 */
#include "report/grid_table.h"

#include "engine/numeric.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "report/blocks.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace corvantis {

using namespace report_parts;

namespace {

// The plan's own frame: a black line and a white one inside it, reaching this far into its cell.
constexpr double own_black_width = 1.5;
constexpr double own_white_width = 0.75;
constexpr double own_white_inset = 1.9;
// The white stroke is centred 1.9 in and is 0.75 wide, so it covers 1.525 to 2.275 from the cell's
// edge; the black one covers 0 to 1.5. The frame is therefore 2.275 deep.
constexpr double own_frame_depth = own_white_inset + own_white_width / 2.0;
// A figure and a column heading keep clear of the outline inside the cell.
constexpr double figure_inset = cell_inset + lasts_outline_width;

void draw_own_frame(QPainter& painter, const QRectF& box) {
    painter.setBrush(Qt::NoBrush);
    // A pen straddles the rectangle it follows, so moving in by half its width keeps the whole
    // stroke inside the cell, where a neighbour's fill painted later cannot cover it.
    const double black_inset = own_black_width / 2.0;
    painter.setPen(QPen(ink, own_black_width));
    painter.drawRect(box.adjusted(black_inset, black_inset, -black_inset, -black_inset));
    painter.setPen(QPen(Qt::white, own_white_width));
    painter.drawRect(box.adjusted(own_white_inset, own_white_inset, -own_white_inset, -own_white_inset));
}

void draw_lasts_outline(QPainter& painter, const QRectF& box, const QColor& colour) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(colour, lasts_outline_width));
    painter.drawRect(lasts_outline(box));
}

} // namespace

grid_layout lay_out_grid(const report_styles& styles, const sensitivity_grid& grid,
                         const grid_results& results, double width) {
    grid_layout out;
    out.grid = &grid;
    const text_style& style = styles.small;
    std::vector<double> figures;
    // Cells that hold no number take no part in the colour range, get no fill and never carry the
    // outline.
    for (const grid_cell& cell : results.cells)
        if (const double* value = std::get_if<double>(&cell))
            figures.push_back(*value);
    if (const std::optional<heat_scale> scale = heat_scale_of(figures)) {
        out.low = scale->low;
        out.high = scale->high;
    }
    // The texts are kept unwrapped for now, because the line width depends on the widest of all
    // figures and column headings, known only after the loops below.
    std::vector<QString> texts;
    double widest = 0.0;
    for (std::size_t i = 0; i < results.cells.size(); ++i) {
        const grid_cell& cell = results.cells[i];
        const double* value = std::get_if<double>(&cell);
        texts.push_back(qs(grid_cell_text(grid.request().figure, cell)));
        out.fills.push_back(value ? std::optional(heat_colour(heat_position(*value, out.low, out.high)))
                                  : std::nullopt);
        out.lasts.push_back(value != nullptr && results.lasts[i] != 0);
        widest = std::max(widest, style.width(texts.back()));
    }
    for (const std::string& text : grid.row_texts()) {
        out.row_texts.push_back(qs(reformat_entry_text(text)));
        out.header_width = std::max(out.header_width, styles.small_bold.width(out.row_texts.back()));
    }
    for (const std::string& text : grid.column_texts()) {
        out.column_texts.push_back(qs(reformat_entry_text(text)));
        widest = std::max(widest, styles.small_bold.width(out.column_texts.back()));
    }
    // With a width of 500 and a header of 80, margins included, a cell gets its widest text plus
    // both insets, but at most 420.
    out.header_width += 2.0 * cell_inset;
    // A figure wider than the page beside the row headings continues on further lines of its cell.
    out.cell_width = std::min(widest + 2.0 * figure_inset, width - out.header_width);
    for (const QString& text : texts)
        out.cells.push_back(style.fit(text, out.cell_width - 2.0 * figure_inset));
    const cell_place own = own_cell(grid);
    out.own_row = own.row;
    out.own_column = own.column;
    return out;
}

// The offset counts from the part's first column: with first 4, column 6 starts two cell widths
// right of the row heading. The subtraction is unsigned, so column must not be below first.
QRectF cell_box(const grid_layout& g, const QRectF& row, std::size_t first, std::size_t column) {
    return QRectF(row.left() + g.header_width + static_cast<double>(column - first) * g.cell_width, row.top(),
                  g.cell_width, row.height());
}

QRectF lasts_outline(const QRectF& box) {
    // 2.275 plus half the 1.5 pen gives 3.025, so the outline's stroke starts exactly where the
    // frame ends.
    const double inset = own_frame_depth + lasts_outline_width / 2.0;
    return box.adjusted(inset, inset, -inset, -inset);
}

report_block grid_column_headings(const report_context& c, std::shared_ptr<const grid_layout> g,
                                  std::size_t first, std::size_t last) {
    const text_style& style = c.styles.small_bold;
    // The closure shares ownership of the layout but holds the style by reference, so the context
    // has to live until the page is painted.
    return {style.line_height() + 6.0, [&style, g, first, last](QPainter& painter, const QRectF& a) {
                painter.fillRect(QRectF(a.left(), a.top(),
                                        g->header_width + static_cast<double>(last - first) * g->cell_width,
                                        a.height()),
                                 shade);
                painter.setPen(ink);
                for (std::size_t k = first; k < last; ++k)
                    style.draw(painter, cell_box(*g, a, first, k).adjusted(figure_inset, 0, -figure_inset, 0),
                               g->column_texts.empty() ? QString() : g->column_texts[k],
                               Qt::AlignRight | Qt::AlignVCenter);
            }};
}

report_block grid_row(const report_context& c, std::shared_ptr<const grid_layout> g, std::size_t row,
                      std::size_t first, std::size_t last) {
    const text_style& style = c.styles.small;
    const double line = style.line_height();
    qsizetype tallest = 1;
    const std::size_t columns = g->grid->column_count();
    for (std::size_t k = first; k < last; ++k)
        tallest = std::max(tallest, g->cells[row * columns + k].size());
    // The cell with the most lines sets the height of the whole row: two lines of 10 give 20 + 4.5
    // + 3 = 27.5.
    return {static_cast<double>(tallest) * line + line * 0.45 + 2.0 * lasts_outline_width,
            [&c, &style, g_shared = g, row, first, last, columns, line](QPainter& painter, const QRectF& a) {
                const grid_layout& g = *g_shared;
                painter.setPen(ink);
                c.styles.small_bold.draw(painter,
                                         QRectF(a.left(), a.top(), g.header_width - cell_inset, a.height()),
                                         g.row_texts[row], Qt::AlignRight | Qt::AlignVCenter);
                for (std::size_t k = first; k < last; ++k) {
                    const std::size_t i = row * columns + k;
                    const QRectF box = cell_box(g, a, first, k);
                    const rgb fill = g.fills[i].value_or(rgb{255, 255, 255});
                    painter.fillRect(box, qcolour(fill));
                    // The text's own colour, which contrasts with every fill.
                    const QColor text_ink = qcolour(text_colour_on(fill));
                    painter.setPen(text_ink);
                    const QRectF inner = box.adjusted(figure_inset, 0, -figure_inset, 0);
                    // The lines are centred as a group: in a row 27.5 high, a single line of 10
                    // starts 8.75 below the top.
                    double top = inner.center().y() - static_cast<double>(g.cells[i].size()) * line / 2.0;
                    for (const QString& text : g.cells[i]) {
                        style.draw(painter, QRectF(inner.left(), top, inner.width(), line), text,
                                   (g.fills[i] ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
                        top += line;
                    }
                    // Frame and outline come after the fill, which would otherwise cover them.
                    if (static_cast<int>(row) == g.own_row && static_cast<int>(k) == g.own_column)
                        draw_own_frame(painter, box);
                    if (g.lasts[i])
                        draw_lasts_outline(painter, box, text_ink);
                }
            }};
}

} // namespace corvantis
