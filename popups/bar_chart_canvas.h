// The Summary window's bar chart: paints a precomputed layout and nothing else.
#pragma once

#include "figures/bar_chart.h"

#include <QWidget>

namespace corvantis {

class bar_chart_canvas : public QWidget {
  public:
    bar_chart_canvas(const bar_chart_geometry& chart, int width, QWidget* parent);

    const bar_chart_geometry& chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bar_chart_geometry chart_;
};

} // namespace corvantis
