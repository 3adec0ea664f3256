// Whether every text a window shows can be read whole: the check every window and sample must pass.
#pragma once

#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

namespace corvantis::testing_support {

// Faults of the labels, buttons, check boxes, drop-downs, group titles and menu-bar titles visible in
// window (not in the windows it owns): a text wider or taller than the rect its widget draws it in, by the
// widget's own font; a text reaching outside what the window and every widget around it leave visible; a text
// under a widget drawn above it. One line per fault, naming the widget; empty when every text reads whole.
QStringList visible_text_faults(QWidget* window);

// Faults of a window's opening size: smaller than designed or than its content needs, or larger than the
// available area of its screen.
QStringList window_size_faults(QWidget* window, QSize designed);

struct drawn_text {
    QString text;
    QRectF box;
};

// Faults of texts drawn on a canvas of the given size: a text reaching outside the canvas, or crossing
// one of the filled shapes (bars) drawn with it.
QStringList canvas_text_faults(const std::vector<drawn_text>& texts, QSizeF canvas,
                               const std::vector<QRectF>& shapes = {});

} // namespace corvantis::testing_support
