/*
 * Feeds a plan's field texts to run_calculation through callbacks and restates a finished
 * projection in today's dollars.
 */
#include "cli/plan_calculation.h"

namespace corvantis::cli {

std::variant<std::shared_ptr<const projection>, std::string>
calculate_texts(const std::array<QString, form_field_count>& texts, bool do_not_derisk,
                form_field& last_read) {
    return run_calculation(
        [&texts, &last_read](form_field field) {
            // Recorded before the text is handed over, so it stays on the field at which the
            // calculation stopped asking.
            last_read = field;
            return texts[static_cast<std::size_t>(field)].toStdString();
        },
        [do_not_derisk] { return do_not_derisk; });
}

std::variant<projection, std::string> deflate(const projection& p, const todays_dollars& rule) {
    projection deflated = in_todays_dollars(p, rule);
    if (!all_figures_finite(deflated))
        return std::string(msg_todays_dollars_too_large);
    return deflated;
}

} // namespace corvantis::cli
