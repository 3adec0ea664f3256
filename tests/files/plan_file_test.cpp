/*
 * Checks that a plan's texts survive the way to a file and back, and that each malformed file is
 * refused with one exact message. unusual_plan supplies the texts for the round trips and also for
 * valid_object, whose JSON the helpers setting, without and twice each alter in one place. The
 * parse_plan tests hand over bytes and a file name directly, while the tests that write or open
 * files work in a temporary directory of their own. A refusal must come without a plan, and a plan
 * that opens must come without an error.
 */
#include "files/plan_file.h"

#include "file_faults.h"
#include "files/native_path.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

namespace corvantis {

// Stands outside the unnamed namespace because GoogleTest finds it by argument-dependent lookup in
// the namespace of plan, and that lookup does not reach into an unnamed namespace nested there.
void PrintTo(const plan& shown, std::ostream* os) {
    // The quotes make an empty field or a stray space visible in a failure message.
    for (const QString& field : shown.fields)
        *os << '"' << field.toStdString() << "\" ";
    *os << "do_not_derisk " << shown.do_not_derisk;
}

namespace {

using namespace testing_support;

// Texts a form can hold: valid, half-typed, empty, and characters JSON must escape.
plan unusual_plan() {
    // The last text lands under desired_annual_distribution_input, where the JSON test looks for
    // it. Its 𝄞 lies beyond the first plane, so it takes two QChars in memory and four bytes in
    // UTF-8.
    return {{"45", "", "7.5", "10,000", "1e5", "15%", "12 000", "say \"40\" \\ € 𝄞"}, true};
}

TEST(plan_file, round_trips_every_text_through_save_and_open) {
    QTemporaryDir dir;
    const QString path = dir.filePath("retire.corvantis");
    // Both plans go to the same path, so the second save must also replace an existing file
    // completely.
    for (const plan& saved : {unusual_plan(), plan{}}) {
        ASSERT_EQ(write_plan_file(path, saved), "");
        const plan_read_result opened = read_plan_file(path);
        EXPECT_EQ(opened.error, "");
        EXPECT_EQ(opened.read, saved);
    }
}

TEST(plan_file, is_utf8_json_with_the_format_version_and_one_key_per_field) {
    const QByteArray json = plan_json(unusual_plan());
    EXPECT_TRUE(json.contains("\"corvantis_plan\": 1,"));
    EXPECT_TRUE(json.contains("\"desired_annual_distribution_input\": \"say \\\"40\\\" \\\\ € 𝄞\""));
    EXPECT_TRUE(json.contains("\"do_not_derisk\": true"));
    EXPECT_TRUE(json.endsWith("}\n"));
}

TEST(parse_plan, takes_a_number_as_its_shortest_text) {
    // Numbers and texts are mixed on purpose: distribution_years is given as text and must come
    // through untouched beside the converted numbers.
    const plan_read_result opened = parse_plan(R"({"corvantis_plan": 1, "current_age": 45, "end_age": 65.0,
        "growth_percent": 7.25, "annual_contrib": 10000, "starting_principal": 1e20,
        "lt_cap_gains_tax_percent": -2.5, "distribution_years": "30", "desired_annual_distribution_input": 0.1,
        "do_not_derisk": false})",
                                               "n.corvantis");
    ASSERT_EQ(opened.error, "");
    // The texts stand in form order, not in the order of the keys above. 65.0 loses its fraction
    // and becomes 65, and 1e20 becomes 1e+20, the shortest text that still gives the same number.
    EXPECT_EQ(opened.read, (plan{{"45", "65", "7.25", "10000", "1e+20", "-2.5", "30", "0.1"}, false}));
}

struct malformed_case {
    const char* name;
    QByteArray bytes;
    const char* message; // %1 stands for the file's name in quotes
};

// Starts from what plan_json writes, so each case below differs from a good plan only in the fault
// it names.
QJsonObject valid_object() {
    return QJsonDocument::fromJson(plan_json(unusual_plan())).object();
}

// Inserting replaces the value of a key that is there and adds a key that is not, so the same
// helper makes both wrong values and unknown keys.
QByteArray setting(const char* key, const QJsonValue& value) {
    QJsonObject object = valid_object();
    object.insert(QLatin1String(key), value);
    return QJsonDocument(object).toJson();
}

QByteArray without(const char* key) {
    QJsonObject object = valid_object();
    object.remove(QLatin1String(key));
    return QJsonDocument(object).toJson();
}

// A valid plan with one more member at its end, written as JSON text.
QByteArray twice(const char* key, const char* value) {
    // A QJsonObject cannot hold one key twice, hence the work on text. Compact JSON ends in its
    // closing brace with no line break after it, so chopping one byte reopens the object: {"a":1}
    // becomes {"a":1,"end_age":"70"}.
    QByteArray json = QJsonDocument(valid_object()).toJson(QJsonDocument::Compact);
    json.chop(1);
    return json + ",\"" + key + "\":" + value + "}";
}

TEST(parse_plan, refuses_each_malformed_plan_with_one_message_naming_the_file) {
    const malformed_case cases[] = {
        {"empty file", "", "%1 is not a Corvantis plan: it is empty."},
        {"blank file", " \n\t\n", "%1 is not a Corvantis plan: it is empty."},
        {"null", "null", "%1 is not a Corvantis plan: it holds no JSON object."},
        {"a number", "7\n", "%1 is not a Corvantis plan: it holds no JSON object."},
        {"a text", "\"plan\"", "%1 is not a Corvantis plan: it holds no JSON object."},
        {"not json", "retire at 65", "%1 is not a Corvantis plan: it is not valid JSON (illegal value)."},
        {"cut short", R"({"corvantis_plan": 1, "end_age": "6)",
         "%1 is not a Corvantis plan: it is not valid JSON (unterminated string)."},
        {"an array", "[1, 2]", "%1 is not a Corvantis plan: it holds no JSON object."},
        {"no version", without("corvantis_plan"),
         "%1 is not a Corvantis plan: it has no \"corvantis_plan\" key."},
        {"newer version", setting("corvantis_plan", 2),
         "%1 was saved by a newer Corvantis (plan format 2); this version opens format 1."},
        {"version as text", setting("corvantis_plan", "1"),
         "%1 has an unknown plan format; this version opens format 1."},
        {"fractional version", setting("corvantis_plan", 1.5),
         "%1 has an unknown plan format; this version opens format 1."},
        {"version zero", setting("corvantis_plan", 0),
         "%1 has an unknown plan format; this version opens format 1."},
        {"unknown key", setting("retire_age", "65"), "%1 has an unknown key \"retire_age\"."},
        {"unknown key with a line break", setting("end\nage", "65"),
         "%1 has an unknown key \"end\\u000aage\"."},
        {"unknown long key", setting("a_key_far_longer_than_any_key_a_plan_can_hold", "65"),
         "%1 has an unknown key \"a_key_far_longer_than_any_key_a_plan_can…\"."},
        // JSON lets a key repeat and Qt keeps one value silently; a plan must not.
        {"repeated key", twice("end_age", "\"70\""), "%1 has the key \"end_age\" twice."},
        {"repeated key spelt with an escape", twice("end\\u005fage", "\"70\""),
         "%1 has the key \"end_age\" twice."},
        {"repeated version", twice("corvantis_plan", "1"), "%1 has the key \"corvantis_plan\" twice."},
        {"missing field", without("end_age"), "%1 has no \"end_age\" key."},
        {"missing check box", without("do_not_derisk"), "%1 has no \"do_not_derisk\" key."},
        {"field as true", setting("end_age", true), "In %1, \"end_age\" must be text or a number."},
        {"field as null", setting("end_age", QJsonValue::Null),
         "In %1, \"end_age\" must be text or a number."},
        {"field as list", setting("end_age", QJsonArray{65}), "In %1, \"end_age\" must be text or a number."},
        {"check box as text", setting("do_not_derisk", "true"),
         "In %1, \"do_not_derisk\" must be true or false."},
        {"check box as number", setting("do_not_derisk", 1),
         "In %1, \"do_not_derisk\" must be true or false."},
        {"line break in a field", setting("end_age", "65\n66"),
         "In %1, \"end_age\" holds a line break or another control character."},
        {"field too long", setting("end_age", QString(32768, '6')),
         "In %1, \"end_age\" is too long for the form."},
        {"far too large", setting("end_age", QString(1 << 20, '6')),
         "%1 is not a Corvantis plan: it is far too large."},
    };
    for (const malformed_case& c : cases) {
        const plan_read_result opened = parse_plan(c.bytes, "retire.corvantis");
        EXPECT_FALSE(opened.read) << c.name;
        // The message is read as UTF-8, which the … in one of them needs, and the quoted name
        // takes the place of %1.
        EXPECT_EQ(opened.error.toStdString(), QString(c.message).arg("\"retire.corvantis\"").toStdString())
            << c.name;
    }
}

TEST(read_plan_file, opens_a_file_whose_name_is_not_utf8) {
    QTemporaryDir dir;
    // The byte E9 followed by a dot is no UTF-8 sequence, so the name can only reach the disk if
    // the path carries that byte through unchanged.
    const QByteArray native = QFile::encodeName(dir.path()) + "/caf\xe9.corvantis";
    const QString path = path_from_native(native);
    ASSERT_EQ(write_plan_file(path, unusual_plan()), "");
    EXPECT_EQ(read_plan_file(path).read, unusual_plan());
    // The added x names a file that was never written. The message shows U+FFFD for the byte that
    // has no character, although the path itself still holds the byte.
    EXPECT_EQ(read_plan_file(path_from_native(native + "x")).error,
              "Could not open \"" + dir.path() + "/caf\uFFFD.corvantisx\": No such file or directory.");
}

TEST(read_plan_file, names_the_file_it_cannot_read) {
    QTemporaryDir dir;
    const QString missing = dir.filePath("gone.corvantis");
    EXPECT_EQ(read_plan_file(missing).error,
              "Could not open \"" + missing + "\": No such file or directory.");
    // A folder exists but holds no plan to read. Only the start of its message is compared, which
    // leaves the wording of the reason open.
    const plan_read_result folder = read_plan_file(dir.path());
    EXPECT_FALSE(folder.read);
    EXPECT_TRUE(folder.error.startsWith("Could not open \"" + dir.path() + "\": "))
        << folder.error.toStdString();
}

} // namespace
} // namespace corvantis
