/*
 * Builds the Summary window on a two-column grid: the header, bar chart, subheading, summary text,
 * target-age table and footnote take rows 0 to 5 in that order. The two helpers fill rows 3 and 4
 * from the projection, while show_summary places the rest. Widgets to be read by keyboard are
 * gathered in one list as they are built, so the order of the calls is also the reading order. The
 * window is shown last, because its final size depends on the content already in it.
 */
#include "popups/popups.h"

#include "drawing/text_wrap.h"
#include "figures/bar_chart.h"
#include "figures/product_names.h"
#include "figures/summary_text.h"
#include "figures/target_ages.h"
#include "popups/bar_chart_canvas.h"
#include "popups/popup_window.h"
#include "popups/table_cells.h"
#include "ui/accessibility.h"
#include "ui/figure_navigation.h"
#include "ui/grid.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QStringList>

#include <vector>

namespace corvantis {

namespace {

constexpr int summary_wrap_px = 600;
// A cell one row high across both columns, the same span the header is given, so that a row placed
// with it fills the grid's width.
constexpr cell whole_row(int row) {
    return {row, 0, 1, 2};
}

// Returns the box, which is read as its text: a label that can take the focus lays out its lines anew.
QWidget* add_summary_box(QGridLayout* grid, QWidget* content, const projection& shown) {
    QFrame* frame = make_frame(content, "summary_frame");
    place(grid, frame, whole_row(3), pad(10, 10), stretch::both);
    QGridLayout* frame_grid = make_grid(frame);
    frame_grid->setColumnStretch(0, 1);

    QGroupBox* box = make_group(frame, "summary_box", "Summary", theme::large_font(), 3);
    place(frame_grid, box, {0, 0}, pad(10, 10), stretch::both);
    QGridLayout* box_grid = make_grid(box);
    box_grid->setRowStretch(0, 1);
    box_grid->setColumnStretch(0, 1);

    const QFont font = theme::table_font();
    // The text is wrapped with the font the label then uses; measuring with another would put the
    // line breaks in the wrong places.
    QLabel* text =
        make_label(box, "summary_text_label",
                   wrap_text(QString::fromStdString(summary_text(shown)), font, summary_wrap_px), font);
    text->setAlignment(Qt::AlignCenter);
    place(box_grid, text, {0, 0}, pad(10, 10), stretch::both);
    label_figure(text, nullptr);
    return box;
}

// A figure of the target-age table: it has no caption of its own beside it, so its name says its column
// and row, and the figure once.
void show_target_figure(QLabel* value, const QString& caption, const std::string& figure) {
    // The text must be set first, because the accessible name is read back from the label. Caption
    // "Gross Gains at age 65:" with figure "$1,200" gives the name "Gross Gains at age 65:
    // $1,200".
    value->setText(QString::fromStdString(figure));
    value->setAccessibleName(caption + QLatin1Char(' ') + value->text());
}

// Appends two labels per age to readable, gains before taxation, after whatever the caller has
// already put there.
void add_target_age_table(QGridLayout* grid, QWidget* content, const projection& shown,
                          std::vector<QWidget*>& readable) {
    QFrame* table = make_frame(content, "target_age_table", theme::window_bg, 2);
    place(grid, table, whole_row(4), pad(10, 10), stretch::both);
    QGridLayout* table_grid = make_grid(table);
    for (int column = 0; column < 3; ++column)
        table_grid->setColumnStretch(column, 1);

    const auto add = [table, table_grid](const QString& text, const QFont& font, cell where,
                                         const QString& name) {
        QLabel* label = make_label(table, name, text, font);
        label->setAlignment(Qt::AlignCenter);
        place(table_grid, label, where, pad(5, 5), stretch::both);
        return label;
    };
    // The headings are a single label spanning the three columns, parted by four spaces, so they
    // are not aligned with the columns one by one.
    const QString headings = QStringList{target_age_headings.begin(), target_age_headings.end()}.join("    ");
    add(headings, theme::helvetica(12, theme::font_style::bold), {0, 0, 1, 3}, "target_age_header");
    const QFont font = theme::table_font();
    // Row 0 holds the headings. The same counter numbers the object names, so the first age's
    // labels are target_age_1_age, target_age_1_gains and target_age_1_taxation.
    int row = 1;
    for (const target_age_row& figures : target_age_rows(shown)) {
        const QString prefix = QString("target_age_%1_").arg(row);
        add(QString::fromStdString(figures.age), font, {row, 0}, prefix + "age");
        const QString age = QString::fromStdString(figures.age);
        // Created empty, since show_target_figure sets the text and the accessible name together.
        QLabel* gains = add({}, font, {row, 1}, prefix + "gains");
        show_target_figure(gains, QString("Gross Gains at age %1:").arg(age), figures.gross_gains);
        QLabel* taxation = add({}, font, {row, 2}, prefix + "taxation");
        show_target_figure(taxation, QString("Gross Taxation at age %1:").arg(age), figures.gross_taxation);
        readable.insert(readable.end(), {gains, taxation});
        ++row;
    }
}

} // namespace

QWidget* show_summary(QWidget* results_window, std::shared_ptr<const projection> shown) {
    const popup_window popup = make_popup_window(results_window, "Summary", "summary_window", 700, 600);
    const auto [window, content, grid] = popup;
    add_weighted_header(popup, firm_name, "summary_header", 2);

    // The width measured for the centring, before any later layout pass.
    const int chart_width = window->width() - 20;
    // The 20 taken off the window's width matches the 10 pixels of padding on either side: a
    // window 700 wide gives a chart of 680.
    auto* chart = new bar_chart_canvas(*shown, chart_width, content);
    place(grid, chart, whole_row(1), pad(10, 10));

    QLabel* subheader =
        make_label(content, "summary_subheader", "Summary", theme::subheader_font(), theme::grey);
    place(grid, subheader, whole_row(2), pad(10, 0, 10, 10));

    // The text, then the table row by row, one stop in the Tab order.
    std::vector<QWidget*> readable{add_summary_box(grid, content, *shown)};
    add_target_age_table(grid, content, *shown, readable);

    QLabel* footnote = make_label(content, "summary_footnote", QString::fromStdString(target_age_footnote()),
                                  theme::helvetica(10, theme::font_style::italic));
    place(grid, footnote, whole_row(5), pad(0, 0, 0, 10));
    // The footnote ends the list, so it has to be added before the list is made navigable on the
    // next line.
    readable.push_back(footnote);
    make_figures_navigable(readable, 1);

    add_watermark(window);
    show_popup(window);
    return window;
}

} // namespace corvantis
