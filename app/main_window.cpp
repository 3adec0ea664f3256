#include "app/main_window.h"

#include "app/calculate.h"
#include "ui/format_entry.h"
#include "ui/input_check.h"
#include "app/plan_actions.h"
#include "engine/validation.h"
#include "figures/product_names.h"
#include "ui/grid.h"
#include "ui/scrolled_content.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

namespace corvantis {

namespace {

struct field_row {
    const char* name;
    const char* guide; // tooltip and accessible description: meaning, unit and an example
};

// Rows 2 to 9 of the form, in the order calculate reads them; each is labelled with its field's name.
constexpr field_row field_rows[8] = {
    {"entry_current_age", "Your age today, in whole years. Example: 40"},
    {"entry_end_age",
     "The age at which saving stops and drawing starts, in whole years, above Current Age. Example: 65"},
    {"entry_growth",
     "How much the account grows each year while saving, in percent. While drawing, it grows 5 % a year, or "
     "7.5 % with Do Not Derisk. Example: 7"},
    {"entry_annual_contrib", "The dollars paid in at the end of every year of saving. Example: 10,000"},
    {"entry_starting_principal", "The dollars in the account at Current Age. Example: 50,000"},
    {"entry_lt_tax",
     "The tax on gains, in percent, charged on the gains in each withdrawal and in a lump sum. Example: 15"},
    {"entry_distribution_years",
     "Over how many years the account is drawn from End Age, in whole years. Example: 25"},
    {"entry_desired_distribution",
     "The dollars you would like to draw each year before tax. Example: 40,000"},
};

constexpr const char* derisk_guide =
    "Ticked, the account grows 7.5 % a year while drawing; unticked, 5 %. While saving it grows by Assumed "
    "Growth (%) either way.";

// What a pointer user reads on hovering and a screen reader says after the name.
void guide(QWidget* widget, const char* text) {
    widget->setToolTip(QString::fromUtf8(text));
    widget->setAccessibleDescription(QString::fromUtf8(text));
}

constexpr int first_field_row = 2;

} // namespace

QLineEdit* create_input(QWidget* root, QGridLayout* grid, const QString& name, const QString& label_text,
                        int row) {
    QLabel* label = make_label(root, {}, label_text, theme::helvetica(12, theme::font_style::bold));
    place(grid, label, {row, 0}, pad(10, 8), stretch::none, Qt::AlignRight | Qt::AlignVCenter);

    QLineEdit* entry = make_entry(root, name);
    entry->setAccessibleName(label_text);
    label->setBuddy(entry);
    place(grid, entry, {row, 1}, pad(10, 8));

    reformat_on_focus_out(entry);
    clear_mark_on_edit(entry);
    return entry;
}

main_form build_main_window(QWidget* root, const app_services& services) {
    root->setWindowTitle(QStringLiteral("Corvantis"));
    fill_background(root, theme::window_bg);
    QGridLayout* grid = make_grid(add_scrolled_content(root));
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    QLabel* header = make_label(root, "header", QString::fromUtf8(firm_name), theme::title_font());
    place(grid, header, {0, 0, 1, 2}, pad(0, 10, 0, 0));
    QLabel* tagline =
        make_label(root, "tagline", QStringLiteral("Plan the years ahead, one figure at a time"),
                   theme::subheader_font());
    place(grid, tagline, {1, 0, 1, 2}, pad(0, 0, 0, 10));

    main_form form;
    for (int i = 0; i < 8; ++i) {
        form.entries[i] = create_input(root, grid, field_rows[i].name,
                                       QString::fromUtf8(field_label(static_cast<form_field>(i))) + ':',
                                       first_field_row + i);
        guide(form.entries[i], field_rows[i].guide);
    }

    form.check_derisk = make_check_box(root, "check_derisk", QString::fromStdString(do_not_derisk_label()));
    guide(form.check_derisk, derisk_guide);
    place(grid, form.check_derisk, {10, 0, 1, 2}, pad(0, 5));

    form.calc_button =
        make_button(root, "calc_button", QStringLiteral("Calculate"), theme::button_variant::calculate);
    place(grid, form.calc_button, {12, 0, 1, 2}, pad(10, 15));
    QObject::connect(form.calc_button, &QPushButton::clicked, root,
                     [root, form, services] { calculate(root, form, services); });

    // Placing widgets in spaced cells re-parents them, which would scramble the creation-order chain.
    QWidget* previous = form.entries[0];
    for (QWidget* next : {static_cast<QWidget*>(form.entries[1]), static_cast<QWidget*>(form.entries[2]),
                          static_cast<QWidget*>(form.entries[3]), static_cast<QWidget*>(form.entries[4]),
                          static_cast<QWidget*>(form.entries[5]), static_cast<QWidget*>(form.entries[6]),
                          static_cast<QWidget*>(form.entries[7]), static_cast<QWidget*>(form.check_derisk),
                          static_cast<QWidget*>(form.calc_button)}) {
        QWidget::setTabOrder(previous, next);
        previous = next;
    }
    // A window manager may activate the window while it is still empty, and the fields only show once
    // the event loop runs: the first field takes the keyboard then, so typing reaches it without a click.
    QMetaObject::invokeMethod(
        form.entries[0], [first = form.entries[0]] { first->setFocus(Qt::OtherFocusReason); },
        Qt::QueuedConnection);

    form.plan_file = add_main_menus(root, form, services);
    add_watermark(root);
    // The window was shown empty by the gate; it now takes the size its content asks for, as far as its
    // screen allows.
    const QSize requested = unscrolled_size(root, content_size::requested);
    open_at_content_size(root, {requested.width(), requested.height()}, placement::by_window_manager);
    return form;
}

} // namespace corvantis
