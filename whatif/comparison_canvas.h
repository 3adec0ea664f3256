// The Compare Plans window's graph: every plan's balance by age on one scale, painted by the shared painter,
// with an age cursor that a click or, with the keyboard focus, Left, Right, Home and End move.
#pragma once

#include "figures/comparison_graph.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace corvantis {

class comparison_canvas : public QWidget {
  public:
    explicit comparison_canvas(QWidget* parent);

    // New lines, one a plan in the window's order; the cursor keeps its age where the graph still shows it.
    void set_plans(std::vector<plan_line> plans);
    const comparison_graph& graph() const { return graph_; }
    const std::vector<plan_line>& plans() const { return plans_; }
    std::optional<std::int64_t> cursor() const { return cursor_; }
    void set_cursor(std::int64_t age);
    // Told each time the cursor moves.
    std::function<void(std::int64_t age)> cursor_moved;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    std::vector<plan_line> plans_;
    comparison_graph graph_;
    std::optional<std::int64_t> cursor_;
};

// "At age 65: Plan A $1,084,870.83; Plan B $980,000.00", a plan without a balance at that age saying "no
// balance"; what the panel under the graph shows and a screen reader says.
QString balances_at_text(const std::vector<plan_line>& plans, std::int64_t age);

} // namespace corvantis
