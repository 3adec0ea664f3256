/*
 * Builds the main window behind an agreement gate and runs the event loop around it.
 * start_main_window creates root first, as the parent the gate is given, and fills it after
 * agreement; run_application ties the end of the loop to root's destruction.
 */
#include "app/startup.h"

#include "app/disclaimer.h"
#include "app/main_window.h"
#include "app/plan_actions.h"
#include "app/plan_menu.h"
#include "files/comparison_file.h"

#include <QApplication>
#include <QWidget>

namespace corvantis {

QWidget* start_main_window(const app_services& services, const QString& plan_path) {
    auto* root = new QWidget;
    root->setObjectName("root");
    root->setAttribute(Qt::WA_DeleteOnClose);
    root->hide();

    if (show_disclaimer(root, services.tell) != gate_outcome::agreed) {
        // WA_DeleteOnClose acts when a widget closes; nothing here closes root, so a refusal
        // deletes it directly.
        delete root;
        return nullptr;
    }
    const main_form form = build_main_window(root, services);
    if (is_comparison_path(plan_path))
        open_comparison_file(root, services, plan_path);
    else if (!plan_path.isEmpty())
        open_plan_into(root, form, services, *form.plan_file, plan_path);
    return root;
}

int run_application(const app_services& services, const QString& plan_path) {
    QWidget* root = start_main_window(services, plan_path);
    // A refusal is a normal end of the run, with status 0, and the event loop is not entered.
    if (root == nullptr)
        return 0;
    // Every results window and pop-up is a descendant of root, so they all close with it.
    QObject::connect(root, &QObject::destroyed, qApp, &QCoreApplication::quit);
    return QApplication::exec();
}

} // namespace corvantis
