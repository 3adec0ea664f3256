// The Visual window's graph: paints the precomputed lines and texts, and shows a point's tooltip on a left
// click or, with the keyboard focus, as Left, Right, Home and End step through the points.
#pragma once

#include "figures/graph.h"
#include "popups/visual_tooltip.h"

#include <QPointer>
#include <QWidget>

#include <cstddef>
#include <memory>
#include <optional>

namespace corvantis {

class visual_canvas : public QWidget {
  public:
    visual_canvas(std::shared_ptr<const projection> shown, QWidget* parent);

    const graph_geometry& graph() const { return graph_; }
    void set_tooltip_delay(int milliseconds) { tooltip_delay_ms_ = milliseconds; }

    // Opens the tooltip of the point horizontally nearest to a press at canvas position at.
    QWidget* on_click(QPoint at);
    // The point last clicked or stepped to, if any.
    std::optional<std::size_t> chosen() const { return chosen_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QWidget* show_point(std::size_t index, QPoint pointer);

    std::shared_ptr<const projection> shown_;
    graph_geometry graph_;
    int tooltip_delay_ms_ = tooltip_close_ms;
    std::optional<std::size_t> chosen_;
    QPointer<QWidget> stepped_tooltip_;
};

} // namespace corvantis
