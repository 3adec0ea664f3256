// The form's eight fields, each described once: every list of fields (the form's rows, a plan file's keys,
// corvantis-cli's options, a report's inputs, the tests' lists) is built from this table, so that adding or
// renaming a field is one edit.
#pragma once

#include "engine/enum_table.h"
#include "engine/projection.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace corvantis {

// In the order the form reads them; the order decides which refusal a user sees first.
enum class form_field {
    current_age,
    end_age,
    growth,
    annual_contrib,
    starting_principal,
    lt_tax,
    distribution_years,
    desired_distribution,
};

inline constexpr std::size_t form_field_count = 8;

// How a field's number is read and shown: a whole number, a rate in percent, or dollars.
enum class field_kind { whole, percent, money };

struct field_facts {
    form_field field;
    const char* label;       // as the form shows it, without its colon: "Assumed Growth (%)"
    const char* key;         // a plan file's key and the JSON inputs' key
    const char* option;      // corvantis-cli's option, without its dashes
    const char* value_name;  // the option's value in corvantis-cli --help
    const char* object_name; // the form's entry
    field_kind kind;
    std::int64_t projection_inputs::*whole = nullptr; // a whole-number field's member
    double projection_inputs::*real = nullptr;        // any other field's
    // The plan format that first saved the field, and the text the field takes from a file of an older
    // format, which has no key for it.
    int since_plan_format = 1;
    const char* older_plan_text = "";
};

inline constexpr std::array<field_facts, form_field_count> form_fields{{
    {form_field::current_age, "Current Age", "current_age", "current-age", "AGE", "entry_current_age",
     field_kind::whole, &projection_inputs::current_age},
    {form_field::end_age, "End Age", "end_age", "end-age", "AGE", "entry_end_age", field_kind::whole,
     &projection_inputs::end_age},
    {form_field::growth, "Assumed Growth (%)", "growth_percent", "growth", "PERCENT", "entry_growth",
     field_kind::percent, nullptr, &projection_inputs::growth_percent},
    {form_field::annual_contrib, "Annual Contributions", "annual_contrib", "contributions", "AMOUNT",
     "entry_annual_contrib", field_kind::money, nullptr, &projection_inputs::annual_contrib},
    {form_field::starting_principal, "Starting Principal", "starting_principal", "principal", "AMOUNT",
     "entry_starting_principal", field_kind::money, nullptr, &projection_inputs::starting_principal},
    {form_field::lt_tax, "Long Term Capital Gains Tax Rate (%)", "lt_cap_gains_tax_percent", "tax", "PERCENT",
     "entry_lt_tax", field_kind::percent, nullptr, &projection_inputs::lt_cap_gains_tax_percent},
    {form_field::distribution_years, "Desired Distribution Period (years)", "distribution_years", "years",
     "YEARS", "entry_distribution_years", field_kind::whole, &projection_inputs::distribution_years},
    {form_field::desired_distribution, "Desired Annual Distribution", "desired_annual_distribution_input",
     "desired", "AMOUNT", "entry_desired_distribution", field_kind::money, nullptr,
     &projection_inputs::desired_annual_distribution_input},
}};

static_assert(in_enum_order(form_fields, &field_facts::field), "form_fields[i] must describe form_field(i)");

// A whole-number field has a whole member and no other; every other field a real one.
constexpr bool fields_name_their_members() {
    for (const field_facts& f : form_fields) {
        const bool whole = f.kind == field_kind::whole;
        if ((f.whole != nullptr) != whole || (f.real != nullptr) == whole)
            return false;
    }
    return true;
}
static_assert(fields_name_their_members(), "each field states the member of the inputs it fills");

// A field that older plan files lack says what they mean by leaving it out.
constexpr bool later_fields_have_older_texts() {
    for (const field_facts& f : form_fields)
        if (f.since_plan_format > 1 && *f.older_plan_text == '\0')
            return false;
    return true;
}
static_assert(later_fields_have_older_texts(),
              "a field added to the plan format names its text in older files");

constexpr const field_facts& facts_of(form_field field) {
    return form_fields[static_cast<std::size_t>(field)];
}

// The form's label of a field, without its colon: "Assumed Growth (%)".
constexpr const char* field_label(form_field field) {
    return facts_of(field).label;
}

// Whether the form reads the field as a whole number (the ages and the distribution period).
constexpr bool is_whole_number_field(form_field field) {
    return facts_of(field).kind == field_kind::whole;
}

// Whether an order of the fields, such as a page's that groups them otherwise than the form, names each once.
constexpr bool names_each_field_once(const std::array<form_field, form_field_count>& order) {
    std::array<int, form_field_count> seen{};
    for (form_field field : order)
        ++seen[static_cast<std::size_t>(field)];
    for (int times : seen)
        if (times != 1)
            return false;
    return true;
}

// What a screen reader says for the field's entry: its label as the form shows it, "Assumed Growth (%):".
std::string field_accessible_name(form_field field);

// A whole-number field's value, exact however large (a double would round ages beyond 2^53); 0 for the
// other fields.
std::int64_t whole_input_value(const projection_inputs& inputs, form_field field);

// The field's value in a plan's inputs, as a double.
//   input_value(samples::typical, form_field::end_age) == 65.0
double input_value(const projection_inputs& inputs, form_field field);

// A text that the form reads back as exactly the field's value: shortest round-trip digits, no grouping.
//   input_text(in, form_field::growth) == "7.25" where in.growth_percent == 7.25
std::string input_text(const projection_inputs& inputs, form_field field);

// The field's value as a report shows it: "45", "7.25", "$10,000.00".
std::string input_display_text(const projection_inputs& inputs, form_field field);

} // namespace corvantis
