#include "engine/rank_selection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <functional>

namespace corvantis {

namespace {

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

// Orders NaN above every number, so that selection stays well defined should a balance overflow to one. An
// object, not a function, so that the selection inlines it.
struct ascending_order {
    bool operator()(double a, double b) const { return a < b || (b != b && a == a); }
};
constexpr ascending_order ascending;

// Puts the elements of the given ascending positions in place, as a full sort by `order` would. A cancel is
// seen between selections.
template <class ordering>
void select_positions(double* values, std::size_t low, std::size_t high, const std::size_t* first,
                      const std::size_t* last, ordering order, const std::atomic<bool>* cancel) {
    if (first == last || cancelled(cancel))
        return;
    const std::size_t* middle = first + (last - first) / 2;
    std::nth_element(values + low, values + *middle, values + high, order);
    const std::size_t* before = std::lower_bound(first, middle, *middle);
    const std::size_t* after = std::upper_bound(middle, last, *middle);
    select_positions(values, low, *middle, first, before, order, cancel);
    select_positions(values, *middle + 1, high, after, last, order, cancel);
}

// A double's bits as an unsigned key in the same order (-0 just below +0), so that selection can count digits
// instead of comparing: a quarter of the work on a column of 10,000 balances.
std::uint64_t order_key(double x) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    return bits >> 63 ? ~bits : bits | 0x8000'0000'0000'0000;
}

double from_order_key(std::uint64_t key) {
    return std::bit_cast<double>(key >> 63 ? key & 0x7FFF'FFFF'FFFF'FFFF : ~key);
}

constexpr int digit_bits = 11;
constexpr std::size_t digit_values = std::size_t{1} << digit_bits;
// Below this many keys a sort costs less than another pass of counting.
constexpr std::size_t few_keys = 64;

// out[j] = the key of ascending rank ranks[j] (from 0, ascending) among `keys`, whose bits above shift +
// digit_bits are all the same. Counts each key's digit at `shift`, then looks only among the keys of the
// digits that hold a wanted rank.
void select_keys(std::span<std::uint64_t> keys, int shift, std::span<const std::size_t> ranks,
                 std::uint64_t* out) {
    if (keys.size() <= few_keys || shift < 0) {
        std::sort(keys.begin(), keys.end());
        for (std::size_t j = 0; j < ranks.size(); ++j)
            out[j] = keys[ranks[j]];
        return;
    }
    const int next_shift = shift > digit_bits ? shift - digit_bits : (shift > 0 ? 0 : -1);
    std::array<std::uint32_t, digit_values> counts{};
    for (std::uint64_t key : keys)
        ++counts[(key >> shift) & (digit_values - 1)];

    // The digits holding a wanted rank, each with the first of its ranks and the keys before it.
    struct wanted_digit {
        std::size_t digit, first_rank, last_rank, keys_before;
    };
    std::array<wanted_digit, max_selected_ranks> wanted{};
    std::size_t wanted_count = 0;
    std::size_t before = 0;
    std::size_t digit = 0;
    for (std::size_t j = 0; j < ranks.size(); ++j) {
        while (before + counts[digit] <= ranks[j])
            before += counts[digit++];
        if (wanted_count > 0 && wanted[wanted_count - 1].digit == digit)
            wanted[wanted_count - 1].last_rank = j + 1;
        else
            wanted[wanted_count++] = {digit, j, j + 1, before};
    }

    const auto local_ranks = [&](const wanted_digit& w) {
        std::array<std::size_t, max_selected_ranks> local{};
        for (std::size_t j = w.first_rank; j < w.last_rank; ++j)
            local[j - w.first_rank] = ranks[j] - w.keys_before;
        return local;
    };
    if (wanted_count == 1 && counts[wanted[0].digit] == keys.size()) {
        const auto local = local_ranks(wanted[0]);
        select_keys(keys, next_shift, std::span(local).first(ranks.size()), out);
        return;
    }
    std::array<std::vector<std::uint64_t>, max_selected_ranks> parts;
    std::array<std::int8_t, digit_values> part_of;
    part_of.fill(-1);
    for (std::size_t w = 0; w < wanted_count; ++w) {
        parts[w].reserve(counts[wanted[w].digit]);
        part_of[wanted[w].digit] = static_cast<std::int8_t>(w);
    }
    for (std::uint64_t key : keys)
        if (const std::int8_t w = part_of[(key >> shift) & (digit_values - 1)]; w >= 0)
            parts[static_cast<std::size_t>(w)].push_back(key);
    for (std::size_t w = 0; w < wanted_count; ++w) {
        const auto local = local_ranks(wanted[w]);
        select_keys(parts[w], next_shift, std::span(local).first(wanted[w].last_rank - wanted[w].first_rank),
                    out + wanted[w].first_rank);
    }
}

} // namespace

void select_ranks(double* values, std::size_t n, std::span<const std::size_t> positions, double* out,
                  std::vector<std::uint64_t>& keys, const std::atomic<bool>* cancel) {
    bool has_nan = false;
    for (std::size_t at = 0; at < n; ++at)
        has_nan |= values[at] != values[at];
    if (has_nan) {
        select_positions(values, 0, n, positions.data(), positions.data() + positions.size(), ascending,
                         cancel);
        for (std::size_t j = 0; j < positions.size(); ++j)
            out[j] = values[positions[j]];
        return;
    }
    keys.resize(n);
    for (std::size_t at = 0; at < n; ++at)
        keys[at] = order_key(values[at]);
    std::array<std::uint64_t, max_selected_ranks> selected{};
    select_keys(keys, 64 - digit_bits, positions, selected.data());
    for (std::size_t j = 0; j < positions.size(); ++j)
        out[j] = from_order_key(selected[j]);
}

} // namespace corvantis
