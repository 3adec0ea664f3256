// Rows of the field and figure tables named by their keys in a failing parameterised test's message.
#pragma once

#include "engine/form_fields.h"
#include "engine/plan_figures.h"

#include <ostream>

namespace corvantis {

inline void PrintTo(const field_facts& facts, std::ostream* os) {
    *os << facts.key;
}

inline void PrintTo(const figure_facts& facts, std::ostream* os) {
    *os << facts.key;
}

} // namespace corvantis
