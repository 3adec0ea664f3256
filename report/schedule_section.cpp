#include "report/sections.h"

#include "engine/format.h"
#include "figures/schedule_table.h"
#include "report/blocks.h"

#include <QPainter>
#include <QStringList>

#include <array>
#include <utility>
#include <vector>

namespace corvantis {

using namespace report_parts;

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

} // namespace corvantis
