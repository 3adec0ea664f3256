// Window-level helpers every builder calls: a themed top-level window, centring, and the watermark.
#pragma once

#include <QString>

#include <functional>

class QLabel;
class QWidget;

namespace corvantis {

struct screen_position {
    int x = 0;
    int y = 0;
    friend bool operator==(const screen_position&, const screen_position&) = default;
};

// A screen's area for windows, in desktop coordinates: a screen right of or above the primary one has its
// origin elsewhere than (0, 0).
struct screen_area {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct window_size {
    int width = 0;
    int height = 0;
    friend bool operator==(const window_size&, const window_size&) = default;
};

// Floor of (screen - window) / 2 on each axis; negative when the window is larger than the screen.
screen_position centred_by_requested_size(int screen_width, int screen_height, int width, int height);
// floor(screen / 2) - floor(window / 2) on each axis: one pixel further right or down than the form above
// when the screen is even and the window odd.
screen_position centred_by_fixed_size(int screen_width, int screen_height, int width, int height);

// The designed size, grown along either axis to what the content needs, but never past the area, where
// alone content may be cut off.
window_size opening_size(window_size designed, window_size content, screen_area area);

// A window of the given size that scrolls content of the given size on one axis, grown on the other by the
// bar's breadth where the room allows, so that the bar does not call for scrolling on that axis too.
window_size with_room_for_scroll_bars(window_size size, window_size content, window_size room, int bar);

// What a window manager draws around a window (title bar, borders), in pixels on each side.
struct frame_margins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

// Where a window goes: the top-left corner of its frame, as QWidget::move takes it, and the window's own size
// inside the frame.
struct window_place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const window_place&, const window_place&) = default;
};

// The place nearest to wanted whose frame lies inside the area: wanted itself when its frame already does;
// otherwise no larger than the area leaves inside the frame, and moved in by no more than that needs.
window_place fitted_to_area(window_place wanted, frame_margins frame, screen_area area);

// The area for windows on the screen that holds the window's parent, or the window itself when it has none.
screen_area available_area(QWidget* window);

// Moves the window now, and where it must makes it smaller, so that its frame lies inside the available area
// of its screen; a window that already fits stays as it is.
void fit_on_screen(QWidget* window);

// Keeps the window's frame inside the available area of its screen: each time it is shown, a window whose
// frame would reach past that area is moved and, where it must be, made smaller. Every window of ours passes
// through here (make_window and the placements below call it); a window whose content may not fit a small
// screen holds that content in add_scrolled_content.
void keep_on_screen(QWidget* window);

// Fixes the window at the size its content asks for and centres it on its parent's screen; on a screen too
// small for it, at the largest size and the nearest place that keep its frame inside the screen.
void center_on_screen(QWidget* window);
// Gives the window width x height and centres it on its parent's screen, fitted to the screen as above.
void center_on_screen(QWidget* window, int width, int height);

// Gives a built window its opening size: designed or larger, as its content needs, fitted with its frame into
// the available area of its parent's screen; centred there when asked. A window already on the screen keeps
// its place where it fits; one not yet shown is left to the window manager unless it has to be made smaller.
enum class placement { by_window_manager, centred };
void open_at_content_size(QWidget* window, window_size designed, placement where);

// Grows a window on the screen to what its content now needs, and to wanted, within the available area of its
// screen; never smaller than it is, so that it does not shrink under its user. Content that still does not
// fit scrolls, with room for the scroll bar where the screen has it.
void grow_to_content(QWidget* window, window_size wanted = {});

// The top window of a window's family: the windows a family opens are its children, numbered and cascaded
// with the others.
QWidget* family_root(QWidget* window);

// A top-level window owned by parent (closed and freed with it), freed itself when closed.
QWidget* make_window(QWidget* parent, const QString& name, const QString& title, const char* background);

// Runs may_close whenever window is about to close; a false answer keeps it open. While it asks, a second
// close (from the question's own box) goes through.
void ask_before_closing(QWidget* window, std::function<bool()> may_close);

// Closes every window opened from root, the innermost first, so that each may ask about unsaved changes;
// false when one stays open because its user chose to keep it.
bool close_child_windows(QWidget* root);

// The "Tovik" mark 5 pixels inside the bottom-right corner, kept there through resizes, above every widget;
// while the window scrolls its content, inside the corner the scroll bars leave.
QLabel* add_watermark(QWidget* window);

} // namespace corvantis
