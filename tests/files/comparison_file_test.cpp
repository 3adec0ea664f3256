/*
 * Checks that a comparison saved as JSON reads back equal, and that unusable JSON is refused with
 * an exact message. The round trip goes through a real file with write_comparison_file and
 * read_comparison_file, while the refusals hand bytes straight to parse_comparison. Both ways of
 * reading return a result whose read is set on success and whose error explains a failure.
 */
#include "files/comparison_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <string>

namespace corvantis {
namespace {

// The fields are texts as typed, thousands commas included, so the round trip also shows that they
// are not reformatted. The list has eight entries and the loop runs to form_field_count, so a
// further form field needs an entry here, or the loop reads past the end.
plan sample_plan(const char* end_age) {
    plan texts;
    const char* fields[] = {"40", end_age, "7", "10,000", "50,000", "15", "25", "40,000"};
    for (std::size_t i = 0; i < form_field_count; ++i)
        texts.fields[i] = QString::fromUtf8(fields[i]);
    return texts;
}

// The two plans differ in name, end age and the do_not_derisk box, so mixing them up breaks
// equality. 3.25 is exact in binary, which lets the rate be compared with ==.
comparison two_plans() {
    comparison saved;
    saved.plans = {{"Plan A", sample_plan("65")}, {"retire later", sample_plan("67")}};
    saved.plans[1].texts.do_not_derisk = true;
    saved.todays_dollars_shown = true;
    saved.inflation_percent = 3.25;
    return saved;
}

TEST(comparison_file, round_trips_every_name_field_box_and_the_money) {
    QTemporaryDir dir;
    const QString path = dir.filePath("two.corvantis-comparison");
    ASSERT_EQ(write_comparison_file(path, two_plans()), "");
    const comparison_read_result read = read_comparison_file(path);
    ASSERT_TRUE(read.read) << read.error.toStdString();
    EXPECT_EQ(*read.read, two_plans());
    const QByteArray json = comparison_json(two_plans());
    // Pins the layout as well as the content: four spaces for each level, with the format number
    // as the first key.
    EXPECT_TRUE(json.startsWith("{\n    \"corvantis_comparison\": 1,")) << json.toStdString();
    EXPECT_TRUE(json.contains(
        "\"todays_dollars\": {\n        \"inflation_percent\": 3.25,\n        \"shown\": true"));
    EXPECT_TRUE(is_comparison_path(path));
    // The shorter suffix is the beginning of the comparison suffix, so a loose match on
    // ".corvantis" would wrongly accept it.
    EXPECT_FALSE(is_comparison_path("two.corvantis"));
}

// The name only labels a failed check. The message is compared in full, so a change of wording has
// to be made here too.
struct refusal_case {
    const char* name;
    std::string json;
    std::string message;
};

// A plan within the file is refused as a plan file would be, and the message names it.
TEST(comparison_file, refusals_name_the_file_and_the_plan) {
    // A complete plan from which the broken ones are derived by a single change, so that a refusal
    // has one cause.
    const std::string plan_a =
        R"({"name": "Plan A", "current_age": "40", "end_age": "65", "growth_percent": "7",
        "annual_contrib": "10,000", "starting_principal": "50,000", "lt_cap_gains_tax_percent": "15",
        "distribution_years": "25", "desired_annual_distribution_input": "40,000", "do_not_derisk": false})";
    const std::string money = R"("todays_dollars": {"shown": false, "inflation_percent": 2.5})";
    // Wraps plans and the remaining keys into a whole file; file("", money) gives an empty plans
    // list.
    const auto file = [&](const std::string& plans, const std::string& rest) {
        return R"({"corvantis_comparison": 1, "plans": [)" + plans + "], " + rest + "}";
    };
    std::string no_end_age = plan_a;
    // 17 is the length of the key, its value, the comma and the space after it. Taking the
    // separator along keeps the JSON valid, so the refusal is about the missing key and not the
    // syntax.
    no_end_age.replace(no_end_age.find(R"("end_age": "65", )"), 17, "");
    std::string renamed = plan_a;
    renamed.replace(renamed.find("Plan A"), 6, "Retire at 62");
    // A plan without a usable name is called by its position, counted from 1; a name of blanks
    // counts as empty. Seven plans are one more than the limit. The wrong-kind case edits renamed
    // in place: the search for "40" with both quotes finds current_age, since "40,000" has a comma
    // where the closing quote would be.
    const refusal_case cases[] = {
        {"a plan file", R"({"corvantis_plan": 1})",
         R"("c" is not a Corvantis comparison: it has no "corvantis_comparison" key.)"},
        {"a newer format", R"({"corvantis_comparison": 2})",
         R"("c" was saved by a newer Corvantis (comparison format 2); this version opens format 1.)"},
        {"no plans", file("", money), R"(In "c", "plans" must be a list of 1 to 6 plans.)"},
        {"seven plans",
         file(plan_a + "," + plan_a + "," + plan_a + "," + plan_a + "," + plan_a + "," + plan_a + "," +
                  plan_a,
              money),
         R"(In "c", "plans" must be a list of 1 to 6 plans.)"},
        {"a plan without a name", file(R"({"current_age": "40"})", money),
         R"(Plan 1 in "c" has no "name" key.)"},
        {"an empty name", file(R"({"name": " "})", money),
         R"(In plan 1 in "c", "name" must be a text that is not empty.)"},
        {"a field missing", file(plan_a + "," + no_end_age, money),
         R"(Plan "Plan A" in "c" has no "end_age" key.)"},
        {"a field of the wrong kind", file(renamed.replace(renamed.find(R"("40")"), 4, "[]"), money),
         R"(In plan "Retire at 62" in "c", "current_age" must be text or a number.)"},
        {"an unknown key in a plan",
         file(plan_a.substr(0, plan_a.size() - 1) + R"(, "colour": "red"})", money),
         R"(Plan "Plan A" in "c" has an unknown key "colour".)"},
        {"no money", file(plan_a, R"("x": 1)"), R"("c" has an unknown key "x".)"},
        {"the money without a rate", file(plan_a, R"("todays_dollars": {"shown": true})"),
         R"(In the "todays_dollars" of "c", "inflation_percent" must be a number.)"},
        {"a key twice", R"({"corvantis_comparison": 1, "corvantis_comparison": 1})",
         R"("c" has the key "corvantis_comparison" twice.)"},
    };
    for (const refusal_case& c : cases) {
        // "c" stands in for a file name and is what the messages quote.
        const comparison_read_result read = parse_comparison(QByteArray::fromStdString(c.json), "c");
        EXPECT_FALSE(read.read) << c.name;
        EXPECT_EQ(read.error.toStdString(), c.message) << c.name;
    }
}

} // namespace
} // namespace corvantis
