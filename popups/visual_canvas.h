// The Visual window's graph: paints the precomputed lines and texts, and opens a tooltip on a left click.
#pragma once

#include "figures/graph.h"
#include "popups/visual_tooltip.h"

#include <QWidget>

#include <memory>

namespace corvantis {

class visual_canvas : public QWidget {
  public:
    visual_canvas(std::shared_ptr<const projection> shown, QWidget* parent);

    const graph_geometry& graph() const { return graph_; }
    void set_tooltip_delay(int milliseconds) { tooltip_delay_ms_ = milliseconds; }

    // Opens the tooltip of the point horizontally nearest to a press at canvas position at.
    QWidget* on_click(QPoint at);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    std::shared_ptr<const projection> shown_;
    graph_geometry graph_;
    int tooltip_delay_ms_ = tooltip_close_ms;
};

} // namespace corvantis
