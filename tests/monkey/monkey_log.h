// The seed a run was made from, and the last steps it took, so that a failure can be told and replayed.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace corvantis::monkey {

// CORVANTIS_SEED when set (nothing if it is not a whole number), otherwise a fresh random seed.
std::optional<std::uint64_t> run_seed();

// A whole number from the environment, or fallback when the variable is unset.
long long setting(const char* variable, long long fallback);

// Written by the test thread and read by the hang watch, hence the lock.
class step_log {
  public:
    explicit step_log(std::size_t keep) : keep_(keep) {}

    void begin(long long step, std::string what);
    // Adds detail learnt while the step ran, such as what was read back or shown.
    void note(const std::string& detail);
    std::string recent() const;
    // The line of the step begun last, with its notes.
    std::string latest() const;

  private:
    std::size_t keep_;
    mutable std::mutex mutex_;
    std::deque<std::string> lines_;
};

} // namespace corvantis::monkey
