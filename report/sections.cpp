/*
 * Builds sections of the report and paints the page footer. Each add function takes its figures
 * from the context, breaks and measures the texts, and passes the flow blocks that pair a height
 * with a painting lambda. Where a lambda steps down its area line by line, it uses the line height
 * that set the block's height, so the two must change together. Lambdas hold texts by value but
 * styles by reference, so the context must outlive the blocks. The add functions share no state
 * beyond the flow and the context, while draw_footer paints at once on the area it is given.
 */
#include "report/sections.h"

#include "engine/form_fields.h"
#include "engine/format.h"
#include "engine/validation.h"
#include "figures/disclaimer_text.h"
#include "figures/metrics.h"
#include "figures/product_names.h"
#include "figures/summary_text.h"
#include "figures/target_ages.h"
#include "report/blocks.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace corvantis {

using namespace report_parts;

namespace {

QString yes_no(bool flag) {
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

void add_title(page_flow& flow, const report_context& c) {
    const report_styles& s = c.styles;
    const double title_height = s.title.line_height();
    const double subtitle_height = s.subtitle.line_height();
    const QString date = c.date_text;
    // The 10 extra points hold the closing rule, which is drawn 8 points below the subtitle line
    // and 2 above the block's bottom.
    flow.add({title_height + subtitle_height + 10.0,
              [&s, title_height, subtitle_height, date](QPainter& painter, const QRectF& a) {
                  painter.setPen(ink);
                  s.title.draw(painter, QRectF(a.left(), a.top(), a.width(), title_height),
                               QString::fromUtf8(report_title));
                  // Title and firm name share one box, one at each end and both centred in height,
                  // so the smaller heading type lines up with the middle of the title.
                  s.heading.draw(painter, QRectF(a.left(), a.top(), a.width(), title_height),
                                 QString::fromUtf8(firm_name), Qt::AlignRight | Qt::AlignVCenter);
                  painter.setPen(muted);
                  const QRectF under(a.left(), a.top() + title_height, a.width(), subtitle_height);
                  s.subtitle.draw(painter, under, QString::fromUtf8(calculator_name));
                  s.subtitle.draw(painter, under, date, Qt::AlignRight | Qt::AlignVCenter);
                  draw_rule(painter, a.left(), a.right(), a.bottom() - 2.0, 1.5, ink);
              }});
}

// The two rates side by side after the ages, then the amounts, then the distribution.
constexpr std::array<form_field, form_field_count> report_input_order{form_field::current_age,
                                                                      form_field::end_age,
                                                                      form_field::growth,
                                                                      form_field::lt_tax,
                                                                      form_field::annual_contrib,
                                                                      form_field::starting_principal,
                                                                      form_field::distribution_years,
                                                                      form_field::desired_distribution};
// Adding a form field without placing it here stops the build, so no input can go missing from the
// report or be printed twice.
static_assert(names_each_field_once(report_input_order), "the report's inputs show every field once");

void add_inputs(page_flow& flow, const report_context& c) {
    const projection& p = c.p;
    std::vector<label_value> pairs;
    for (form_field field : report_input_order)
        pairs.push_back({qs(field_accessible_name(field)), qs(input_display_text(p, field))});
    // This flag is no form_field, so the loop doesn't reach it and it is added by hand; its label
    // gets the colon here.
    pairs.push_back({qs(do_not_derisk_label() + ":"), yes_no(p.do_not_derisk)});
    add_section(flow, c, QStringLiteral("Inputs"), pair_rows(c, pairs, flow.width()));
}

void add_headline_figures(page_flow& flow, const report_context& c) {
    std::vector<label_value> pairs;
    for (const metric_cell& cell : metric_cells(c.p))
        pairs.push_back({qs(cell.label), qs(cell.value)});
    std::vector<report_block> body = pair_rows(c, pairs, flow.width());

    // A block with a height and no painting function is plain space, here 4 points between the
    // pairs and the sentences.
    body.push_back({4.0, {}});
    body.push_back(
        text_block(c.styles.note, qs(desired_outcome_line(c.p)), flow.width(), ink, Qt::AlignLeft, 1.3));
    // Print has no green or red, so the window's colour and estate note become sentences.
    body.push_back(
        text_block(c.styles.note, qs(max_comparison_sentence(c.p)), flow.width(), ink, Qt::AlignLeft, 1.3));
    // The amount is formatted from estate_threshold, so the sentence follows if that value
    // changes.
    if (shows_estate_note(c.p))
        body.push_back(
            text_block(c.styles.note,
                       QStringLiteral("(estate tax considerations) The after-tax lump sum is above %1.")
                           .arg(qs(format_money(estate_threshold))),
                       flow.width(), ink, Qt::AlignLeft, 1.3));
    add_section(flow, c, QStringLiteral("Simulation Results"), std::move(body));
}

void add_summary(page_flow& flow, const report_context& c) {
    const text_style& style = c.styles.body;
    const QStringList lines = qs(summary_text(c.p)).split(QLatin1Char('\n'));
    const double line = style.line_height() * 1.2;
    const double inset = 8.0;
    // Two insets lie at each side. On a flow 500 points wide this leaves 468, so side by side each
    // column takes 234, of which the text may fill 226.
    const double inner = flow.width() - 4.0 * inset;
    // The two phases stand side by side when every line fits half the box; the empty line parts them.
    const qsizetype parting = lines.indexOf(QString());
    double widest = 0.0;
    for (const QString& text : lines)
        widest = std::max(widest, style.width(text));
    std::vector<QStringList> columns;
    // Without an empty line parting is -1, and with one at the very start it is 0; either way
    // there is no first phase to set apart, so one column is used.
    if (parting > 0 && widest <= inner / 2.0 - inset) {
        // The empty line itself is dropped, as the space between the columns now parts the phases.
        columns = {lines.mid(0, parting), lines.mid(parting + 1)};
    } else {
        // A line too long for the box, a figure of many digits, continues on the next.
        columns.emplace_back();
        // An empty line passes through fit unchanged, so the phases stay parted in the single
        // column.
        for (const QString& text : lines)
            columns.back() << style.fit(text, inner - inset);
    }
    qsizetype tallest = 0;
    for (const QStringList& column : columns)
        tallest = std::max(tallest, column.size());
    report_block box{static_cast<double>(tallest) * line + 2.0 * inset,
                     [&style, columns, line, inset](QPainter& painter, const QRectF& a) {
                         painter.setPen(QPen(rule, 0.75));
                         painter.setBrush(Qt::NoBrush);
                         painter.drawRect(a);
                         painter.setPen(ink);
                         // Worked out again from the area painted; it agrees with the widths
                         // tested above as long as the area is as wide as the flow.
                         const double column_width =
                             (a.width() - 4.0 * inset) / static_cast<double>(columns.size());
                         for (std::size_t k = 0; k < columns.size(); ++k) {
                             double y = a.top() + inset;
                             const double left =
                                 a.left() + 2.0 * inset + static_cast<double>(k) * column_width;
                             for (const QString& text : columns[k]) {
                                 style.draw(painter, QRectF(left, y, column_width - inset, line), text);
                                 y += line;
                             }
                         }
                     }};
    add_section(flow, c, QStringLiteral("Summary"), {std::move(box)});
}

void add_target_ages(page_flow& flow, const report_context& c) {
    const report_styles& s = c.styles;
    const double line = s.body.line_height();
    const double padding = line * 0.55;
    const auto rows = target_age_rows(c.p);
    // Three equal columns, as wide as the widest figure needs, up to a third of the page each; a figure
    // wider still continues on a second line of its cell.
    double column = 120.0;
    for (const target_age_row& row : rows)
        for (const std::string& cell : {row.age, row.gross_gains, row.gross_taxation})
            column = std::max(column, s.body.width(qs(cell)) + 2.0 * cell_inset);
    // Applied after the minimum, so the three columns never exceed the flow: at a width of 300
    // each gets 100, not 120.
    column = std::min(column, flow.width() / 3.0);
    const double table_width = 3.0 * column;
    // Centres the table in whatever area it is given. It captures by value because the painting
    // lambdas hold copies of it that may run after this function has returned.
    const auto columns = [table_width, column](const QRectF& a, int k) {
        const double left = a.left() + (a.width() - table_width) / 2.0;
        return QRectF(left + k * column, a.top(), column, a.height());
    };
    std::vector<report_block> body;
    body.push_back({line + padding, [&s, columns](QPainter& painter, const QRectF& a) {
                        painter.fillRect(columns(a, 0).united(columns(a, 2)), shade);
                        painter.setPen(ink);
                        for (int k = 0; k < 3; ++k)
                            s.body_bold.draw(painter, columns(a, k), target_age_headings[k], Qt::AlignCenter);
                    }});
    for (const target_age_row& row : rows) {
        std::array<QStringList, 3> cells;
        qsizetype tallest = 1;
        const std::array<std::string, 3> texts{row.age, row.gross_gains, row.gross_taxation};
        for (std::size_t k = 0; k < 3; ++k) {
            // Lines are settled here since the tallest cell sets the row's height: one figure
            // broken in two makes the whole row two lines high.
            cells[k] = s.body.fit(qs(texts[k]), column - 2.0 * cell_inset);
            tallest = std::max(tallest, cells[k].size());
        }
        body.push_back({static_cast<double>(tallest) * line + padding,
                        [&s, columns, cells, line](QPainter& painter, const QRectF& a) {
                            painter.setPen(ink);
                            for (int k = 0; k < 3; ++k) {
                                const QStringList& lines = cells[static_cast<std::size_t>(k)];
                                const QRectF cell = columns(a, k).adjusted(cell_inset, 0, -cell_inset, 0);
                                double top =
                                    cell.center().y() - static_cast<double>(lines.size()) * line / 2.0;
                                for (const QString& text : lines) {
                                    s.body.draw(painter, QRectF(cell.left(), top, cell.width(), line), text,
                                                Qt::AlignCenter);
                                    top += line;
                                }
                            }
                            draw_rule(painter, columns(a, 0).left(), columns(a, 2).right(), a.bottom());
                        }});
    }
    body.push_back({4.0, {}});
    body.push_back(text_block(s.note, qs(target_age_footnote()), flow.width(), muted, Qt::AlignHCenter, 1.3));
    add_section(flow, c, QStringLiteral("Target Ages"), std::move(body));
}

void add_disclaimer(page_flow& flow, const report_context& c) {
    const text_style& style = c.styles.small;
    const double line = style.line_height() * 1.15;
    QStringList lines;
    // Paragraphs are split first so that each newline ends a line. wrap gives back one empty line
    // for an empty paragraph, so blank lines in the text keep their height.
    for (const QString& paragraph : qs(printed_disclaimer_text()).split(QLatin1Char('\n')))
        lines << style.wrap(paragraph, flow.width());
    report_block body{lines.size() * line, [&style, lines, line](QPainter& painter, const QRectF& a) {
                          painter.setPen(ink);
                          double y = a.top();
                          for (const QString& text : lines) {
                              style.draw(painter, QRectF(a.left(), y, a.width(), line), text);
                              y += line;
                          }
                      }};
    add_section(flow, c, QStringLiteral("Disclaimer"), {std::move(body)});
}

// The page count passed in must be the final one, so footers can only be drawn once the whole
// report has been laid out. The rule sits 4 points below the area's top and the text box starts 2
// points lower, so the area must be more than 6 points high.
void draw_footer(QPainter& painter, const report_context& c, const QRectF& area, int page, int pages) {
    draw_rule(painter, area.left(), area.right(), area.top() + 4.0);
    painter.setPen(muted);
    const QRectF text(area.left(), area.top() + 6.0, area.width(), area.height() - 6.0);
    // Passing both values in one call to arg keeps a percent sign in the first from being read as
    // a marker for the second.
    c.styles.small.draw(painter, text,
                        QStringLiteral("%1 \u00B7 %2").arg(QString::fromUtf8(report_title), c.date_text));
    c.styles.small.draw(painter, text, QStringLiteral("Page %1 of %2").arg(page).arg(pages),
                        Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace corvantis
