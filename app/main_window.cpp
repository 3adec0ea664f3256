#include "app/main_window.h"

#include "app/calculate.h"
#include "app/plan_actions.h"
#include "engine/validation.h"
#include "figures/product_names.h"
#include "ui/format_entry.h"
#include "ui/grid.h"
#include "ui/input_check.h"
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

// A rate while drawing as the guides write it: "5 %", or "7.5 %" with Do Not Derisk.
std::string drawing_rate(bool do_not_derisk) {
    return drawing_growth_text(do_not_derisk) + " %";
}

// Each field's tooltip and accessible description: meaning, unit and an example; in the form's order.
std::array<std::string, form_field_count> field_guides() {
    return {
        "Your age today, in whole years. Example: 40",
        "The age at which saving stops and drawing starts, in whole years, above Current Age. Example: 65",
        "How much the account grows each year while saving, in percent. While drawing, it grows " +
            drawing_rate(false) + " a year, or " + drawing_rate(true) + " with Do Not Derisk. Example: 7",
        "The dollars paid in at the end of every year of saving. Example: 10,000",
        "The dollars in the account at Current Age. Example: 50,000",
        "The tax on gains, in percent, charged on the gains in each withdrawal and in a lump sum. Example: "
        "15",
        "Over how many years the account is drawn from End Age, in whole years. Example: 25",
        "The dollars you would like to draw each year before tax. Example: 40,000",
    };
}

std::string derisk_guide() {
    return "Ticked, the account grows " + drawing_rate(true) + " a year while drawing; unticked, " +
           drawing_rate(false) + ". While saving it grows by Assumed Growth (%) either way.";
}

// What a pointer user reads on hovering and a screen reader says after the name.
void guide(QWidget* widget, const std::string& text) {
    widget->setToolTip(QString::fromStdString(text));
    widget->setAccessibleDescription(QString::fromStdString(text));
}

constexpr int first_field_row = 2;
// Below the fields, the box, a row's gap, then Calculate.
constexpr int derisk_row = first_field_row + static_cast<int>(form_field_count);
constexpr int calc_row = derisk_row + 2;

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
    const std::array<std::string, form_field_count> guides = field_guides();
    for (std::size_t i = 0; i < form_field_count; ++i) {
        form.entries[i] = create_input(root, grid, QString::fromLatin1(form_fields[i].object_name),
                                       QString::fromStdString(field_accessible_name(form_fields[i].field)),
                                       first_field_row + static_cast<int>(i));
        guide(form.entries[i], guides[i]);
    }

    form.check_derisk = make_check_box(root, "check_derisk", QString::fromStdString(do_not_derisk_label()));
    guide(form.check_derisk, derisk_guide());
    place(grid, form.check_derisk, {derisk_row, 0, 1, 2}, pad(0, 5));

    form.calc_button =
        make_button(root, "calc_button", QStringLiteral("Calculate"), theme::button_variant::calculate);
    place(grid, form.calc_button, {calc_row, 0, 1, 2}, pad(10, 15));
    QObject::connect(form.calc_button, &QPushButton::clicked, root,
                     [root, form, services] { calculate(root, form, services); });

    // Placing widgets in spaced cells re-parents them, which would scramble the creation-order chain.
    QWidget* previous = form.entries[0];
    for (std::size_t i = 1; i < form.entries.size(); ++i) {
        QWidget::setTabOrder(previous, form.entries[i]);
        previous = form.entries[i];
    }
    QWidget::setTabOrder(previous, form.check_derisk);
    QWidget::setTabOrder(form.check_derisk, form.calc_button);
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
