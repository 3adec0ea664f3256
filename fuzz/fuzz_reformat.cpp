// Leaving a field: re-formatting twice gives the text of once, and never changes the number it holds.
#include "engine/numeric.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// The same reading a calculation makes: integer when there is no point, else real.
bool same_number(std::string_view before, std::string_view after) {
    const std::string a = corvantis::strip_commas(before);
    const std::string b = corvantis::strip_commas(after);
    if (a.find('.') == std::string::npos) {
        // Integer text of any length is regrouped, so compare only where the conversion succeeds.
        const auto x = corvantis::parse_integer(a);
        return !x || x == corvantis::parse_integer(b);
    }
    const auto x = corvantis::parse_real(a);
    const auto y = corvantis::parse_real(b);
    return !x || (y && std::bit_cast<std::uint64_t>(*x) == std::bit_cast<std::uint64_t>(*y));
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
