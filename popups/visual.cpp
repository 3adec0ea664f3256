/*
 * Builds the Visual window: a header, the graph canvas under it and a legend at the bottom. The
 * canvas takes over the projection and handles clicks and keys itself, so this code only arranges
 * the parts. The legend's samples use the same pen functions and theme colours as the graph, and a
 * colour changed in one place must be changed in the other.
 */
#include "popups/popups.h"

#include "drawing/graph_painter.h"
#include "figures/graph.h"
#include "popups/popup_window.h"
#include "popups/visual_canvas.h"
#include "popups/visual_tooltip.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPen>
#include <QWidget>

#include <iterator>
#include <utility>

namespace corvantis {

namespace {

// A short stretch of one of the graph's lines, drawn with the graph's own pen.
class line_sample : public QWidget {
  public:
    line_sample(QPen pen, QWidget* parent) : QWidget(parent), pen_(std::move(pen)) { setFixedSize(28, 12); }

  protected:
    // The line runs at half height and stops 2 pixels short of each side: in the fixed 28 by 12
    // widget, from x 2 to x 26 at y 6.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setPen(pen_);
        const double middle = height() / 2.0;
        painter.drawLine(QPointF(2.0, middle), QPointF(width() - 2.0, middle));
    }

  private:
    QPen pen_;
};

// One line under the canvas: each line's sample and what it is.
QWidget* build_legend(QWidget* parent) {
    QWidget* legend = new QWidget(parent);
    legend->setObjectName(QStringLiteral("visual_legend"));
    auto* row = new QHBoxLayout(legend);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const std::pair<QPen, const char*> entries[] = {
        {value_line_pen(QColor(theme::bar_fill)), graph_value_legend},
        {cost_line_pen(QColor(theme::yellow)), graph_cost_legend},
    };
    // Matched to entries by index, so both arrays need the same length and order.
    const char* names[] = {"visual_legend_value", "visual_legend_cost"};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        if (i > 0)
            row->addSpacing(18);
        row->addWidget(new line_sample(entries[i].first, legend));
        row->addWidget(
            make_label(legend, names[i], QString::fromUtf8(entries[i].second), theme::table_font()));
    }
    return legend;
}

} // namespace

QWidget* show_visual(QWidget* results_window, std::shared_ptr<const projection> shown) {
    const popup_window popup = make_popup_window(results_window, "Visual", "visual_window", 700, 500);
    const auto [window, content, grid] = popup;
    add_weighted_header(popup, "Visual", "visual_header");

    // The canvas receives this function's own share of the projection; shown is empty from here
    // on.
    auto* canvas = new visual_canvas(std::move(shown), content);
    place(grid, canvas, {1, 0}, pad(10, 10, 10, 4));
    place(grid, build_legend(content), {2, 0}, pad(10, 0, 10, 10), stretch::none, Qt::AlignCenter);

    // The canvas opens its tooltips as direct children of this window, which is where the closer
    // looks for them.
    close_tooltips_with(window);
    add_watermark(window);
    show_popup(window);
    return window;
}

} // namespace corvantis
