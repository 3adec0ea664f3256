/*
 * Measures, breaks and draws text in points with a font made ten times larger. Measures are
 * divided by shaping_scale, line widths are multiplied by it, and draw shrinks the painter by it,
 * so sizes found during layout match what is painted. A method that skipped the factor would be
 * ten times off.
 */
#include "report/text_style.h"

#include <QPainter>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>

namespace corvantis {

namespace {

constexpr double shaping_scale = 10.0;

// The theme's Helvetica is served by URW's Nimbus Sans, which has its metrics; the report names the faces
// itself because it must not depend on the widget kit's application-wide substitutions.
QFont report_font(double points, face look) {
    QFont font;
    font.setFamilies(QStringList() << "Nimbus Sans"
                                   << "Helvetica"
                                   << "Nimbus Sans L"
                                   << "Liberation Sans"
                                   << "Arial");
    font.setStyleHint(QFont::SansSerif);
    // The pixel size must be whole, so the scale lets a style have tenths of a point: 9.5 becomes
    // 95.5 and is cut to 95.
    font.setPixelSize(static_cast<int>(points * shaping_scale + 0.5));
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setBold(look == face::bold || look == face::bold_italic);
    font.setItalic(look == face::italic || look == face::bold_italic);
    return font;
}

} // namespace

// metrics_ is built from font_, so font_ must stay declared before it in the class.
text_style::text_style(double points, face look)
    : points_(points), font_(report_font(points, look)), metrics_(font_) {}

double text_style::width(const QString& text) const {
    return metrics_.horizontalAdvance(text) / shaping_scale;
}

double text_style::height() const {
    return metrics_.height() / shaping_scale;
}

double text_style::line_height() const {
    return metrics_.lineSpacing() / shaping_scale;
}

QStringList text_style::wrap(const QString& paragraph, double line_width) const {
    QTextLayout layout(paragraph, font_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // Each line needs its width before the next is created, because that fixes where the next
        // one starts.
        line.setLineWidth(line_width * shaping_scale);
        lines << paragraph.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (lines.isEmpty())
        lines << QString();
    return lines;
}

void text_style::draw(QPainter& painter, const QRectF& box, const QString& text, Qt::Alignment align) const {
    painter.save();
    // Moving before scaling keeps the box's corner in points; the other way round the offset would
    // shrink to a tenth.
    painter.translate(box.topLeft());
    painter.scale(1.0 / shaping_scale, 1.0 / shaping_scale);
    painter.setFont(font_);
    painter.drawText(QRectF(0.0, 0.0, box.width() * shaping_scale, box.height() * shaping_scale),
                     static_cast<int>(align | Qt::TextDontClip), text);
    painter.restore();
}

QStringList text_style::fit(const QString& text, double line_width) const {
    return width(text) <= line_width ? QStringList{text} : wrap(text, line_width);
}

} // namespace corvantis
