// Window-level helpers every builder calls: a themed top-level window, centring, and the watermark.
#pragma once

#include <QString>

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

// The area for windows on the screen that holds the window's parent, or the window itself when it has none.
screen_area available_area(QWidget* window);

// Fixes the window at the size its content asks for and centres it on its parent's screen.
void center_on_screen(QWidget* window);
// Gives the window width x height and centres it on its parent's screen.
void center_on_screen(QWidget* window, int width, int height);

// Gives a built window its opening size: designed or larger, as its content needs, within the available
// area of its parent's screen; centred there when asked.
enum class placement { by_window_manager, centred };
void open_at_content_size(QWidget* window, window_size designed, placement where);

// A top-level window owned by parent (closed and freed with it), freed itself when closed.
QWidget* make_window(QWidget* parent, const QString& name, const QString& title, const char* background);

// A content area that fills the window but never shrinks below what its layout needs: content that does
// not fit is cut off at the right and bottom edges, rather than squeezed. Build the window's grid on it.
QWidget* add_clipped_content(QWidget* window);

// The "Tovik" mark 5 pixels inside the bottom-right corner, kept there through resizes, above every widget.
QLabel* add_watermark(QWidget* window);

} // namespace corvantis
