// Integer and real conversion: whatever is accepted is finite and survives rendering and reading back.
#include "engine/format.h"
#include "engine/numeric.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    if (const auto integer = corvantis::parse_integer(text)) {
        if (*integer > corvantis::max_integer_magnitude || *integer < -corvantis::max_integer_magnitude)
            std::abort();
        if (corvantis::parse_integer(corvantis::format_whole(*integer)) != integer)
            std::abort();
    }

    if (const auto real = corvantis::parse_real(text)) {
        if (!std::isfinite(*real))
            std::abort();
        const auto again = corvantis::parse_real(corvantis::format_real(*real));
        if (!again || std::bit_cast<std::uint64_t>(*again) != std::bit_cast<std::uint64_t>(*real))
            std::abort();
    }
    return 0;
}
