/*
 * Compares one figure of two plans, giving the change, its percentage and a verdict.
 */
#include "engine/comparison.h"

#include <cmath>

namespace corvantis {
namespace {

difference_verdict verdict_of(figure_sense sense, double amount) {
    // Tested before the sense, so that equal neutral figures are also the same, not neutral.
    if (amount == 0.0)
        return difference_verdict::same;
    switch (sense) {
    case figure_sense::more_is_better:
        return amount > 0.0 ? difference_verdict::better : difference_verdict::worse;
    case figure_sense::more_is_worse:
        return amount > 0.0 ? difference_verdict::worse : difference_verdict::better;
    case figure_sense::neutral:
        break;
    }
    return difference_verdict::neutral;
}

} // namespace

figure_difference figure_difference_of(plan_figure figure, double a, double b) {
    figure_difference d;
    d.amount = b - a;
    // Dividing by the magnitude keeps the sign right for a negative a: from -200 to -100 is 100 /
    // 200 * 100 = +50 percent.
    if (a != 0.0)
        d.relative_percent = d.amount / std::fabs(a) * 100.0;
    d.verdict = verdict_of(facts_of(figure).sense, d.amount);
    return d;
}

figure_difference figure_difference_of(plan_figure figure, const headline_figures& a,
                                       const headline_figures& b) {
    return figure_difference_of(figure, figure_value(a, figure), figure_value(b, figure));
}

} // namespace corvantis
