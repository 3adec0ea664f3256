#include "app/calculate.h"

#include "engine/calculation.h"
#include "ui/input_check.h"

#include <QCheckBox>
#include <QLineEdit>

#include <variant>

namespace corvantis {

field_text_reader form_reader(const main_form& form) {
    return [entries = form.entries](form_field field) {
        return entries[static_cast<std::size_t>(field)]->text().toStdString();
    };
}

std::shared_ptr<const projection> validated_projection(QWidget* root, const main_form& form,
                                                       const app_services& services) {
    QCheckBox* check = form.check_derisk;
    auto outcome = run_calculation(form_reader(form), [check] { return check->isChecked(); });
    // Each press judges the form afresh: a mark stays only on a field this press refuses.
    for (QLineEdit* entry : form.entries)
        clear_input_error_mark(entry);
    if (auto* message = std::get_if<std::string>(&outcome)) {
        const input_error error = describe_input_error(*message, form_reader(form));
        services.tell(root, message_kind::error, QString::fromUtf8(input_error_title), error.text);
        // The box has closed: the user goes on at the field it named first.
        for (const form_field field : error.unconverted)
            mark_input_error(form.entries[static_cast<std::size_t>(field)]);
        if (error.focus)
            form.entries[static_cast<std::size_t>(*error.focus)]->setFocus(Qt::OtherFocusReason);
        return nullptr;
    }
    return std::get<std::shared_ptr<const projection>>(std::move(outcome));
}

void calculate(QWidget* root, const main_form& form, const app_services& services) {
    if (auto shown = validated_projection(root, form, services))
        services.open_results(root, std::move(shown));
}

} // namespace corvantis
