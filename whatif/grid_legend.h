// The key to a grid's colours and marks: the low end, the palette running from it, the high end, and what
// the outline of a cell means.
#pragma once

#include <QWidget>

class QLabel;

namespace corvantis {

struct grid_legend {
    QWidget* panel = nullptr;
    QLabel* low = nullptr;
    QLabel* high = nullptr;
    QWidget* bar = nullptr;
    QLabel* lasts = nullptr;
};

grid_legend build_grid_legend(QWidget* parent);

// Shows the two ends of the colours' range; with no ends (no grid) the key shows nothing but keeps its place.
void show_range(const grid_legend& legend, const QString& low, const QString& high);

} // namespace corvantis
