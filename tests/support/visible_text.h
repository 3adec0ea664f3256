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
// Scrolled content is judged at its start, as it opens.
QStringList visible_text_faults(QWidget* window);

// Faults of a window's opening size and place: a frame reaching outside the available area of its screen;
// smaller than designed, or scrolling its content, where the screen has room for more; content squeezed below
// its least size, or not reachable by scrolling. Texts inside scrolled content are judged against the whole
// content by visible_text_faults, since scrolling brings every part into view.
QStringList window_size_faults(QWidget* window, QSize designed);

// Faults of the window's keyboard use: a control that Tab never reaches, or that takes the focus without
// being scrolled whole into view. Activates the window and moves its focus.
QStringList keyboard_faults(QWidget* window);

struct drawn_text {
    QString text;
    QRectF box;
};

// Faults of texts drawn on a canvas of the given size: a text reaching outside the canvas, or crossing
// one of the filled shapes (bars) drawn with it.
QStringList canvas_text_faults(const std::vector<drawn_text>& texts, QSizeF canvas,
                               const std::vector<QRectF>& shapes = {});

} // namespace corvantis::testing_support
