// The values of a stepped range written as a person writes them: FROM + n × STEP computed exactly in decimal
// from the texts typed, so that a step of 0.1 from 6 reads 6.3 and not 6.300000000000001.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvantis {

// Texts with more decimals than this are stepped in binary, as doubles.
inline constexpr int max_step_decimals = 10;

class decimal_steps {
  public:
    // From the texts as typed, commas as thousands separators allowed: nothing when either is not a plain
    // decimal (an exponent, say), has more than max_step_decimals decimals, or does not fit 64-bit integers
    // at the decimals of the two.
    //   decimal_steps::of("6", "0.1")->text(3) == "6.3"
    //   decimal_steps::of("1e3", "1") == std::nullopt
    static std::optional<decimal_steps> of(std::string_view from_text, std::string_view step_text);

    // FROM + n × STEP at d decimals, d the larger count written in FROM or STEP, with trailing zeros and the
    // point dropped; nothing when it leaves 64-bit integers.
    //   decimal_steps::of("1,000", "250")->text(2) == "1500"
    //   decimal_steps::of("-0.50", "0.25")->text(2) == "0"
    std::optional<std::string> text(std::size_t n) const;

  private:
    decimal_steps(std::int64_t from, std::int64_t step, int decimals)
        : from_(from), step_(step), decimals_(decimals) {}

    std::int64_t from_; // FROM × 10^decimals
    std::int64_t step_; // STEP × 10^decimals
    int decimals_;
};

} // namespace corvantis
