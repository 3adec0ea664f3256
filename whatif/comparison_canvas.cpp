#include "whatif/comparison_canvas.h"

#include "drawing/canvas_text.h"
#include "drawing/graph_painter.h"
#include "engine/format.h"
#include "ui/cursor_keys.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace corvantis {

namespace {

std::vector<QColor> colours_of(const char* const* names, std::size_t count) {
    std::vector<QColor> colours;
    for (std::size_t i = 0; i < count; ++i)
        colours.emplace_back(names[i % plan_palette_size]);
    return colours;
}

} // namespace

comparison_canvas::comparison_canvas(QWidget* parent) : QWidget(parent) {
    style_canvas(this, "comparison_graph", static_cast<int>(comparison_graph_width), 400);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Graph of each plan's balance by age"));
    setAccessibleDescription(QStringLiteral("Left and Right move the age cursor"));
}

void comparison_canvas::set_plans(std::vector<plan_line> plans) {
    plans_ = std::move(plans);
    graph_ = build_comparison_graph(plans_, measure_in(font()));
    setFixedHeight(static_cast<int>(std::ceil(graph_.height)));
    if (cursor_)
        cursor_ = std::clamp(*cursor_, graph_.ranges.x_min, graph_.ranges.x_max);
    update();
}

void comparison_canvas::set_cursor(std::int64_t age) {
    cursor_ = std::clamp(age, graph_.ranges.x_min, graph_.ranges.x_max);
    update();
    if (cursor_moved)
        cursor_moved(*cursor_);
}

void comparison_canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        set_cursor(age_at(graph_, event->position().x()));
    QWidget::mousePressEvent(event);
}

void comparison_canvas::keyPressEvent(QKeyEvent* event) {
    if (const auto age = cursor_after_key(event->key(), cursor_, graph_.ranges.x_min, graph_.ranges.x_max))
        set_cursor(*age);
    else
        QWidget::keyPressEvent(event);
}

void comparison_canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void comparison_canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void comparison_canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font());
    const comparison_colours colours{QColor(theme::white), palette().color(QPalette::Window),
                                     colours_of(plan_colours_on_screen, plans_.size())};
    paint_comparison_graph(painter, graph_, colours, measure_in(font()),
                           [](QPainter& p, const QRectF& where, const QString& text) {
                               p.drawText(where, Qt::AlignCenter, text);
                           });
    if (cursor_) {
        const double x = age_x(graph_, static_cast<double>(*cursor_));
        painter.setPen(QPen(QColor(theme::white), 1.0, Qt::DashLine));
        painter.drawLine(QLineF(x, comparison_plot_top, x, comparison_plot_bottom));
    }
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Active, QPalette::Highlight), 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

QString balances_at_text(const std::vector<plan_line>& plans, std::int64_t age) {
    QStringList parts;
    for (const plan_line& plan : plans) {
        const std::optional<double> balance = balance_at(plan, age);
        parts << QString::fromStdString(plan.name) + ' ' +
                     (balance ? QString::fromStdString(format_money(*balance))
                              : QStringLiteral("no balance"));
    }
    return QStringLiteral("At age %1: %2").arg(age).arg(parts.join(QStringLiteral("; ")));
}

} // namespace corvantis
