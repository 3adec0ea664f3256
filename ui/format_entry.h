// Re-rendering a field's number with comma grouping when it loses the keyboard focus.
#pragma once

#include <QString>

class QLineEdit;
class QWidget;

namespace corvantis {

// The text a field shows once left: its number comma-grouped, or the text unchanged when it holds none.
QString formatted_entry_text(const QString& typed);

// Leaves text that holds no number exactly as typed; a re-formatted field can take its typed text back with
// one undo.
void format_entry(QLineEdit* entry);

// Runs format_entry each time the user leaves entry: another widget, window or program takes the focus.
// A pop-up menu opened over the field, such as its own context menu, does not count.
void reformat_on_focus_out(QLineEdit* entry);

// Does what leaving the field would to the entry of window that holds the keyboard, if one does: an action
// started from a shortcut or a menu then acts on what was typed, not on what the field held before.
void finish_editing(QWidget* window);

} // namespace corvantis
