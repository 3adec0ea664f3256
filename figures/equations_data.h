// The equations the Calculations window explains, each with its one-line description. Display text only.
#pragma once

#include <array>
#include <cstddef>
#include <string>

namespace corvantis {

struct equation_entry {
    std::string equation;
    std::string description;
};

inline constexpr std::size_t equation_count = 8;

// In the order the window lists them; the estate row is written from the estate rule itself.
const std::array<equation_entry, equation_count>& equations_data();

} // namespace corvantis
