// A table's first row and first column kept in view while the window's content scrolls under them, as a
// spreadsheet's frozen panes are: the names above the columns and the labels beside the rows stay readable
// however far the body is scrolled.
#pragma once

#include <QObject>

class QGridLayout;
class QScrollArea;
class QWidget;

namespace corvantis {

// The widgets of the table's first row are made on top(), those of its first column on left(), the one
// where they meet on corner(), and laid out by the table's grid with place_apart: the grid sizes the row
// and the column with the body's, so they stay in line. While the table reaches past the scrolled view's
// top or left edge, the row or the column slides to that edge above the body; the corner stays above both.
// A body widget taking the keyboard is scrolled clear of them.
class frozen_edges : public QObject {
  public:
    // The table must already lie in the scrolled content of its window.
    frozen_edges(QWidget* table, QGridLayout* grid);

    QWidget* top() const { return top_; }
    QWidget* left() const { return left_; }
    QWidget* corner() const { return corner_; }

    // Puts the row and the column where the scroll bars now leave them.
    void follow();

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void keep_clear(QWidget* focused);

    QWidget* table_;
    QGridLayout* grid_;
    QScrollArea* scroller_;
    QWidget* left_;
    QWidget* top_;
    QWidget* corner_;
};

} // namespace corvantis
