// Gross gains and gross taxation if the account were held, still fed, up to the ages 50, 65 and 85.
#pragma once

#include "engine/projection.h"
#include "figures/estate.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace corvantis {

inline constexpr std::array<std::int64_t, 3> target_ages{50, 65, 85};

// Shown in place of an amount that passed the range of a double.
inline constexpr const char* too_large_text = "Too large";
inline constexpr const char* not_applicable_text = "N/A";

inline constexpr std::array<const char*, 3> target_age_headings{"Target Age", "Gross Gains",
                                                                "Gross Taxation"};
// "*Gross Taxation calculated assuming an estate event at age 85 with no distribution before", at the last
// target age.
std::string target_age_footnote();

struct target_age_row {
    std::string age;
    std::string gross_gains;
    std::string gross_taxation;
    friend bool operator==(const target_age_row&, const target_age_row&) = default;
};

// The amounts behind one row, unrendered; empty where the target age is not above the current age. An amount
// past the range of a double is kept as it came out (inf or nan).
struct target_age_amounts {
    std::int64_t age = 0;
    std::optional<double> gross_gains;
    std::optional<double> gross_taxation;
};

// Capital-gains rate up to the threshold and the estate rate alone on the part above it.
double gross_taxation(double gross_gains, double tax_rate);

std::array<target_age_amounts, 3> target_age_values(const projection& shown);

std::array<target_age_row, 3> target_age_rows(const projection& shown);

} // namespace corvantis
