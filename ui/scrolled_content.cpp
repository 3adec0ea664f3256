#include "ui/scrolled_content.h"

#include <QApplication>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace corvantis {

namespace {

constexpr const char* scroller_name = "content_scroller";
// How deep widgets that change size may sit inside the content: a label in a cell in a table, say.
constexpr int settled_levels = 4;

QSize content_natural(QWidget* content, content_size kind) {
    const QSize hint = kind == content_size::least ? content->minimumSizeHint() : content->sizeHint();
    return hint.expandedTo(content->minimumSize());
}

// A widget added to a window on the screen is shown only once the event loop runs; until then it is hidden
// without having been hidden on purpose.
bool will_show(QWidget* widget) {
    return !widget->isHidden() || !widget->testAttribute(Qt::WA_WState_ExplicitShowHide);
}

int menu_bar_height(QLayout* layout, int width) {
    QWidget* bar = layout->menuBar();
    if (!bar || !will_show(bar))
        return 0;
    const int height = bar->heightForWidth(std::max(width, bar->minimumWidth()));
    return height >= 0 ? height : bar->sizeHint().height();
}

// The whole widget, not only a text field's caret, which is all that QScrollArea::ensureWidgetVisible keeps
// in view: a field at the right edge would otherwise show its first characters only.
void show_whole(QScrollArea* scroller, QWidget* content, QWidget* focused) {
    const QRect place(focused->mapTo(content, QPoint(0, 0)), focused->size());
    constexpr int margin = 4;
    scroller->ensureVisible(place.center().x(), place.center().y(), place.width() / 2 + margin,
                            place.height() / 2 + margin);
}

} // namespace

QWidget* add_scrolled_content(QWidget* window) {
    auto* stack = new QVBoxLayout(window);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);

    auto* scroller = new QScrollArea(window);
    scroller->setObjectName(scroller_name);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    // The keyboard reaches every control of the content by Tab, each scrolled into view in turn; the area
    // itself would only be one more stop.
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setAutoFillBackground(false);
    scroller->viewport()->setAutoFillBackground(false);
    stack->addWidget(scroller);

    auto* content = new QWidget;
    content->setObjectName("content");
    scroller->setWidget(content);
    // setWidget fills the content's background; the window's own shows through instead.
    content->setAutoFillBackground(false);

    // Tabbing already scrolls; a click, a mnemonic or a program's setFocus does not.
    QObject::connect(qApp, &QApplication::focusChanged, scroller,
                     [scroller, content](QWidget*, QWidget* now) {
                         if (now && content->isAncestorOf(now))
                             show_whole(scroller, content, now);
                     });
    return content;
}

void content_changed(QWidget* window) {
    QScrollArea* scroller = content_scroller(window);
    if (!scroller || !scroller->widget())
        return;
    // A widget nested in the content tells its parent of a new size by a posted request, one level a pass;
    // those are settled first, or the area would take a size from before the change.
    for (int level = 0; level < settled_levels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* layout = scroller->widget()->layout())
        layout->activate();
    // The area hears of a new size only from its own layout request, which nothing inside it sends.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroller, &request);
    // What moved under the focused widget must not take it out of view.
    QWidget* focused = QApplication::focusWidget();
    if (focused && scroller->widget()->isAncestorOf(focused))
        show_whole(scroller, scroller->widget(), focused);
}

QScrollArea* content_scroller(QWidget* window) {
    return window->findChild<QScrollArea*>(scroller_name, Qt::FindDirectChildrenOnly);
}

QSize unscrolled_size(QWidget* window, content_size kind) {
    QLayout* layout = window->layout();
    QScrollArea* scroller = content_scroller(window);
    if (!layout || !scroller || !scroller->widget())
        return layout ? (kind == content_size::least ? layout->totalMinimumSize() : layout->totalSizeHint())
                      : QSize();
    QSize size = content_natural(scroller->widget(), kind);
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        QWidget* widget = item->widget();
        if (widget == scroller || (widget ? !will_show(widget) : item->isEmpty()))
            continue;
        const QSize bar = kind == content_size::least ? item->minimumSize() : item->sizeHint();
        size = QSize(std::max(size.width(), bar.width()), size.height() + bar.height());
    }
    size.rheight() += menu_bar_height(layout, size.width());
    return size;
}

} // namespace corvantis
