// Pointing a user at the fields behind "Please enter valid numeric values for all fields.": which ones hold
// text that is not a number of their kind, a line naming them, and a mark on each until it is edited.
#pragma once

#include "engine/validation.h"

#include <QString>

#include <optional>
#include <vector>

class QLineEdit;

namespace corvantis {

// The fields, in form order, whose text does not convert to the number the form reads from them, judged by
// the same conversion the form's validation uses.
std::vector<form_field> unconvertible_fields(const field_text_reader& text_of);

// "Check: Assumed Growth (%), Annual Contributions.", or "" when no field is named.
QString check_line(const std::vector<form_field>& fields);

// What the Input Error box says for a refusal: the message, and for unconvertible numbers a second line
// naming the fields, which are returned in form order. focus is the field the user goes on at: the first one
// named, the field a misplaced comma is in, or the field a range refusal is about (End Age, the period).
struct input_error {
    QString text;
    std::vector<form_field> unconverted;
    std::optional<form_field> focus;
};
input_error describe_input_error(const std::string& message, const field_text_reader& text_of);

// Marks a field's border until the user edits it; a re-format on leaving the field does not count.
void mark_input_error(QLineEdit* entry);
// For a field whose text was replaced or accepted since it was marked.
void clear_input_error_mark(QLineEdit* entry);
bool has_input_error_mark(const QLineEdit* entry);
// Lets the mark of entry go with the user's first edit.
void clear_mark_on_edit(QLineEdit* entry);

} // namespace corvantis
