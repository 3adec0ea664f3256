/*
 * Works back from a refusal message to the fields behind it, by comparing it with the known
 * message texts and re-reading the fields through text_of. The match is by whole text, so a
 * message reworded on its way here is still shown but leads to no field. The mark is kept apart
 * from this, as a dynamic property on each line edit that set_mark writes and the style sheet
 * turns into a border.
 */
#include "ui/input_check.h"

#include <QLineEdit>
#include <QStringList>
#include <QStyle>

namespace corvantis {

namespace {

// Must equal the attribute name in the selector of theme::entry_qss; if the two differ, fields are
// flagged but look no different.
constexpr const char* mark_property = "input_error";

void set_mark(QLineEdit* entry, bool marked) {
    entry->setProperty(mark_property, marked);
    // The style sheet reads the property when the widget is polished.
    entry->style()->unpolish(entry);
    entry->style()->polish(entry);
    entry->update();
}

} // namespace

std::vector<form_field> unconvertible_fields(const field_text_reader& text_of) {
    std::vector<form_field> failing;
    for (const field_facts& facts : form_fields)
        if (!field_text_converts(facts.field, text_of(facts.field)))
            failing.push_back(facts.field);
    return failing;
}

QString check_line(const std::vector<form_field>& fields) {
    if (fields.empty())
        return {};
    QStringList names;
    for (const form_field field : fields)
        names << QString::fromUtf8(field_label(field));
    return QStringLiteral("Check: %1.").arg(names.join(QStringLiteral(", ")));
}

namespace {

// The field a message other than the general one is about.
std::optional<form_field> field_refused(const std::string& message, const field_text_reader& text_of) {
    if (message == msg_end_age || message == msg_end_age_limit())
        return form_field::end_age;
    if (message == msg_period || message == msg_period_limit())
        return form_field::distribution_years;
    // The expected message is rebuilt from each field's current text, so text_of must still give
    // the text that was refused.
    for (const field_facts& facts : form_fields)
        if (message == misplaced_comma_message(facts.field, text_of(facts.field)))
            return facts.field;
    return std::nullopt;
}

} // namespace

input_error describe_input_error(const std::string& message, const field_text_reader& text_of) {
    input_error error{QString::fromStdString(message), {}, {}};
    if (message == msg_invalid_numbers)
        error.unconverted = unconvertible_fields(text_of);
    // If every field converts on this second reading, the general message stays a single line and
    // focus stays empty.
    if (!error.unconverted.empty()) {
        error.text += QLatin1Char('\n') + check_line(error.unconverted);
        error.focus = error.unconverted.front();
    } else if (message != msg_invalid_numbers) {
        error.focus = field_refused(message, text_of);
    }
    return error;
}

void mark_input_error(QLineEdit* entry) {
    set_mark(entry, true);
}

void clear_input_error_mark(QLineEdit* entry) {
    // Runs on each keystroke through clear_mark_on_edit, so an unmarked field is spared the
    // re-polish.
    if (has_input_error_mark(entry))
        set_mark(entry, false);
}

bool has_input_error_mark(const QLineEdit* entry) {
    // A field never marked lacks the property, and the invalid QVariant reads as false.
    return entry->property(mark_property).toBool();
}

void clear_mark_on_edit(QLineEdit* entry) {
    // The re-format on leaving runs after the field has lost the focus; only an edit made in the field
    // counts.
    QObject::connect(entry, &QLineEdit::textEdited, entry, [entry] {
        if (entry->hasFocus())
            clear_input_error_mark(entry);
    });
}

} // namespace corvantis
