#include "engine/calculation.h"

#include <cmath>
#include <limits>

namespace corvantis {

namespace {

bool accumulation_finite(const projection& p) {
    return std::isfinite(p.final_value) && std::isfinite(p.total_invested) && std::isfinite(p.gains);
}

// What the user has to change for a projection whose figures are not all finite.
const char* overflow_message(const projection_inputs& in, const projection& p) {
    if (!accumulation_finite(p))
        return msg_too_large;
    projection_inputs shorter = in;
    shorter.distribution_years = 1;
    if (!all_figures_finite(compute_projection(shorter)))
        return msg_end_value_too_large;
    // A withdrawal below the first year's growth leaves more in the account every year. When drawing
    // everything in the first year would bring every figure in range, a larger amount is a remedy too.
    if (p.final_value > 0.0 &&
        in.desired_annual_distribution_input < p.final_value * p.distribution_growth_rate) {
        projection_inputs drained = in;
        drained.desired_annual_distribution_input = std::numeric_limits<double>::max();
        if (all_figures_finite(compute_projection(drained)))
            return msg_growing_balance_too_large;
    }
    return msg_distribution_too_large;
}

} // namespace

std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk) {
    auto form = read_form(text_of, do_not_derisk);
    if (auto* message = std::get_if<std::string>(&form))
        return std::move(*message);
    const auto& inputs = std::get<projection_inputs>(form);
    auto result = std::make_shared<const projection>(compute_projection(inputs));
    if (!all_figures_finite(*result))
        return std::string(overflow_message(inputs, *result));
    return result;
}

} // namespace corvantis
