#include "app/calculate.h"

#include <QCheckBox>
#include <QLineEdit>

#include <variant>

namespace corvantis {

field_text_reader form_reader(const main_form& form) {
    return [entries = form.entries](form_field field) {
        return entries[static_cast<std::size_t>(field)]->text().toStdString();
    };
}

void calculate(QWidget* root, const main_form& form, const app_services& services) {
    QCheckBox* check = form.check_derisk;
    auto outcome = run_calculation(form_reader(form), [check] { return check->isChecked(); });
    if (auto* message = std::get_if<std::string>(&outcome)) {
        services.tell(root, message_kind::error, QString::fromUtf8(input_error_title),
                      QString::fromStdString(*message));
        return;
    }
    services.open_results(root, std::get<std::shared_ptr<const projection>>(std::move(outcome)));
}

} // namespace corvantis
