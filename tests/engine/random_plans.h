// The plans that the engine's seeded properties draw: ordinary plans of up to 100 years of saving and 100 of
// drawing, with typed amounts (now and then a negative principal or contribution), both rates and both
// drawing-phase growths.
#pragma once

#include "engine/projection.h"

#include <cstdint>
#include <random>
#include <sstream>
#include <string>

namespace corvantis {

inline projection_inputs random_plan(std::mt19937_64& rng) {
    const auto below = [&rng](std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng);
    };
    // A typed amount: whole cents up to 10^7, zero now and then.
    const auto amount = [&below] {
        return below(5) == 0 ? 0.0 : static_cast<double>(below(1'000'000'001)) / 100.0;
    };
    // A principal or contribution, now and then a withdrawal or a debt: accounts that end below nothing, or
    // above what was paid in when that was negative.
    const auto payment = [&below, &amount] { return below(10) == 0 ? -amount() : amount(); };
    projection_inputs in;
    in.current_age = static_cast<std::int64_t>(below(90));
    in.end_age = in.current_age + 1 + static_cast<std::int64_t>(below(100));
    // Hundredths of a percent from -20 % to 30 %.
    in.growth_percent = (static_cast<double>(below(5001)) - 2000.0) / 100.0;
    in.annual_contrib = payment();
    in.starting_principal = payment();
    in.lt_cap_gains_tax_percent = static_cast<double>(below(51));
    in.distribution_years = 1 + static_cast<std::int64_t>(below(100));
    in.desired_annual_distribution_input = amount();
    in.do_not_derisk = below(2) == 1;
    return in;
}

// For a failure's trace: "30 to 65 at 7 %, 6000 a year on 10000, tax 15 %, 25 years of 50000, ticked 0".
inline std::string describe(const projection_inputs& in) {
    std::ostringstream os;
    os << in.current_age << " to " << in.end_age << " at " << in.growth_percent << " %, " << in.annual_contrib
       << " a year on " << in.starting_principal << ", tax " << in.lt_cap_gains_tax_percent << " %, "
       << in.distribution_years << " years of " << in.desired_annual_distribution_input << ", ticked "
       << in.do_not_derisk;
    return os.str();
}

} // namespace corvantis
