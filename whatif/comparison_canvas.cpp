/*
 * Draws each plan's balance by age and puts the balances at one age into words. set_plans lays the
 * graph out once and stores it; painting draws that stored layout and adds the age cursor as a
 * dashed line. balances_at_text reads the plan lines themselves, so its figures do not depend on
 * the drawing's scale.
 */
#include "whatif/comparison_canvas.h"

#include "drawing/canvas_text.h"
#include "drawing/graph_painter.h"
#include "engine/format.h"
#include "ui/theme.h"

#include <QPainter>
#include <QStringList>

namespace corvantis {

namespace {

std::vector<QColor> colours_of(const char* const* names, std::size_t count) {
    std::vector<QColor> colours;
    // Colours start again from the first once the palette is used up, so the index stays within
    // names however many plans there are.
    for (std::size_t i = 0; i < count; ++i)
        colours.emplace_back(names[i % plan_palette_size]);
    return colours;
}

} // namespace

comparison_canvas::comparison_canvas(QWidget* parent)
    : cursor_canvas(parent, QStringLiteral("comparison_graph"), static_cast<int>(comparison_graph_width),
                    400) {
    setAccessibleName(QStringLiteral("Graph of each plan's balance by age"));
    setAccessibleDescription(QStringLiteral("Left and Right move the age cursor"));
}

void comparison_canvas::set_plans(std::vector<plan_line> plans) {
    plans_ = std::move(plans);
    graph_ = build_comparison_graph(plans_, measure_in(font()));
    setFixedHeight(static_cast<int>(std::ceil(graph_.height)));
    // Comes after the new graph is stored, because the cursor's limits are read from
    // graph_.ranges.
    keep_cursor_on_chart();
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
    if (cursor()) {
        const double x = age_x(graph_, static_cast<double>(*cursor()));
        painter.setPen(QPen(QColor(theme::white), 1.0, Qt::DashLine));
        painter.drawLine(QLineF(x, comparison_plot_top, x, comparison_plot_bottom));
    }
    paint_focus_frame(painter);
}

QString balances_at_text(const std::vector<plan_line>& plans, std::int64_t age) {
    QStringList parts;
    for (const plan_line& plan : plans) {
        const std::optional<double> balance = balance_at(plan, age);
        // Tests whether there is a balance, not its amount: a balance of zero is shown as money.
        parts << QString::fromStdString(plan.name) + ' ' +
                     (balance ? QString::fromStdString(format_money(*balance))
                              : QStringLiteral("no balance"));
    }
    // The names go in with the last arg, so a "%1" inside a plan's name is left as it is.
    return QStringLiteral("At age %1: %2").arg(age).arg(parts.join(QStringLiteral("; ")));
}

} // namespace corvantis
