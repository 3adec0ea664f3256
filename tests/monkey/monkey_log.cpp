/*
 * Reads a run's settings from the environment and keeps a bounded history of its steps. begin
 * opens a line, note extends the newest one, and recent and latest return copies made under the
 * same mutex, so another thread can read while a step runs.
 */
#include "monkey_log.h"

#include <charconv>
#include <cstdlib>
#include <random>
#include <string_view>

namespace corvantis::monkey {

std::optional<std::uint64_t> run_seed() {
    if (const char* text = std::getenv("CORVANTIS_SEED")) {
        const std::string_view given(text);
        std::uint64_t seed = 0;
        const auto [stop, error] = std::from_chars(given.data(), given.data() + given.size(), seed);
        // The whole text must be one number: 12x stops early, and -1, an empty text or a value
        // past 64 bits is refused too.
        if (error != std::errc{} || stop != given.data() + given.size() || given.empty())
            return std::nullopt;
        return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) | device();
}

long long setting(const char* variable, long long fallback) {
    const char* text = std::getenv(variable);
    if (!text || !*text)
        return fallback;
    return std::atoll(text);
}

void step_log::begin(long long step, std::string what) {
    std::lock_guard lock(mutex_);
    lines_.push_back(std::to_string(step) + ": " + std::move(what));
    // With keep_ at 25, the 26th begin drops the first line.
    while (lines_.size() > keep_)
        lines_.pop_front();
}

void step_log::note(const std::string& detail) {
    std::lock_guard lock(mutex_);
    if (!lines_.empty())
        lines_.back() += " | " + detail;
}

std::string step_log::recent() const {
    std::lock_guard lock(mutex_);
    std::string text;
    for (const std::string& line : lines_)
        text += "  " + line + '\n';
    return text;
}

std::string step_log::latest() const {
    std::lock_guard lock(mutex_);
    return lines_.empty() ? std::string() : lines_.back();
}

} // namespace corvantis::monkey
