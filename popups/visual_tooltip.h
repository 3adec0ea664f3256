// The small borderless box a click on the graph opens beside the pointer, closing itself after a delay.
#pragma once

#include "figures/graph.h"

#include <array>
#include <string>

class QWidget;

namespace corvantis {

inline constexpr int tooltip_close_ms = 3000;
// The single-shot QTimer, a child of each tooltip, that closes it: tests drive it instead of waiting.
inline constexpr const char* tooltip_close_timer_name = "graph_tooltip_close_timer";

// A child of visual_window 10 pixels right of and below the pointer (a position on the screen); it frees
// itself close_after_ms later.
QWidget* open_graph_tooltip(QWidget* visual_window, screen_offset pointer,
                            const std::array<std::string, 4>& lines, int close_after_ms = tooltip_close_ms);

// Makes closing visual_window free its open tooltips at once rather than when the window itself is freed.
void close_tooltips_with(QWidget* visual_window);

} // namespace corvantis
