/*
 * Numbers windows of one kind and shifts a newly placed window off the others. The numbers live as
 * dynamic properties on the widgets: the root holds how many its run has given out, and a window
 * holds its own. cascade_from_others gathers the corners of the visible windows and leaves the
 * arithmetic to cascaded_position, which touches no widget.
 */
#include "ui/window_order.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cstdlib>

namespace corvantis {

namespace {

constexpr const char* number_property = "corvantis_window_number";
constexpr const char* count_property = "corvantis_windows_numbered";

bool occupied(screen_position place, const std::vector<screen_position>& taken, int step) {
    return std::any_of(taken.begin(), taken.end(), [&](screen_position other) {
        // Strictly less than: a corner exactly one step away is free, so a single step clears the
        // window it was moved off.
        return std::abs(other.x - place.x) < step && std::abs(other.y - place.y) < step;
    });
}

// A window a user would see as one of ours: not a menu, tooltip or borderless label.
bool counts_as_window(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isVisible() && (type == Qt::Window || type == Qt::Dialog) &&
           !(widget->windowFlags() & Qt::FramelessWindowHint);
}

} // namespace

QString numbered_title(const QString& title, int number) {
    return number <= 1 ? title : QStringLiteral("%1 (%2)").arg(title).arg(number);
}

int window_number(const QWidget* window) {
    return std::max(1, window->property(number_property).toInt());
}

int take_window_number(QWidget* root, QWidget* window) {
    // A property not yet set reads as 0, so the first window gets 1.
    const int number = root->property(count_property).toInt() + 1;
    root->setProperty(count_property, number);
    window->setProperty(number_property, number);
    return number;
}

screen_position cascaded_position(screen_position centred, window_size size,
                                  const std::vector<screen_position>& taken, screen_area area, int step) {
    screen_position place = centred;
    // Bounded by taken.size() + 1 steps, so it ends even where the area is too small and steps
    // keep returning to its corner. With windows at (100, 100) and (130, 130) and a step of 30,
    // one centred at (100, 100) comes to rest at (160, 160) if it fits there.
    for (std::size_t tries = 0; tries <= taken.size() && occupied(place, taken, step); ++tries) {
        place = {place.x + step, place.y + step};
        if (place.x + size.width > area.x + area.width || place.y + size.height > area.y + area.height)
            place = {area.x, area.y};
    }
    return place;
}

void cascade_from_others(QWidget* window) {
    std::vector<screen_position> taken;
    for (const QWidget* other : QApplication::topLevelWidgets())
        if (other != window && counts_as_window(other))
            taken.push_back({other->x(), other->y()});
    const screen_position at = cascaded_position(
        {window->x(), window->y()}, {window->width(), window->height()}, taken, available_area(window));
    if (at != screen_position{window->x(), window->y()})
        window->move(at.x, at.y);
}

} // namespace corvantis
