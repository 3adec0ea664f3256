/*
 * Builds the Plan menu and opens comparison windows, either from the form or from a saved
 * comparison file. Both ways end in open_compare_window, which gets the shared dialogs and the
 * callback for opening results. The form's way goes through validated_projection first, the file's
 * way through read_comparison_file, and a failure in either is told before a window opens.
 */
#include "app/plan_menu.h"

#include "app/calculate.h"
#include "app/grid_entry.h"
#include "app/plan_actions.h"
#include "app/risk_entry.h"
#include "ui/menus.h"
#include "whatif/compare_session.h"
#include "whatif/compare_window.h"

#include <QDir>
#include <QFileInfo>

#include <QMenu>

namespace corvantis {

namespace {

const QString open_comparison_title = QStringLiteral("Open Comparison");

void open_comparison(QWidget* root, const app_services& services) {
    const file_places& places = *services.files.places;
    // Starts in the remembered folder, or in the home folder while there is none. An empty path
    // means no file was chosen, and nothing opens.
    const QString path =
        services.files.open(root, {open_comparison_title, QString::fromUtf8(comparison_filter),
                                   places.folder.isEmpty() ? QDir::homePath() : places.folder,
                                   QString::fromUtf8(comparison_extension)});
    if (!path.isEmpty())
        open_comparison_file(root, services, path);
}

void compare_form_plan(QWidget* root, const main_form& form, const app_services& services) {
    // The projection serves only as a check here: the window gets the form's texts through
    // plan_of, and a refusal has already been shown.
    if (!validated_projection(root, form, services))
        return;
    // Named as corvantis-cli --compare names it: by its file, when it has one.
    const QString& file_name = services.files.places->plan_name;
    open_compare_window(root, file_name.isEmpty() ? QStringLiteral("Plan A") : file_name, plan_of(form),
                        {services.tell, services.files}, services.open_results);
}

} // namespace

void open_comparison_file(QWidget* root, const app_services& services, const QString& path) {
    const comparison_read_result opened = read_comparison_file(path);
    if (!opened.read) {
        services.tell(root, message_kind::error, open_comparison_title, opened.error);
        return;
    }
    // Reached only after a successful read, so a file that could not be read is not remembered.
    services.files.places->remember(path);
    open_compare_window(root, *opened.read, QFileInfo(path).absoluteFilePath(),
                        {services.tell, services.files}, services.open_results);
}

QMenu* add_plan_menu(QMenuBar* bar, QWidget* root, const main_form& form, const app_services& services) {
    QMenu* menu = add_menu(bar, QStringLiteral("&Plan"), "plan_menu");
    add_menu_action(menu, QStringLiteral("&Compare Plans…"), QKeySequence(QStringLiteral("Ctrl+K")),
                    "compare_plans_action", [=] { compare_form_plan(root, form, services); });
    add_menu_action(menu, QStringLiteral("&Open Comparison…"), {}, "open_comparison_action",
                    [=] { open_comparison(root, services); });
    add_sensitivity_grid_entry(menu, root, form, services);
    add_market_risk_entry(menu, root, form, services);
    return menu;
}

} // namespace corvantis
