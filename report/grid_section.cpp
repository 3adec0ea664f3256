/*
 * Turns a computed grid into report sections. render_grid_report reads the centre plan back from
 * the grid's form texts so that the shared title, inputs and disclaimer sections can use it, then
 * lays the grid out once for the page width. That layout feeds both the description, which takes
 * its value range, and the table, which may be split into parts. Drawing code holds references
 * into the context, so the context has to outlive the blocks.
 */
#include "report/grid_report.h"

#include "engine/format.h"
#include "engine/validation.h"
#include "figures/grid_cell_text.h"
#include "figures/grid_texts.h"
#include "figures/heat_palette.h"
#include "report/blocks.h"
#include "report/grid_table.h"
#include "report/page_flow.h"
#include "report/report_context.h"
#include "report/sections.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <map>

namespace corvantis {

using namespace report_parts;

namespace {

// A phrase standing alone: its first letter upper case and a full stop.
QString sentence_of(const QString& phrase) {
    return upper_first(phrase) + QLatin1Char('.');
}

QString axis_line(const char* name, const grid_axis& axis) {
    // The several-argument arg() fills the places in one pass, so a percent sign inside a label or
    // value is not taken for another place.
    return QStringLiteral("%1: %2 from %3 to %4 in steps of %5")
        .arg(QString::fromUtf8(name), QString::fromStdString(axis_label(axis.field)),
             qs(axis_box_text(axis.field, axis.from)), qs(axis_box_text(axis.field, axis.to)),
             qs(axis_box_text(axis.field, axis.step)));
}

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
            // Painted as 150 strips one unit wide. Dividing by 149 makes them cover the full 0 to
            // 1: x = 0 gives 0 and x = 149 gives 1, where dividing by 150 would stop at 0.993.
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
    // The column axis is optional; a grid without one gets the Rows line alone.
    if (request.columns)
        line(axis_line("Columns", *request.columns));
    line(request.inflation_percent
             ? sentence_of(qs(todays_dollars_phrase(*request.inflation_percent)))
             : QStringLiteral("In dollars of the years they fall in, not adjusted for inflation."));
    body.push_back(
        text_block(c.styles.note,
                   QStringLiteral("The centre plan's own cell is framed in black and white. A cell marked "
                                  "\u2014 holds a plan the form refuses; the reasons follow the grid."),
                   width, muted, Qt::AlignLeft, 1.3));
    // Equal bounds still get a colour key; with low above high there is no range to show, and the
    // key is left out.
    if (g.low <= g.high)
        body.push_back(legend_block(c, request.figure, g.low, g.high));
    body.push_back(
        text_block(c.styles.small, QString::fromStdString(lasts_key(lasts_shown::outline)), width));
    add_section(flow, c, QStringLiteral("Sensitivity Grid"), std::move(body));
}

// As many columns as fit the page beside the row headings, part after part.
void add_grid_table(page_flow& flow, const report_context& c, const std::shared_ptr<const grid_layout>& g) {
    const std::size_t columns = g->grid->column_count();
    // The cast rounds down, so a column that fits only in part waits for the next part: (500 - 80)
    // / 60 gives 7, and 16 columns print as 7, 7 and 2. The minimum of 1 matters, since a step of
    // 0 would keep the loop below from ending.
    const auto per_part =
        std::max<std::size_t>(1, static_cast<std::size_t>((flow.width() - g->header_width) / g->cell_width));
    const QString figure = QString::fromUtf8(facts_of(g->grid->request().figure).label);
    for (std::size_t first = 0; first < columns; first += per_part) {
        const std::size_t last = std::min(columns, first + per_part);
        QString title = figure;
        // The range is named only if the grid is split and has column texts; last is one past the
        // part's end, hence last - 1.
        if (!g->column_texts.empty() && per_part < columns)
            title +=
                QStringLiteral(", columns %1 to %2").arg(g->column_texts[first], g->column_texts[last - 1]);
        std::vector<report_block> rows;
        for (std::size_t row = 0; row < g->grid->row_count(); ++row)
            rows.push_back(grid_row(c, g, row, first, last));
        flow.space(10.0);
        flow.table(heading_block(c, title), heading_block(c, title + QStringLiteral(" (continued)")),
                   grid_column_headings(c, g, first, last), std::move(rows));
    }
}

// Each reason a cell is empty, once, with how many cells it empties.
void add_refusals(page_flow& flow, const report_context& c, const std::vector<grid_cell>& cells) {
    // The map merges equal messages and sorts them, so the list is in text order and not in the
    // order of the cells. Cells holding no message are passed over, and if no cell holds one the
    // section is left out.
    std::map<std::string, std::size_t> reasons;
    for (const grid_cell& cell : cells)
        if (const std::string* message = std::get_if<std::string>(&cell))
            ++reasons[*message];
    if (reasons.empty())
        return;
    std::vector<report_block> body;
    for (const auto& [message, count] : reasons)
        body.push_back(text_block(c.styles.body,
                                  QStringLiteral("%1 (%2 %3)")
                                      .arg(qs(message), qs(format_grouped(static_cast<std::int64_t>(count))),
                                           count == 1 ? "cell" : "cells"),
                                  flow.width(), ink, Qt::AlignLeft, 1.3));
    add_section(flow, c, QStringLiteral("Cells Marked \u2014"), std::move(body));
}

// Fills only the input part of a projection, by passing the grid's base texts through read_form. A
// field's enum value is its index into base.fields. If the texts do not yield inputs, the centre
// stays as it was constructed.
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

bool render_grid_report(QPagedPaintDevice& device, const sensitivity_grid& grid, const grid_results& results,
                        const QDate& date, const report_progress& progress) {
    const projection centre = centre_of(grid);
    const report_context context{centre, QLocale().toString(date, QLocale::LongFormat), {}};
    return render_pages(
        device, context,
        [&grid, &results, &c = context](page_flow& flow) {
            // Made inside the callback because the layout needs flow.width(). It is shared so that
            // the table's blocks can keep it after this g is gone.
            const auto g =
                std::make_shared<const grid_layout>(lay_out_grid(c.styles, grid, results, flow.width()));
            add_title(flow, c);
            add_inputs(flow, c);
            add_grid_description(flow, c, *g);
            add_grid_table(flow, c, g);
            // Has to come after the table, because the description tells the reader that the
            // reasons follow the grid.
            add_refusals(flow, c, results.cells);
            add_disclaimer(flow, c);
        },
        progress);
}

QString write_grid_report_pdf(const QString& path, const sensitivity_grid& grid, const grid_results& results,
                              const QDate& date, const report_progress& progress) {
    return write_pdf(
        path,
        [&](QPagedPaintDevice& device, const report_progress& watched) {
            return render_grid_report(device, grid, results, date, watched);
        },
        progress);
}

} // namespace corvantis
