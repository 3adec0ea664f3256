/*
 * Makes a group of widgets act as one Tab stop, through a single event filter that turns key
 * presses into focus moves. The first figure owns the filter, which holds guarded pointers because
 * the other figures may be destroyed before it. At the start the first figure alone has
 * Qt::TabFocus, and move hands that policy on together with the focus.
 */
#include "ui/figure_navigation.h"

#include "ui/focus_ring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace corvantis {

namespace {

class figure_keys : public QObject {
  public:
    // A column count below 1 is taken as 1, so that Up and Down still lead to another figure.
    figure_keys(const std::vector<QWidget*>& figures, int columns, QObject* parent)
        : QObject(parent), columns_(std::max(columns, 1)) {
        for (QWidget* figure : figures)
            figures_.emplace_back(figure);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const auto at = std::find(figures_.begin(), figures_.end(), watched);
        if (at == figures_.end())
            return false;
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys on the number pad carry KeypadModifier, so it is let through; with Shift,
        // Ctrl or Alt the key is left to the figure.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        // Only the figures on show are stops: a table may hide rows it does not need.
        std::vector<int> shown;
        for (std::size_t i = 0; i < figures_.size(); ++i)
            if (figures_[i] && figures_[i]->isVisible())
                shown.push_back(static_cast<int>(i));
        const int here = static_cast<int>(at - figures_.begin());
        const auto place = std::find(shown.begin(), shown.end(), here);
        if (place == shown.end())
            return false;
        // Steps count shown figures only: with 2 columns and figures 0, 1, 4 and 5 on show, Down
        // from figure 1 goes from position 1 to 3, which is figure 5.
        const int from = static_cast<int>(place - shown.begin());
        const int last = static_cast<int>(shown.size()) - 1;
        int to = from;
        switch (key->key()) {
        case Qt::Key_Left:
            to = from - 1;
            break;
        case Qt::Key_Right:
            to = from + 1;
            break;
        case Qt::Key_Up:
            to = from - columns_;
            break;
        case Qt::Key_Down:
            to = from + columns_;
            break;
        case Qt::Key_Home:
            to = 0;
            break;
        case Qt::Key_End:
            to = last;
            break;
        default:
            return false;
        }
        if (to >= 0 && to <= last && to != from)
            move(here, shown[static_cast<std::size_t>(to)]);
        // A step past either end is consumed too, so the focus stays put and the key goes no
        // further.
        return true;
    }

  private:
    void move(int from, int to) {
        QWidget* target = figures_[static_cast<std::size_t>(to)];
        if (!target)
            return;
        // The old figure gives up its Tab stop only after the target has taken over, so the group
        // keeps one throughout.
        target->setFocusPolicy(Qt::TabFocus);
        target->setFocus(Qt::OtherFocusReason);
        if (QWidget* left = figures_[static_cast<std::size_t>(from)])
            left->setFocusPolicy(Qt::NoFocus);
    }

    std::vector<QPointer<QWidget>> figures_;
    int columns_;
};

} // namespace

QObject* make_figures_navigable(const std::vector<QWidget*>& figures, int columns) {
    if (figures.empty())
        return nullptr;
    auto* keys = new figure_keys(figures, columns, figures.front());
    for (QWidget* figure : figures) {
        figure->setFocusPolicy(figure == figures.front() ? Qt::TabFocus : Qt::NoFocus);
        figure->installEventFilter(keys);
        ring_while_focused(figure);
    }
    return keys;
}

} // namespace corvantis
