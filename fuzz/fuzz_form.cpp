// The whole calculation from eight field texts: it yields a projection whose every figure is finite,
// or one of the messages the user can be shown.
#include "engine/calculation.h"
#include "engine/numeric.h"
#include "engine/validation.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // First byte: the check box; the rest: eight fields separated by new lines.
    const bool derisk = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    std::array<std::string, corvantis::form_field_count> fields;
    for (auto& field : fields) {
        const auto end = rest.find('\n');
        field = std::string(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    }

    const auto outcome = corvantis::run_calculation(
        [&](corvantis::form_field f) { return fields[static_cast<std::size_t>(f)]; }, [&] { return derisk; });

    if (const auto* message = std::get_if<std::string>(&outcome)) {
        for (const std::string& known :
             {std::string(corvantis::msg_invalid_numbers), std::string(corvantis::msg_end_age),
              corvantis::msg_end_age_limit(), std::string(corvantis::msg_period),
              corvantis::msg_period_limit(), std::string(corvantis::msg_too_large),
              std::string(corvantis::msg_end_value_too_large),
              std::string(corvantis::msg_distribution_too_large),
              std::string(corvantis::msg_growing_balance_too_large)})
            if (*message == known)
                return 0;
        // Otherwise the one field refused for a misplaced comma, which would convert without its commas.
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const auto field = static_cast<corvantis::form_field>(i);
            if (*message != corvantis::misplaced_comma_message(field, fields[i]))
                continue;
            const std::string plain = corvantis::strip_commas(fields[i]);
            const bool converts = corvantis::is_whole_number_field(field)
                                      ? corvantis::parse_integer(plain).has_value()
                                      : corvantis::parse_real(plain).has_value();
            if (converts && !corvantis::remove_thousands_separators(fields[i]))
                return 0;
        }
        std::abort();
    }
    const auto& shown = std::get<std::shared_ptr<const corvantis::projection>>(outcome);
    if (!shown || !corvantis::all_figures_finite(*shown) || shown->years < 1 ||
        shown->distribution_years < 1 ||
        shown->max_distribution_results.size() != static_cast<std::size_t>(shown->distribution_years))
        std::abort();
    return 0;
}
