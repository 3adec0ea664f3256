// Values of given ranks among many doubles, exactly as a full ascending sort would place them, without the
// sort: market risk's percentiles and safe withdrawal. Internal to the engine.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace corvantis {

inline constexpr std::size_t max_selected_ranks = 5;

// out[j] = the value of ascending rank positions[j] (from 0) among values[0 .. n), for at most
// max_selected_ranks positions in ascending order. A NaN is ranked above every number and -0 just below +0.
// The values may be reordered; `keys` is scratch, kept by the caller so that many selections share it. A
// cancel (`cancel` true) may stop it early with out unset.
//   values {3, 1, 2}, positions {0, 2}: out {1, 3}
void select_ranks(double* values, std::size_t n, std::span<const std::size_t> positions, double* out,
                  std::vector<std::uint64_t>& keys, const std::atomic<bool>* cancel);

} // namespace corvantis
