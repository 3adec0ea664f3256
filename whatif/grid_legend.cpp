/*
 * Lays out the low label, the colour bar, the high label and the note on outlines in one row, and
 * later fills in or blanks the ends. The builder hands back plain pointers to widgets that belong
 * to the panel, so they live and die with it, and show_range needs a legend that was built. The
 * bar takes its colours from heat_colour, which grid_model also uses for its cells, so the key and
 * the grid agree.
 */
#include "whatif/grid_legend.h"

#include "drawing/rgb_colour.h"
#include "figures/grid_texts.h"
#include "figures/heat_palette.h"
#include "ui/theme.h"
#include "ui/widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

namespace corvantis {

namespace {

// The palette from left (smallest) to right (largest).
class palette_bar : public QWidget {
  public:
    explicit palette_bar(QWidget* parent) : QWidget(parent) {
        setObjectName("legend_bar");
        setFixedSize(200, 16);
        setFocusPolicy(Qt::NoFocus);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x = 0; x < width(); ++x) {
            // Dividing by width() - 1 makes the last column, 199 / 199, exactly 1; dividing by
            // width() would stop at 0.995, short of the top colour.
            const rgb c = heat_colour(static_cast<double>(x) / (width() - 1));
            painter.setPen(qcolour(c));
            painter.drawLine(x, 0, x, height() - 1);
        }
    }
};

} // namespace

grid_legend build_grid_legend(QWidget* parent) {
    grid_legend legend;
    legend.panel = new QWidget(parent);
    legend.panel->setObjectName("grid_legend");
    auto* row = new QHBoxLayout(legend.panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // Never empty, so that the row keeps the height of its texts from the start.
    legend.low = make_label(legend.panel, "legend_low", QStringLiteral("\u2014"), theme::table_font());
    legend.high = make_label(legend.panel, "legend_high", QStringLiteral("\u2014"), theme::table_font());
    legend.bar = new palette_bar(legend.panel);
    legend.lasts =
        make_label(legend.panel, "legend_lasts",
                   QString::fromStdString(lasts_key(lasts_shown::outline_and_mark)), theme::table_font());
    // A layout normally closes up around a hidden widget; show_range hides these two, and their
    // kept space stops the high label from moving.
    for (QWidget* hidden_in_place : {legend.bar, static_cast<QWidget*>(legend.lasts)}) {
        QSizePolicy policy = hidden_in_place->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        hidden_in_place->setSizePolicy(policy);
    }
    row->addWidget(legend.low);
    row->addWidget(legend.bar);
    row->addWidget(legend.high);
    row->addSpacing(16);
    row->addWidget(legend.lasts);
    row->addStretch(1);
    return legend;
}

void show_range(const grid_legend& legend, const QString& low, const QString& high) {
    legend.low->setText(low);
    legend.high->setText(high);
    const bool any = !low.isEmpty() || !high.isEmpty();
    legend.bar->setVisible(any);
    legend.lasts->setVisible(any);
}

} // namespace corvantis
