/*
 * Reads the command line, creates the application, wires the services together and hands over to
 * run_application, whose result is the exit status.
 */
#include "app/command_line.h"
#include "app/startup.h"
#include "results/results_window.h"
#include "ui/message_sink.h"
#include "ui/theme.h"

#include <QApplication>

int main(int argc, char** argv) {
    const QString plan_path = corvantis::plan_from_command_line(argc, argv);
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    corvantis::app_services services{corvantis::modal_message_boxes(), {}};
    // dialogs is copied out of services before open_results is assigned, so the stored function
    // does not contain itself.
    services.open_results = [dialogs = corvantis::dialog_services{services.tell, services.files}](
                                QWidget* root, std::shared_ptr<const corvantis::projection> shown) {
        corvantis::open_results_window(root, std::move(shown), dialogs);
    };
    return corvantis::run_application(services, plan_path);
}
