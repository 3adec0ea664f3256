#include "figures/heat_palette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace corvantis {

namespace {

// Viridis at eleven even steps; between them the colour is interpolated, which keeps it within a shade of
// the full table.
constexpr std::array<rgb, 11> stops{{
    {0x44, 0x01, 0x54},
    {0x48, 0x24, 0x75},
    {0x41, 0x44, 0x87},
    {0x35, 0x5F, 0x8D},
    {0x2A, 0x78, 0x8E},
    {0x21, 0x91, 0x8C},
    {0x22, 0xA8, 0x84},
    {0x44, 0xBF, 0x70},
    {0x7A, 0xD1, 0x51},
    {0xBD, 0xDF, 0x26},
    {0xFD, 0xE7, 0x25},
}};

std::uint8_t mixed(std::uint8_t a, std::uint8_t b, double f) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * f));
}

double channel_luminance(std::uint8_t channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(rgb c) {
    return 0.2126 * channel_luminance(c.red) + 0.7152 * channel_luminance(c.green) +
           0.0722 * channel_luminance(c.blue);
}

} // namespace

rgb heat_colour(double t) {
    if (!(t > 0.0))
        return stops.front();
    if (t >= 1.0)
        return stops.back();
    const double scaled = t * static_cast<double>(stops.size() - 1);
    const auto below = static_cast<std::size_t>(scaled);
    const double f = scaled - static_cast<double>(below);
    const rgb a = stops[below];
    const rgb b = stops[std::min(below + 1, stops.size() - 1)];
    return {mixed(a.red, b.red, f), mixed(a.green, b.green, f), mixed(a.blue, b.blue, f)};
}

double heat_position(double value, double low, double high) {
    // Halved first, so that the ends of the double range do not overflow the difference.
    const double span = high / 2.0 - low / 2.0;
    if (!(span > 0.0))
        return 0.5;
    return std::clamp((value / 2.0 - low / 2.0) / span, 0.0, 1.0);
}

double rank_percentile(std::vector<double> figures, int percent) {
    // In whole numbers, so that the rank is exact: the ceiling of percent × n / 100.
    const std::size_t rank =
        std::max<std::size_t>((static_cast<std::size_t>(percent) * figures.size() + 99) / 100, 1);
    const auto at = figures.begin() + static_cast<std::ptrdiff_t>(rank - 1);
    std::nth_element(figures.begin(), at, figures.end());
    return *at;
}

std::optional<heat_scale> heat_scale_of(const std::vector<double>& figures) {
    if (figures.empty())
        return std::nullopt;
    return heat_scale{rank_percentile(figures, 5), rank_percentile(figures, 95)};
}

double contrast_ratio(rgb a, rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

rgb text_colour_on(rgb fill) {
    constexpr rgb black{0, 0, 0};
    constexpr rgb white{255, 255, 255};
    return contrast_ratio(black, fill) >= contrast_ratio(white, fill) ? black : white;
}

} // namespace corvantis
