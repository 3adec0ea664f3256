/*
 * Makes the building blocks of the report's pages: headings, paragraphs and rows of labelled
 * figures. Each block pairs a height, worked out when it is made, with a function that later
 * paints it into a given rectangle, so pages can be laid out before anything is drawn. The
 * painting functions hold their texts by value but refer to the text styles, which must therefore
 * outlive the blocks. For figures, pair_rows first fixes the columns, then decides which pairs
 * share a row, and only then makes the blocks.
 */
#include "report/blocks.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <functional>
#include <utility>

namespace corvantis::report_parts {

namespace {

constexpr double heading_gap = 4.0;
constexpr double section_gap = 16.0;

} // namespace

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// Works on its own copy and changes just the first character; the check keeps an empty text from
// being indexed.
QString upper_first(QString text) {
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

// Leaves the painter with the rule's pen, so whatever is drawn next has to set its own.
void draw_rule(QPainter& painter, double x1, double x2, double y, double width, const QColor& colour) {
    painter.setPen(QPen(colour, width));
    painter.drawLine(QLineF(x1, y, x2, y));
}

report_block heading_block(const report_context& c, const QString& text) {
    const text_style& style = c.styles.heading;
    const double text_height = style.line_height();
    // The rule lies 1 below the text and the rest of the height is space under it: with a line
    // height of 14 the block is 20 high and the rule sits at 15.
    return {text_height + heading_gap + 2.0, [&style, text, text_height](QPainter& painter, const QRectF& a) {
                painter.setPen(ink);
                style.draw(painter, QRectF(a.left(), a.top(), a.width(), text_height), text);
                draw_rule(painter, a.left(), a.right(), a.top() + text_height + 1.0, 0.75, ink);
            }};
}

// The lines are broken here for the given width and not again when painted, so the block should be
// drawn in an area of that width.
report_block text_block(const text_style& style, const QString& text, double width, const QColor& colour,
                        Qt::Alignment align, double leading) {
    const QStringList lines = style.fit(text, width);
    const double line = style.line_height();
    // The leading adds space around the paragraph, half above and half below, not between its
    // lines. Three lines of height 10 with leading 1.5 make a block of 35, with the lines starting
    // at 2.5, 12.5 and 22.5.
    const double first = line * (leading - 1.0) / 2.0;
    return {line * (static_cast<double>(lines.size()) - 1.0 + leading),
            [&style, lines, colour, align, line, first](QPainter& painter, const QRectF& a) {
                painter.setPen(colour);
                // Only the horizontal part of the caller's alignment is kept; vertically each line
                // is centred in its own strip.
                const Qt::Alignment across = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
                for (qsizetype i = 0; i < lines.size(); ++i)
                    style.draw(
                        painter,
                        QRectF(a.left(), a.top() + first + static_cast<double>(i) * line, a.width(), line),
                        lines[i], across);
            }};
}

namespace {

// One row of pair_rows: up to two pairs side by side, or one pair across the whole width, its figure on
// lines of its own under the label when the two do not fit one line.
struct pair_row {
    // Indices into the list given to pair_rows.
    std::vector<std::size_t> pairs;
    bool whole_width = false;
    std::size_t first_side = 0; // which column a lone pair of a two-column row keeps
};

constexpr double pair_gap = 12.0;

// Where the two sides of the pair rows part, and how wide each side's labels are.
struct pair_columns {
    // In both arrays index 0 is the left side and 1 the right. Label widths include the insets,
    // and column holds each side's full width, gap included.
    std::array<double, 2> label_width{0.0, 0.0};
    std::array<double, 2> column{0.0, 0.0};
};

pair_columns columns_for(const std::vector<label_value>& pairs, const text_style& label_style,
                         const std::function<double(std::size_t)>& value_needs, double width) {
    // Each side's labels get the width its longest label needs; each side's figures, the widest and the
    // narrowest of them.
    pair_columns out;
    std::array<double, 2>& label_width = out.label_width;
    std::array<double, 2> widest{0.0, 0.0};
    std::array<double, 2> narrowest{width, width};
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // Even indices belong to the left side and odd ones to the right, the same rule
        // pair_layout follows.
        label_width[i % 2] =
            std::max(label_width[i % 2], label_style.width(pairs[i].label) + 2.0 * cell_inset);
        widest[i % 2] = std::max(widest[i % 2], value_needs(i));
        narrowest[i % 2] = std::min(narrowest[i % 2], value_needs(i));
    }
    // The two columns part in the middle unless one side needs more room and the other can spare it: first
    // for every pair, else for as many as can have it.
    const auto split_for = [&](const std::array<double, 2>& values) {
        const double left = label_width[0] + values[0] + pair_gap;
        const double right = label_width[1] + values[1] + pair_gap;
        // The test also keeps the clamp's lower bound from passing its upper one. With a width of
        // 500, needs of 300 and 150 fit, and the middle, 250, is moved to 300. A real split is at
        // least pair_gap, so -1 can safely mean that none was found.
        return left + right <= width ? std::clamp(width / 2.0, left, width - right) : -1.0;
    };
    double split = split_for(widest);
    if (split < 0.0)
        split = split_for(narrowest);
    if (split < 0.0)
        split = width / 2.0;
    // The two sides always add up to the full width. When neither attempt fits, they are equal
    // halves and fits_side sorts out the pairs that are too wide.
    out.column = {split, width - split};
    // Short labels still leave their figures a column that starts in the middle of their side.
    for (std::size_t k = 0; k < 2; ++k)
        label_width[k] = std::max(
            label_width[k], std::min((out.column[k] - pair_gap) / 2.0, out.column[k] - pair_gap - widest[k]));
    return out;
}

// When either of two neighbours is too wide, they are split into rows of their own in the original
// order. If only pair 3 of pairs 0 to 3 is too wide, the rows are 0 with 1, then 2 alone on the
// left, then 3 across the whole width.
std::vector<pair_row> pair_layout(std::size_t count, const std::function<bool(std::size_t)>& fits_side) {
    std::vector<pair_row> layout;
    for (std::size_t i = 0; i < count; i += 2) {
        const bool has_second = i + 1 < count;
        if (fits_side(i) && (!has_second || fits_side(i + 1))) {
            layout.push_back({has_second ? std::vector<std::size_t>{i, i + 1} : std::vector<std::size_t>{i}});
            continue;
        }
        // A lone pair that fits keeps the side it was measured against, because the other side may
        // be narrower.
        for (std::size_t k = i; k < i + (has_second ? 2 : 1); ++k)
            layout.push_back(fits_side(k) ? pair_row{{k}, false, k % 2} : pair_row{{k}, true});
    }
    return layout;
}

report_block side_by_side_row(const report_context& c, std::vector<std::pair<std::size_t, label_value>> shown,
                              bool striped, const pair_columns& columns, double height) {
    const text_style& label_style = c.styles.body;
    const text_style& value_style = c.styles.body_bold;
    return {
        height, [&label_style, &value_style, shown, striped, column = columns.column,
                 label_width = columns.label_width](QPainter& painter, const QRectF& a) {
            if (striped)
                painter.fillRect(a, stripe);
            painter.setPen(ink);
            for (const auto& [side, pair] : shown) {
                const double left = a.left() + (side == 0 ? 0.0 : column[0]);
                label_style.draw(
                    painter, QRectF(left + cell_inset, a.top(), label_width[side] - cell_inset, a.height()),
                    pair.label);
                // The figure's space ends pair_gap and one inset before the side does, so
                // right-aligned figures line up from row to row.
                value_style.draw(painter,
                                 QRectF(left + label_width[side], a.top(),
                                        column[side] - pair_gap - label_width[side] - cell_inset, a.height()),
                                 pair.value, Qt::AlignRight | Qt::AlignVCenter);
            }
        }};
}

// A pair too wide for its side: the label, then the figure at the right, on the same line when it fits.
report_block whole_width_row(const report_context& c, const label_value& pair, double value_needs,
                             bool striped, double width) {
    const text_style& label_style = c.styles.body;
    const text_style& value_style = c.styles.body_bold;
    const double line = label_style.line_height();
    const double padding = line * 0.55;
    const double inner = width - 2.0 * cell_inset;
    // value_needs already contains the insets, so only the gap is added. If the sum is too wide,
    // the figure is wrapped below the label: with a line height of 10, two wrapped lines give 3
    // lines plus 5.5 of padding, 35.5 in all.
    const bool one_line = label_style.width(pair.label) + value_needs + pair_gap <= width;
    const QStringList value_lines = one_line ? QStringList{pair.value} : value_style.wrap(pair.value, inner);
    const double lines = one_line ? 1.0 : 1.0 + static_cast<double>(value_lines.size());
    return {lines * line + padding, [&label_style, &value_style, pair, value_lines, one_line, striped, line,
                                     padding](QPainter& painter, const QRectF& a) {
                if (striped)
                    painter.fillRect(a, stripe);
                painter.setPen(ink);
                const QRectF inner = a.adjusted(cell_inset, padding / 2.0, -cell_inset, 0.0);
                label_style.draw(painter, QRectF(inner.left(), inner.top(), inner.width(), line), pair.label);
                // A figure sharing the label's line starts at the same height; otherwise it starts
                // one line lower.
                double top = one_line ? inner.top() : inner.top() + line;
                for (const QString& text : value_lines) {
                    value_style.draw(painter, QRectF(inner.left(), top, inner.width(), line), text,
                                     Qt::AlignRight | Qt::AlignVCenter);
                    top += line;
                }
            }};
}

} // namespace

std::vector<report_block> pair_rows(const report_context& c, const std::vector<label_value>& pairs,
                                    double width) {
    const double line = c.styles.body.line_height();
    // The same share of a line as in whole_width_row, so one-line rows of both kinds are equally
    // high.
    const double padding = line * 0.55;
    const auto value_needs = [&](std::size_t i) {
        return c.styles.body_bold.width(pairs[i].value) + 3.0 * cell_inset;
    };
    const pair_columns columns = columns_for(pairs, c.styles.body, value_needs, width);
    const auto fits_side = [&](std::size_t i) {
        // Tested against the final columns, since a split made for the narrowest figures can leave
        // wider ones without room.
        return columns.label_width[i % 2] + value_needs(i) <= columns.column[i % 2] - pair_gap;
    };

    std::vector<report_block> rows;
    for (const pair_row& row : pair_layout(pairs.size(), fits_side)) {
        // Counted before the row is added, so the first row is striped and then every second one,
        // whichever kind of row it is.
        const bool striped = rows.size() % 2 == 0;
        if (row.whole_width) {
            rows.push_back(
                whole_width_row(c, pairs[row.pairs.front()], value_needs(row.pairs.front()), striped, width));
            continue;
        }
        std::vector<std::pair<std::size_t, label_value>> shown;
        // A shared row has first_side 0, so its pairs go to sides 0 and 1; a lone pair goes to the
        // side it kept.
        for (std::size_t k = 0; k < row.pairs.size(); ++k)
            shown.push_back({row.first_side + k, pairs[row.pairs[k]]});
        rows.push_back(side_by_side_row(c, std::move(shown), striped, columns, line + padding));
    }
    return rows;
}

void add_section(page_flow& flow, const report_context& c, const QString& title,
                 std::vector<report_block> body) {
    // The second block has a height but nothing to paint, which leaves 0.4 of a line between the
    // heading and the body.
    body.insert(body.begin(), {heading_block(c, title), {c.styles.body.line_height() * 0.4, {}}});
    flow.space(section_gap);
    // The heading is passed in the same group as its body, while the gap before the section stays
    // outside that group.
    flow.keep_together(std::move(body));
}

} // namespace corvantis::report_parts
