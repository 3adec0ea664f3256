// Re-rendering a field's number with comma grouping when it loses the keyboard focus.
#pragma once

class QLineEdit;

namespace corvantis {

// Leaves text that holds no number exactly as typed.
void format_entry(QLineEdit* entry);

// Runs format_entry on every focus loss of entry, whatever took the focus.
void reformat_on_focus_out(QLineEdit* entry);

} // namespace corvantis
