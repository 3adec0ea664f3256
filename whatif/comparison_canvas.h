// The Compare Plans window's graph: every plan's balance by age on one scale, painted by the shared painter,
// with an age cursor that a click or, with the keyboard focus, Left, Right, Home and End move.
#pragma once

#include "figures/comparison_graph.h"
#include "ui/cursor_canvas.h"

#include <cstdint>
#include <vector>

namespace corvantis {

class comparison_canvas : public cursor_canvas {
    Q_OBJECT

  public:
    explicit comparison_canvas(QWidget* parent);

    // New lines, one a plan in the window's order; the cursor keeps its age where the graph still shows it.
    void set_plans(std::vector<plan_line> plans);
    const comparison_graph& graph() const { return graph_; }
    const std::vector<plan_line>& plans() const { return plans_; }

  protected:
    const graph_ranges& cursor_ranges() const override { return graph_.ranges; }
    std::int64_t age_at_x(double x) const override { return age_at(graph_, x); }
    void paintEvent(QPaintEvent* event) override;

  private:
    std::vector<plan_line> plans_;
    comparison_graph graph_;
};

// "At age 65: Plan A $1,084,870.83; Plan B $980,000.00", a plan without a balance at that age saying "no
// balance"; what the panel under the graph shows and a screen reader says.
QString balances_at_text(const std::vector<plan_line>& plans, std::int64_t age);

} // namespace corvantis
