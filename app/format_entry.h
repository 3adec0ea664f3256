// Re-rendering a field's number with comma grouping when it loses the keyboard focus.
#pragma once

class QLineEdit;

namespace corvantis {

// Leaves text that holds no number exactly as typed.
void format_entry(QLineEdit* entry);

// Runs format_entry each time the user leaves entry: another widget, window or program takes the focus.
// A pop-up menu opened over the field, such as its own context menu, does not count.
void reformat_on_focus_out(QLineEdit* entry);

} // namespace corvantis
