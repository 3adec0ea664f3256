// The colours of a heat map: a value's place between the smallest and the largest shown becomes a colour of
// viridis, a sequential palette that reads the same to the colour-blind and in greyscale, and each fill gets
// the text colour that stays readable on it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace corvantis {

struct rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    friend bool operator==(const rgb&, const rgb&) = default;
};

// The palette at t, from 0 (dark violet) to 1 (bright yellow); t outside 0..1 is clamped, NaN is 0.
//   heat_colour(0.0) == rgb{0x44, 0x01, 0x54}
//   heat_colour(1.0) == rgb{0xFD, 0xE7, 0x25}
rgb heat_colour(double t);

// Where value lies between low and high, as heat_colour takes it: 0.5 when the two are equal.
double heat_position(double value, double low, double high);

// The figures that the colours run between.
struct heat_scale {
    double low = 0.0;
    double high = 0.0;
    friend bool operator==(const heat_scale&, const heat_scale&) = default;
};

// The figure of rank ceil(percent × n / 100) among the n figures in ascending order, counting from 1.
//   rank_percentile({40, 10, 30, 20}, 5) == 10   // rank ceil(0.2) == 1
//   rank_percentile({40, 10, 30, 20}, 95) == 40  // rank ceil(3.8) == 4
// Expects at least one figure and a percent from 1 to 100.
double rank_percentile(std::vector<double> figures, int percent);

// The 5th and 95th percentiles of the figures, beyond which colours are clipped, so that one extreme cell
// does not flatten the rest; nothing when there are none.
std::optional<heat_scale> heat_scale_of(const std::vector<double>& figures);

// The contrast ratio of two colours as WCAG defines it, from 1 to 21.
//   contrast_ratio({0, 0, 0}, {255, 255, 255}) == 21.0
double contrast_ratio(rgb a, rgb b);

// Black or white, whichever contrasts more with fill: at least 4.58:1 on any fill.
rgb text_colour_on(rgb fill);

} // namespace corvantis
