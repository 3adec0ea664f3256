/*
 * Sets a label's text and accessible name from the same figure; when the figure is empty, "Total:"
 * is named "Total", losing just one trailing colon.
 */
#include "ui/figure_label.h"

#include <QLabel>

namespace corvantis {

QString spoken_figure(const QString& row_label, const QString& figure) {
    if (!figure.isEmpty())
        return row_label + QLatin1Char(' ') + figure;
    return row_label.endsWith(QLatin1Char(':')) ? row_label.chopped(1) : row_label;
}

void show_figure(QLabel* value, const QString& row_label, const QString& figure) {
    value->setText(figure);
    value->setAccessibleName(spoken_figure(row_label, figure));
}

} // namespace corvantis
