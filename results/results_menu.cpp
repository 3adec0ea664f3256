/*
 * Builds the File menu and ties its entries to the projection the window shows. The handlers hold
 * copies of the shared pointer and of dialogs, so they work long after this call returns. The
 * compare and grid windows also receive an opener that calls open_results_window, so a plan opened
 * from them gets a results window like this one.
 */
#include "results/results_menu.h"

#include "results/csv_export_action.h"
#include "results/report_actions.h"
#include "results/results_window.h"
#include "risk/risk_window.h"
#include "ui/menus.h"
#include "whatif/compare_window.h"
#include "whatif/grid_window.h"
#include "whatif/plan_column.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace corvantis {

namespace {

// What the windows opened from this one open a plan's results with, as Calculate would.
plan_opener opener_of(const dialog_services& dialogs) {
    // dialogs is captured by copy because the opener outlives the call that made it.
    return [dialogs](QWidget* root, std::shared_ptr<const projection> shown) {
        open_results_window(root, std::move(shown), dialogs);
    };
}

} // namespace

QMenuBar* add_results_menu(QWidget* window, std::shared_ptr<const projection> shown,
                           const dialog_services& dialogs) {
    QMenuBar* bar = add_menu_bar(window);
    QMenu* file = add_menu(bar, QStringLiteral("&File"), "file_menu");
    // The action is created with an empty handler and connected separately, because its handler
    // passes the action itself to the export and so needs the pointer first.
    QAction* export_csv = add_menu_action(file, QStringLiteral("&Export Schedules as CSV…"),
                                          QKeySequence(QStringLiteral("Ctrl+E")), "export_csv_action", {});
    // With window as the context object, Qt drops this connection when the window is destroyed, so
    // the raw pointer in the capture is not used afterwards.
    QObject::connect(export_csv, &QAction::triggered, window,
                     [=] { export_schedules_as_csv(window, shown, dialogs, export_csv); });
    add_menu_action(file, QStringLiteral("Save &Report as PDF…"),
                    QKeySequence(QStringLiteral("Ctrl+Shift+S")), "save_report_action",
                    [=] { save_report_as_pdf(window, shown, dialogs); });
    add_menu_action(file, QStringLiteral("&Print…"), QKeySequence(QStringLiteral("Ctrl+P")), "print_action",
                    [=] { print_report(window, shown, dialogs); });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("Compare with &Variants…"), QKeySequence(QStringLiteral("Ctrl+K")),
                    "compare_action", [=] {
                        // The plan is derived from the projection when the entry is chosen, not
                        // when the menu is built.
                        open_compare_window(window, QStringLiteral("Plan A"), plan_of_inputs(*shown), dialogs,
                                            opener_of(dialogs));
                    });
    add_menu_action(file, QStringLiteral("Sensitivity &Grid…"), QKeySequence(QStringLiteral("Ctrl+G")),
                    "sensitivity_grid_action", [=] {
                        open_sensitivity_grid(window, *shown, {dialogs, opener_of(dialogs)});
                    });
    add_menu_action(file, QStringLiteral("&Market Risk…"), QKeySequence(QStringLiteral("Ctrl+M")),
                    "market_risk_action", [=] { open_market_risk(window, shown, dialogs); });
    file->addSeparator();
    add_menu_action(file, QStringLiteral("&Close"), QKeySequence(QStringLiteral("Ctrl+W")), "close_action",
                    [window] { window->close(); });
    return bar;
}

} // namespace corvantis
