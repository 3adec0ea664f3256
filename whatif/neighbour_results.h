// Opening the results window of a plan beside the form's, titled with what differs from it, so that
// several such windows are told apart in the task bar.
#pragma once

#include "engine/form_fields.h"
#include "engine/projection.h"

#include <functional>
#include <memory>
#include <span>

class QWidget;

namespace corvantis {

using plan_opener = std::function<void(QWidget* root, std::shared_ptr<const projection> shown)>;

// Opens shown through open, a child of the top window of from's family, as Calculate opens them there, and
// adds to the title of the results window that opened the fields in which shown differs from form_plan
// (those in `first` leading).
void open_neighbour_results(const plan_opener& open, QWidget* from, std::shared_ptr<const projection> shown,
                            const projection_inputs& form_plan, std::span<const form_field> first = {});

} // namespace corvantis
