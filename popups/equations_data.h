// The equations the Calculations window explains, each with its one-line description. Display text only.
#pragma once

#include <array>

namespace corvantis {

// An entry holds bare pointers and does not own its text. String literals suit it, since they last
// as long as the program and copies of an entry may share them.
struct equation_entry {
    const char* equation;
    const char* description;
};

// The count is part of the type: a ninth entry does not compile until it is raised, and a missing
// one leaves null pointers. The first four build on each other: 100,000 at 5% for 2 years with
// 1,000 a year gives 112,300, of which 10,300 is gains.
inline constexpr std::array<equation_entry, 8> equations_data{{
    {"Final Value = Starting Principal \u00d7 (1 + growth_rate)^years + Annual Contribution \u00d7 "
     "(((1 + growth_rate)^years - 1) / growth_rate)",
     "Calculates the account value at the end of accumulation."},
    {"Gains = Final Value - (Starting Principal + Annual Contributions \u00d7 years)",
     "Determines total gains from investments."},
    {"Tax on Gains = Gains \u00d7 tax_rate", "Calculates the tax owed on gains."},
    {"Net Value = Final Value - Tax on Gains", "Computes after-tax account value."},
    {"Max Annual Distribution = Final Value \u00d7 (distribution growth rate) / "
     "[1 - (1 + distribution growth rate)^(-Desired Distribution Period)]",
     "Determines the maximum annual withdrawal."},
    {"Annual Tax on Distribution = Max Annual Distribution \u00d7 taxable_fraction \u00d7 tax_rate",
     "Computes tax per distribution year."},
    {"For Gains > $6,000,000, Estate Tax = (Gains - $6,000,000) \u00d7 40%",
     "Applies extra tax for gains exceeding $6M."},
    {"Distribution Balance = Previous Balance \u00d7 (1 + distribution_growth_rate) - Distribution Amount",
     "Updates the balance after a withdrawal."},
}};

} // namespace corvantis
