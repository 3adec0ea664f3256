#include "risk/risk_canvas.h"

#include "drawing/canvas_text.h"
#include "drawing/risk_painter.h"
#include "ui/cursor_keys.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace corvantis {

risk_canvas::risk_canvas(QWidget* parent, chart kind) : QWidget(parent), kind_(kind) {
    const bool fan = kind == chart::fan;
    style_canvas(this, fan ? QStringLiteral("risk_fan_chart") : QStringLiteral("risk_failure_chart"),
                 static_cast<int>(risk_chart_width), fan ? 420 : 200);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(fan ? QStringLiteral("Balance by age") : QStringLiteral("When it runs out"));
    setAccessibleDescription(QStringLiteral("Left, Right, Home and End move the age cursor"));
}

const graph_ranges& risk_canvas::ranges() const {
    return kind_ == chart::fan ? fan_.ranges : failures_.ranges;
}

void risk_canvas::show_run(std::shared_ptr<const risk_result> result, fan_series series) {
    result_ = std::move(result);
    const text_measure measure = measure_in(font());
    if (kind_ == chart::fan) {
        fan_ = build_fan_chart(series, measure);
        setFixedHeight(static_cast<int>(std::ceil(fan_.height)));
    } else {
        failures_ = build_failure_chart(*result_, measure);
        setFixedHeight(static_cast<int>(std::ceil(failures_.height)));
    }
    if (cursor_)
        cursor_ = std::clamp(*cursor_, ranges().x_min, ranges().x_max);
    update();
}

void risk_canvas::place_cursor(std::int64_t age) {
    cursor_ = std::clamp(age, ranges().x_min, ranges().x_max);
    update();
}

void risk_canvas::move_cursor(std::int64_t age) {
    place_cursor(age);
    if (cursor_moved)
        cursor_moved(*cursor_);
}

void risk_canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && result_)
        move_cursor(risk_age_at(ranges(), event->position().x()));
    QWidget::mousePressEvent(event);
}

void risk_canvas::keyPressEvent(QKeyEvent* event) {
    if (!result_)
        return QWidget::keyPressEvent(event);
    if (const auto age = cursor_after_key(event->key(), cursor_, ranges().x_min, ranges().x_max))
        move_cursor(*age);
    else
        QWidget::keyPressEvent(event);
}

void risk_canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void risk_canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void risk_canvas::paintEvent(QPaintEvent*) {
    if (!result_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    const risk_colours colours = risk_colours_on_screen(palette().color(QPalette::Window));
    const auto draw = [](QPainter& p, const QRectF& where, const QString& text) {
        p.drawText(where, Qt::AlignCenter, text);
    };
    const bool fan = kind_ == chart::fan;
    if (fan)
        paint_fan_chart(painter, fan_, colours, measure_in(font()), draw);
    else
        paint_failure_chart(painter, failures_, colours, measure_in(font()), draw);
    if (cursor_)
        paint_age_cursor(painter, ranges(), *cursor_, fan ? fan_plot_top : bars_plot_top,
                         fan ? fan_plot_bottom : bars_plot_bottom, colours.cursor);
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace corvantis
