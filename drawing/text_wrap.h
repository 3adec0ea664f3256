// Breaking text into lines no wider than a pixel length, as every wrapped label of the program does.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QFont;

namespace corvantis {

// How wide a text is drawn, in the unit of the wrap width: pixels on screen, points on paper.
using text_width = std::function<double(const QString&)>;

// Each line break of the text starts a new line. Within a line, breaks fall at spaces so that no line is
// wider than wrap_width; the spaces at a break are dropped, leading spaces of a line are kept, and a single
// word wider than wrap_width is cut between characters.
QStringList wrap_lines(const QString& text, double wrap_width, const text_width& width_of);

// The same, measured in a font and joined with line breaks, ready for a label.
QString wrap_text(const QString& text, const QFont& font, int wrap_px);

} // namespace corvantis
