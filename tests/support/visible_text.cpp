#include "visible_text.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include <climits>
#include <optional>

namespace corvantis::testing_support {

namespace {

// The style options a widget paints with; Qt keeps initStyleOption protected.
struct button_access : QPushButton {
    using QPushButton::initStyleOption;
};
struct check_box_access : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct combo_access : QComboBox {
    using QComboBox::initStyleOption;
};
struct group_access : QGroupBox {
    using QGroupBox::initStyleOption;
};

struct placed_text {
    QString text;
    QSizeF needed;       // by the widget's own font, unrounded
    QRect room;          // where the widget draws it, in the widget's coordinates
    Qt::Alignment align; // how it sits in that room
};

std::optional<placed_text> label_text(QLabel* label) {
    if (label->text().isEmpty())
        return std::nullopt;
    const QFontMetricsF metrics(label->font());
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    if (label->indent() > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + label->indent());
        if (align & Qt::AlignRight)
            room.setRight(room.right() - label->indent());
    }
    const int flags = label->wordWrap() ? Qt::TextWordWrap : 0;
    const QSizeF needed =
        label->wordWrap()
            ? metrics.boundingRect(QRectF(0, 0, room.width(), INT_MAX / 2), flags, label->text()).size()
            : metrics.size(0, label->text());
    return placed_text{label->text(), needed, room, align};
}

std::optional<placed_text> button_text(QPushButton* button) {
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    void (QPushButton::*init)(QStyleOptionButton*) const = &button_access::initStyleOption;
    (button->*init)(&option);
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const QSizeF needed = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, button->text());
    return placed_text{button->text(), needed, room, Qt::AlignCenter};
}

std::optional<placed_text> check_box_text(QCheckBox* box) {
    if (box->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    void (QCheckBox::*init)(QStyleOptionButton*) const = &check_box_access::initStyleOption;
    (box->*init)(&option);
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QSizeF needed = QFontMetricsF(box->font()).size(Qt::TextShowMnemonic, box->text());
    return placed_text{box->text(), needed, room, Qt::AlignLeft | Qt::AlignVCenter};
}

std::optional<placed_text> combo_text(QComboBox* combo) {
    const QString text = combo->currentIndex() < 0 ? combo->placeholderText() : combo->currentText();
    if (text.isEmpty())
        return std::nullopt;
    QStyleOptionComboBox option;
    void (QComboBox::*init)(QStyleOptionComboBox*) const = &combo_access::initStyleOption;
    (combo->*init)(&option);
    // The label is drawn one pixel inside the edit field on each side.
    const QRect room = combo->style()
                           ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo)
                           .adjusted(1, 0, -1, 0);
    const QSizeF needed = QFontMetricsF(combo->font()).size(0, text);
    return placed_text{text, needed, room, Qt::AlignLeft | Qt::AlignVCenter};
}

std::optional<placed_text> group_title(QGroupBox* group) {
    if (group->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    void (QGroupBox::*init)(QStyleOptionGroupBox*) const = &group_access::initStyleOption;
    (group->*init)(&option);
    const QRect room =
        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    const QSizeF needed = QFontMetricsF(group->font()).size(Qt::TextShowMnemonic, group->title());
    return placed_text{group->title(), needed, room, Qt::AlignCenter};
}

std::optional<placed_text> text_of(QWidget* widget) {
    if (auto* label = qobject_cast<QLabel*>(widget))
        return label_text(label);
    if (auto* button = qobject_cast<QPushButton*>(widget))
        return button_text(button);
    if (auto* box = qobject_cast<QCheckBox*>(widget))
        return check_box_text(box);
    if (auto* combo = qobject_cast<QComboBox*>(widget))
        return combo_text(combo);
    if (auto* group = qobject_cast<QGroupBox*>(widget))
        return group_title(group);
    return std::nullopt;
}

QRect rect_in(QWidget* window, QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// What the window and every widget between it and this one leave of the window's area.
QRect visible_area(QWidget* window, QWidget* widget) {
    QRect area = window->rect();
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        area &= rect_in(window, up);
    return area;
}

// Siblings paint in the order of their parent's children, later ones on top; so do their descendants.
bool drawn_above(QWidget* upper, QWidget* lower) {
    QList<QWidget*> lower_chain;
    for (QWidget* up = lower; up; up = up->parentWidget())
        lower_chain << up;
    QWidget* upper_branch = upper;
    while (upper_branch->parentWidget() && !lower_chain.contains(upper_branch->parentWidget()))
        upper_branch = upper_branch->parentWidget();
    QWidget* common = upper_branch->parentWidget();
    if (!common)
        return false;
    QWidget* lower_branch = lower_chain.value(lower_chain.indexOf(common) - 1);
    const QObjectList& order = common->children();
    return order.indexOf(upper_branch) > order.indexOf(lower_branch);
}

QString describe(QWidget* widget, const QString& text) {
    const QString name = widget->objectName().isEmpty() ? QStringLiteral("(unnamed)") : widget->objectName();
    return QString("%1 %2 \"%3\"").arg(widget->metaObject()->className(), name, text);
}

QString rect_text(const QRectF& r) {
    return QString("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.left()).arg(r.top());
}

// A menu bar sizes each title to its text, so a title is cut only by being pushed out of the bar's room
// (into its overflow menu) or by the bar itself being cut.
QStringList menu_bar_faults(QWidget* window, QMenuBar* bar) {
    QStringList faults;
    const QRect area = visible_area(window, bar) & rect_in(window, bar);
    for (QAction* action : bar->actions()) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        const QRect title = bar->actionGeometry(action);
        const QRect drawn = title.translated(bar->mapTo(window, QPoint(0, 0)));
        if (title.isEmpty() || !area.contains(drawn))
            faults << QString("%1 is drawn %2, outside the visible %3")
                          .arg(describe(bar, action->text()), rect_text(drawn), rect_text(area));
    }
    return faults;
}

} // namespace

QStringList visible_text_faults(QWidget* window) {
    QStringList faults;
    QList<QWidget*> shown;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisibleTo(window))
            shown << widget;

    for (QWidget* widget : shown) {
        if (auto* bar = qobject_cast<QMenuBar*>(widget)) {
            faults << menu_bar_faults(window, bar);
            continue;
        }
        const std::optional<placed_text> placed = text_of(widget);
        if (!placed)
            continue;
        const QString who = describe(widget, placed->text);
        // Qt lays text out in whole pixels, rounding its extent to the nearest.
        if (placed->needed.width() > placed->room.width() + 0.5 ||
            placed->needed.height() > placed->room.height() + 0.5)
            faults << QString("%1 needs %2x%3 but is drawn in %4x%5")
                          .arg(who)
                          .arg(placed->needed.width())
                          .arg(placed->needed.height())
                          .arg(placed->room.width())
                          .arg(placed->room.height());
        const QRect drawn =
            QStyle::alignedRect(Qt::LeftToRight, placed->align, placed->needed.toSize(), placed->room)
                .translated(widget->mapTo(window, QPoint(0, 0)));
        const QRect area = visible_area(window, widget);
        if (!area.contains(drawn))
            faults << QString("%1 is drawn %2, outside the visible %3")
                          .arg(who, rect_text(drawn), rect_text(area));
        for (QWidget* other : shown) {
            if (other == widget || other->isAncestorOf(widget) || widget->isAncestorOf(other) ||
                !drawn_above(other, widget))
                continue;
            const QRect cover = rect_in(window, other) & visible_area(window, other);
            if (cover.intersects(drawn))
                faults << QString("%1 is covered by %2").arg(who, describe(other, rect_text(cover)));
        }
    }
    return faults;
}

QStringList window_size_faults(QWidget* window, QSize designed) {
    QStringList faults;
    const QSize size = window->size();
    if (size.width() < designed.width() || size.height() < designed.height())
        faults << QString("opens at %1x%2, smaller than its designed %3x%4")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(designed.width())
                      .arg(designed.height());
    // A window either lays out its widgets itself or holds them on one content widget.
    QWidget* holder =
        window->layout() ? window : window->findChild<QWidget*>("content", Qt::FindDirectChildrenOnly);
    const QSize content = holder ? holder->minimumSizeHint().expandedTo(holder->minimumSize()) : QSize();
    const QSize room = window->screen()->availableGeometry().size();
    if ((size.width() < content.width() && size.width() < room.width()) ||
        (size.height() < content.height() && size.height() < room.height()))
        faults << QString("opens at %1x%2, smaller than its content's %3x%4")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(content.width())
                      .arg(content.height());
    if (size.width() > room.width() || size.height() > room.height())
        faults << QString("opens at %1x%2, larger than the screen's available %3x%4")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(room.width())
                      .arg(room.height());
    return faults;
}

QStringList canvas_text_faults(const std::vector<drawn_text>& texts, QSizeF canvas,
                               const std::vector<QRectF>& shapes) {
    QStringList faults;
    const QRectF area(QPointF(0, 0), canvas);
    for (const drawn_text& text : texts) {
        if (!area.contains(text.box))
            faults << QString("\"%1\" is drawn %2, outside the canvas %3")
                          .arg(text.text, rect_text(text.box), rect_text(area));
        for (const QRectF& shape : shapes)
            if (text.box.intersects(shape.normalized()))
                faults << QString("\"%1\" at %2 crosses the shape %3")
                              .arg(text.text, rect_text(text.box), rect_text(shape.normalized()));
    }
    return faults;
}

} // namespace corvantis::testing_support
