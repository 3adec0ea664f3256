#include "app/calculate.h"

#include "app/input_check.h"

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
        std::vector<form_field> unconverted;
        if (*message == msg_invalid_numbers)
            unconverted = unconvertible_fields(form_reader(form));
        QString text = QString::fromStdString(*message);
        if (!unconverted.empty())
            text += QLatin1Char('\n') + check_line(unconverted);
        services.tell(root, message_kind::error, QString::fromUtf8(input_error_title), text);
        // The box has closed: the user goes on at the first field it named.
        for (const form_field field : unconverted)
            mark_input_error(form.entries[static_cast<std::size_t>(field)]);
        if (!unconverted.empty())
            form.entries[static_cast<std::size_t>(unconverted.front())]->setFocus(Qt::OtherFocusReason);
        return;
    }
    services.open_results(root, std::get<std::shared_ptr<const projection>>(std::move(outcome)));
}

} // namespace corvantis
