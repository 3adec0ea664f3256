/*
 * Sizes and places top-level windows so that the frame stays inside the available area of the
 * parent's screen, and watches them afterwards through event filters. An opening call measures the
 * content, trims that size to the room inside the frame with allowance for scroll bars, then
 * clamps the place and applies it. The arithmetic works on plain structs and touches no widget;
 * the functions around it read sizes from Qt and write the results back. Widgets must be polished
 * before they are measured, and a window gets its screen before its position. The filters are
 * QObject children of what they serve, so nothing here frees them.
 */
#include "ui/window_helpers.h"

#include "ui/scrolled_content.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace corvantis {

namespace {

// Integer division rounds towards zero, which would put a window larger than its screen one pixel
// off; the negative branch rounds down instead, so -5 gives -(6 / 2) = -3 and -4 gives -(5 / 2) =
// -2.
int floor_half(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

// A child window goes by the top-level window around its parent, not by its own screen, so that it
// opens beside what it was opened from. The result is null only when there is no primary screen
// either, and callers check for that.
QScreen* parent_screen(QWidget* window) {
    QWidget* holder = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen* screen = holder->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

window_size as_size(QSize size) {
    return {size.width(), size.height()};
}

// QRect's right and bottom lie one pixel inside the true edge, but on both rectangles alike, so
// the differences are exact. All four are zero while no frame is known, which is what has_frame
// tests.
frame_margins margins_of(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// A window's frame is known once the window system has made it; until then, its parent's is the best guess.
frame_margins expected_frame(QWidget* window) {
    if (window->testAttribute(Qt::WA_WState_Created) || !window->parentWidget())
        return margins_of(window);
    QWidget* parent = window->parentWidget()->window();
    return parent->isVisible() ? margins_of(parent) : frame_margins{};
}

// Both sides of the frame count: a window 990 wide with 5-pixel borders just fits an area 1000
// wide, and one of 991 does not.
bool frame_fits(window_size size, frame_margins frame, screen_area area) {
    return size.width + frame.left + frame.right <= area.width &&
           size.height + frame.top + frame.bottom <= area.height;
}

void set_size(QWidget* window, int width, int height) {
    // A window fixed at its size (the disclaimer) stays fixed at the fitted one.
    if (window->minimumSize() == window->maximumSize())
        window->setFixedSize(width, height);
    else if (window->size() != QSize(width, height))
        window->resize(width, height);
}

void move_to(QWidget* window, QScreen* screen, screen_position at) {
    // Said before the move so that the window takes that screen's scale and is not moved back to the first.
    if (screen)
        window->setScreen(screen);
    window->move(at.x, at.y);
}

// The opening size within what the area leaves inside the window's frame, widened or heightened where the
// room allows so that a scroll bar, where one is needed, does not take the content's room on the other axis.
window_size scrolling_size(QWidget* window, window_size size, window_size content, screen_area area) {
    const frame_margins frame = expected_frame(window);
    const window_size room{area.width - frame.left - frame.right, area.height - frame.top - frame.bottom};
    QScrollArea* scroller = content_scroller(window);
    // Without a scroll area there is no bar to make room for, and the breadth counts as 0.
    const int bar =
        scroller ? scroller->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, scroller) : 0;
    return with_room_for_scroll_bars({std::min(size.width, room.width), std::min(size.height, room.height)},
                                     content, room, bar);
}

// Gives the window the fitted form of wanted, on the screen that holds its parent.
void place_fitted(QWidget* window, window_place wanted) {
    // The place is computed in full before the window is touched, since resizing or moving it
    // could change the frame and screen that the computation reads.
    const window_place place = fitted_to_area(wanted, expected_frame(window), available_area(window));
    set_size(window, place.width, place.height);
    move_to(window, parent_screen(window), {place.x, place.y});
}

// Size hints are reliable only once style sheets and fonts are applied and the layout has taken
// them in, so this runs before a window is measured.
void flush_layout(QWidget* window) {
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
}

// Keeps the watermark in the corner whenever its window changes size.
// Keeps the watermark in the corner whenever its window changes size, or its scroll bars come or go.
class corner_pin : public QObject {
  public:
    // Owned by the mark, the pin goes when the mark does. The viewport is watched as well because
    // it changes size when a scroll bar comes or goes while the window itself does not. A scroll
    // area that is put in after this constructor gets no such filter, so the content belongs in
    // the window first.
    corner_pin(QWidget* window, QLabel* mark) : QObject(mark), window_(window), mark_(mark) {
        window->installEventFilter(this);
        if (QScrollArea* scroller = content_scroller(window))
            scroller->viewport()->installEventFilter(this);
        reposition();
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
            event->type() == QEvent::LayoutRequest)
            reposition();
        // The filter only listens: false lets the event go on to the window.
        return false;
    }

  private:
    void reposition() {
        QPoint corner(window_->width(), window_->height());
        if (QScrollArea* scroller = content_scroller(window_)) {
            // isVisibleTo also answers for a window not yet shown, so the corner is right from the
            // start. In a window of 800 x 600 with a vertical bar 15 wide, a mark of 60 x 20 goes
            // to x = 800 - 15 - 60 - 5 = 720 and y = 600 - 20 - 5 = 575.
            for (QScrollBar* bar : {scroller->verticalScrollBar(), scroller->horizontalScrollBar()})
                if (bar->isVisibleTo(window_))
                    corner -= bar->orientation() == Qt::Vertical ? QPoint(bar->width(), 0)
                                                                 : QPoint(0, bar->height());
        }
        mark_->move(corner.x() - mark_->width() - 5, corner.y() - mark_->height() - 5);
        mark_->raise();
    }

    QWidget* window_;
    QLabel* mark_;
};

bool has_frame(QWidget* window) {
    const frame_margins frame = margins_of(window);
    return frame.left != 0 || frame.top != 0 || frame.right != 0 || frame.bottom != 0;
}

// Fits the window into its screen's available area each time it is shown. A window manager frames a new
// window only after it is shown, and tells its title bar and borders with the move that follows: the window
// is fitted again once then, with its real frame, and never again against the user's own moves.
class screen_keeper : public QObject {
  public:
    explicit screen_keeper(QWidget* window) : QObject(window), window_(window) {
        setObjectName("screen_keeper");
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != window_)
            return false;
        if (event->type() == QEvent::Show) {
            fit_on_screen(window_);
            // Set after the fit, so that the moves of the fit itself are not taken for the window
            // manager's. A window that already has its frame needs no second fit.
            awaiting_frame_ = !has_frame(window_);
        } else if (awaiting_frame_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize) &&
                   has_frame(window_)) {
            // Cleared before fitting, because the fit may move or resize the window and so enter
            // this filter again.
            awaiting_frame_ = false;
            fit_on_screen(window_);
        }
        return false;
    }

  private:
    QWidget* window_;
    bool awaiting_frame_ = false;
};

} // namespace

screen_position centred_by_requested_size(int screen_width, int screen_height, int width, int height) {
    return {floor_half(screen_width - width), floor_half(screen_height - height)};
}

screen_position centred_by_fixed_size(int screen_width, int screen_height, int width, int height) {
    return {floor_half(screen_width) - floor_half(width), floor_half(screen_height) - floor_half(height)};
}

// With borders of 5, a title bar of 30 and a bottom edge of 5, a window of 400 x 800 wanted at
// (900, 50) in an area of 1000 x 700 at the origin becomes 400 x 665 at (590, 0). The size is
// settled first because the furthest allowed position depends on it. The outer max lets the
// top-left corner win when even the smallest size does not fit, which keeps the title bar in
// reach.
window_place fitted_to_area(window_place wanted, frame_margins frame, screen_area area) {
    const int frame_width = frame.left + frame.right;
    const int frame_height = frame.top + frame.bottom;
    window_place place = wanted;
    place.width = std::max(1, std::min(wanted.width, area.width - frame_width));
    place.height = std::max(1, std::min(wanted.height, area.height - frame_height));
    place.x = std::max(area.x, std::min(wanted.x, area.x + area.width - frame_width - place.width));
    place.y = std::max(area.y, std::min(wanted.y, area.y + area.height - frame_height - place.height));
    return place;
}

// Content of 400 x 900 in a window of 400 x 600 needs a vertical bar; with a bar of 15 and room to
// spare the width becomes 415, and no horizontal bar follows. Were the room only 405 wide, 405 -
// 15 = 390 would fall short of 400, so the second pass would try to add height for a horizontal
// bar too. The size never shrinks here, and grows no further than room.
window_size with_room_for_scroll_bars(window_size size, window_size content, window_size room, int bar) {
    bool vertical = size.height < content.height;
    bool horizontal = size.width < content.width;
    // A bar taken on one axis may call for the other; the second pass settles that.
    for (int pass = 0; pass < 2; ++pass) {
        if (vertical)
            size.width = std::max(size.width, std::min(content.width + bar, room.width));
        if (horizontal)
            size.height = std::max(size.height, std::min(content.height + bar, room.height));
        vertical = size.height - (horizontal ? bar : 0) < content.height;
        horizontal = size.width - (vertical ? bar : 0) < content.width;
    }
    return size;
}

window_size opening_size(window_size designed, window_size content, screen_area area) {
    return {std::min(std::max(designed.width, content.width), area.width),
            std::min(std::max(designed.height, content.height), area.height)};
}

screen_area available_area(QWidget* window) {
    QScreen* screen = parent_screen(window);
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

void fit_on_screen(QWidget* window) {
    const QRect frame = window->frameGeometry();
    const window_place wanted{frame.x(), frame.y(), window->width(), window->height()};
    const window_place place = fitted_to_area(wanted, margins_of(window), available_area(window));
    // Comparing first leaves a window that fits untouched, without needless move and resize
    // events.
    if (place != wanted) {
        set_size(window, place.width, place.height);
        window->move(place.x, place.y);
    }
}

// Safe to call repeatedly, as the placements do on windows from make_window: a second keeper would
// fit the window twice. The search depends on the object name, since screen_keeper has no
// meta-object of its own and its type alone would match any QObject child.
void keep_on_screen(QWidget* window) {
    if (!window->findChild<screen_keeper*>("screen_keeper", Qt::FindDirectChildrenOnly))
        new screen_keeper(window);
}

void center_on_screen(QWidget* window) {
    flush_layout(window);
    const window_size wanted = as_size(unscrolled_size(window, content_size::requested));
    const screen_area area = available_area(window);
    // The wanted size serves as the content too, so room for a bar is added only where the screen
    // cut the size down.
    const window_size size = scrolling_size(window, wanted, wanted, area);
    const screen_position at = centred_by_requested_size(area.width, area.height, size.width, size.height);
    // Fixed before placing: set_size recognises a fixed window by its equal minimum and maximum,
    // and then keeps it fixed at the fitted size.
    window->setFixedSize(size.width, size.height);
    place_fitted(window, {area.x + at.x, area.y + at.y, size.width, size.height});
    keep_on_screen(window);
}

void center_on_screen(QWidget* window, int width, int height) {
    window->resize(width, height);
    flush_layout(window);
    // Read back rather than taken from the arguments, since the window's minimum or maximum size
    // may have overruled them; centring must use the size it really has.
    const QSize actual = window->size();
    const screen_area area = available_area(window);
    const screen_position at =
        centred_by_fixed_size(area.width, area.height, actual.width(), actual.height());
    place_fitted(window, {area.x + at.x, area.y + at.y, actual.width(), actual.height()});
    keep_on_screen(window);
}

void open_at_content_size(QWidget* window, window_size designed, placement where) {
    // Polished, the widgets know their least sizes; the layout itself runs once, when the window shows.
    window->ensurePolished();
    const screen_area area = available_area(window);
    const window_size content = as_size(unscrolled_size(window, content_size::least));
    const window_size size = scrolling_size(window, opening_size(designed, content, area), content, area);
    keep_on_screen(window);
    if (where == placement::centred) {
        const screen_position at = centred_by_fixed_size(area.width, area.height, size.width, size.height);
        place_fitted(window, {area.x + at.x, area.y + at.y, size.width, size.height});
    } else if (window->isVisible()) {
        place_fitted(window, {window->x(), window->y(), size.width, size.height});
    } else if (!frame_fits(size, expected_frame(window), area)) {
        const screen_position at = centred_by_fixed_size(area.width, area.height, size.width, size.height);
        place_fitted(window, {area.x + at.x, area.y + at.y, size.width, size.height});
    } else {
        // Only the size and the screen are set: a move would fix the position and take the choice
        // from the window manager.
        set_size(window, size.width, size.height);
        if (QScreen* screen = parent_screen(window))
            window->setScreen(screen);
    }
}

void grow_to_content(QWidget* window, window_size wanted) {
    if (!window->isVisible())
        return;
    content_changed(window);
    // The present size goes in as the designed one, which stops the window from shrinking within
    // the area; the default wanted of 0 x 0 therefore asks for nothing beyond the content. Being
    // visible, the window keeps its place where it fits.
    open_at_content_size(window,
                         {std::max(window->width(), wanted.width), std::max(window->height(), wanted.height)},
                         placement::by_window_manager);
}

QWidget* family_root(QWidget* window) {
    QWidget* root = window;
    while (root->parentWidget())
        root = root->parentWidget();
    return root;
}

QWidget* make_window(QWidget* parent, const QString& name, const QString& title, const char* background) {
    // The Qt::Window flag makes it a window in its own right despite its parent, which would
    // otherwise show it inside itself.
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    fill_background(window, background);
    keep_on_screen(window);
    return window;
}

QLabel* add_watermark(QWidget* window) {
    auto* mark = new QLabel("Tovik", window);
    mark->setObjectName("watermark");
    mark->setFont(theme::watermark_font());
    set_colours(mark, theme::watermark_fg, theme::window_bg);
    // The mark needs its final size before the pin is made, because the pin's constructor already
    // places it by that size. The show below matters when the window is already visible, as a
    // child added then stays hidden until told otherwise.
    mark->adjustSize();
    new corner_pin(window, mark);
    mark->show();
    return mark;
}

namespace {

class close_guard : public QObject {
  public:
    close_guard(QWidget* window, std::function<bool()> may_close)
        : QObject(window), may_close_(std::move(may_close)) {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // While may_close runs, its message box may spin an event loop in which another close
        // arrives; asking_ lets that one through instead of asking again.
        if (watched != parent() || event->type() != QEvent::Close || asking_)
            return false;
        asking_ = true;
        const bool go_on = may_close_();
        asking_ = false;
        if (go_on)
            return false;
        // Ignoring the event makes QWidget::close return false, which is how close_child_windows
        // learns of the refusal; returning true keeps the window from handling the event and
        // accepting it.
        event->ignore();
        return true;
    }

  private:
    std::function<bool()> may_close_;
    bool asking_ = false;
};

} // namespace

// The window owns the guard. A second call adds a second guard, and then both must agree before
// the window closes.
void ask_before_closing(QWidget* window, std::function<bool()> may_close) {
    new close_guard(window, std::move(may_close));
}

bool close_child_windows(QWidget* root) {
    // Gathered before anything is closed, so that closing cannot disturb the search. Hidden
    // windows are passed over. At the first refusal the rest stay open, while those already closed
    // are not brought back.
    QList<QWidget*> windows;
    for (QWidget* child : root->findChildren<QWidget*>())
        if (child->isWindow() && child->isVisible())
            windows << child;
    // findChildren lists a window before the windows opened from it: backwards, the innermost go first.
    for (auto window = windows.rbegin(); window != windows.rend(); ++window)
        if (!(*window)->close())
            return false;
    return true;
}

} // namespace corvantis
