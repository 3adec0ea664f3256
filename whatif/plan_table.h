// The Compare Plans window's table: a column a plan, each with its name, its eight entries and its Do Not
// Derisk box behaving as the form's, and beneath them a row a figure with, from the second plan on, the
// difference from the first.
#pragma once

#include "engine/comparison.h"
#include "engine/form_fields.h"
#include "engine/plan_figures.h"
#include "whatif/plan_column.h"

#include <QObject>
#include <QString>

#include <array>
#include <vector>

class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QWidget;

namespace corvantis {

class frozen_edges;

struct column_widgets {
    QLineEdit* name = nullptr;
    std::array<QLineEdit*, form_field_count> entries{};
    QCheckBox* derisk = nullptr;
    std::array<QLabel*, plan_figure_count> values{};
    std::array<QLabel*, plan_figure_count> differences{};
    QLabel* refusal = nullptr;
};

// The table's widgets. Columns come and go one at a time and the others are left as they are, with what they
// hold and whatever has the keyboard; a column's widgets are named by its place, "entry_growth_1". The plans'
// names and the rows' labels stay in view while the window scrolls the table.
class plan_table : public QObject {
    Q_OBJECT

  public:
    explicit plan_table(QWidget* parent);

    QWidget* widget() const { return table_; }
    const std::vector<column_widgets>& columns() const { return columns_; }

    // A column of the plan's name and texts at the right; its figures are empty until show_figures fills
    // them.
    void append(const plan_column& plan);
    // The keyboard must already be elsewhere: a widget destroyed while it has the focus hands it to nothing.
    void remove(int column);
    // The column whose widget this is, or -1.
    int column_of(const QWidget* widget) const;

  signals:
    // The user left one of the column's entries or toggled its box.
    void edited(int column);
    // The user left the column's name.
    void renamed(int column);

  private:
    QWidget* table_;
    QGridLayout* grid_;
    frozen_edges* edges_;
    std::vector<column_widgets> columns_;
};

// The texts and the box as the column's entries hold them.
plan plan_of(const column_widgets& column);

// Shows a column's view; first is the first plan's (the same view for the first column), by which
// differences are judged and worded.
void show_figures(const column_widgets& column, const QString& name, const column_view& view,
                  const QString& first_name, const column_view& first, bool is_first);

// "Plan B, Max Annual Dist: $45,000.00, $3,179.26 more than Plan A": what a listener hears of a figure.
QString figure_accessible_name(const QString& name, plan_figure figure, const column_view& view,
                               const QString& first_name, const column_view& first, bool is_first);

// Whether a difference's colour is told apart from the window's background: better or worse, the verdict's
// colour, else white.
const char* difference_colour(difference_verdict verdict);

} // namespace corvantis
