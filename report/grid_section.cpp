#include "report/grid_report.h"

#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/validation.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "figures/heat_palette.h"
#include "report/blocks.h"
#include "report/page_flow.h"
#include "report/report_context.h"
#include "report/sections.h"

#include <QLocale>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <limits>
#include <map>

namespace corvantis {

using namespace report_parts;

namespace {

QColor qcolour(rgb c) {
    return QColor(c.red, c.green, c.blue);
}

// What every block of the grid's table needs: texts, colours and the columns' sizes.
struct grid_layout {
    const sensitivity_grid* grid = nullptr;
    std::vector<QStringList> cells; // each cell's text, in lines that fit its column
    std::vector<std::optional<rgb>> fills;
    std::vector<QString> row_texts, column_texts;
    double header_width = 0.0;
    double cell_width = 0.0;
    double low = std::numeric_limits<double>::infinity(); // the colours' range; low > high without figures
    double high = -std::numeric_limits<double>::infinity();
    int own_row = -1, own_column = -1;
};

// A phrase standing alone: its first letter upper case and a full stop.
QString sentence_of(QString phrase) {
    if (!phrase.isEmpty())
        phrase[0] = phrase[0].toUpper();
    return phrase + QLatin1Char('.');
}

QString axis_line(const char* name, const grid_axis& axis) {
    return QStringLiteral("%1: %2 from %3 to %4 in steps of %5")
        .arg(QString::fromUtf8(name), QString::fromStdString(axis_label(axis.field)),
             qs(axis_box_text(axis.field, axis.from)), qs(axis_box_text(axis.field, axis.to)),
             qs(axis_box_text(axis.field, axis.step)));
}

grid_layout lay_out_grid(const report_context& c, const sensitivity_grid& grid,
                         std::span<const grid_cell> cells, double width) {
    grid_layout out;
    out.grid = &grid;
    const text_style& style = c.styles.small;
    std::vector<double> figures;
    for (const grid_cell& cell : cells)
        if (const double* value = std::get_if<double>(&cell))
            figures.push_back(*value);
    if (const std::optional<heat_scale> scale = heat_scale_of(figures)) {
        out.low = scale->low;
        out.high = scale->high;
    }
    std::vector<QString> texts;
    double widest = 0.0;
    for (const grid_cell& cell : cells) {
        const double* value = std::get_if<double>(&cell);
        texts.push_back(qs(grid_cell_text(grid.request().figure, cell)));
        out.fills.push_back(value ? std::optional(heat_colour(heat_position(*value, out.low, out.high)))
                                  : std::nullopt);
        widest = std::max(widest, style.width(texts.back()));
    }
    for (const std::string& text : grid.row_texts()) {
        out.row_texts.push_back(qs(reformat_entry_text(text)));
        out.header_width = std::max(out.header_width, c.styles.small_bold.width(out.row_texts.back()));
    }
    for (const std::string& text : grid.column_texts()) {
        out.column_texts.push_back(qs(reformat_entry_text(text)));
        widest = std::max(widest, c.styles.small_bold.width(out.column_texts.back()));
    }
    out.header_width += 2.0 * cell_inset;
    // A figure wider than the page beside the row headings continues on further lines of its cell.
    out.cell_width = std::min(widest + 2.0 * cell_inset, width - out.header_width);
    for (const QString& text : texts)
        out.cells.push_back(style.fit(text, out.cell_width - 2.0 * cell_inset));
    const cell_place own = own_cell(grid);
    out.own_row = own.row;
    out.own_column = own.column;
    return out;
}

QRectF cell_box(const grid_layout& g, const QRectF& row, std::size_t first, std::size_t column) {
    return QRectF(row.left() + g.header_width + static_cast<double>(column - first) * g.cell_width, row.top(),
                  g.cell_width, row.height());
}

report_block column_headings(const report_context& c, std::shared_ptr<const grid_layout> g, std::size_t first,
                             std::size_t last) {
    const text_style& style = c.styles.small_bold;
    return {style.line_height() + 6.0, [&style, g, first, last](QPainter& painter, const QRectF& a) {
                painter.fillRect(QRectF(a.left(), a.top(),
                                        g->header_width + static_cast<double>(last - first) * g->cell_width,
                                        a.height()),
                                 shade);
                painter.setPen(ink);
                for (std::size_t k = first; k < last; ++k)
                    style.draw(painter, cell_box(*g, a, first, k).adjusted(cell_inset, 0, -cell_inset, 0),
                               g->column_texts.empty() ? QString() : g->column_texts[k],
                               Qt::AlignRight | Qt::AlignVCenter);
            }};
}

void draw_own_frame(QPainter& painter, const QRectF& box) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, 1.5));
    painter.drawRect(box.adjusted(0.75, 0.75, -0.75, -0.75));
    painter.setPen(QPen(Qt::white, 0.75));
    painter.drawRect(box.adjusted(1.9, 1.9, -1.9, -1.9));
}

report_block grid_row(const report_context& c, std::shared_ptr<const grid_layout> g, std::size_t row,
                      std::size_t first, std::size_t last) {
    const text_style& style = c.styles.small;
    const double line = style.line_height();
    qsizetype tallest = 1;
    const std::size_t columns = g->grid->column_count();
    for (std::size_t k = first; k < last; ++k)
        tallest = std::max(tallest, g->cells[row * columns + k].size());
    return {static_cast<double>(tallest) * line + line * 0.45,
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
                    painter.setPen(qcolour(text_colour_on(fill)));
                    const QRectF inner = box.adjusted(cell_inset, 0, -cell_inset, 0);
                    double top = inner.center().y() - static_cast<double>(g.cells[i].size()) * line / 2.0;
                    for (const QString& text : g.cells[i]) {
                        style.draw(painter, QRectF(inner.left(), top, inner.width(), line), text,
                                   (g.fills[i] ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
                        top += line;
                    }
                    if (static_cast<int>(row) == g.own_row && static_cast<int>(k) == g.own_column)
                        draw_own_frame(painter, box);
                }
            }};
}

} // namespace

namespace {

report_block legend_block(const report_context& c, plan_figure figure, double low, double high) {
    const text_style& style = c.styles.small;
    const QString low_text = qs(grid_figure_text(figure, low));
    const QString high_text = qs(grid_figure_text(figure, high));
    const double bar = 150.0;
    return {
        style.line_height() + 8.0, [&style, low_text, high_text, bar](QPainter& painter, const QRectF& a) {
            const double low_width = style.width(low_text);
            painter.setPen(ink);
            style.draw(painter, QRectF(a.left(), a.top() + 4.0, low_width, style.line_height()), low_text);
            const double left = a.left() + low_width + 6.0;
            for (int x = 0; x < static_cast<int>(bar); ++x)
                painter.fillRect(QRectF(left + x, a.top() + 5.0, 1.0, style.line_height() - 2.0),
                                 qcolour(heat_colour(x / (bar - 1.0))));
            painter.setPen(ink);
            style.draw(painter,
                       QRectF(left + bar + 6.0, a.top() + 4.0, style.width(high_text), style.line_height()),
                       high_text);
        }};
}

void add_grid_description(page_flow& flow, const report_context& c, const grid_layout& g) {
    const grid_request& request = g.grid->request();
    std::vector<report_block> body;
    const double width = flow.width();
    const auto line = [&](const QString& text) {
        body.push_back(text_block(c.styles.body, text, width, ink, Qt::AlignLeft, 1.3));
    };
    line(QStringLiteral("Figure: %1").arg(QString::fromUtf8(facts_of(request.figure).label)));
    line(axis_line("Rows", request.rows));
    if (request.columns)
        line(axis_line("Columns", *request.columns));
    line(request.inflation_percent
             ? sentence_of(qs(todays_dollars_phrase(*request.inflation_percent)))
             : QStringLiteral("In dollars of the years they fall in, not adjusted for inflation."));
    body.push_back(
        text_block(c.styles.note,
                   QStringLiteral("The centre plan's own cell is outlined. A cell marked \u2014 holds a "
                                  "plan the form refuses; the reasons follow the grid."),
                   width, muted, Qt::AlignLeft, 1.3));
    if (g.low <= g.high)
        body.push_back(legend_block(c, request.figure, g.low, g.high));
    add_section(flow, c, QStringLiteral("Sensitivity Grid"), std::move(body));
}

// As many columns as fit the page beside the row headings, part after part.
void add_grid_table(page_flow& flow, const report_context& c, const std::shared_ptr<const grid_layout>& g) {
    const std::size_t columns = g->grid->column_count();
    const auto per_part =
        std::max<std::size_t>(1, static_cast<std::size_t>((flow.width() - g->header_width) / g->cell_width));
    const QString figure = QString::fromUtf8(facts_of(g->grid->request().figure).label);
    for (std::size_t first = 0; first < columns; first += per_part) {
        const std::size_t last = std::min(columns, first + per_part);
        QString title = figure;
        if (!g->column_texts.empty() && per_part < columns)
            title +=
                QStringLiteral(", columns %1 to %2").arg(g->column_texts[first], g->column_texts[last - 1]);
        std::vector<report_block> rows;
        for (std::size_t row = 0; row < g->grid->row_count(); ++row)
            rows.push_back(grid_row(c, g, row, first, last));
        flow.space(10.0);
        flow.table(heading_block(c, title), heading_block(c, title + QStringLiteral(" (continued)")),
                   column_headings(c, g, first, last), std::move(rows));
    }
}

// Each reason a cell is empty, once, with how many cells it empties.
void add_refusals(page_flow& flow, const report_context& c, std::span<const grid_cell> cells) {
    std::map<std::string, std::size_t> reasons;
    for (const grid_cell& cell : cells)
        if (const std::string* message = std::get_if<std::string>(&cell))
            ++reasons[*message];
    if (reasons.empty())
        return;
    std::vector<report_block> body;
    for (const auto& [message, count] : reasons)
        body.push_back(text_block(
            c.styles.body,
            QStringLiteral("%1 (%2 %3)")
                .arg(qs(message), qs(group_thousands(format_whole(static_cast<std::int64_t>(count)))),
                     count == 1 ? "cell" : "cells"),
            flow.width(), ink, Qt::AlignLeft, 1.3));
    add_section(flow, c, QStringLiteral("Cells Marked \u2014"), std::move(body));
}

projection centre_of(const sensitivity_grid& grid) {
    const plan_texts& base = grid.request().base;
    auto read = read_form([&base](form_field f) { return base.fields[static_cast<std::size_t>(f)]; },
                          [&base] { return base.do_not_derisk; });
    projection centre;
    if (const auto* inputs = std::get_if<projection_inputs>(&read))
        static_cast<projection_inputs&>(centre) = *inputs;
    return centre;
}

} // namespace

bool render_grid_report(QPagedPaintDevice& device, const sensitivity_grid& grid,
                        std::span<const grid_cell> cells, const QDate& date,
                        const report_progress& progress) {
    const projection centre = centre_of(grid);
    const report_context context{centre, QLocale().toString(date, QLocale::LongFormat), {}};
    return render_pages(
        device, context,
        [&grid, cells, &c = context](page_flow& flow) {
            const auto g = std::make_shared<const grid_layout>(lay_out_grid(c, grid, cells, flow.width()));
            add_title(flow, c);
            add_inputs(flow, c);
            add_grid_description(flow, c, *g);
            add_grid_table(flow, c, g);
            add_refusals(flow, c, cells);
            add_disclaimer(flow, c);
        },
        progress);
}

QString write_grid_report_pdf(const QString& path, const sensitivity_grid& grid,
                              std::span<const grid_cell> cells, const QDate& date,
                              const report_progress& progress) {
    return write_pdf(
        path,
        [&](QPagedPaintDevice& device, const report_progress& watched) {
            return render_grid_report(device, grid, cells, date, watched);
        },
        progress);
}

} // namespace corvantis
