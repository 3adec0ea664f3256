/*
 * Works out, for each of three fixed ages, the gains a plan would have built up by then and the
 * tax on them, and renders both as short texts. target_age_values does the arithmetic and leaves
 * amounts unset where an age does not apply; target_age_rows turns unset amounts and those that
 * are not finite into fixed wording.
 */
#include "figures/target_ages.h"

#include "engine/format.h"

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

std::string short_or_too_large(double amount) {
    return std::isfinite(amount) ? format_short(amount) : too_large_text;
}

} // namespace

double gross_taxation(double gross_gains, double tax_rate) {
    // Gains up to the threshold are taxed at the plan's rate and only the part above it at
    // estate_rate, so 1,000 beyond the threshold adds 1,000 * estate_rate.
    return std::min(gross_gains, estate_threshold) * tax_rate +
           std::max(gross_gains - estate_threshold, 0.0) * estate_rate;
}

std::array<target_age_amounts, 3> target_age_values(const projection& p) {
    std::array<target_age_amounts, 3> values;
    for (std::size_t i = 0; i < target_ages.size(); ++i) {
        const std::int64_t age = target_ages[i];
        values[i].age = age;
        // An age already reached keeps its amounts unset, which target_age_rows shows as not
        // applicable.
        if (age <= p.current_age)
            continue;
        // Contributions go on every year up to the target age, past the end age too, and nothing is drawn.
        const std::int64_t n = age - p.current_age;
        // From age 40 to a target of 70, n is 30: the balance after 30 years less what was paid in
        // by then.
        const double gains = accumulated_value(p.starting_principal, p.annual_contrib, p.growth_rate, n) -
                             invested_amount(p.starting_principal, p.annual_contrib, n);
        values[i].gross_gains = gains;
        values[i].gross_taxation = gross_taxation(gains, p.tax_rate);
    }
    return values;
}

std::array<target_age_row, 3> target_age_rows(const projection& p) {
    std::array<target_age_row, 3> rows;
    const auto values = target_age_values(p);
    for (std::size_t i = 0; i < values.size(); ++i) {
        rows[i].age = format_whole(values[i].age);
        rows[i].gross_gains =
            values[i].gross_gains ? short_or_too_large(*values[i].gross_gains) : not_applicable_text;
        rows[i].gross_taxation =
            values[i].gross_taxation ? short_or_too_large(*values[i].gross_taxation) : not_applicable_text;
    }
    return rows;
}

std::string target_age_footnote() {
    return "*Gross Taxation calculated assuming an estate event at age " + format_whole(target_ages.back()) +
           " with no distribution before";
}

} // namespace corvantis
