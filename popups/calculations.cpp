/*
 * Builds two pop-ups around one shared table of equations: the one opened from a results window,
 * and a guide that adds a paragraph of assumptions. Both fill the grid downwards, with the header
 * in row 0, the table in row 1 and the guide's paragraph in row 2. The content has to be complete
 * before show_popup, which sizes the window to it. The table is the same for every plan, so no
 * projection is read.
 */
#include "popups/popups.h"

#include "drawing/text_wrap.h"
#include "engine/validation.h"
#include "figures/equations_data.h"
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
#include <QLabel>

#include <vector>

namespace corvantis {

namespace {

// Pixel limits passed to wrap_text together with the font of the label, so a label given another
// font must have its text wrapped with that font too.
constexpr int equation_wrap_px = 300;
constexpr int description_wrap_px = 350;
// Fits the guide's 700 pixel window, leaving 60 pixels for the padding and a scroll bar.
constexpr int assumptions_wrap_px = 640;

// Returns the label inside the new cell, not the ruled frame around it. The label is found by its
// object name, so the name must be the one the cell was made with, and the table must already be
// installed on a widget, which becomes the cell's parent.
QLabel* add_cell(QGridLayout* table, int row, int column, const QString& text, const QFont& font,
                 const QString& name) {
    QFrame* cell = make_ruled_block_cell(table->parentWidget(), text, font, name);
    place(table, cell, {row, column}, pad(1, 1), stretch::both);
    return cell->findChild<QLabel*>(name);
}

} // namespace

namespace {

// The header and the table of equations, in rows 0 and 1 of the pop-up's grid.
void build_equations(const popup_window& popup) {
    add_weighted_header(popup, "Equations and Calculations", "calculations_header");

    QFrame* frame = make_frame(popup.content, "equations_table");
    place(popup.grid, frame, {1, 0}, pad(10, 10), stretch::both);
    QGridLayout* table = make_grid(frame);
    // The columns share the width 1 to 2: of 600 pixels the descriptions get about 400, as far as
    // minimum widths allow.
    table->setColumnStretch(0, 1);
    table->setColumnStretch(1, 2);

    const QFont header_font = theme::helvetica(12, theme::font_style::bold);
    add_cell(table, 0, 0, "Equation", header_font, "equation_header");
    add_cell(table, 0, 1, "Description", header_font, "description_header");
    const QFont font = theme::table_font();
    // Read row by row: each description with its equation as its caption, one stop in the Tab order.
    std::vector<QWidget*> rows;
    // Row 0 holds the headings, so entries start at 1. The same number goes into the object names,
    // pairing "equation_1" with "description_1".
    int row = 1;
    for (const equation_entry& entry : equations_data()) {
        QLabel* equation =
            add_cell(table, row, 0, wrap_text(QString::fromStdString(entry.equation), font, equation_wrap_px),
                     font, QString("equation_%1").arg(row));
        QLabel* description = add_cell(
            table, row, 1, wrap_text(QString::fromStdString(entry.description), font, description_wrap_px),
            font, QString("description_%1").arg(row));
        label_figure(description, equation);
        rows.push_back(description);
        ++row;
    }
    // Called after the loop because it needs the complete list, in the order the rows are to be
    // visited.
    make_figures_navigable(rows, 1);
}

} // namespace

QWidget* show_calculations(QWidget* results_window, std::shared_ptr<const projection>) {
    const popup_window popup =
        make_popup_window(results_window, "Calculations", "calculations_window", 700, 600);
    build_equations(popup);
    add_watermark(popup.window);
    show_popup(popup.window);
    return popup.window;
}

// Both drawing rates come from drawing_growth_text, so they are not typed into the sentence: false
// gives the rate without Do Not Derisk and true the rate with it. Adjacent literals join before
// any + applies, so each + needs a std::string on one side.
std::string calculation_assumptions() {
    return "While saving, from Current Age to End Age, the account grows each year by Assumed Growth (%), "
           "and "
           "the Annual Contributions are added at the end of every year. From End Age on, while money is "
           "drawn, "
           "the account grows " +
           drawing_growth_text(false) + " % a year, or " + drawing_growth_text(true) +
           " % with Do Not Derisk ticked, whatever Assumed Growth (%) says. The Long Term Capital Gains Tax "
           "Rate "
           "(%) is charged on the part of each withdrawal, or of a lump sum, that is gains.";
}

QWidget* show_calculation_guide(QWidget* parent) {
    const popup_window popup = make_popup_window(parent, QString::fromUtf8(calculation_guide_title),
                                                 "calculation_guide_window", 700, 600);
    build_equations(popup);
    const QFont font = theme::table_font();
    QLabel* assumptions = make_label(
        popup.content, "calculation_assumptions",
        wrap_text(QString::fromStdString(calculation_assumptions()), font, assumptions_wrap_px), font);
    assumptions->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Row 2 is free because build_equations has used only rows 0 and 1.
    place(popup.grid, assumptions, {2, 0}, pad(10, 0, 10, 20));
    add_watermark(popup.window);
    show_popup(popup.window);
    return popup.window;
}

} // namespace corvantis
