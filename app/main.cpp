#include "app/message_sink.h"
#include "app/startup.h"
#include "results/results_window.h"
#include "ui/theme.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    corvantis::theme::prepare_application();
    const corvantis::app_services services{
        corvantis::modal_message_boxes(),
        [](QWidget* root, std::shared_ptr<const corvantis::projection> shown) {
            corvantis::open_results_window(root, std::move(shown));
        },
    };
    return corvantis::run_application(services);
}
