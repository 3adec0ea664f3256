#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>

namespace corvantis {

namespace {

constexpr const char* dialog_property = "corvantis_dialog";
constexpr const char* caption_property = "corvantis_caption";
constexpr const char* entry_property = "corvantis_entry";

bool is_figure(const QWidget* label) {
    return label->property(caption_property).isValid();
}

QLabel* caption_of(const QWidget* value) {
    return qobject_cast<QLabel*>(value->property(caption_property).value<QObject*>());
}

// A figure is read as its own text; its caption is told by relation, so flat review does not say it twice.
class figure_interface : public QAccessibleWidget {
  public:
    explicit figure_interface(QLabel* value) : QAccessibleWidget(value, QAccessible::StaticText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name)
            return static_cast<QLabel*>(widget())->text();
        return QAccessibleWidget::text(kind);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        return state;
    }

    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override {
        auto found = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label))
            return found;
        // The caption replaces the group box that Qt offers as a label: Orca reads only the first label and
        // drops it as the figure's own container, and reads a box's texts only where nothing labels them.
        found.removeIf([](const auto& relation) { return relation.second & QAccessible::Label; });
        if (QLabel* caption = caption_of(widget()))
            if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(caption))
                found.prepend({iface, QAccessible::Label});
        return found;
    }
};

// A kit entry as Qt tells of a text field, but for its text attributes: it has none, and Qt says so with an
// empty run at each offset. Orca 43 joins runs to find the text of a line and ends it where the last empty
// run ends, one character short: "40,000" was heard as "40,00". One run over the whole text is just as true.
class entry_interface : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface {
  public:
    explicit entry_interface(QLineEdit* entry) : QAccessibleWidget(entry, QAccessible::EditableText) {}

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value && !entry()->text().isEmpty())
            return entry()->text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) {
            QAccessibleWidget::setText(kind, text);
            return;
        }
        entry()->setText(text);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = entry()->isReadOnly();
        state.editable = !entry()->isReadOnly();
        state.selectableText = true;
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString attributes(int offset, int* start, int* end) const override {
        const int count = characterCount();
        *start = offset < 0 || offset > count ? offset : 0;
        *end = offset < 0 || offset > count ? offset : count;
        return {};
    }

    int characterCount() const override { return static_cast<int>(entry()->text().size()); }
    QString text(int start, int end) const override {
        return start > end ? QString() : entry()->text().mid(start, end - start);
    }
    int cursorPosition() const override { return entry()->cursorPosition(); }
    void setCursorPosition(int position) override { entry()->setCursorPosition(position); }
    int selectionCount() const override { return entry()->hasSelectedText() ? 1 : 0; }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !entry()->hasSelectedText())
            return;
        *start = entry()->selectionStart();
        *end = entry()->selectionEnd();
    }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0)
            entry()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0)
            entry()->setSelection(start, end - start);
    }
    void scrollToSubstring(int start, int end) override {
        entry()->setCursorPosition(end);
        entry()->setCursorPosition(start);
    }

    // The field tells only which caret place is nearest a point, which turns from before a character to
    // after it at the character's middle: found by halving, it places the box wherever margins, alignment and
    // scrolling have put the text.
    QRect characterRect(int offset) const override {
        const QString text = entry()->text();
        if (offset < 0 || offset >= text.size())
            return {};
        const QFontMetrics metrics(entry()->font());
        const int reach = metrics.horizontalAdvance(text) + entry()->width();
        const int y = entry()->height() / 2;
        int before = -reach; // nearest to a place at or before the character
        int after = reach;   // nearest to a place after it
        while (after - before > 1) {
            const int x = before + (after - before) / 2;
            (entry()->cursorPositionAt(QPoint(x, y)) > offset ? after : before) = x;
        }
        const int width = metrics.horizontalAdvance(text.mid(offset, 1));
        const QRect local(after - width / 2, (entry()->height() - metrics.height()) / 2, width,
                          metrics.height());
        return QRect(entry()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        return entry()->cursorPositionAt(entry()->mapFromGlobal(point));
    }

    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(at_caret(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(at_caret(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(at_caret(offset), boundary, start, end);
    }

    void deleteText(int start, int end) override {
        entry()->setText(entry()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        entry()->setText(entry()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        entry()->setText(entry()->text().replace(start, end - start, text));
    }

  private:
    QLineEdit* entry() const { return static_cast<QLineEdit*>(widget()); }
    // -2 names the caret's offset.
    int at_caret(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

QAccessibleInterface* kit_interfaces(const QString& class_name, QObject* object) {
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (class_name == QLatin1String("QLabel") && is_figure(widget))
        return new figure_interface(static_cast<QLabel*>(widget));
    if (class_name == QLatin1String("QLineEdit") && widget->property(entry_property).toBool())
        return new entry_interface(static_cast<QLineEdit*>(widget));
    if (class_name == QLatin1String("QFrame"))
        return new QAccessibleWidget(widget, QAccessible::Grouping);
    if (class_name == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(
            widget, widget->property(dialog_property).toBool() ? QAccessible::Dialog : QAccessible::Window);
    return nullptr;
}

// A field entered by keyboard selects its text as it takes the focus, and so tells of the selection, and of
// its caret's first move, before the focus itself: a screen reader then says the text before the field's
// label, or takes the focus for nothing new and says nothing. The field takes the focus as if by any other
// means, and selects its text just after, which looks the same.
class select_after_focus : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusIn)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        auto* field = static_cast<QLineEdit*>(watched);
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QCoreApplication::sendEvent(field, &plain);
        QMetaObject::invokeMethod(
            field,
            [field] {
                if (field->hasFocus())
                    field->selectAll();
            },
            Qt::QueuedConnection);
        return true;
    }
};

// Qt keeps the interface it made for an object, which may be older than the property that now decides it.
void renew_interface(QWidget* widget) {
    if (QAccessibleInterface* old = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

} // namespace

void install_accessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&kit_interfaces);
        return true;
    }();
    (void)installed;
}

void expose_as_dialog(QWidget* window) {
    window->setProperty(dialog_property, true);
    renew_interface(window);
}

void label_figure(QLabel* value, QLabel* caption) {
    value->setProperty(caption_property, QVariant::fromValue<QObject*>(caption));
    renew_interface(value);
}

void announce_change(QWidget* focused) {
    if (!focused->hasFocus() || !QAccessible::isActive())
        return;
    // A new interface is a new object to the screen reader, which then takes the focus on it as news.
    renew_interface(focused);
    QAccessibleEvent focus(focused, QAccessible::Focus);
    QAccessible::updateAccessibility(&focus);
}

void caption_drop_down(QComboBox* drop_down, const QString& caption) {
    drop_down->setAccessibleName(caption);
    drop_down->setAccessibleDescription(caption);
    QObject::connect(drop_down, &QComboBox::currentIndexChanged, drop_down,
                     [drop_down] { announce_change(drop_down); });
}

void announce_focus_first(QLineEdit* field) {
    field->installEventFilter(new select_after_focus(field));
}

void tell_whole_text(QLineEdit* field) {
    field->setProperty(entry_property, true);
    renew_interface(field);
}

} // namespace corvantis
