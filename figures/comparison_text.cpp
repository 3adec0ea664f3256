/*
 * Builds the words and signed amounts for a figure and its difference from the first plan. A
 * difference text joins a sign or wording picked from the number with a size formatted from its
 * absolute value. No function keeps state, so they can be called in any order.
 */
#include "figures/comparison_text.h"

#include "engine/format.h"
#include "figures/metrics.h"

#include <cmath>
#include <cstdint>

namespace corvantis {
namespace {

constexpr const char* minus_sign = "\u2212";

// The unsigned size of a difference: "$3,179.26", "2 years".
std::string magnitude_text(plan_figure figure, double amount) {
    // The size is unsigned because the callers state the direction, by a sign or by "more than"
    // and "less than".
    const double size = std::fabs(amount);
    return facts_of(figure).unit == figure_unit::years ? years_text(static_cast<std::int64_t>(size))
                                                       : format_money(size);
}

// Zero, negative zero included, fails both comparisons and gets no sign.
std::string sign_text(double amount) {
    if (amount > 0.0)
        return "+";
    return amount < 0.0 ? minus_sign : "";
}

} // namespace

std::string figure_value_text(const headline_figures& figures, plan_figure figure) {
    if (facts_of(figure).unit == figure_unit::money)
        return format_money(figure_value(figures, figure));
    // Every figure not counted in money lands here and reads desired_years_lasted, so a second
    // figure in years would need its own branch.
    const std::string lasted = years_text(figures.desired_years_lasted);
    return figures.desired_years_lasted == figures.distribution_years ? "all " + lasted : lasted;
}

std::string difference_amount_text(plan_figure figure, const figure_difference& difference) {
    return sign_text(difference.amount) + magnitude_text(figure, difference.amount);
}

std::string difference_relative_text(const figure_difference& difference) {
    if (!difference.relative_percent)
        return "\u2014";
    const double percent = *difference.relative_percent;
    // Formatting the absolute value keeps a second minus out: -3.0 gives U+2212, then "3.0", then
    // " %".
    return sign_text(percent) + format_fixed1(std::fabs(percent)) + " %";
}

std::string_view verdict_text(difference_verdict verdict) {
    switch (verdict) {
    case difference_verdict::better:
        return "better";
    case difference_verdict::worse:
        return "worse";
    case difference_verdict::same:
        return "same";
    // Leaves the switch for the empty text below.
    case difference_verdict::neutral:
        break;
    }
    return "";
}

std::string difference_phrase(plan_figure figure, const figure_difference& difference,
                              std::string_view first_plan_name) {
    // Zero must be caught first, or it would read as "less than".
    if (difference.amount == 0.0)
        return "the same as " + std::string(first_plan_name);
    const char* way = difference.amount > 0.0 ? " more than " : " less than ";
    return magnitude_text(figure, difference.amount) + way + std::string(first_plan_name);
}

} // namespace corvantis
