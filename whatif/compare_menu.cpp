/*
 * Builds the menu bar of a comparison window and ties its entries to the session's methods and the
 * export functions. Actions hold plain pointers to the session and the window, so both must live
 * as long as the menus can be used. The entries for adding and removing plans are also handed to
 * the session, which enables and disables them as the number of plans changes.
 */
#include "whatif/compare_menu.h"

#include "ui/menus.h"
#include "whatif/compare_exports.h"
#include "whatif/compare_session.h"

#include <QMenu>
#include <QMenuBar>

#include <functional>

namespace corvantis {

QMenuBar* add_compare_menus(compare_session& session) {
    QWidget* window = session.window();
    compare_session* s = &session;
    // What was typed and not yet left counts: the entry is left first, as a click on the menu would.
    const auto edited_then = [s](std::function<void()> act) {
        // The returned closure owns act by move, because it runs long after edited_then has
        // returned.
        return [s, act = std::move(act)] {
            // Leaving the entry brings the session's plans and views up to date, so it has to come
            // before act reads them.
            s->finish_editing();
            act();
        };
    };
    QMenuBar* bar = add_menu_bar(window);
    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    // Bound without edited_then, as are the other session methods below: they finish the editing
    // themselves.
    add_menu_action(file, QStringLiteral("&Save Comparison…"), QKeySequence(QStringLiteral("Ctrl+S")),
                    "save_comparison_action", [s] { s->save_comparison(); });
    add_menu_action(file, QStringLiteral("Save &Column as Plan…"), {}, "save_column_action",
                    [s] { s->save_column_as_plan(); });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Export Comparison as CSV…"),
                    QKeySequence(QStringLiteral("Ctrl+E")), "export_comparison_action",
                    edited_then([s] { export_comparison_as_csv(*s); }));
    add_menu_action(file, QStringLiteral("Save Comparison &Report as PDF…"),
                    QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_comparison_report_action",
                    edited_then([s] { save_comparison_report(*s); }));
    add_menu_action(file, QStringLiteral("&Print…"), QKeySequence(QStringLiteral("Ctrl+P")), "print_action",
                    edited_then([s] { print_comparison_report(*s); }));
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), "close_action",
                    edited_then([window] { window->close(); }));

    QMenu* plans = add_menu(bar, QStringLiteral("&Plan"), "plan_menu");
    // A disabled entry's tooltip says why it is disabled.
    plans->setToolTipsVisible(true);
    plan_commands commands;
    commands.add_variant =
        add_menu_action(plans, QStringLiteral("Add &Variant"), QKeySequence(QStringLiteral("Ctrl+Shift+N")),
                        "add_variant_action", [s] { s->add_variant(); });
    commands.add_plan_from_file =
        add_menu_action(plans, QStringLiteral("Add Plan from &File…"), QKeySequence(QStringLiteral("Ctrl+O")),
                        "add_plan_from_file_action", [s] { s->add_plan_from_file(); });
    commands.remove_plan =
        add_menu_action(plans, QStringLiteral("&Remove Plan"), QKeySequence(Qt::Key_Delete),
                        "remove_plan_action", [s] { s->remove_focused_plan(); });
    // Needed before the first plan is added: add_plan ends in update_actions, which uses these
    // three actions without a null check.
    s->set_commands(commands);
    // Without an opener the entry is left out altogether rather than shown disabled, since no
    // later change in the window could make it usable.
    if (s->opens_results())
        add_menu_action(plans, QStringLiteral("Open in Results &Window"),
                        QKeySequence(QStringLiteral("Ctrl+R")), "open_results_action",
                        [s] { s->open_focused_plan(); });
    return bar;
}

} // namespace corvantis
