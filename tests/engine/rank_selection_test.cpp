// Selected ranks against a full sort, over values chosen to meet every branch of the selection: negative and
// positive, both zeros, infinities, runs of equal values and values a few bits apart. To replay:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='rank_selection.*'
#include "engine/rank_selection.h"
#include "same_figures.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace corvantis {
namespace {

class rank_selection : public seeded_test {
  protected:
    double random_value(double centre) {
        switch (below(8)) {
        case 0:
            return below(2) == 0 ? 0.0 : -0.0;
        case 1:
            return below(2) == 0 ? std::numeric_limits<double>::infinity()
                                 : -std::numeric_limits<double>::infinity();
        case 2:
            return -centre * static_cast<double>(below(1000));
        case 3: // one unit in the last place above the centre
            return std::nextafter(centre, 2.0 * centre);
        default:
            return centre * (0.5 + static_cast<double>(below(1'000'000)) / 1e6);
        }
    }
};

TEST_F(rank_selection, gives_what_a_full_sort_gives) {
    for (std::size_t n : {1, 2, 3, 63, 64, 65, 100, 1'000, 5'000}) {
        for (int round = 0; round < 20; ++round) {
            const double centre = std::ldexp(1.0, static_cast<int>(below(40)));
            std::vector<double> values(n);
            for (double& v : values)
                v = random_value(centre);
            if (round == 0)
                std::fill(values.begin(), values.end(), centre);
            std::vector<double> sorted = values;
            // Sorting the keys' order: -0 before +0, as the selection ranks them.
            std::sort(sorted.begin(), sorted.end(), [](double a, double b) {
                return a < b || (a == b && std::signbit(a) && !std::signbit(b));
            });
            const std::array<std::size_t, 5> positions{0, (n - 1) / 4, (n - 1) / 2, (3 * (n - 1)) / 4, n - 1};
            std::array<double, 5> out{};
            std::vector<std::uint64_t> keys;
            select_ranks(values.data(), n, positions, out.data(), keys, nullptr);
            for (std::size_t j = 0; j < positions.size(); ++j)
                ASSERT_TRUE(same_bits(out[j], sorted[positions[j]]))
                    << "n " << n << ", round " << round << ", rank " << positions[j] << ": " << out[j]
                    << " beside " << sorted[positions[j]];
        }
    }
}

TEST(rank_selection_nan, ranks_no_number_above_every_number) {
    std::vector<double> values{std::nan(""), 2.0, -std::numeric_limits<double>::infinity(), 1.0};
    const std::array<std::size_t, 3> positions{0, 2, 3};
    std::array<double, 3> out{};
    std::vector<std::uint64_t> keys;
    select_ranks(values.data(), values.size(), positions, out.data(), keys, nullptr);
    EXPECT_EQ(out[0], -std::numeric_limits<double>::infinity());
    EXPECT_EQ(out[1], 2.0);
    EXPECT_TRUE(std::isnan(out[2]));
}

} // namespace
} // namespace corvantis
