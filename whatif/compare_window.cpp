/*
 * Builds a Compare Plans window round one compare_session, which then carries out what the
 * window's controls ask for. The order is fixed: session, menus, buttons, money row, graph and
 * panel are made, the session is given the widgets it fills, and then the money and the plans go
 * in. The plans come late because adding one fills widgets that must already be attached. Both
 * open functions share this path; the one for a single plan wraps it in a comparison first.
 */
#include "whatif/compare_window.h"

#include "engine/todays_dollars.h"
#include "ui/format_entry.h"
#include "ui/grid.h"
#include "ui/menus.h"
#include "ui/scrolled_content.h"
#include "ui/status_bar.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"
#include "whatif/compare_menu.h"
#include "whatif/compare_session.h"
#include "whatif/comparison_canvas.h"
#include "whatif/plan_table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvantis {

namespace {

// The values are row numbers of the content grid, counted from 0 at the top. Nothing is placed in
// table_row here: its number goes to the session, which builds the table there.
enum content_row { buttons_row, money_row, table_row, graph_row, panel_row };

void build_buttons(QWidget* content, QGridLayout* grid, compare_session& session) {
    auto* row = new QWidget(content);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    QPushButton* variant =
        make_button(row, "add_variant_button", QStringLiteral("Add Variant"), theme::button_variant::popup);
    QPushButton* from_file = make_button(row, "add_plan_from_file_button",
                                         QStringLiteral("Add Plan from File…"), theme::button_variant::popup);
    line->addWidget(variant);
    line->addWidget(from_file);
    line->addStretch(1);
    // The session's actions are read once, here, so they must be set before the buttons are built;
    // until then plan_commands holds null pointers.
    follow_action(variant, session.commands().add_variant);
    follow_action(from_file, session.commands().add_plan_from_file);
    place(grid, row, {buttons_row, 0}, pad(10, 10, 10, 4), stretch::horizontal);
}

money_controls build_money_row(QWidget* content, QGridLayout* grid, compare_session& session) {
    auto* row = new QWidget(content);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    money_controls money;
    money.todays_dollars =
        make_check_box(row, "check_todays_dollars", QStringLiteral("Show in today's dollars"));
    QLabel* label =
        make_label(row, {}, QString::fromUtf8(inflation_label) + QLatin1Char(':'), theme::table_font());
    money.inflation = make_entry(row, "entry_inflation");
    money.inflation->setAccessibleName(QString::fromUtf8(inflation_label));
    money.inflation->setMaximumWidth(80);
    label->setBuddy(money.inflation);
    reformat_on_focus_out(money.inflation);
    money.note = make_label(row, "todays_dollars_note", {}, theme::table_font());
    for (QWidget* widget : {static_cast<QWidget*>(money.todays_dollars), static_cast<QWidget*>(label),
                            static_cast<QWidget*>(money.inflation), static_cast<QWidget*>(money.note)})
        line->addWidget(widget);
    line->addStretch(1);
    // The edit in progress is taken before the figures are shown anew, so that they count what was
    // typed. With the session as context the connection ends with it, and the captured pointer is
    // not used afterwards.
    QObject::connect(money.todays_dollars, &QCheckBox::toggled, &session, [s = &session] {
        s->finish_editing();
        s->money_changed();
    });
    QObject::connect(money.inflation, &QLineEdit::editingFinished, &session,
                     [s = &session] { s->money_changed(); });
    place(grid, row, {money_row, 0}, pad(10, 4), stretch::horizontal);
    return money;
}

// The window never opens narrower than two plans' columns need, so that a variant is seen as it is added.
window_size designed_size(QWidget* window, const compare_session& session) {
    const QSize requested = unscrolled_size(window, content_size::requested);
    int width = requested.width();
    // With one column, room for a second is added: a name entry whose hint is 150 wide adds 162.
    // With two or more, the measured width already holds them.
    if (session.columns().size() == 1)
        width += session.columns().front().name->sizeHint().width() + 12;
    return {width, requested.height()};
}

} // namespace

QWidget* open_compare_window(QWidget* parent, const QString& first_name, const plan& first,
                             const dialog_services& dialogs, const plan_opener& open_results) {
    comparison one;
    one.plans.push_back({first_name, first});
    return open_compare_window(parent, one, {}, dialogs, open_results);
}

QWidget* open_compare_window(QWidget* parent, const comparison& opened, const QString& path,
                             const dialog_services& dialogs, const plan_opener& open_results) {
    QWidget* window = make_window(parent, "compare_window", compare_window_title_of(path), theme::window_bg);
    auto* session = new compare_session(window, dialogs, open_results);
    QWidget* content = add_scrolled_content(window);
    QGridLayout* grid = make_grid(content);
    // The buttons follow the menu's entries.
    add_compare_menus(*session);
    build_buttons(content, grid, *session);
    const money_controls money = build_money_row(content, grid, *session);

    auto* canvas = new comparison_canvas(content);
    place(grid, canvas, {graph_row, 0}, pad(10, 10), stretch::none, Qt::AlignLeft | Qt::AlignTop);
    QLabel* panel = make_label(content, "balance_panel",
                               QStringLiteral("Click the graph, or use Left and Right "
                                              "on it, to read every plan's balance at an age."),
                               theme::table_font());
    place(grid, panel, {panel_row, 0}, pad(10, 4, 10, 10), stretch::none, Qt::AlignLeft | Qt::AlignTop);
    // The empty row below the panel takes the spare height, so a tall window does not pull the
    // rows above apart.
    grid->setRowStretch(panel_row + 1, 1);

    add_status_bar(window);
    session->attach(grid, table_row, money, canvas, panel);
    session->show_money(opened);
    for (const named_plan& plan : opened.plans)
        session->add_plan(column_of(plan.name, plan.texts));
    // Settled after the last plan is in: may_close asks about what differs from this state, and
    // settling earlier would make the plans just opened count as unsaved edits.
    session->settle(path);
    // A window whose plans changed since they were opened or saved asks before it goes.
    ask_before_closing(window, [session] { return session->may_close(); });

    // Measured only now, since the width depends on the columns that the plans have brought.
    open_at_content_size(window, designed_size(window, *session), placement::centred);
    window->show();
    return window;
}

} // namespace corvantis
