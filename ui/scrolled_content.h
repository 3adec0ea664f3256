// The content area of a window: laid out at its natural size and scrolled inside the window when the screen
// leaves the window less room than that, so nothing is squeezed and everything stays reachable.
#pragma once

#include <QSize>

class QScrollArea;
class QWidget;

namespace corvantis {

// Gives the window a layout holding one frameless scroll area and returns the area's content widget (named
// "content"), on which the window's widgets are laid out. The window's background shows through; scroll bars
// appear only while the window is smaller than the content; a widget that takes the focus is scrolled into
// view. A menu bar set on the window's layout stays above the scrolled area, and bars added to that layout
// after it stay below.
QWidget* add_scrolled_content(QWidget* window);

// Lets the scroll area take the content's new least size after widgets were added to or taken from content
// already laid out, or changed their size, so that the content scrolls instead of being squeezed; the
// focused widget stays in view.
void content_changed(QWidget* window);

// The window's scroll area, or null when it has none.
QScrollArea* content_scroller(QWidget* window);

// The size at which the window shows all its content unscrolled: the content's least size (or the size its
// layout asks for, when requested), with the window's menu bar and any bars beside the scroll area.
enum class content_size { least, requested };
QSize unscrolled_size(QWidget* window, content_size kind);

} // namespace corvantis
