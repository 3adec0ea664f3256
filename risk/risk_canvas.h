// The Market Risk window's two charts, the fan of balances and the bars of failure ages, each a canvas that
// paints geometry computed in figures/risk_chart.h. Both carry one age cursor, which a click or, with the
// keyboard focus, Left, Right, Home and End move.
#pragma once

#include "figures/risk_chart.h"
#include "ui/cursor_canvas.h"

#include <memory>

namespace corvantis {

class risk_canvas : public cursor_canvas {
    Q_OBJECT

  public:
    enum class chart { fan, failures };
    risk_canvas(QWidget* parent, chart kind);

    // A new run's chart; the cursor keeps its age where the run still has it.
    void show_run(std::shared_ptr<const risk_result> result, fan_series series);
    const std::shared_ptr<const risk_result>& result() const { return result_; }
    const fan_chart& fan() const { return fan_; }
    const failure_chart& failures() const { return failures_; }
    const graph_ranges& ranges() const;

  protected:
    const graph_ranges& cursor_ranges() const override { return ranges(); }
    bool shows_chart() const override { return result_ != nullptr; }
    std::int64_t age_at_x(double x) const override { return risk_age_at(ranges(), x); }
    void paintEvent(QPaintEvent* event) override;

  private:
    chart kind_;
    std::shared_ptr<const risk_result> result_;
    fan_chart fan_;
    failure_chart failures_;
};

} // namespace corvantis
