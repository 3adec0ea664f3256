/*
 * Lays out plans side by side as a printed report, with the first plan as the baseline for the
 * others. render_comparison_report builds the context and gives render_pages a callback that adds
 * the sections in page order; each section turns the plans into blocks whose heights are worked
 * out at once and whose drawing runs later. Name, input and figure rows take their columns from
 * geometry_of with the same width and plan count, which is what lines them up. Drawing code keeps
 * references into the context, so it must outlive the blocks.
 */
#include "report/comparison_report.h"

#include "drawing/graph_painter.h"
#include "engine/comparison.h"
#include "engine/form_fields.h"
#include "engine/validation.h"
#include "figures/comparison_graph.h"
#include "figures/comparison_text.h"
#include "report/blocks.h"
#include "report/sections.h"

#include <QLocale>
#include <QPainter>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace corvantis {

using namespace report_parts;

namespace {

// At width 500 with two plans the labels take 130 and each plan gets (500 - 130) / 2 = 185.
constexpr double label_share = 0.26;
// Beside an input that differs from the first plan's, so that the difference is read, not only seen in bold.
constexpr const char* input_differs_word = "(differs)";
constexpr double row_padding = 3.0;

struct table_geometry {
    double label_width;
    double column_width;
    // column counts plans from 0 and leaves out the label column: at width 500 with two plans,
    // plan 1 starts at 130 + 185 = 315.
    double left_of(std::size_t column) const {
        return label_width + column_width * static_cast<double>(column);
    }
};

table_geometry geometry_of(double width, std::size_t plans) {
    const double label_width = width * label_share;
    // Counting at least one plan keeps the division from dividing by zero.
    return {label_width, (width - label_width) / static_cast<double>(std::max<std::size_t>(plans, 1))};
}

// The lines of one plan's cell: its value, then from the second plan on the difference and its verdict.
QStringList cell_lines(const comparison_report& r, std::size_t plan, plan_figure figure,
                       const text_style& style, double width) {
    const headline_figures& shown = r.plans[plan].figures;
    QStringList lines = style.fit(qs(figure_value_text(shown, figure)), width);
    if (plan == 0)
        return lines;
    // The baseline has returned above, so a difference is worked out from the second plan on,
    // against the first plan and not against the left neighbour.
    const figure_difference d = figure_difference_of(figure, r.plans.front().figures, shown);
    lines << style.fit(qs(difference_amount_text(figure, d)), width);
    const std::string_view verdict = verdict_text(d.verdict);
    lines << style.fit(qs(difference_relative_text(d) + (verdict.empty() ? "" : ' ' + std::string(verdict))),
                       width);
    return lines;
}

// A plan's lines in one row, the first bold_lines of them set in bold.
struct row_cell {
    QStringList lines;
    // Counted in wrapped lines; 0 sets the whole cell in the regular style.
    qsizetype bold_lines = 0;
};

// One row of a table: the label, then each plan's cell; the lines after the first of every plan but the
// first are muted.
report_block table_row(const report_context& c, std::size_t plans, double width, const QString& label,
                       std::vector<row_cell> cells, bool striped) {
    const table_geometry g = geometry_of(width, plans);
    const QStringList label_lines = c.styles.small_bold.fit(label, g.label_width - 2 * cell_inset);
    // The label becomes cell 0 with all its lines bold, which shifts plan n to cells[n + 1]; the
    // cell - 1 and cell > 1 below depend on that shift.
    cells.insert(cells.begin(), row_cell{label_lines, label_lines.size()});
    // Starting at 1 keeps a row one line high even if every cell is empty; otherwise the tallest
    // cell sets the height.
    qsizetype most = 1;
    for (const row_cell& cell : cells)
        most = std::max(most, cell.lines.size());
    const double line = c.styles.small.line_height();
    // The height is fixed here, before drawing. cells is copied into the lambda because the
    // parameter is gone by the time the block is drawn, while c is held by reference.
    return {static_cast<double>(most) * line + 2.0 * row_padding,
            [&c, cells, g, line, striped](QPainter& painter, const QRectF& a) {
                if (striped)
                    painter.fillRect(a, stripe);
                for (std::size_t cell = 0; cell < cells.size(); ++cell) {
                    const double left = cell == 0 ? a.left() : a.left() + g.left_of(cell - 1);
                    const double cell_width = cell == 0 ? g.label_width : g.column_width;
                    for (qsizetype i = 0; i < cells[cell].lines.size(); ++i) {
                        const bool bold = i < cells[cell].bold_lines;
                        // Cell 0 is the label and cell 1 the first plan, so both stay in ink
                        // throughout. Colour is chosen apart from weight: a bold value that wraps
                        // in a later plan has a muted second line.
                        painter.setPen(cell > 1 && i > 0 ? muted : ink);
                        (bold ? c.styles.small_bold : c.styles.small)
                            .draw(painter,
                                  QRectF(left + cell_inset,
                                         a.top() + row_padding + static_cast<double>(i) * line,
                                         cell_width - 2 * cell_inset, line),
                                  cells[cell].lines[i]);
                    }
                }
            }};
}

report_block figure_row(const report_context& c, const comparison_report& r, plan_figure figure, double width,
                        bool striped) {
    // The text is wrapped at the inner width and in the style that table_row draws with; change
    // one without the other and lines no longer match their cells.
    const double inner = geometry_of(width, r.plans.size()).column_width - 2.0 * cell_inset;
    std::vector<row_cell> cells;
    for (std::size_t plan = 0; plan < r.plans.size(); ++plan)
        cells.push_back({cell_lines(r, plan, figure, c.styles.small, inner)});
    return table_row(c, r.plans.size(), width, qs(facts_of(figure).label), std::move(cells), striped);
}

// Heads the plan columns of both tables. The row grows to the name with the most lines: names of
// one and three lines make it three lines high plus padding, and the shorter one starts at the
// top.
report_block name_row(const report_context& c, const comparison_report& r, double width) {
    const text_style& style = c.styles.small_bold;
    const table_geometry g = geometry_of(width, r.plans.size());
    std::vector<QStringList> names;
    qsizetype most = 1;
    for (const reported_plan& plan : r.plans) {
        names.push_back(style.fit(qs(plan.name), g.column_width - 2 * cell_inset));
        most = std::max(most, names.back().size());
    }
    const double line = style.line_height();
    return {static_cast<double>(most) * line + 2.0 * row_padding,
            [&style, names, g, line](QPainter& painter, const QRectF& a) {
                painter.fillRect(a, shade);
                painter.setPen(ink);
                for (std::size_t plan = 0; plan < names.size(); ++plan)
                    for (qsizetype i = 0; i < names[plan].size(); ++i)
                        style.draw(painter,
                                   QRectF(a.left() + g.left_of(plan) + cell_inset,
                                          a.top() + row_padding + static_cast<double>(i) * line,
                                          g.column_width - 2 * cell_inset, line),
                                   names[plan][i]);
            }};
}

// One block drawn above the other, kept together as one.
report_block stacked(report_block top, report_block under) {
    const double top_height = top.height;
    // Both blocks are captured by value, so the result draws without the originals. The top block
    // gets its own height and the lower one the rest: heights 20 and 12 make a block of 32 split
    // at 20.
    return {top.height + under.height, [top, under, top_height](QPainter& painter, const QRectF& a) {
                top.draw(painter, QRectF(a.left(), a.top(), a.width(), top_height));
                under.draw(painter,
                           QRectF(a.left(), a.top() + top_height, a.width(), a.height() - top_height));
            }};
}

// A plan's input beside the first plan's: its text, and whether it differs.
struct input_cell {
    std::string text;
    bool differs;
};

// An empty field stands for Do Not Derisk, which is a yes or no and not a form_field. For the
// others the difference is taken from the input values, not from the display text, and whole
// number fields are read through their own accessor.
input_cell input_of(const projection_inputs& first, const projection_inputs& plan,
                    std::optional<form_field> field) {
    if (!field)
        return {plan.do_not_derisk ? "Yes" : "No", plan.do_not_derisk != first.do_not_derisk};
    const bool differs = is_whole_number_field(*field)
                             ? whole_input_value(plan, *field) != whole_input_value(first, *field)
                             : input_value(plan, *field) != input_value(first, *field);
    return {input_display_text(plan, *field), differs};
}

// The eight fields and Do Not Derisk of every plan, each input that differs from the first plan's in bold and
// said to differ, so that a page in black and white says what the plans compare.
void add_plan_inputs(page_flow& flow, const report_context& c, const comparison_report& r) {
    const double inner = geometry_of(flow.width(), r.plans.size()).column_width - 2.0 * cell_inset;
    // One entry more than form_fields; the loop leaves the last one empty, and input_of and the
    // label below read that as Do Not Derisk.
    std::vector<std::optional<form_field>> rows(form_fields.size() + 1);
    for (std::size_t i = 0; i < form_fields.size(); ++i)
        rows[i] = form_fields[i].field;
    std::vector<report_block> blocks;
    for (const std::optional<form_field>& field : rows) {
        std::vector<row_cell> cells;
        for (const reported_plan& plan : r.plans) {
            const input_cell input = input_of(r.plans.front().figures, plan.figures, field);
            row_cell cell{c.styles.small.fit(qs(input.text), inner), 0};
            if (input.differs) {
                // Fitted again in the bold style, since bold text can be wider and break at other
                // places.
                cell.lines = c.styles.small_bold.fit(qs(input.text), inner);
                // Counted before the marker word is added, so the marker stays regular: a value on
                // one line gives bold_lines 1 and, with the marker, two lines in the cell.
                cell.bold_lines = cell.lines.size();
                cell.lines << c.styles.small.fit(QString::fromUtf8(input_differs_word), inner);
            }
            cells.push_back(std::move(cell));
        }
        const QString label = qs(field ? field_label(*field) : do_not_derisk_label());
        // The count before adding decides the shading, so the second, fourth and later even rows
        // are striped.
        blocks.push_back(
            table_row(c, r.plans.size(), flow.width(), label, std::move(cells), blocks.size() % 2 == 1));
    }
    flow.space(10.0);
    report_block heading =
        stacked(heading_block(c, QStringLiteral("Inputs")),
                text_block(c.styles.note,
                           QStringLiteral("An input in bold, marked %1, differs from the first plan's.")
                               .arg(QString::fromUtf8(input_differs_word)),
                           flow.width(), ink, Qt::AlignLeft, 1.3));
    flow.table(std::move(heading), heading_block(c, QStringLiteral("Inputs (continued)")),
               name_row(c, r, flow.width()), std::move(blocks));
}

void add_figures(page_flow& flow, const report_context& c, const comparison_report& r) {
    std::vector<report_block> rows;
    for (const figure_facts& facts : plan_figures)
        rows.push_back(figure_row(c, r, facts.figure, flow.width(), rows.size() % 2 == 1));
    flow.space(10.0);
    report_block heading = heading_block(c, QStringLiteral("Plans Compared"));
    // Nominal figures come with an empty note and get the heading alone; stacking keeps the note
    // with its heading.
    if (!r.money_note.isEmpty())
        heading = stacked(
            std::move(heading),
            text_block(c.styles.body_bold, QStringLiteral("Money %1.").arg(r.money_note), flow.width()));
    flow.table(std::move(heading), heading_block(c, QStringLiteral("Plans Compared (continued)")),
               name_row(c, r, flow.width()), std::move(rows));
}

void add_comparison_graph(page_flow& flow, const report_context& c, const comparison_report& r) {
    auto axis_style = std::make_shared<const text_style>(12.0, face::regular);
    // The graph is laid out with the measurements of the style that later draws its labels, so the
    // room reserved fits the text. The style is shared because the drawing lambda outlives this
    // call.
    const text_measure measure = [axis_style](const std::string& text) {
        return text_extent{axis_style->width(qs(text)), axis_style->height()};
    };
    std::vector<plan_line> lines;
    for (const reported_plan& plan : r.plans)
        lines.push_back({plan.name, plan.balances});
    auto graph = std::make_shared<const comparison_graph>(build_comparison_graph(lines, measure));
    const double scale = flow.width() / comparison_graph_width;
    std::vector<QColor> colours;
    // Plans beyond the palette start again at its first colour, so the index stays in range.
    for (std::size_t i = 0; i < r.plans.size(); ++i)
        colours.emplace_back(plan_colours_on_paper[i % plan_palette_size]);
    report_block drawn{graph->height * scale,
                       [graph, scale, axis_style, measure, colours](QPainter& painter, const QRectF& a) {
                           // The graph is painted in canvas units; without save and restore the
                           // shift and scale would carry over to whatever this painter draws next.
                           painter.save();
                           painter.translate(a.left(), a.top());
                           painter.scale(scale, scale);
                           painter.setRenderHint(QPainter::Antialiasing, true);
                           paint_comparison_graph(
                               painter, *graph, {ink, Qt::white, colours}, measure,
                               [axis_style](QPainter& p, const QRectF& where, const QString& text) {
                                   axis_style->draw(p, where, text, Qt::AlignCenter);
                               });
                           painter.restore();
                       }};
    add_section(flow, c, QStringLiteral("Balance by Age"), {std::move(drawn)});
}

} // namespace

bool render_comparison_report(QPagedPaintDevice& device, const comparison_report& report, const QDate& date,
                              const report_progress& progress) {
    // The title, the footer and the disclaimer read the date and the styles; the first plan stands as the
    // report's projection for them.
    projection first;
    // front() needs at least one plan. Only the headline_figures part is copied; whatever else
    // projection holds keeps its initial state.
    static_cast<headline_figures&>(first) = report.plans.front().figures;
    const report_context context{first, QLocale().toString(date, QLocale::LongFormat), {}};
    return render_pages(
        device, context,
        [&context, &report](page_flow& flow) {
            add_title(flow, context);
            add_plan_inputs(flow, context, report);
            add_figures(flow, context, report);
            add_comparison_graph(flow, context, report);
            add_disclaimer(flow, context);
        },
        progress);
}

// write_pdf supplies the device and a progress callback of its own; the renderer reports to that
// one, watched, while the caller's progress goes to write_pdf.
QString write_comparison_pdf(const QString& path, const comparison_report& report, const QDate& date,
                             const report_progress& progress) {
    return write_pdf(
        path,
        [&report, &date](QPagedPaintDevice& device, const report_progress& watched) {
            return render_comparison_report(device, report, date, watched);
        },
        progress);
}

} // namespace corvantis
