// Telling apart windows of one kind: later ones carry a number in their titles, and a window never opens
// exactly over another of ours.
#pragma once

#include "ui/window_helpers.h"

#include <QString>

#include <vector>

class QWidget;

namespace corvantis {

// "Summary" for the first of its kind, "Summary (2)" for the second.
QString numbered_title(const QString& title, int number);

// The number a results window carries, which its pop-ups carry too (1 for any other window).
int window_number(const QWidget* window);
// Gives a new results window the next number of its root's run; returns it.
int take_window_number(QWidget* root, QWidget* window);

inline constexpr int cascade_step = 30;

// Where a window of the given size opens whose centred place is `centred`: there, unless a window of ours
// already stands there (its top-left corner less than a step away on both axes); then a step right of and
// below it, again and again, back to the area's top-left corner where a step would leave the area.
screen_position cascaded_position(screen_position centred, window_size size,
                                  const std::vector<screen_position>& taken, screen_area area,
                                  int step = cascade_step);

// Moves a window just placed at its centred position on by the rule above, among the visible windows of the
// program.
void cascade_from_others(QWidget* window);

} // namespace corvantis
