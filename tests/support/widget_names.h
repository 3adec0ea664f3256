// The object names of widgets that several tests walk through.
#pragma once

#include <array>

namespace corvantis::testing_support {

// A results window's four pop-up buttons, in the order they sit.
inline constexpr std::array<const char*, 4> popup_buttons{"summary_button", "calculations_button",
                                                          "visual_button", "tax_guide_button"};

} // namespace corvantis::testing_support
