/*
 * Checks a window the way its user meets it and returns each fault as a sentence, an empty list
 * meaning none were found. For text, every shown widget is reduced to the words it draws, the size
 * they need and the room they get, and these are compared with what ancestors clip and what later
 * siblings cover. Further checks compare the opening size with the screen and the scroll area,
 * walk the focus round with Tab, and test boxes drawn on a canvas. The text check moves the scroll
 * bars for its duration and the keyboard check moves the focus, so both act on the live window.
 */
#include "visible_text.h"

#include "ui/scrolled_content.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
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

// One widget's text reduced to what the fault checks compare. The needed size may exceed the room
// by half a pixel: 100.4 in a room of 100 passes, 100.6 is a fault.
struct placed_text {
    QString text;
    QSizeF needed;       // by the widget's own font, unrounded
    QRect room;          // where the widget draws it, in the widget's coordinates
    Qt::Alignment align; // how it sits in that room
};

// Rebuilds the rectangle a label draws in from its contents rectangle, margin and indent. An empty
// label gives no value, so it is not judged as text.
std::optional<placed_text> label_text(QLabel* label) {
    if (label->text().isEmpty())
        return std::nullopt;
    const QFontMetricsF metrics(label->font());
    const int margin = label->margin();
    QRect room = label->contentsRect().adjusted(margin, margin, -margin, -margin);
    // The alignment is made visual here: in a right-to-left label a leading alignment becomes
    // right. Later steps can then treat left and right literally.
    const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    // Only a positive indent is taken off, and only on the side the text is aligned to; centred
    // text keeps the whole width. A left-aligned room starting at 0 with an indent of 8 starts at
    // 8.
    if (label->indent() > 0) {
        if (align & Qt::AlignLeft)
            room.setLeft(room.left() + label->indent());
        if (align & Qt::AlignRight)
            room.setRight(room.right() - label->indent());
    }
    // Wrapped text is laid out at the room's width with practically unlimited height, so too many
    // lines show up as too much height: three lines of 16 need 48 and fail in a room of 32. Its
    // width exceeds the room only where a piece cannot be broken. Unwrapped text is measured at
    // its natural width.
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
    // Naming the member through the derived struct passes the access check, yet its type is still
    // a pointer to a QPushButton member. It can therefore be called on any push button without
    // casting it to a type it does not have.
    void (QPushButton::*init)(QStyleOptionButton*) const = &button_access::initStyleOption;
    (button->*init)(&option);
    // The style is asked for the contents rectangle with the button's own option, so the borders
    // and padding the current style takes are already left out of the room.
    const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    // The mnemonic flag keeps the marking ampersand out of the measure: "&Save" is measured as
    // "Save".
    const QSizeF needed = QFontMetricsF(button->font()).size(Qt::TextShowMnemonic, button->text());
    return placed_text{button->text(), needed, room, Qt::AlignCenter};
}

std::optional<placed_text> check_box_text(QCheckBox* box) {
    if (box->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    void (QCheckBox::*init)(QStyleOptionButton*) const = &check_box_access::initStyleOption;
    (box->*init)(&option);
    // The contents rectangle is the part beside the indicator, so the tick box itself does not
    // count as room for the text.
    const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
    const QSizeF needed = QFontMetricsF(box->font()).size(Qt::TextShowMnemonic, box->text());
    return placed_text{box->text(), needed, room, Qt::AlignLeft | Qt::AlignVCenter};
}

// Judges only the text showing in the closed box, not the entries of its list.
std::optional<placed_text> combo_text(QComboBox* combo) {
    // A negative index means nothing is chosen, and then the placeholder is what the user sees.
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

// Chooses the measuring function by widget class. Any other widget gives no value and is not
// judged for its own text, though it can still be reported as covering someone else's.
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

// The window must be an ancestor of the widget or the widget itself, as mapTo requires.
QRect rect_in(QWidget* window, QWidget* widget) {
    return QRect(widget->mapTo(window, QPoint(0, 0)), widget->size());
}

// A scroll area holds its content inside a viewport, so the area is the content's grandparent.
// Comparing with the area's own widget keeps other children of the viewport from counting as
// content.
bool is_scrolled_content(QWidget* widget) {
    QWidget* viewport = widget->parentWidget();
    auto* scroller = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    return scroller && scroller->widget() == widget;
}

// What a text is judged against: the scrolled content that holds it, which can be brought into view a part
// at a time, or else the window.
QWidget* text_root(QWidget* window, QWidget* widget) {
    // The search starts at the widget itself, so scrolled content is its own root, and with nested
    // scroll areas the innermost content is chosen.
    for (QWidget* up = widget; up && up != window; up = up->parentWidget())
        if (is_scrolled_content(up))
            return up;
    return window;
}

// What the root and every widget between it and this one leave of the root's area, in the root's coordinates.
QRect visible_area(QWidget* root, QWidget* widget) {
    // The widget's own rectangle is not part of the result; a caller that needs it intersects it
    // as well. A label in a 100x50 box at (10, 10) of a 400x300 window gets 100x50 at (10, 10).
    QRect area = root->rect();
    // The root has no ancestors below itself. Without this return the loop would start above the
    // root and never meet it.
    if (widget == root)
        return area;
    for (QWidget* up = widget->parentWidget(); up && up != root; up = up->parentWidget())
        area &= rect_in(root, up);
    return area;
}

// What the window shows of the widget now, scrolling included, in the window's coordinates.
QRect shown_rect(QWidget* window, QWidget* widget) {
    // Starts from the widget's own rectangle, so the result equals that rectangle exactly when
    // nothing is cut off. The keyboard check relies on this.
    QRect shown = rect_in(window, widget) & window->rect();
    for (QWidget* up = widget->parentWidget(); up && up != window; up = up->parentWidget())
        shown &= rect_in(window, up);
    return shown;
}

// Siblings paint in the order of their parent's children, later ones on top; so do their descendants.
bool drawn_above(QWidget* upper, QWidget* lower) {
    // Finds the nearest common ancestor and compares the positions of the two branches that leave
    // it. With children a then b, a widget inside b lies above one inside a, since 1 > 0.
    QList<QWidget*> lower_chain;
    for (QWidget* up = lower; up; up = up->parentWidget())
        lower_chain << up;
    QWidget* upper_branch = upper;
    while (upper_branch->parentWidget() && !lower_chain.contains(upper_branch->parentWidget()))
        upper_branch = upper_branch->parentWidget();
    QWidget* common = upper_branch->parentWidget();
    // Widgets without a common ancestor belong to different windows and have no shared paint
    // order.
    if (!common)
        return false;
    // The chain runs from the lower widget upwards, so the entry before the common ancestor is the
    // branch that holds the lower widget.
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
    // The bar's own rectangle is added because the visible area covers its ancestors only; a title
    // pushed past the bar's edge then falls outside.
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

// Scrolled content is judged whole and at rest, where what slides over it as it scrolls (a table's frozen
// names and labels) covers nothing; then it is scrolled back.
class scrolled_to_start {
  public:
    // Remembers each bar's value before moving it to its minimum. A window without a content
    // scroller leaves both lists empty, and then nothing is moved or restored.
    explicit scrolled_to_start(QWidget* window) {
        if (QScrollArea* scroller = content_scroller(window))
            bars_ = {scroller->horizontalScrollBar(), scroller->verticalScrollBar()};
        for (QScrollBar* bar : bars_) {
            values_ << bar->value();
            bar->setValue(bar->minimum());
        }
    }
    // A copy would restore the bars a second time, at the end of its own life.
    scrolled_to_start(const scrolled_to_start&) = delete;
    scrolled_to_start& operator=(const scrolled_to_start&) = delete;
    ~scrolled_to_start() {
        for (qsizetype i = 0; i < bars_.size(); ++i)
            bars_[i]->setValue(values_[i]);
    }

  private:
    // The two lists run in parallel: the value at an index belongs to the bar at the same index.
    QList<QScrollBar*> bars_;
    QList<int> values_;
};

} // namespace

QStringList visible_text_faults(QWidget* window) {
    // Must come before any geometry is read, and lives until the function returns, so all
    // rectangles below belong to the same scroll position.
    const scrolled_to_start at_rest(window);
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
        QWidget* root = text_root(window, widget);
        // Qt lays text out in whole pixels, rounding its extent to the nearest.
        if (placed->needed.width() > placed->room.width() + 0.5 ||
            placed->needed.height() > placed->room.height() + 0.5)
            faults << QString("%1 needs %2x%3 but is drawn in %4x%5")
                          .arg(who)
                          .arg(placed->needed.width())
                          .arg(placed->needed.height())
                          .arg(placed->room.width())
                          .arg(placed->room.height());
        // The direction is fixed to left-to-right because the alignment is already visual; passing
        // the widget's own would mirror it twice. Text 40.4 wide, centred in a room of 100,
        // becomes 40 wide starting at 30.
        const QRect drawn =
            QStyle::alignedRect(Qt::LeftToRight, placed->align, placed->needed.toSize(), placed->room)
                .translated(widget->mapTo(root, QPoint(0, 0)));
        const QRect area = visible_area(root, widget);
        // Text clipped away entirely is reported too, since an empty area contains nothing.
        if (!area.contains(drawn))
            faults << QString("%1 is drawn %2, outside the visible %3")
                          .arg(who, rect_text(drawn), rect_text(area));
        // Ancestors and descendants are passed over, since a parent lies behind its children and a
        // widget's own parts belong to it. Widgets under another root are passed over as well,
        // because their position relative to this text changes with scrolling. Any other widget
        // drawn later counts with its whole visible rectangle, even where it paints nothing.
        for (QWidget* other : shown) {
            if (other == widget || other->isAncestorOf(widget) || widget->isAncestorOf(other) ||
                text_root(window, other) != root || !drawn_above(other, widget))
                continue;
            const QRect cover = rect_in(root, other) & visible_area(root, other);
            if (cover.intersects(drawn))
                faults << QString("%1 is covered by %2").arg(who, describe(other, rect_text(cover)));
        }
    }
    return faults;
}

QStringList window_size_faults(QWidget* window, QSize designed) {
    QStringList faults;
    const QSize size = window->size();
    const QRect frame = window->frameGeometry();
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(frame))
        faults << QString("its frame %1 reaches outside the screen's available %2")
                      .arg(rect_text(frame), rect_text(area));
    // The most the window could be with its frame inside the area.
    const QSize room = area.size() - (frame.size() - size);
    // The designed size is required only as far as the screen allows. With an area of 1024x600 and
    // a frame adding 10x30, the room is 1014x570, so a design of 800x600 need only open at
    // 800x570.
    const QSize least = designed.boundedTo(room);
    if (size.width() < least.width() || size.height() < least.height())
        faults << QString("opens at %1x%2, smaller than its designed %3x%4 on a screen with room for %5x%6")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(designed.width())
                      .arg(designed.height())
                      .arg(room.width())
                      .arg(room.height());
    const QSize content = unscrolled_size(window, content_size::least);
    // Content larger than the room may scroll; content that would fit must not.
    const QSize unscrolled = content.boundedTo(room);
    if (size.width() < unscrolled.width() || size.height() < unscrolled.height())
        faults << QString("opens at %1x%2 and scrolls its content of %3x%4, on a screen with room for %5x%6")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(content.width())
                      .arg(content.height())
                      .arg(room.width())
                      .arg(room.height());
    if (QScrollArea* scroller = content_scroller(window)) {
        QWidget* inner = scroller->widget();
        // Takes the larger of hint and explicit minimum on each axis, which also copes with a
        // widget that has no hint and reports a negative one.
        const QSize natural = inner->minimumSizeHint().expandedTo(inner->minimumSize());
        if (inner->width() < natural.width() || inner->height() < natural.height())
            faults << QString("squeezes its content to %1x%2, below its least %3x%4")
                          .arg(inner->width())
                          .arg(inner->height())
                          .arg(natural.width())
                          .arg(natural.height());
        const QSize view = scroller->viewport()->size();
        // A scroll bar takes room from the other axis: a window that could be larger is, rather than scroll.
        if ((inner->width() > view.width() && size.width() < room.width()) ||
            (inner->height() > view.height() && size.height() < room.height()))
            faults << QString(
                          "scrolls its content of %1x%2 in a view of %3x%4, on a screen with room for %5x%6")
                          .arg(inner->width())
                          .arg(inner->height())
                          .arg(view.width())
                          .arg(view.height())
                          .arg(room.width())
                          .arg(room.height());
        // Content 900 wide in a view of 600 needs a scroll bar that reaches 300. Where the content
        // fits, the difference is zero or less and no bar is needed.
        if (inner->width() - view.width() > scroller->horizontalScrollBar()->maximum() ||
            inner->height() - view.height() > scroller->verticalScrollBar()->maximum())
            faults << QString("shows %1x%2 of its content of %3x%4 and cannot scroll to the rest")
                          .arg(view.width())
                          .arg(view.height())
                          .arg(inner->width())
                          .arg(inner->height());
    }
    return faults;
}

QStringList keyboard_faults(QWidget* window) {
    QList<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>())
        if (widget->window() == window && widget->isVisibleTo(window) && widget->isEnabled() &&
            (widget->focusPolicy() & Qt::TabFocus))
            controls << widget;
    if (controls.isEmpty())
        return {};
    // Focus is only given within the active window, so the Tab presses below would prove nothing
    // without this wait.
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window))
        return {QStringLiteral("the window cannot take the keyboard")};

    QStringList faults;
    QList<QWidget*> reached;
    // Focus is looked at before each press, so the widget focused at the start counts as well.
    // Five controls give twelve looks, enough for a full round with spare presses for stops that
    // are not among the controls. A control that keeps Tab for itself holds the focus, and those
    // not yet reached are then reported.
    for (int press = 0; press <= 2 * controls.size() + 1; ++press) {
        QWidget* focused = QApplication::focusWidget();
        if (focused && focused->window() == window && !reached.contains(focused)) {
            reached << focused;
            // Compared right after the focus arrives, so a scroll area must already have brought
            // the control into view. A control larger than its viewport can never pass.
            const QRect whole = rect_in(window, focused);
            const QRect shown = shown_rect(window, focused);
            if (shown != whole)
                faults << QString("%1 takes the focus at %2 but shows only %3")
                              .arg(describe(focused, {}), rect_text(whole), rect_text(shown));
        }
        QTest::keyClick(focused ? focused : window, Qt::Key_Tab);
    }
    for (QWidget* control : controls)
        if (!reached.contains(control))
            faults << QString("%1 cannot be reached by Tab").arg(describe(control, {}));
    return faults;
}

// Tests boxes the caller recorded while drawing, all in canvas coordinates with the origin at the
// top left. Text may touch the canvas edge or a shape's edge; only a real overlap is a crossing.
QStringList canvas_text_faults(const std::vector<drawn_text>& texts, QSizeF canvas,
                               const std::vector<QRectF>& shapes) {
    QStringList faults;
    const QRectF area(QPointF(0, 0), canvas);
    for (const drawn_text& text : texts) {
        if (!area.contains(text.box))
            faults << QString("\"%1\" is drawn %2, outside the canvas %3")
                          .arg(text.text, rect_text(text.box), rect_text(area));
        // A shape may come with a negative extent, such as a bar drawn upwards: 20x-40 at (10,
        // 100) is reported as 20x40 at (10, 60).
        for (const QRectF& shape : shapes)
            if (text.box.intersects(shape.normalized()))
                faults << QString("\"%1\" at %2 crosses the shape %3")
                              .arg(text.text, rect_text(text.box), rect_text(shape.normalized()));
    }
    return faults;
}

} // namespace corvantis::testing_support
