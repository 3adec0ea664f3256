// A fixture whose random generator is seeded from CORVANTIS_SEED, or at random, and which prints its seed on
// every run, passing or not. To replay a run:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='<suite>.*'
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>
#include <string>

namespace corvantis {

// A seed given in CORVANTIS_SEED that is not a whole number is refused rather than read as some other seed.
inline std::optional<std::uint64_t> test_seed() {
    if (const char* text = std::getenv("CORVANTIS_SEED")) {
        std::uint64_t seed = 0;
        const char* end = text + std::char_traits<char>::length(text);
        const auto [stop, error] = std::from_chars(text, end, seed);
        if (error != std::errc{} || stop != end || stop == text)
            return std::nullopt;
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

class seeded_test : public testing::Test {
  protected:
    const std::optional<std::uint64_t> given_seed = test_seed();
    const std::uint64_t seed = given_seed.value_or(0);
    std::mt19937_64 rng{seed};
    const testing::ScopedTrace trace{__FILE__, __LINE__, "CORVANTIS_SEED=" + std::to_string(seed)};

    // Printed on every run, passing or not, so a run that fails later in CI can still be replayed.
    void SetUp() override {
        ASSERT_TRUE(given_seed) << "CORVANTIS_SEED must be a whole number, not \""
                                << std::getenv("CORVANTIS_SEED") << '"';
        std::cout << "[ seed     ] CORVANTIS_SEED=" << seed << '\n';
        RecordProperty("seed", std::to_string(seed));
    }

    std::uint64_t below(std::uint64_t n) {
        return std::uniform_int_distribution<std::uint64_t>(0, n - 1)(rng);
    }
};

} // namespace corvantis
