// The report's faces and sizes. Layout works in points on a painter scaled to them; text is shaped at ten
// times its size so that glyph advances keep their fractions, whatever hinting the font engine applies.
#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <QStringList>

class QPainter;

namespace corvantis {

enum class face { regular, bold, italic, bold_italic };

class text_style {
  public:
    text_style(double points, face look);

    double width(const QString& text) const;
    double line_height() const;
    // Ascent plus descent, the box a single line of text is centred in.
    double height() const;
    double points() const { return points_; }

    // The lines a paragraph breaks into at word boundaries (anywhere in a word longer than the width);
    // leading spaces are kept.
    QStringList wrap(const QString& paragraph, double line_width) const;

    // The text as one line when it fits the width, otherwise wrapped: what a box of that width shows whole.
    QStringList fit(const QString& text, double line_width) const;

    // Draws text in box with the given alignment, always at its set size: the layout gives it the room.
    void draw(QPainter& painter, const QRectF& box, const QString& text,
              Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;

  private:
    double points_;
    QFont font_;
    QFontMetricsF metrics_;
};

// Every style the report uses, made once per report.
struct report_styles {
    text_style title{20.0, face::bold};
    text_style subtitle{11.0, face::italic};
    text_style heading{13.0, face::bold};
    text_style body{9.5, face::regular};
    text_style body_bold{9.5, face::bold};
    text_style small{8.0, face::regular};
    text_style small_bold{8.0, face::bold};
    text_style note{8.0, face::italic};
};

} // namespace corvantis
