/*
 * Finds a figure by its exact key and reads its value, both through the plan_figures table.
 */
#include "engine/plan_figures.h"

namespace corvantis {

std::optional<plan_figure> figure_named(std::string_view key) {
    for (const figure_facts& facts : plan_figures)
        if (key == facts.key)
            return facts.figure;
    return std::nullopt;
}

double figure_value(const headline_figures& f, plan_figure figure) {
    const figure_facts& facts = facts_of(figure);
    // The table's static_assert guarantees that count is set wherever amount is null.
    return facts.amount ? f.*facts.amount : static_cast<double>(f.*facts.count);
}

} // namespace corvantis
