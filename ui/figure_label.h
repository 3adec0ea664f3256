// A figure shown beside its row label and named as the row reads: Qt's accessibility bridge exposes a label
// by its name alone, so a name without the figure would leave a screen reader silent about it.
#pragma once

#include <QString>

class QLabel;

namespace corvantis {

// "Total Investment Years:" and "25" give "Total Investment Years: 25"; a blank figure is named by its
// row alone, without the colon.
QString spoken_figure(const QString& row_label, const QString& figure);

// Shows figure in value and names value after row_label and the figure, in one step so they never differ.
void show_figure(QLabel* value, const QString& row_label, const QString& figure);

} // namespace corvantis
