// Figures reachable by keyboard: a table of figures is one stop in the Tab order, and the arrow keys move
// among its figures so that a screen reader says each with its caption.
#pragma once

#include <vector>

class QObject;
class QWidget;

namespace corvantis {

// The figures of one table (labels, or a panel read as its texts), in reading order, reachable by keyboard as
// one stop in the Tab order: the arrow keys move between them (Left and Right by one, Up and Down by a row of
// columns), Home and End to the ends, and each takes the focus so that a screen reader says it with its
// caption. The stop is the figure last visited; the figure with the focus is ringed as a button is. Returns
// the object that handles their keys; deleting it undoes this, for a table whose figures change.
QObject* make_figures_navigable(const std::vector<QWidget*>& figures, int columns);

} // namespace corvantis
