#include "ui/format_entry.h"

#include "engine/numeric.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>

namespace corvantis {

namespace {

bool leaves_the_field(Qt::FocusReason reason) {
    // The field's own context menu takes the focus only while it is open; the user is still editing.
    return reason != Qt::PopupFocusReason;
}

constexpr const char* reformats_property = "corvantis_reformats";

class focus_out_filter : public QObject {
  public:
    explicit focus_out_filter(QLineEdit* entry) : QObject(entry) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut ||
            !leaves_the_field(static_cast<QFocusEvent*>(event)->reason()))
            return false;
        // An entry being destroyed gives up the focus from QWidget's destructor, when it is no longer a
        // QLineEdit: qobject_cast then finds none.
        if (auto* entry = qobject_cast<QLineEdit*>(watched))
            format_entry(entry);
        return false;
    }
};

} // namespace

QString formatted_entry_text(const QString& typed) {
    return QString::fromStdString(reformat_entry_text(typed.toStdString()));
}

void format_entry(QLineEdit* entry) {
    const QString typed = entry->text();
    const QString shown = formatted_entry_text(typed);
    // Untouched text keeps its cursor. A change replaces the whole text as one edit, so that Ctrl+Z brings
    // back what was typed; setText would clear the undo history instead.
    if (shown != typed) {
        entry->selectAll();
        entry->insert(shown);
    }
}

void reformat_on_focus_out(QLineEdit* entry) {
    entry->installEventFilter(new focus_out_filter(entry));
    entry->setProperty(reformats_property, true);
}

void finish_editing(QWidget* window) {
    // The window's own keyboard target: its shortcut may come while another window is being activated.
    auto* entry = qobject_cast<QLineEdit*>(window->focusWidget());
    if (!entry || entry->isReadOnly())
        return;
    if (entry->property(reformats_property).toBool())
        format_entry(entry);
    if (entry->hasAcceptableInput())
        emit entry->editingFinished();
}

} // namespace corvantis
