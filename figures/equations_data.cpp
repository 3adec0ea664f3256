/*
 * Holds the equations as display text and computes none of them. The estate entry takes its
 * amounts from the constants in estate.h, so changing the rule changes its equation and
 * description together. The list is built on the first request and shared by every later one.
 */
#include "figures/equations_data.h"

#include "engine/format.h"
#include "figures/estate.h"

#include <cmath>

namespace corvantis {

namespace {

// "$6,000,000": the equations show whole dollars.
std::string whole_dollars(double value) {
    // Rounds to the nearest dollar, halves away from zero, before the digits are grouped.
    return '$' + format_grouped(std::llround(value));
}

std::array<equation_entry, equation_count> make_equations() {
    const std::string threshold = whole_dollars(estate_threshold);
    // Rounding after the multiplication removes any floating-point residue: 0.4 * 100 becomes 40
    // and the text "40%".
    const std::string rate = format_whole(std::llround(estate_rate * 100.0)) + "%";
    // Shows whole millions only, 6,000,000 / 1e6 giving "$6M", so a threshold with a fraction of a
    // million would need another format.
    const std::string threshold_millions = '$' + format_whole(std::llround(estate_threshold / 1e6)) + "M";
    // The outer braces are the std::array and the inner ones its built-in array. The entries must
    // number equation_count, since a shorter list would leave blank ones.
    return {{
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
        {"For Gains > " + threshold + ", Estate Tax = (Gains - " + threshold + ") \u00d7 " + rate,
         "Applies extra tax for gains exceeding " + threshold_millions + "."},
        {"Distribution Balance = Previous Balance \u00d7 (1 + distribution_growth_rate) - Distribution "
         "Amount",
         "Updates the balance after a withdrawal."},
    }};
}

} // namespace

const std::array<equation_entry, equation_count>& equations_data() {
    // A local static is initialised once, even when threads make the first call together, and
    // lives until the program ends, so callers may keep the reference.
    static const std::array<equation_entry, equation_count> equations = make_equations();
    return equations;
}

} // namespace corvantis
