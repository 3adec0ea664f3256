// What every part of the report is built from: the print palette, and blocks for headings, lines of text,
// rows of label-value pairs and whole sections.
#pragma once

#include "report/page_flow.h"
#include "report/report_context.h"
#include "report/text_style.h"

#include <QColor>
#include <QString>

#include <string>
#include <vector>

class QPainter;

namespace corvantis::report_parts {

// Black ink, greys for rules and shading, and line colours that stay apart in greyscale.
inline const QColor ink(0, 0, 0);
inline const QColor muted(0x55, 0x55, 0x55);
inline const QColor rule(0x99, 0x99, 0x99);
inline const QColor shade(0xEC, 0xEC, 0xEC);
inline const QColor stripe(0xF6, 0xF6, 0xF6);
inline const QColor value_ink(0x1F, 0x5F, 0xA8);
inline const QColor cost_ink(0xB0, 0x78, 0x00);

inline constexpr double cell_inset = 4.0;

QString qs(const std::string& text);

// The text with its first letter upper case, as a heading or sentence starts: "five" is "Five".
QString upper_first(QString text);

void draw_rule(QPainter& painter, double x1, double x2, double y, double width = 0.5,
               const QColor& colour = rule);

// A section heading with a rule under it.
report_block heading_block(const report_context& c, const QString& text);

// A line of text, or as many as it needs at its set size to fit width; leading spaces the single line.
report_block text_block(const text_style& style, const QString& text, double width,
                        const QColor& colour = ink, Qt::Alignment align = Qt::AlignLeft,
                        double leading = 1.0);

struct label_value {
    QString label;
    QString value;
};

// Rows of two label-value pairs, striped, labels left and figures right, as the results window lays them out;
// the columns part off the middle when one side needs the room and the other can spare it.
// A pair whose figure does not fit its half takes a row of its own, and the figure moves under its label
// when even the whole width is too narrow for both.
std::vector<report_block> pair_rows(const report_context& c, const std::vector<label_value>& pairs,
                                    double width);

// A section is small enough to stay whole: it moves to the next page with its heading rather than split.
void add_section(page_flow& flow, const report_context& c, const QString& title,
                 std::vector<report_block> body);

} // namespace corvantis::report_parts
