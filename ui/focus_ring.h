// A 1-pixel focus border drawn outside a widget's own border: focus_ring while unfocused, the platform's
// highlight colour while focused. The widget's style sheet keeps a 1-pixel margin free for it.
#pragma once

#include "ui/theme.h"

#include <QColor>
#include <QFocusEvent>
#include <QPainter>
#include <QPalette>

namespace corvantis {

template <class base_widget> class focus_ringed : public base_widget {
  public:
    using base_widget::base_widget;

    QColor ring_colour() const {
        return this->hasFocus() ? this->palette().color(QPalette::Active, QPalette::Highlight)
                                : QColor(theme::focus_ring);
    }

  protected:
    void paintEvent(QPaintEvent* event) override {
        base_widget::paintEvent(event);
        QPainter painter(this);
        painter.setPen(ring_colour());
        painter.drawRect(this->rect().adjusted(0, 0, -1, -1));
    }
    void focusInEvent(QFocusEvent* event) override {
        base_widget::focusInEvent(event);
        this->update();
    }
    void focusOutEvent(QFocusEvent* event) override {
        base_widget::focusOutEvent(event);
        this->update();
    }
};

// For a widget that paints its own face and keeps no margin for a ring (a figure label): while it holds the
// focus, the focused ring's colour is drawn just inside its edge, over its face.
void ring_while_focused(QWidget* widget);

} // namespace corvantis
