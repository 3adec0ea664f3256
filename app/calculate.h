// The command of "Calculate": read and validate the form, then open a results window or say what is wrong.
#pragma once

#include "app/main_window.h"
#include "app/services.h"
#include "engine/validation.h"

class QWidget;

namespace corvantis {

// Reads each field's text only when validation asks for it.
field_text_reader form_reader(const main_form& form);

void calculate(QWidget* root, const main_form& form, const app_services& services);

} // namespace corvantis
