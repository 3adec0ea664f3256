// The main window's form: eight labelled fields, the Do Not Derisk box and "Calculate".
#pragma once

#include "app/services.h"
#include "engine/validation.h"

#include <QString>

#include <array>
#include <memory>

class QCheckBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace corvantis {

struct plan_place;

struct main_form {
    // In the order calculate reads them: current age first, desired distribution last.
    std::array<QLineEdit*, form_field_count> entries{};
    QCheckBox* check_derisk = nullptr;
    QPushButton* calc_button = nullptr;
    // Where the form's plan was last opened from or saved to, shared with the File menu.
    std::shared_ptr<plan_place> plan_file;
};

// One field row: the right-aligned label in column 0, the entry in column 1; the entry re-formats its
// number each time it loses the keyboard focus.
QLineEdit* create_input(QWidget* root, QGridLayout* grid, const QString& name, const QString& label_text,
                        int row);

// Fills the already visible root with its title, header, tagline, form and watermark.
main_form build_main_window(QWidget* root, const app_services& services);

} // namespace corvantis
