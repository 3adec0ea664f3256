// A chart with one age cursor, which a click or, with the keyboard focus, Left, Right, Home and End move, and
// a dashed frame while it holds the keyboard. Each chart says which ages its cursor moves among and which
// age lies under a point.
#pragma once

#include "figures/graph.h"

#include <QWidget>

#include <cstdint>
#include <optional>

class QPainter;

namespace corvantis {

class cursor_canvas : public QWidget {
    Q_OBJECT

  public:
    std::optional<std::int64_t> cursor() const { return cursor_; }
    // Moves the cursor without telling cursor_moved, as a window does to keep several charts together.
    void place_cursor(std::int64_t age);
    // Moves the cursor as a user does, and tells cursor_moved.
    void move_cursor(std::int64_t age);

  signals:
    void cursor_moved(std::int64_t age);

  protected:
    // A canvas styled as every canvas is, at its designed size, that takes the keyboard for its cursor.
    cursor_canvas(QWidget* parent, const QString& name, int width, int height);

    // The ages of the chart on show, among which the cursor moves.
    virtual const graph_ranges& cursor_ranges() const = 0;
    // A chart that shows nothing yet leaves clicks and keys alone.
    virtual bool shows_chart() const { return true; }
    // The age under a point this far across the canvas.
    virtual std::int64_t age_at_x(double x) const = 0;
    // A new chart keeps the cursor at its age where the chart still has it, else at the nearer end.
    void keep_cursor_on_chart();
    void paint_focus_frame(QPainter& painter) const;

    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    std::optional<std::int64_t> cursor_;
};

} // namespace corvantis
