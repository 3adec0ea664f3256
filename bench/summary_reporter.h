// The console report, followed by one table of the figures that have a target: median, target, and whether
// met.
#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace corvantis::bench {

class summary_reporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& reports) override;
    void Finalize() override;

  private:
    struct figure {
        double real_ms = 0.0;
        std::map<std::string, double> counters;
    };
    // Keyed by benchmark name without the aggregate suffix; the median when there are repetitions.
    std::map<std::string, figure> figures_;
};

} // namespace corvantis::bench
