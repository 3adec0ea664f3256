#include "report/blocks.h"

#include <QLineF>
#include <QPainter>
#include <QPen>

#include <algorithm>
#include <array>
#include <utility>

namespace corvantis::report_parts {

namespace {

constexpr double heading_gap = 4.0;
constexpr double section_gap = 16.0;

} // namespace

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

void draw_rule(QPainter& painter, double x1, double x2, double y, double width, const QColor& colour) {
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

report_block text_line_block(const text_style& style, const QString& text, const QColor& colour,
                             Qt::Alignment align, double leading) {
    return {style.line_height() * leading, [&style, text, colour, align](QPainter& painter, const QRectF& a) {
                painter.setPen(colour);
                style.draw(painter, a, text, align);
            }};
}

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
            std::max(value_width[i % 2], value_style.width(pairs[i].value) + 3.0 * cell_inset);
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

void add_section(page_flow& flow, const report_context& c, const QString& title,
                 std::vector<report_block> body) {
    body.insert(body.begin(), {heading_block(c, title), {c.styles.body.line_height() * 0.4, {}}});
    flow.space(section_gap);
    flow.keep_together(std::move(body));
}

} // namespace corvantis::report_parts
