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

class focus_out_filter : public QObject {
  public:
    explicit focus_out_filter(QLineEdit* entry) : QObject(entry), entry_(entry) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == entry_ && event->type() == QEvent::FocusOut &&
            leaves_the_field(static_cast<QFocusEvent*>(event)->reason()))
            format_entry(entry_);
        return false;
    }

  private:
    QLineEdit* entry_;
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
}

} // namespace corvantis
