// The estate rule shared by the results window's note and the Summary's gross taxation: gains above the
// threshold are taxed at the estate rate.
#pragma once

namespace corvantis {

inline constexpr double estate_threshold = 6'000'000.0;
inline constexpr double estate_rate = 0.4;

} // namespace corvantis
