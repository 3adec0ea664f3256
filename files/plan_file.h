// A plan: the form's eight texts and the check box, kept in a small JSON file (extension .corvantis):
//   { "corvantis_plan": 1, "current_age": "45", ..., "desired_annual_distribution_input": "40,000",
//     "do_not_derisk": false }
// Each field's value is its text as the form shows it, valid or not; a number is accepted too and read as its
// shortest text. Every key must be present and no other key may be, so a typo is never silently ignored; only
// a file of an older format lacks the keys of the fields added since, which take their older texts.
#pragma once

#include "engine/form_fields.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace corvantis {

inline constexpr int plan_format_version = 1;
inline constexpr const char* plan_version_key = "corvantis_plan";
inline constexpr const char* plan_derisk_key = "do_not_derisk";
inline constexpr const char* plan_extension = "corvantis";
inline constexpr const char* plan_filter = "Corvantis plans (*.corvantis)";

// The formats a reader opens, 1 to version, and each field with the format that first saved it. Tests give a
// table of their own, as no field of today's is newer than the first format.
struct plan_format {
    int version = plan_format_version;
    const std::array<field_facts, form_field_count>* fields = &form_fields;
};

constexpr bool fields_known_to(const plan_format& format) {
    for (const field_facts& field : *format.fields)
        if (field.since_plan_format > format.version)
            return false;
    return true;
}
static_assert(fields_known_to(plan_format{}), "the plan format steps with each field it adds");

// A line entry holds at most this many characters; a longer text could not be shown as saved.
inline constexpr int plan_field_max_length = 32767;

struct plan {
    std::array<QString, form_field_count> fields; // in the form's order, texts as shown
    bool do_not_derisk = false;
    friend bool operator==(const plan&, const plan&) = default;
};

// Either a plan, or one sentence naming the file and what is wrong with it.
struct plan_read_result {
    std::optional<plan> read;
    QString error;
};

// e.g. "plan.corvantis" was saved by a newer Corvantis (plan format 2); this version opens format 1.
plan_read_result parse_plan(const QByteArray& bytes, const QString& file_name_for_messages,
                            const plan_format& format = {});

// parse_plan of the file's bytes; an unreadable or missing file gets its reason, e.g.
// Could not open "/home/ann/plan.corvantis": No such file or directory.
plan_read_result read_plan_file(const QString& path);

// Indented UTF-8 JSON ending in a line break, in the newest format.
QByteArray plan_json(const plan& saved, const plan_format& format = {});

// write_atomically of plan_json: "" on success, else the reason.
QString write_plan_file(const QString& path, const plan& saved);

} // namespace corvantis
