// Where a drawn text lies on a canvas, given how large a font makes it, so that the geometry of a chart can
// keep its texts whole and apart without knowing the font.
#pragma once

#include <functional>
#include <string>

namespace corvantis {

struct text_extent {
    double width = 0.0;
    double height = 0.0;
};

// How large the canvas's font draws a text; the caller measures, the geometry places.
using text_measure = std::function<text_extent(const std::string&)>;

struct text_box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    // True when other lies wholly within this box, edges included.
    bool holds(const text_box& other) const {
        return other.left >= left && other.right <= right && other.top >= top && other.bottom <= bottom;
    }
    // True when the two share some area; touching edges do not count.
    bool crosses(const text_box& other) const {
        return left < other.right && other.left < right && top < other.bottom && other.top < bottom;
    }
    friend bool operator==(const text_box&, const text_box&) = default;
};

inline text_box centred_box(double x, double y, text_extent size) {
    return {x - size.width / 2.0, y - size.height / 2.0, x + size.width / 2.0, y + size.height / 2.0};
}

// Its left edge at x, centred vertically on y.
inline text_box left_box(double x, double y, text_extent size) {
    return {x, y - size.height / 2.0, x + size.width, y + size.height / 2.0};
}

// The same box moved the least distance that puts it inside [low, high] along x, or at low when wider.
inline text_box shifted_inside(text_box box, double low, double high) {
    double shift = 0.0;
    if (box.right > high)
        shift = high - box.right;
    if (box.left + shift < low)
        shift = low - box.left;
    return {box.left + shift, box.top, box.right + shift, box.bottom};
}

} // namespace corvantis
