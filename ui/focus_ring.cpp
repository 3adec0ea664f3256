#include "ui/focus_ring.h"

#include <QEvent>
#include <QWidget>

namespace corvantis {

namespace {

// Paints the widget's own face first, then the ring over it; no child widget, so what a screen reader finds
// in the widget stays as it was.
class focus_outline : public QObject {
  public:
    explicit focus_outline(QWidget* ringed) : QObject(ringed) { ringed->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* ringed = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            ringed->update();
            return false;
        case QEvent::Paint: {
            if (!ringed->hasFocus())
                return false;
            // QObject::event is public and dispatches to the widget's own paintEvent; filters are not run
            // again.
            static_cast<QObject*>(ringed)->event(event);
            QPainter painter(ringed);
            painter.setPen(ringed->palette().color(QPalette::Active, QPalette::Highlight));
            painter.drawRect(ringed->rect().adjusted(0, 0, -1, -1));
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void ring_while_focused(QWidget* widget) {
    // A table whose columns come and go makes its figures navigable again; one ring is drawn, not one a time.
    constexpr const char* ringed = "corvantis_ringed";
    if (widget->property(ringed).toBool())
        return;
    widget->setProperty(ringed, true);
    new focus_outline(widget);
}

} // namespace corvantis
