// The grid's table on paper, before it is poured onto pages: each cell's lines, fill and mark, the columns'
// sizes, and the blocks of the column headings and of each row for a part of the columns. The plan's own
// cell is framed, and a cell whose desired withdrawal lasts all its years is outlined in its text colour just
// inside that frame, as the window draws them.
#pragma once

#include "drawing/rgb_colour.h"
#include "engine/sensitivity_grid.h"
#include "figures/heat_palette.h"
#include "report/page_flow.h"
#include "report/report_context.h"

#include <QColor>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace corvantis {

struct grid_layout {
    const sensitivity_grid* grid = nullptr;
    std::vector<QStringList> cells; // each cell's text, in lines that fit its column
    std::vector<std::optional<rgb>> fills;
    std::vector<char> lasts; // whether each cell carries the outline
    std::vector<QString> row_texts, column_texts;
    double header_width = 0.0;
    double cell_width = 0.0;
    double low = std::numeric_limits<double>::infinity(); // the colours' range; low > high without figures
    double high = -std::numeric_limits<double>::infinity();
    int own_row = -1, own_column = -1;
};

// The grid's cells laid out for a page `width` points wide; results are the grid's, all of them.
grid_layout lay_out_grid(const report_styles& styles, const sensitivity_grid& grid,
                         const grid_results& results, double width);

// The box of a cell of the part whose first column is `first`, in the area of its row.
QRectF cell_box(const grid_layout& g, const QRectF& row, std::size_t first, std::size_t column);

// Two window pixels, as points on paper.
inline constexpr double lasts_outline_width = 1.5;

// The rectangle the outline's pen runs along in a cell at `box`: its stroke lies just inside the plan's own
// frame, so that both can show at once.
QRectF lasts_outline(const QRectF& box);

report_block grid_column_headings(const report_context& c, std::shared_ptr<const grid_layout> g,
                                  std::size_t first, std::size_t last);

// The row's heading and its cells of the columns first ... last - 1.
report_block grid_row(const report_context& c, std::shared_ptr<const grid_layout> g, std::size_t row,
                      std::size_t first, std::size_t last);

} // namespace corvantis
