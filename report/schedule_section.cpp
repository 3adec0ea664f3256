/*
 * Turns the yearly distribution schedules into tables of report blocks and hands each to the page
 * flow. The years to show are picked first, then their figures are formatted and measured, and the
 * widest texts set one column layout that headings and rows share. Only then can row blocks be
 * made, because a row's height depends on how its texts break at the final column widths. Painting
 * is left to lambdas that copy the texts and layout but refer to the context's styles, so the
 * context must outlive every block that can still be drawn.
 */
#include "report/sections.h"

#include "engine/format.h"
#include "figures/schedule_table.h"
#include "report/blocks.h"

#include <QPainter>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace corvantis {

using namespace report_parts;

namespace {

// Longer schedules show only their two ends; the CSV export holds every year.
constexpr std::size_t longest_full_schedule = 200;
// Twice this must stay below longest_full_schedule, so that a cut leaves years out and the two
// ends never overlap: 201 years show 100 and skip 101.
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

// The left edge and width of each column, as fractions of the table's width.
using column_layout = std::array<std::pair<double, double>, 8>;

// Year and age narrow, the six amounts alike. Where a table's figures need more than that, each column gets
// what its widest text needs and the rest is shared as before, so a long number keeps one line when the page
// has room for it; where even that is too wide, year and age give the amounts what they can spare.
column_layout lay_out_columns(const std::array<double, 8>& needs, double width) {
    // Needs and width share one unit, and width must not be zero. Whichever case applies, the
    // shares add up to 1, so the columns fill the table exactly.
    std::array<double, 8> share{};
    double needed = 0.0;
    bool all_fit = true;
    for (std::size_t k = 0; k < share.size(); ++k) {
        share[k] = k < 2 ? 0.07 : (1.0 - 2.0 * 0.07) / 6.0;
        needed += needs[k] / width;
        all_fit = all_fit && needs[k] <= share[k] * width;
    }
    if (!all_fit && needed <= 1.0) {
        // With a width of 500, needs of 25 for year and age, 90 for one amount and 60 for the
        // other five come to 440, or 0.88. The wide amount gets 0.18 plus 0.12 of its usual 0.143,
        // about 98.6 points, and year falls to about 29.2.
        for (std::size_t k = 0; k < share.size(); ++k)
            share[k] = needs[k] / width + (1.0 - needed) * share[k];
    } else if (!all_fit) {
        // Year and age keep at most their usual share. If both need 25 of 500 points they take
        // 0.05 each, and every amount gets 0.9 / 6 = 0.15, or 75 points, whatever its own need;
        // longer figures then break in schedule_row_block.
        const double narrow = std::min(share[0], needs[0] / width) + std::min(share[1], needs[1] / width);
        for (std::size_t k = 0; k < share.size(); ++k)
            share[k] = k < 2 ? std::min(share[k], needs[k] / width) : (1.0 - narrow) / 6.0;
    }
    column_layout columns{};
    double left = 0.0;
    for (std::size_t k = 0; k < share.size(); ++k) {
        columns[k] = {left, share[k]};
        left += share[k];
    }
    return columns;
}

// Scales the stored fractions to the given row, so the same layout serves for measuring against a
// row at the origin and for painting at its place on the page.
QRectF schedule_cell(const QRectF& row, const column_layout& columns, std::size_t column) {
    const auto [left, share] = columns[column];
    return QRectF(row.left() + left * row.width(), row.top(), share * row.width(), row.height());
}

// The order must match schedule_headings, since texts, headings and widths are paired by index,
// and the layout and drawing code takes the first two as the narrow, centred columns.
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

report_block schedule_column_headings(const report_context& c, const column_layout& columns) {
    const text_style& style = c.styles.small_bold;
    const double line = style.line_height();
    return {2.0 * line + 6.0, [&style, line, columns](QPainter& painter, const QRectF& a) {
                painter.fillRect(a, shade);
                painter.setPen(ink);
                for (std::size_t k = 0; k < schedule_headings.size(); ++k) {
                    const QStringList words = QString(schedule_headings[k]).split(QLatin1Char('\n'));
                    const QRectF cell =
                        schedule_cell(a, columns, k).adjusted(cell_inset, 3.0, -cell_inset, -3.0);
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

// A figure wider than its column continues on further lines of its cell rather than shrink.
report_block schedule_row_block(const report_context& c, const std::array<QString, 8>& texts,
                                const column_layout& columns, bool striped, double width) {
    const text_style& style = c.styles.small;
    const double line = style.line_height();
    const double padding = line * 0.45;
    std::array<QStringList, 8> cells;
    qsizetype tallest = 1;
    for (std::size_t k = 0; k < texts.size(); ++k) {
        // Broken here rather than while painting, because the block's height must be known first.
        // The width tried is the column less both insets, the same room the painter gives the
        // text.
        cells[k] = style.fit(texts[k], schedule_cell(QRectF(0.0, 0.0, width, line), columns, k).width() -
                                           2.0 * cell_inset);
        tallest = std::max(tallest, cells[k].size());
    }
    return {static_cast<double>(tallest) * line + padding,
            [&style, cells, columns, striped, line](QPainter& painter, const QRectF& a) {
                if (striped)
                    painter.fillRect(a, stripe);
                painter.setPen(ink);
                for (std::size_t k = 0; k < cells.size(); ++k) {
                    const QRectF cell =
                        schedule_cell(a, columns, k).adjusted(cell_inset, 0.0, -cell_inset, 0.0);
                    // Each cell centres its own lines: beside a figure on two lines, a figure on
                    // one starts half a line lower.
                    double top = cell.center().y() - static_cast<double>(cells[k].size()) * line / 2.0;
                    for (const QString& text : cells[k]) {
                        style.draw(painter, QRectF(cell.left(), top, cell.width(), line), text,
                                   (k < 2 ? Qt::AlignHCenter : Qt::AlignRight) | Qt::AlignVCenter);
                        top += line;
                    }
                }
            }};
}

void add_schedule(page_flow& flow, const report_context& c, const QString& title,
                  const std::vector<schedule_row>& schedule, const QString& when_empty) {
    const text_style& note = c.styles.note;
    const double note_height = note.line_height() * 2.2;
    // The years shown: all of them, or the two ends of a long schedule with the gap between.
    const bool cut = schedule.size() > longest_full_schedule;
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < schedule.size(); ++i) {
        // The jump happens once, before the push: with 300 years, index 50 becomes 250, so 0 to 49
        // and 250 to 299 are shown.
        if (cut && i == shown_at_each_end)
            i = schedule.size() - shown_at_each_end;
        shown.push_back(i);
    }
    std::vector<std::array<QString, 8>> texts;
    std::array<double, 8> needs{};
    for (std::size_t k = 0; k < schedule_headings.size(); ++k)
        for (const QString& word : QString(schedule_headings[k]).split(QLatin1Char('\n')))
            needs[k] = std::max(needs[k], c.styles.small_bold.width(word) + 2.0 * cell_inset);
    for (std::size_t i : shown) {
        texts.push_back(schedule_texts(schedule[i]));
        for (std::size_t k = 0; k < needs.size(); ++k)
            needs[k] = std::max(needs[k], c.styles.small.width(texts.back()[k]) + 2.0 * cell_inset);
    }
    const column_layout columns = lay_out_columns(needs, flow.width());

    std::vector<report_block> rows;
    for (std::size_t n = 0; n < shown.size(); ++n) {
        // Here n counts shown years, so this is the first year after the gap. With 300 years the
        // note names the years at indexes 50 and 249.
        if (cut && n == shown_at_each_end) {
            const QString gap =
                QStringLiteral("Years %1 to %2 are not shown here: the full schedule is in the CSV export.")
                    .arg(qs(format_whole(schedule[shown_at_each_end].year)))
                    .arg(qs(format_whole(schedule[schedule.size() - shown_at_each_end - 1].year)));
            rows.push_back(text_block(note, gap, flow.width(), ink, Qt::AlignHCenter, 2.2));
        }
        // The stripe follows the count of blocks, and the gap note counts as one: the years on
        // both sides of it, blocks 49 and 51, are striped.
        rows.push_back(schedule_row_block(c, texts[n], columns, rows.size() % 2 == 1, flow.width()));
    }
    // Without years the column widths come from the headings alone, and this one block takes the
    // place of the rows.
    if (schedule.empty())
        rows.push_back({note_height, [&note, when_empty](QPainter& painter, const QRectF& a) {
                            painter.setPen(ink);
                            note.draw(painter, a, when_empty, Qt::AlignCenter);
                        }});
    flow.new_page();
    flow.table(heading_block(c, title), heading_block(c, title + QStringLiteral(" (continued)")),
               schedule_column_headings(c, columns), std::move(rows));
}

} // namespace

void add_schedules(page_flow& flow, const report_context& c) {
    add_schedule(flow, c, QStringLiteral("Max Distribution Schedule"), schedule_rows(c.p, schedule_kind::max),
                 {});
    add_schedule(flow, c, QStringLiteral("Desired Distribution Schedule"),
                 schedule_rows(c.p, schedule_kind::desired),
                 QStringLiteral("No year to show: the account holds nothing to draw from at the end age."));
}

} // namespace corvantis
