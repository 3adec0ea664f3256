// Pointing a user at the fields behind "Please enter valid numeric values for all fields.": which ones hold
// text that is not a number of their kind, a line naming them, and a mark on each until it is edited.
#pragma once

#include "engine/validation.h"

#include <QString>

#include <vector>

class QLineEdit;

namespace corvantis {

// The fields, in form order, whose text does not convert to the number the form reads from them, judged by
// the same conversion the form's validation uses.
std::vector<form_field> unconvertible_fields(const field_text_reader& text_of);

// "Check: Assumed Growth (%), Annual Contributions.", or "" when no field is named.
QString check_line(const std::vector<form_field>& fields);

// What the Input Error box says for a refusal: the message, and for unconvertible numbers a second line
// naming the fields, which are returned in form order.
struct input_error {
    QString text;
    std::vector<form_field> unconverted;
};
input_error describe_input_error(const std::string& message, const field_text_reader& text_of);

// Marks a field's border until the user edits it; a re-format on leaving the field does not count.
void mark_input_error(QLineEdit* entry);
bool has_input_error_mark(const QLineEdit* entry);
// Lets the mark of entry go with the user's first edit.
void clear_mark_on_edit(QLineEdit* entry);

} // namespace corvantis
