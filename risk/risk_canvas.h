// The Market Risk window's two charts, the fan of balances and the bars of failure ages, each a canvas that
// paints geometry computed in figures/risk_chart.h. Both carry one age cursor, which a click or, with the
// keyboard focus, Left, Right, Home and End move.
#pragma once

#include "figures/risk_chart.h"

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace corvantis {

class risk_canvas : public QWidget {
  public:
    enum class chart { fan, failures };
    risk_canvas(QWidget* parent, chart kind);

    // A new run's chart; the cursor keeps its age where the run still has it.
    void show_run(std::shared_ptr<const risk_result> result, fan_series series);
    const std::shared_ptr<const risk_result>& result() const { return result_; }
    const fan_chart& fan() const { return fan_; }
    const failure_chart& failures() const { return failures_; }
    const graph_ranges& ranges() const;

    std::optional<std::int64_t> cursor() const { return cursor_; }
    // Moves the cursor without telling cursor_moved: the window keeps both charts' cursors together.
    void place_cursor(std::int64_t age);
    // Told each time a user moves the cursor on this chart.
    std::function<void(std::int64_t age)> cursor_moved;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void move_cursor(std::int64_t age);

    chart kind_;
    std::shared_ptr<const risk_result> result_;
    fan_chart fan_;
    failure_chart failures_;
    std::optional<std::int64_t> cursor_;
};

} // namespace corvantis
