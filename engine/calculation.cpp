/*
 * Turns the form into a projection or a message, leaving at the first step that refuses.
 */
#include "engine/calculation.h"

namespace corvantis {

std::variant<std::shared_ptr<const projection>, std::string>
run_calculation(const field_text_reader& text_of, const check_box_reader& do_not_derisk) {
    auto form = read_form(text_of, do_not_derisk);
    if (auto* message = std::get_if<std::string>(&form))
        return std::move(*message);
    const auto& inputs = std::get<projection_inputs>(form);
    auto result = std::make_shared<const projection>(compute_projection(inputs));
    // Checked on the result, because inputs that are each acceptable can still compound beyond a
    // double.
    if (!all_figures_finite(*result))
        return std::string(too_large_message(inputs, *result));
    return result;
}

} // namespace corvantis
