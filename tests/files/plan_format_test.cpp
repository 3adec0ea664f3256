/*
 * Checks that a later plan format could add a field while older files still open, by laying a
 * made-up format 2 over today's fields. That format goes as an argument to the functions that read
 * and write plans and comparisons. One table of cases is read first as plan files and then as
 * plans inside a comparison, with the placeholders in each message filled in to suit. A further
 * test writes format 2 and reads it back, and the last one passes no format and holds today's
 * bytes fixed.
 */
#include "files/comparison_file.h"
#include "files/plan_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>

namespace corvantis {
namespace {

// Today's fields, with the desired distribution as if format 2 had added it and older plans meant none.
constexpr std::array<field_facts, form_field_count> fields_with_a_later_one() {
    // Works on a copy, so form_fields keeps its own values for the test that uses today's format.
    // Indexing by the enum value relies on the table standing in the order of form_field.
    std::array<field_facts, form_field_count> fields = form_fields;
    fields[static_cast<std::size_t>(form_field::desired_distribution)].since_plan_format = 2;
    fields[static_cast<std::size_t>(form_field::desired_distribution)].older_plan_text = "0";
    return fields;
}
// Needs static storage, as format_2 keeps its address and is itself a constant expression.
constexpr std::array<field_facts, form_field_count> later_fields = fields_with_a_later_one();
constexpr plan_format format_2{2, &later_fields};
// The position is the comparison format less one: a comparison of format 1 holds plans of format
// 1, and one of format 2 plans of format 2.
constexpr std::array<int, 2> plan_formats_of_comparisons_1_2{1, 2};
const comparison_format comparison_format_2{plan_formats_of_comparisons_1_2, format_2};

const char* const later_key = "desired_annual_distribution_input";

// The desired distribution is 40,000 and not 0, so a value read from the file can be told from the
// older text filled in for a missing key.
plan sample_plan() {
    return {{"40", "65", "7.0", "10,000", "50,000", "15.0", "25", "40,000"}, false};
}

// Takes its plan by value and changes only that copy. The text must equal older_plan_text in
// fields_with_a_later_one.
plan with_older_text(plan texts) {
    texts.fields[static_cast<std::size_t>(form_field::desired_distribution)] = "0";
    return texts;
}

// The sample's keys in a file of the given format, less the one named.
QJsonObject plan_object(int version, const char* left_out) {
    QJsonObject object = QJsonDocument::fromJson(plan_json(sample_plan())).object();
    // Replaces the version plan_json wrote, so the keys stay those of today whatever version the
    // case claims.
    object.insert(QLatin1String(plan_version_key), version);
    // Removing a key the object does not hold changes nothing, which is how a case leaves out
    // none.
    object.remove(QLatin1String(left_out));
    return object;
}

struct format_case {
    const char* name;
    int version;
    const char* left_out; // "" for none
    // No value means that the file must be refused with the message below.
    std::optional<plan> read;
    // {where} stands for where the values are (the plan file, or the plan within a comparison), {file} for
    // the file and {kind} for its kind
    const char* message;
};

// For the plan within a comparison, "{where} has no \"end_age\" key." becomes: Plan "Plan A" in
// "c" has no "end_age" key. A plan file passes the same text for {where} and {file}.
std::string message_in(const char* message, const QString& where, const QString& file, const char* kind) {
    return QString::fromUtf8(message)
        .replace("{where}", where)
        .replace("{file}", file)
        .replace("{kind}", kind)
        .toStdString();
}

// Each case as a plan file and as the one plan of a comparison, whose format 1 holds plans of format 1.
const format_case format_cases[] = {
    {"current file, every key", 2, "", sample_plan(), ""},
    {"older file without the later field", 1, later_key, with_older_text(sample_plan()), ""},
    {"older file that has the later field", 1, "", sample_plan(), ""},
    {"current file without the later field", 2, later_key, std::nullopt,
     "{where} has no \"desired_annual_distribution_input\" key."},
    {"older file without a field it had", 1, "end_age", std::nullopt, "{where} has no \"end_age\" key."},
    {"newer file", 3, "", std::nullopt,
     "{file} was saved by a newer Corvantis ({kind} format 3); this version opens formats 1 to 2."},
};

TEST(plan_format, a_later_field_takes_its_older_text_only_in_an_older_file) {
    for (const format_case& c : format_cases) {
        const QByteArray bytes = QJsonDocument(plan_object(c.version, c.left_out)).toJson();
        // Passing format_2 is what makes version 2 current and version 3 too new here.
        const plan_read_result opened = parse_plan(bytes, "p.corvantis", format_2);
        EXPECT_EQ(opened.read, c.read) << c.name;
        EXPECT_EQ(opened.error.toStdString(),
                  message_in(c.message, "\"p.corvantis\"", "\"p.corvantis\"", "plan"))
            << c.name;
    }
}

TEST(plan_format, a_comparison_reads_its_plans_in_the_plan_format_of_its_own) {
    for (const format_case& c : format_cases) {
        QJsonObject one = plan_object(c.version, c.left_out);
        // Inside a comparison the version belongs to the file and not to each plan, so the key
        // moves out to the outer object and a name takes its place in the plan.
        one.remove(QLatin1String(plan_version_key));
        one.insert("name", "Plan A");
        const QJsonObject file{{comparison_version_key, c.version},
                               {"plans", QJsonArray{one}},
                               {"todays_dollars", QJsonObject{{"shown", false}, {"inflation_percent", 2.5}}}};
        const comparison_read_result opened =
            parse_comparison(QJsonDocument(file).toJson(), "c", comparison_format_2);
        EXPECT_EQ(opened.read.has_value(), c.read.has_value()) << c.name;
        if (opened.read) {
            EXPECT_EQ(opened.read->plans.at(0).texts, *c.read) << c.name;
        }
        EXPECT_EQ(opened.error.toStdString(),
                  message_in(c.message, "Plan \"Plan A\" in \"c\"", "\"c\"", "comparison"))
            << c.name;
    }
}

TEST(plan_format, writes_its_newest_format_and_reads_it_back) {
    const plan_read_result plan_opened =
        parse_plan(plan_json(sample_plan(), format_2), "p.corvantis", format_2);
    // The version has to follow the format handed in, or the file would be read back under the
    // rules for older plans.
    EXPECT_TRUE(plan_json(sample_plan(), format_2).contains("\"corvantis_plan\": 2,"));
    EXPECT_EQ(plan_opened.read, sample_plan()) << plan_opened.error.toStdString();
    // One named plan, today's dollars not shown, and the inflation percent kept all the same.
    const comparison saved{{{"Plan A", sample_plan()}}, false, 2.5};
    const QByteArray comparison_bytes = comparison_json(saved, comparison_format_2);
    EXPECT_TRUE(comparison_bytes.contains("\"corvantis_comparison\": 2,"));
    EXPECT_EQ(parse_comparison(comparison_bytes, "c", comparison_format_2).read, saved);
}

// Files saved today open in any later version only if today's bytes stay as they are.
TEST(plan_format, a_plan_saved_today_is_the_format_1_file) {
    // QJsonObject keeps its keys sorted, so they stand in alphabetical order and not in form
    // order.
    EXPECT_EQ(plan_json(sample_plan()).toStdString(), R"({
    "annual_contrib": "10,000",
    "corvantis_plan": 1,
    "current_age": "40",
    "desired_annual_distribution_input": "40,000",
    "distribution_years": "25",
    "do_not_derisk": false,
    "end_age": "65",
    "growth_percent": "7.0",
    "lt_cap_gains_tax_percent": "15.0",
    "starting_principal": "50,000"
}
)");
}

} // namespace
} // namespace corvantis
