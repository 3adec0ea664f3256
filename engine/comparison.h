// How plan B's figure differs from plan A's: the numbers behind every view of plans side by side (the
// Compare Plans window, its report and export, corvantis-cli --compare). Their texts are in
// figures/comparison_text.h.
#pragma once

#include "engine/plan_figures.h"
#include "engine/projection.h"

#include <optional>

namespace corvantis {

// What a difference means for the saver, from the figure's sense: Total Invested is neutral whichever way it
// moves, and equal figures are the same whatever their sense.
enum class difference_verdict { better, worse, same, neutral };

struct figure_difference {
    double amount = 0.0; // b - a
    // amount / |a| * 100, so that its sign is the amount's; none where a is 0.
    std::optional<double> relative_percent;
    difference_verdict verdict = difference_verdict::same;
};

// Plan B's figure b against plan A's figure a.
//   figure_difference_of(plan_figure::tax_on_gains, 1000.0, 1100.0)
//       == {100.0, 10.0, difference_verdict::worse}
//   figure_difference_of(plan_figure::final_value, 0.0, 5.0).relative_percent == std::nullopt
figure_difference figure_difference_of(plan_figure figure, double a, double b);

// The same for one figure of two plans' headline figures.
figure_difference figure_difference_of(plan_figure figure, const headline_figures& a,
                                       const headline_figures& b);

} // namespace corvantis
