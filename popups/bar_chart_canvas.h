// The Summary window's bar chart: paints a precomputed layout and nothing else.
#pragma once

#include "engine/projection.h"
#include "figures/bar_chart.h"

#include <QWidget>

namespace corvantis {

class bar_chart_canvas : public QWidget {
  public:
    // Lays the chart out for its own font, so that every text is measured as it will be drawn.
    bar_chart_canvas(const projection& shown, int width, QWidget* parent);

    const bar_chart_geometry& chart() const { return chart_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bar_chart_geometry chart_;
};

} // namespace corvantis
