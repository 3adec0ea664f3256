// What a results window opened for a neighbour of the form's plan adds to its title: the fields in which
// its plan differs, so that windows opened side by side can be told apart.
#pragma once

#include "engine/form_fields.h"
#include "engine/projection.h"

#include <span>
#include <string>
#include <string_view>

namespace corvantis {

// Each field whose value differs, as a grid cell's spoken name says it ("Assumed Growth 6.5 %", "Starting
// Principal $50,000", "Desired Distribution Period 25 years"), joined by ", "; then "Do Not Derisk" or
// "Derisked" when the box differs. Fields in `first` lead in that order (a grid's axes), the rest follow in
// the form's order.
//   plan_differences_text(typical, typical with growth 6.5 and end age 67) == "End Age 67, Assumed Growth 6.5
//   %" the same with first = {growth, end_age}                                == "Assumed Growth 6.5 %, End
//   Age 67" plan_differences_text(typical, typical with contributions 12000) == "Annual Contributions
//   $12,000"
std::string plan_differences_text(const projection_inputs& form_plan, const projection_inputs& shown,
                                  std::span<const form_field> first = {});

// The title with the differences after an em dash, or the title alone when there are none.
//   title_with_differences("Calculator (2)", "End Age 67") == "Calculator (2) — End Age 67"
std::string title_with_differences(std::string_view title, std::string_view differences);

} // namespace corvantis
