/*
 * Draws the graph and lets the user pick a point on it by mouse or keyboard. The geometry is
 * computed once in the constructor, and painting, clicking and stepping all read it. Both kinds of
 * input end in show_point, which records the chosen index, updates what assistive tools read, asks
 * for a repaint and opens the tooltip.
 */
#include "popups/visual_canvas.h"

#include "drawing/canvas_text.h"
#include "drawing/graph_painter.h"
#include "ui/accessibility.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStringList>

namespace corvantis {

namespace {

const char* const graph_name = "Graph of account value and cost basis by age";

QPointF to_qt(const canvas_point& point) {
    return {point.x, point.y};
}

QString spoken(const std::array<std::string, 4>& lines) {
    QStringList parts;
    for (const std::string& line : lines)
        parts << QString::fromStdString(line);
    return parts.join(", ");
}

} // namespace

visual_canvas::visual_canvas(std::shared_ptr<const projection> shown, QWidget* parent)
    : QWidget(parent), shown_(std::move(shown)) {
    style_canvas(this, "graph_canvas", graph_width, graph_height);
    // Reads shown_, as the parameter has been moved from. The texts are measured with the font
    // that paintEvent draws with; a later font change would not lay the graph out again.
    graph_ = build_graph(*shown_, measure_in(font()));
    // The keyboard reaches every point a click reaches.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(graph_name);
    setAccessibleDescription("Left and Right step through the points");
}

// The index must be valid in both points and mapped_points, which run in parallel. The pointer is
// in canvas coordinates and is converted, because tooltips are placed on the screen.
QWidget* visual_canvas::show_point(std::size_t index, QPoint pointer) {
    chosen_ = index;
    const auto lines = tooltip_lines(graph_.points[index], *shown_);
    setAccessibleName(spoken(lines));
    announce_change(this);
    update();
    const QPoint global = mapToGlobal(pointer);
    return open_graph_tooltip(window(), {global.x(), global.y()}, lines, tooltip_delay_ms_);
}

// Only the horizontal position counts, so a press far above or below a line still picks a point.
QWidget* visual_canvas::on_click(QPoint at) {
    return show_point(nearest_point(graph_.mapped_points, at.x()), at);
}

void visual_canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        on_click(event->position().toPoint());
    QWidget::mousePressEvent(event);
}

void visual_canvas::keyPressEvent(QKeyEvent* event) {
    const std::size_t last = graph_.mapped_points.size() - 1;
    std::optional<std::size_t> next;
    switch (event->key()) {
    case Qt::Key_Left:
        // With nothing chosen, Left starts at the last point and Right at the first. At the ends
        // the index stays put: with five points, Right on index 4 gives 4 again. A clicked point
        // is also where stepping continues from.
        next = chosen_ ? (*chosen_ > 0 ? *chosen_ - 1 : 0) : last;
        break;
    case Qt::Key_Right:
        next = chosen_ ? std::min(*chosen_ + 1, last) : 0;
        break;
    case Qt::Key_Home:
        next = 0;
        break;
    case Qt::Key_End:
        next = last;
        break;
    default:
        // The base class leaves the key unaccepted, so it can travel on to the parent widgets.
        QWidget::keyPressEvent(event);
        return;
    }
    // A step replaces the tooltip of the step before, so holding a key does not leave a trail of them.
    if (stepped_tooltip_)
        stepped_tooltip_->close();
    const canvas_point& at = graph_.mapped_points[*next];
    // Only stepped tooltips are remembered; one opened by a click stays until its own timer closes
    // it. The QPointer turns null once the tooltip has freed itself.
    stepped_tooltip_ = show_point(*next, QPointF(at.x, at.y).toPoint());
}

void visual_canvas::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
}

void visual_canvas::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void visual_canvas::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, false);

    painter.setFont(font());
    const graph_colours colours{QColor(theme::white), QColor(theme::bar_fill), QColor(theme::yellow),
                                palette().color(QPalette::Window), false};
    paint_graph(painter, graph_, colours, measure_in(font()),
                [](QPainter& p, const QRectF& where, const QString& text) {
                    p.drawText(where, Qt::AlignCenter, text);
                });

    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    if (chosen_) {
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(QPen(QColor(theme::white), 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawEllipse(to_qt(graph_.mapped_points[*chosen_]), 4.0, 4.0);
        painter.setRenderHint(QPainter::Antialiasing, false);
    }
    if (hasFocus()) {
        painter.setPen(QPen(highlight, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline is drawn one pixel beyond the rectangle's size, so without the
        // adjustment its right and bottom sides would fall outside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

} // namespace corvantis
