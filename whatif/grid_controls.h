// The Sensitivity window's controls: the field, From, To and Step of the rows and of the columns, the figure,
// and today's dollars; and the grid they describe, or why they describe none.
#pragma once

#include "engine/sensitivity_grid.h"

#include <QString>

#include <functional>
#include <string>
#include <variant>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvantis {

inline constexpr const char* todays_dollars_box_text = "Show in today's dollars";

// What the controls hold, as typed.
struct axis_entries {
    form_field field = form_field::growth;
    std::string from, to, step;
    friend bool operator==(const axis_entries&, const axis_entries&) = default;
};
struct control_texts {
    axis_entries rows, columns;
    plan_figure figure = plan_figure::max_annual_distribution;
    bool todays_dollars = false;
    std::string inflation;
    friend bool operator==(const control_texts&, const control_texts&) = default;
};

// The grid the controls describe around base, or the message for the first thing wrong, naming the box:
//   Rows From: "7,5" is not a number.
//   Columns: Step must be greater than 0.
std::variant<grid_request, std::string> read_controls(const control_texts& texts, const plan_texts& base);

struct axis_boxes {
    QComboBox* field = nullptr;
    QLineEdit* from = nullptr;
    QLineEdit* to = nullptr;
    QLineEdit* step = nullptr;
};

struct grid_controls {
    axis_boxes rows, columns;
    QComboBox* figure = nullptr;
    QCheckBox* todays_dollars = nullptr;
    QLineEdit* inflation = nullptr;
    QLabel* refusal = nullptr; // why the controls describe no grid; hidden while they do
};

// Builds the controls into grid from its row `first_row` on, set to the default grid around inputs: Assumed
// Growth (%) rows, End Age columns, Max Annual Dist, nominal dollars.
grid_controls build_grid_controls(QWidget* parent, QGridLayout* grid, int first_row,
                                  const projection_inputs& inputs);

control_texts control_texts_of(const grid_controls& controls);

// Sets the controls to what they held: every box's text, both fields, the figure and today's dollars.
void show_texts(const grid_controls& controls, const control_texts& texts);

// Runs `changed` after every change a user makes: a field or the figure chosen, a box left or Enter pressed
// in it, today's dollars ticked. Choosing a field for an axis first sets its From, To and Step to that
// field's default range.
void on_controls_changed(const grid_controls& controls, const projection_inputs& inputs, QWidget* context,
                         std::function<void()> changed);

} // namespace corvantis
