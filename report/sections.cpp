#include "report/sections.h"

#include "engine/format.h"
#include "figures/disclaimer_text.h"
#include "figures/graph.h"
#include "figures/metrics.h"
#include "figures/schedule_table.h"
#include "figures/summary_text.h"
#include "figures/target_ages.h"

#include <QColor>
#include <QLineF>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QVector>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace corvantis {

namespace {

// Print colours: black ink, greys for rules and shading, and line colours that stay apart in greyscale.
const QColor ink(0, 0, 0);
const QColor muted(0x55, 0x55, 0x55);
const QColor rule(0x99, 0x99, 0x99);
const QColor shade(0xEC, 0xEC, 0xEC);
const QColor stripe(0xF6, 0xF6, 0xF6);
const QColor value_ink(0x1F, 0x5F, 0xA8);
const QColor cost_ink(0xB0, 0x78, 0x00);

constexpr double heading_gap = 4.0;
constexpr double section_gap = 16.0;
constexpr double cell_inset = 4.0;

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void draw_rule(QPainter& painter, double x1, double x2, double y, double width = 0.5,
               const QColor& colour = rule) {
    painter.setPen(QPen(colour, width));
    painter.drawLine(QLineF(x1, y, x2, y));
}

report_block heading_block(const report_context& c, const QString& text) {
    const text_style& style = c.styles.heading;
    const double text_height = style.line_height();
    return {text_height + heading_gap + 2.0, [&style, text, text_height](QPainter& painter, const QRectF& a) {
                painter.setPen(ink);
                style.draw(painter, QRectF(a.left(), a.top(), a.width(), text_height), text);
                draw_rule(painter, a.left(), a.right(), a.top() + text_height + 1.0, 0.75, ink);
            }};
}

report_block text_line_block(const text_style& style, const QString& text, const QColor& colour = ink,
                             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter, double leading = 1.0) {
    return {style.line_height() * leading, [&style, text, colour, align](QPainter& painter, const QRectF& a) {
                painter.setPen(colour);
                style.draw(painter, a, text, align);
            }};
}

struct label_value {
    QString label;
    QString value;
};

// Rows of two label-value pairs, striped, labels left and figures right, as the results window lays them out.
std::vector<report_block> pair_rows(const report_context& c, const std::vector<label_value>& pairs,
                                    double width) {
    const text_style& label_style = c.styles.body;
    const text_style& value_style = c.styles.body_bold;
    const double height = label_style.line_height() * 1.55;
    constexpr double gap = 12.0;
    const double half = width / 2.0;
    // Each side's labels get the width its longest label needs, as long as its widest figure keeps its own.
    std::array<double, 2> label_width{0.0, 0.0};
    std::array<double, 2> value_width{0.0, 0.0};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        label_width[i % 2] =
            std::max(label_width[i % 2], label_style.width(pairs[i].label) + 2.0 * cell_inset);
        value_width[i % 2] =
            std::max(value_width[i % 2], value_style.width(pairs[i].value) + 2.0 * cell_inset);
    }
    for (std::size_t k = 0; k < 2; ++k)
        label_width[k] = std::max(std::min(label_width[k], half - gap - value_width[k]), (half - gap) / 2.0);

    std::vector<report_block> rows;
    for (std::size_t i = 0; i < pairs.size(); i += 2) {
        std::vector<label_value> row{pairs[i]};
        if (i + 1 < pairs.size())
            row.push_back(pairs[i + 1]);
        const bool striped = (i / 2) % 2 == 0;
        rows.push_back({height, [&label_style, &value_style, row, striped, half,
                                 label_width](QPainter& painter, const QRectF& a) {
                            if (striped)
                                painter.fillRect(a, stripe);
                            painter.setPen(ink);
                            for (std::size_t k = 0; k < row.size(); ++k) {
                                const double left = a.left() + static_cast<double>(k) * half;
                                const QRectF label_box(left + cell_inset, a.top(),
                                                       label_width[k] - cell_inset, a.height());
                                const QRectF value_box(left + label_width[k], a.top(),
                                                       half - gap - label_width[k] - cell_inset, a.height());
                                label_style.draw(painter, label_box, row[k].label);
                                value_style.draw(painter, value_box, row[k].value,
                                                 Qt::AlignRight | Qt::AlignVCenter);
                            }
                        }});
    }
    return rows;
}

// A section is small enough to stay whole: it moves to the next page with its heading rather than split.
void add_section(page_flow& flow, const report_context& c, const QString& title,
                 std::vector<report_block> body) {
    body.insert(body.begin(), {heading_block(c, title), {c.styles.body.line_height() * 0.4, {}}});
    flow.space(section_gap);
    flow.keep_together(std::move(body));
}

QString yes_no(bool flag) {
    return flag ? QStringLiteral("Yes") : QStringLiteral("No");
}

} // namespace

void add_title(page_flow& flow, const report_context& c) {
    const report_styles& s = c.styles;
    const double title_height = s.title.line_height();
    const double subtitle_height = s.subtitle.line_height();
    const QString date = c.date_text;
    flow.add({title_height + subtitle_height + 10.0,
              [&s, title_height, subtitle_height, date](QPainter& painter, const QRectF& a) {
                  painter.setPen(ink);
                  s.title.draw(painter, QRectF(a.left(), a.top(), a.width(), title_height),
                               QStringLiteral("Retirement Projection"));
                  s.heading.draw(painter, QRectF(a.left(), a.top(), a.width(), title_height),
                                 QStringLiteral("Quillmere"), Qt::AlignRight | Qt::AlignVCenter);
                  painter.setPen(muted);
                  const QRectF under(a.left(), a.top() + title_height, a.width(), subtitle_height);
                  s.subtitle.draw(painter, under, QStringLiteral("Brenmoor Financial Group Calculator"));
                  s.subtitle.draw(painter, under, date, Qt::AlignRight | Qt::AlignVCenter);
                  draw_rule(painter, a.left(), a.right(), a.bottom() - 2.0, 1.5, ink);
              }});
}

void add_inputs(page_flow& flow, const report_context& c) {
    const projection& p = c.p;
    const std::vector<label_value> pairs{
        {"Current Age:", qs(format_whole(p.current_age))},
        {"End Age:", qs(format_whole(p.end_age))},
        {"Assumed Growth (%):", qs(format_real(p.growth_percent))},
        {"Long Term Capital Gains Tax Rate (%):", qs(format_real(p.lt_cap_gains_tax_percent))},
        {"Annual Contributions:", qs(format_money(p.annual_contrib))},
        {"Starting Principal:", qs(format_money(p.starting_principal))},
        {"Desired Distribution Period (years):", qs(format_whole(p.distribution_years))},
        {"Desired Annual Distribution:", qs(format_money(p.desired_annual_distribution_input))},
        {"Do Not Derisk (Use 7.5% growth):", yes_no(p.do_not_derisk)},
    };
    add_section(flow, c, QStringLiteral("Inputs"), pair_rows(c, pairs, flow.width()));
}

void add_headline_figures(page_flow& flow, const report_context& c) {
    std::vector<label_value> pairs;
    for (const metric_cell& cell : metric_cells(c.p))
        pairs.push_back({qs(cell.label), qs(cell.value)});
    std::vector<report_block> body = pair_rows(c, pairs, flow.width());

    // Print has no green or red, so the window's colour and estate note become sentences.
    const QString desired = qs(format_money(c.p.desired_annual_distribution_input));
    const QString comparison =
        max_distribution_exceeds_desired(c.p)
            ? QStringLiteral("The maximum annual distribution exceeds the desired %1 a year.").arg(desired)
            : QStringLiteral("The maximum annual distribution does not exceed the desired %1 a year.")
                  .arg(desired);
    body.push_back({4.0, {}});
    body.push_back(text_line_block(c.styles.note, comparison, ink, Qt::AlignLeft | Qt::AlignVCenter, 1.3));
    if (shows_estate_note(c.p))
        body.push_back(
            text_line_block(c.styles.note,
                            QStringLiteral("(estate tax considerations) The after-tax lump sum is above %1.")
                                .arg(qs(format_money(estate_threshold))),
                            ink, Qt::AlignLeft | Qt::AlignVCenter, 1.3));
    add_section(flow, c, QStringLiteral("Simulation Results"), std::move(body));
}

void add_summary(page_flow& flow, const report_context& c) {
    const text_style& style = c.styles.body;
    const QStringList lines = qs(summary_text(c.p)).split(QLatin1Char('\n'));
    const double line = style.line_height() * 1.2;
    const double inset = 8.0;
    const double inner = flow.width() - 4.0 * inset;
    // The two phases stand side by side when every line fits half the box; the empty line parts them.
    const qsizetype parting = lines.indexOf(QString());
    double widest = 0.0;
    for (const QString& text : lines)
        widest = std::max(widest, style.width(text));
    std::vector<QStringList> columns{lines};
    if (parting > 0 && widest <= inner / 2.0 - inset)
        columns = {lines.mid(0, parting), lines.mid(parting + 1)};
    qsizetype tallest = 0;
    for (const QStringList& column : columns)
        tallest = std::max(tallest, column.size());
    report_block box{static_cast<double>(tallest) * line + 2.0 * inset,
                     [&style, columns, line, inset](QPainter& painter, const QRectF& a) {
                         painter.setPen(QPen(rule, 0.75));
                         painter.setBrush(Qt::NoBrush);
                         painter.drawRect(a);
                         painter.setPen(ink);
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
    const double height = s.body.line_height() * 1.55;
    const double table_width = 360.0;
    const auto columns = [table_width](const QRectF& a, int k) {
        const double left = a.left() + (a.width() - table_width) / 2.0;
        const double column = table_width / 3.0;
        return QRectF(left + k * column, a.top(), column, a.height());
    };
    std::vector<report_block> body;
    body.push_back({height, [&s, columns](QPainter& painter, const QRectF& a) {
                        painter.fillRect(columns(a, 0).united(columns(a, 2)), shade);
                        painter.setPen(ink);
                        for (int k = 0; k < 3; ++k)
                            s.body_bold.draw(painter, columns(a, k), target_age_headings[k], Qt::AlignCenter);
                    }});
    for (const target_age_row& row : target_age_rows(c.p)) {
        const QStringList cells{qs(row.age), qs(row.gross_gains), qs(row.gross_taxation)};
        body.push_back({height, [&s, columns, cells](QPainter& painter, const QRectF& a) {
                            painter.setPen(ink);
                            for (int k = 0; k < 3; ++k)
                                s.body.draw(painter, columns(a, k).adjusted(cell_inset, 0, -cell_inset, 0),
                                            cells[k], Qt::AlignCenter);
                            draw_rule(painter, columns(a, 0).left(), columns(a, 2).right(), a.bottom());
                        }});
    }
    body.push_back({4.0, {}});
    body.push_back(
        text_line_block(s.note, target_age_footnote, muted, Qt::AlignHCenter | Qt::AlignVCenter, 1.3));
    add_section(flow, c, QStringLiteral("Target Ages"), std::move(body));
}

void add_graph(page_flow& flow, const report_context& c) {
    auto graph = std::make_shared<const graph_geometry>(build_graph(c.p));
    // As wide as the page, unless a landscape page would make it taller than most of the page.
    const double scale = std::min(flow.width() / graph_width, flow.height() * 0.6 / graph_height);
    const double indent = (flow.width() - graph_width * scale) / 2.0;
    // The Visual window's table_font, 12 canvas pixels, scaled with the canvas like the lines.
    auto axis_style = std::make_shared<const text_style>(12.0, face::regular);
    report_block canvas{
        graph_height * scale, [graph, scale, indent, axis_style](QPainter& painter, const QRectF& a) {
            painter.save();
            painter.translate(a.left() + indent, a.top());
            painter.scale(scale, scale);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.setPen(QPen(ink, 1.0));
            painter.drawLine(QLineF(graph_left, graph_bottom, graph_right, graph_bottom));
            painter.drawLine(QLineF(graph_left, graph_top, graph_left, graph_bottom));

            QPolygonF value;
            for (const canvas_point& point : graph->value_line)
                value.append(QPointF(point.x, point.y));
            painter.setPen(QPen(value_ink, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
            painter.drawPolyline(value);

            QPolygonF cost;
            for (const canvas_point& point : graph->cost_line)
                cost.append(QPointF(point.x, point.y));
            QPen dashed(cost_ink, 2.0, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
            dashed.setDashPattern({2.0, 2.0});
            painter.setPen(dashed);
            painter.drawPolyline(cost);

            painter.setPen(ink);
            for (const graph_text& text : graph->axis_texts) {
                const QString shown = qs(text.text);
                const double width = axis_style->width(shown);
                const double height = axis_style->height();
                axis_style->draw(painter, QRectF(text.x - width / 2.0, text.y - height / 2.0, width, height),
                                 shown, Qt::AlignCenter);
            }
            painter.restore();
        }};
    const text_style& legend_style = c.styles.small;
    const double legend_left = indent + graph_left * scale;
    report_block legend{
        legend_style.line_height() * 1.6, [&legend_style, legend_left](QPainter& painter, const QRectF& a) {
            const double y = a.center().y();
            double x = a.left() + legend_left;
            const auto entry = [&](const QPen& pen, const QString& text) {
                painter.setPen(pen);
                painter.drawLine(QLineF(x, y, x + 24.0, y));
                painter.setPen(ink);
                const double width = legend_style.width(text);
                legend_style.draw(painter, QRectF(x + 30.0, a.top(), width + 2.0, a.height()), text);
                x += 30.0 + width + 24.0;
            };
            entry(QPen(value_ink, 1.7), QStringLiteral("Account value"));
            QPen dashed(cost_ink, 1.7, Qt::CustomDashLine, Qt::FlatCap);
            dashed.setDashPattern({2.0, 2.0});
            entry(dashed, QStringLiteral("Cost basis (money paid in)"));
        }};
    const text_style& note = c.styles.note;
    const QString explained = QStringLiteral("The account's value while saving and then through the desired "
                                             "distributions, beside the money paid in.");
    report_block caption{note.line_height() * 1.3,
                         [&note, explained, legend_left](QPainter& painter, const QRectF& a) {
                             painter.setPen(muted);
                             note.draw(painter, a.adjusted(legend_left, 0.0, 0.0, 0.0), explained);
                         }};
    add_section(flow, c, QStringLiteral("Account Value by Age"),
                {std::move(canvas), std::move(legend), std::move(caption)});
}

namespace {

// Longer schedules show only their two ends; the CSV export holds every year.
constexpr std::size_t longest_full_schedule = 200;
constexpr std::size_t shown_at_each_end = 50;

// Year and age, then the six amounts, headed in the words of the detail boxes.
constexpr std::array<const char*, 8> schedule_headings{"Year",
                                                       "Age",
                                                       "Pre-Tax\nWithdrawal",
                                                       "Tax for\nYear",
                                                       "Post-Tax\nWithdrawal",
                                                       "Cumulative\nTax",
                                                       "Cumulative\nPost-Tax",
                                                       "Balance\nAfter"};

QRectF schedule_cell(const QRectF& row, std::size_t column) {
    const double narrow = row.width() * 0.07;
    const double wide = (row.width() - 2.0 * narrow) / 6.0;
    const double left = column < 2 ? static_cast<double>(column) * narrow
                                   : 2.0 * narrow + static_cast<double>(column - 2) * wide;
    return QRectF(row.left() + left, row.top(), column < 2 ? narrow : wide, row.height());
}

std::array<QString, 8> schedule_texts(const schedule_row& row) {
    return {qs(format_whole(row.year)),
            qs(format_whole(row.age)),
            qs(format_money(row.pre_tax)),
            qs(format_money(row.tax)),
            qs(format_money(row.post_tax)),
            qs(format_money(row.cumulative_tax)),
            qs(format_money(row.cumulative_post_tax)),
            qs(format_money(row.balance_after))};
}

report_block schedule_column_headings(const report_context& c) {
    const text_style& style = c.styles.small_bold;
    const double line = style.line_height();
    return {2.0 * line + 6.0, [&style, line](QPainter& painter, const QRectF& a) {
                painter.fillRect(a, shade);
                painter.setPen(ink);
                for (std::size_t k = 0; k < schedule_headings.size(); ++k) {
                    const QStringList words = QString(schedule_headings[k]).split(QLatin1Char('\n'));
                    const QRectF cell = schedule_cell(a, k).adjusted(cell_inset, 3.0, -cell_inset, -3.0);
                    const Qt::Alignment align = (k < 2 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignBottom;
                    // Headings of one line sit on the lower line, level with the second line of the others.
                    double top = cell.bottom() - static_cast<double>(words.size()) * line;
                    for (const QString& word : words) {
                        style.draw(painter, QRectF(cell.left(), top, cell.width(), line), word, align);
                        top += line;
                    }
                }
            }};
}

report_block schedule_row_block(const report_context& c, const schedule_row& row, bool striped) {
    const text_style& style = c.styles.small;
    const std::array<QString, 8> texts = schedule_texts(row);
    return {style.line_height() * 1.45, [&style, texts, striped](QPainter& painter, const QRectF& a) {
                if (striped)
                    painter.fillRect(a, stripe);
                painter.setPen(ink);
                for (std::size_t k = 0; k < texts.size(); ++k)
                    style.draw(painter, schedule_cell(a, k).adjusted(cell_inset, 0.0, -cell_inset, 0.0),
                               texts[k], (k < 2 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
            }};
}

void add_schedule(page_flow& flow, const report_context& c, const QString& title,
                  const std::vector<schedule_row>& schedule, const QString& when_empty) {
    const text_style& note = c.styles.note;
    const double note_height = note.line_height() * 2.2;
    std::vector<report_block> rows;
    const bool cut = schedule.size() > longest_full_schedule;
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        if (cut && i == shown_at_each_end) {
            const QString gap =
                QStringLiteral("Years %1 to %2 are not shown here: the full schedule is in the CSV export.")
                    .arg(qs(format_whole(schedule[i].year)))
                    .arg(qs(format_whole(schedule[schedule.size() - shown_at_each_end - 1].year)));
            rows.push_back(text_line_block(note, gap, ink, Qt::AlignCenter, 2.2));
            i = schedule.size() - shown_at_each_end;
        }
        rows.push_back(schedule_row_block(c, schedule[i], rows.size() % 2 == 1));
    }
    if (schedule.empty())
        rows.push_back({note_height, [&note, when_empty](QPainter& painter, const QRectF& a) {
                            painter.setPen(ink);
                            note.draw(painter, a, when_empty, Qt::AlignCenter);
                        }});
    flow.new_page();
    flow.table(heading_block(c, title), heading_block(c, title + QStringLiteral(" (continued)")),
               schedule_column_headings(c), std::move(rows));
}

} // namespace

void add_schedules(page_flow& flow, const report_context& c) {
    add_schedule(flow, c, QStringLiteral("Max Distribution Schedule"), schedule_rows(c.p, schedule_kind::max),
                 {});
    add_schedule(flow, c, QStringLiteral("Desired Distribution Schedule"),
                 schedule_rows(c.p, schedule_kind::desired),
                 QStringLiteral("No year to show: the account holds nothing to draw from at the end age."));
}

void add_disclaimer(page_flow& flow, const report_context& c) {
    const text_style& style = c.styles.small;
    const double line = style.line_height() * 1.15;
    QStringList lines;
    for (const QString& paragraph : qs(disclaimer_text()).split(QLatin1Char('\n')))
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

void draw_footer(QPainter& painter, const report_context& c, const QRectF& area, int page, int pages) {
    draw_rule(painter, area.left(), area.right(), area.top() + 4.0);
    painter.setPen(muted);
    const QRectF text(area.left(), area.top() + 6.0, area.width(), area.height() - 6.0);
    c.styles.small.draw(painter, text, QStringLiteral("Retirement Projection \u00B7 %1").arg(c.date_text));
    c.styles.small.draw(painter, text, QStringLiteral("Page %1 of %2").arg(page).arg(pages),
                        Qt::AlignRight | Qt::AlignVCenter);
}

} // namespace corvantis
