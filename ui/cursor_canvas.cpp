/*
 * Turns clicks and keys into an age for the cursor, with the range and the point-to-age mapping
 * left to the subclass. Both inputs end in move_cursor, which stores through place_cursor and then
 * emits. The cursor stays empty until it is first placed, and each placement clamps to the range
 * of that moment.
 */
#include "ui/cursor_canvas.h"

#include "ui/cursor_keys.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace corvantis {

cursor_canvas::cursor_canvas(QWidget* parent, const QString& name, int width, int height) : QWidget(parent) {
    style_canvas(this, name, width, height);
    setFocusPolicy(Qt::StrongFocus);
}

void cursor_canvas::place_cursor(std::int64_t age) {
    cursor_ = std::clamp(age, cursor_ranges().x_min, cursor_ranges().x_max);
    update();
}

void cursor_canvas::move_cursor(std::int64_t age) {
    place_cursor(age);
    // Listeners get the clamped age, not the one asked for: 95 on a chart from 40 to 94 is told as
    // 94.
    emit cursor_moved(*cursor_);
}

void cursor_canvas::keep_cursor_on_chart() {
    if (cursor_)
        place_cursor(*cursor_);
}

void cursor_canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && shows_chart())
        move_cursor(age_at_x(event->position().x()));
    QWidget::mousePressEvent(event);
}

void cursor_canvas::keyPressEvent(QKeyEvent* event) {
    const graph_ranges& ranges = cursor_ranges();
    const auto age =
        shows_chart() ? cursor_after_key(event->key(), cursor_, ranges.x_min, ranges.x_max) : std::nullopt;
    if (age)
        move_cursor(*age);
    else
        QWidget::keyPressEvent(event);
}

void cursor_canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void cursor_canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void cursor_canvas::paint_focus_frame(QPainter& painter) const {
    if (!hasFocus())
        return;
    painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    // A 1-pixel outline reaches one pixel beyond the rectangle's width and height, so unshrunk its
    // right and bottom sides would be cut off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace corvantis
