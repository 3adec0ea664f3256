// Plans side by side as CSV: every row where a spreadsheet expects it, figures that read back bit for bit,
// and names that a spreadsheet can never run as formulas.
#include "files/comparison_csv.h"

#include "csv_table.h"
#include "engine/comparison.h"
#include "engine/form_fields.h"
#include "engine/headline.h"
#include "engine/plan_figures.h"
#include "engine/todays_dollars.h"
#include "engine/validation.h"
#include "sample_inputs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <bit>
#include <span>
#include <vector>

namespace corvantis {
namespace {

using namespace testing_support;

// Comparing bits is stricter than comparing doubles: 0.0 and -0.0 are equal as numbers but differ
// here.
std::uint64_t bits_of_text(const std::string& text) {
    return std::bit_cast<std::uint64_t>(number(text));
}

// The order matters: the first plan is the baseline that the differences are taken from. The two
// samples also differ in do_not_derisk, so swapped columns would show.
const std::vector<compared_plan> two_plans{
    {"Plan A", compute_headline(samples::typical)},
    {"Retire at 70", compute_headline(samples::estate_derisk)},
};

TEST(comparison_csv, names_each_row_by_its_key_and_label_inputs_derisk_figures_differences_inflation) {
    const std::string text = comparison_csv(two_plans, std::nullopt);
    EXPECT_TRUE(text.starts_with("figure,label,Plan A,Retire at 70\n")) << "no byte order mark, header first";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    // The expected key and label of every row, in file order. They are built from the same
    // form_fields and plan_figures tables that describe the plans, so a field or figure added
    // there lengthens this list too.
    std::vector<std::pair<std::string, std::string>> expected{{"figure", "label"}};
    for (const field_facts& field : form_fields)
        expected.emplace_back(field.key, field.label);
    expected.emplace_back("do_not_derisk", do_not_derisk_label());
    for (const figure_facts& figure : plan_figures)
        expected.emplace_back(figure.key, figure.label);
    // A second pass over the figures, because the difference rows form a block of their own after
    // all the figures rather than alternating with them.
    for (const figure_facts& figure : plan_figures)
        expected.emplace_back(std::string(figure.key) + "_difference",
                              std::string(figure.label) + ": difference from Plan A");
    expected.emplace_back("todays_dollars_inflation_percent", "Inflation (%)");
    const csv_table table = parse_csv(text);
    // Has to stop the test on a mismatch, since the loop below uses the table's row numbers to
    // index expected.
    ASSERT_EQ(table.size(), expected.size());
    for (std::size_t row = 0; row < table.size(); ++row) {
        // Key, label and one cell for each of the two plans. Trailing blanks count as well,
        // because parse_csv keeps an empty last cell.
        ASSERT_EQ(table[row].size(), 4u) << expected[row].first;
        EXPECT_EQ(table[row][0], expected[row].first);
        EXPECT_EQ(table[row][1], expected[row].second);
    }
    // Without an inflation rate the row is still there, with its plan cells blank, so the number
    // of rows does not depend on the rate.
    EXPECT_EQ(table.back(),
              (std::vector<std::string>{"todays_dollars_inflation_percent", "Inflation (%)", "", ""}));
    // One plan differs from nothing.
    EXPECT_EQ(parse_csv(comparison_csv(std::span(two_plans).first(1), std::nullopt)).size(),
              expected.size() - plan_figures.size());
}

TEST(comparison_csv, holds_the_inputs_as_the_form_reads_them_and_the_figures_bit_for_bit) {
    const std::vector<compared_plan> deflated{
        {"A", in_todays_dollars(two_plans[0].figures, 2.5)},
        {"B", in_todays_dollars(two_plans[1].figures, 2.5)},
    };
    const csv_table table = parse_csv(comparison_csv(deflated, 2.5));
    // Row 0 is the header, rows 1 to 8 are the form fields, row 9 is do_not_derisk and the figures
    // start at row 10. With 5 figures, say, they would fill rows 10 to 14 and the differences
    // would start at 15.
    const std::size_t first_difference = 10 + plan_figures.size();
    for (std::size_t plan = 0; plan < deflated.size(); ++plan) {
        // Plan cells start at column 2, after key and label, hence the 2 + plan below.
        const headline_figures& f = deflated[plan].figures;
        for (std::size_t i = 0; i < form_fields.size(); ++i)
            EXPECT_EQ(table[1 + i][2 + plan], input_text(f, form_fields[i].field));
        EXPECT_EQ(table[9][2 + plan], f.do_not_derisk ? "true" : "false");
        for (std::size_t i = 0; i < plan_figures.size(); ++i) {
            EXPECT_EQ(bits_of_text(table[10 + i][2 + plan]),
                      std::bit_cast<std::uint64_t>(figure_value(f, plan_figures[i].figure)))
                << plan_figures[i].key;
            // The difference is the window's: b - a of the figures shown, bit for bit.
            const std::string& difference = table[first_difference + i][2 + plan];
            // The baseline's difference cells must be blank, not 0. Only later plans carry a
            // number.
            if (plan == 0)
                EXPECT_EQ(difference, "") << plan_figures[i].key;
            else
                EXPECT_EQ(bits_of_text(difference),
                          std::bit_cast<std::uint64_t>(
                              figure_difference_of(plan_figures[i].figure, deflated[0].figures, f).amount))
                    << plan_figures[i].key;
        }
        // The rate is repeated in each plan's column.
        EXPECT_EQ(table.back()[2 + plan], "2.5");
    }
    EXPECT_EQ(table[9], (std::vector<std::string>{"do_not_derisk", do_not_derisk_label(), "false", "true"}));
}

// A plan name and the exact CSV text expected for it, with any enclosing quotes included.
struct name_case {
    const char* name;
    const char* cell;
};

// The apostrophe goes in before the quoting. =A1,"x" first becomes '=A1,"x" and is then wrapped,
// with its inner quotes doubled. A leading =, +, -, @, tab or carriage return gets the apostrophe,
// while the hyphen inside later-retirement does not. The tab case stays unquoted, since only
// commas, quotes and line ends call for quotes.
TEST(csv_name_cell, keeps_formulas_from_running_and_quotes_what_rfc_4180_asks_to) {
    const name_case cases[] = {
        {"Plan A", "Plan A"},
        {"=SUM(A1:A9)", "'=SUM(A1:A9)"},
        {"+1 year", "'+1 year"},
        {"-2000 a year", "'-2000 a year"},
        {"@risk", "'@risk"},
        {"\tindented", "'\tindented"},
        {"\rreturn", "\"'\rreturn\""},
        {"later-retirement", "later-retirement"},
        {"Retire, later", "\"Retire, later\""},
        {"The \"safe\" plan", "\"The \"\"safe\"\" plan\""},
        {"=A1,\"x\"", "\"'=A1,\"\"x\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"Zoë's plan", "Zoë's plan"},
        {"", ""},
    };
    for (const name_case& c : cases)
        EXPECT_EQ(csv_name_cell(c.name), c.cell) << c.name;
    // The same rule seen through the whole file, in the header row. The raw text is compared
    // because parse_csv does not undo quoting.
    EXPECT_TRUE(comparison_csv(std::vector<compared_plan>{{"=HYPERLINK(\"x\")", {}}}, std::nullopt)
                    .starts_with("figure,label,\"'=HYPERLINK(\"\"x\"\")\"\n"));
}

TEST(export_comparison, writes_the_csv_bytes) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plans.csv"));
    EXPECT_EQ(export_comparison(path, two_plans, 2.5), QString());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The file is opened without QIODevice::Text, so its bytes are compared with no translation of
    // line ends.
    EXPECT_EQ(file.readAll().toStdString(), comparison_csv(two_plans, 2.5));
}

} // namespace
} // namespace corvantis
