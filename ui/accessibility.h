// What assistive technology is told about the kit's widgets, kept apart from how they look: roles for
// windows and panels, figures named by their value and labelled by their caption, and text fields whose
// focus a screen reader hears before their caret moves.
#pragma once

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvantis {

// Gives top-level windows the role of a window (or a dialog, see below) and plain frames the role of a
// panel: a screen reader takes a "frame" for a window and drops the focus events of everything inside
// one that is not active. Safe to call more than once; call it before any window is built.
void install_accessibility();

// Exposes a top-level window as a dialog, whose unlabelled texts a screen reader reads when it opens.
void expose_as_dialog(QWidget* window);

// Makes value a figure: named by the text it shows and labelled by caption, so that each is said once. With
// no caption it is a text read on its own, not labelled by the group box around it, which then reads it.
void label_figure(QLabel* value, QLabel* caption);

// Orca 43 drops the notices Qt 6.4 sends when a focused widget's name or entry changes. Told of a widget
// that holds the focus as if the focus arrived on it anew, it says the widget in full, with what changed.
void announce_change(QWidget* focused);

// Qt on Linux names a drop-down by the entry it shows and ignores the name given: the caption is told as
// its description ("Filing status"), said after the entry. A new entry is announced as it is chosen.
void caption_drop_down(QComboBox* drop_down, const QString& caption);

// A text field takes the focus before its caret moves into place: a screen reader that hears the caret
// first takes the focus event that follows as nothing new, and stays silent about an empty field.
void announce_focus_first(QLineEdit* field);

// A text field's text is told as one run without attributes, so that Orca 43, which reads a line as far as
// the runs reach, says it to its last character.
void tell_whole_text(QLineEdit* field);

} // namespace corvantis
