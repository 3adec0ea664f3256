// Leaving a field: re-formatting twice gives the text of once, never changes the number it holds, and leaves
// a text with a misplaced comma exactly as typed.
#include "engine/numeric.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

namespace {

// The same reading a calculation makes: integer when there is no point, else real; a refused text counts
// only when it is left exactly as typed.
bool same_number(std::string_view before, std::string_view after) {
    const auto plain = corvantis::remove_thousands_separators(before);
    if (!plain)
        return before == after;
    if (plain->find('.') == std::string::npos) {
        // Integer text of any length is regrouped, so compare only where the conversion succeeds.
        const auto x = corvantis::read_integer_text(before);
        return !std::holds_alternative<std::int64_t>(x) || x == corvantis::read_integer_text(after);
    }
    const auto x = corvantis::read_real_text(before);
    const auto y = corvantis::read_real_text(after);
    return !std::holds_alternative<double>(x) ||
           (std::holds_alternative<double>(y) && std::bit_cast<std::uint64_t>(std::get<double>(x)) ==
                                                     std::bit_cast<std::uint64_t>(std::get<double>(y)));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string once = corvantis::reformat_entry_text(text);
    const std::string twice = corvantis::reformat_entry_text(once);
    if (once != twice)
        std::abort();
    if (!same_number(text, once))
        std::abort();
    return 0;
}
