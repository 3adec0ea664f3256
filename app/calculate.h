// The command of "Calculate": read and validate the form, then open a results window or say what is wrong.
#pragma once

#include "app/main_window.h"
#include "app/services.h"
#include "engine/validation.h"

#include <memory>

class QWidget;

namespace corvantis {

// Reads each field's text only when validation asks for it.
field_text_reader form_reader(const main_form& form);

// The form's projection, or null after the Input Error box has told why there is none and the focus has gone
// to the first field it named.
std::shared_ptr<const projection> validated_projection(QWidget* root, const main_form& form,
                                                       const app_services& services);

void calculate(QWidget* root, const main_form& form, const app_services& services);

} // namespace corvantis
