/*
 * Holds fixed tax figures as display texts and hands them out as read-only views or as finished
 * table rows. The arrays are compile-time constants with static storage, so the spans and
 * references returned stay valid for the whole run. The bracket lists are joined in one table
 * whose positions stand for filing statuses; a compile-time check guards that order, and
 * brackets_of and bracket_table_rows rely on it. The amounts are texts, so no tax is computed from
 * them here.
 */
#include "figures/tax_tables.h"

#include <algorithm>
#include <array>

namespace corvantis {

namespace {

constexpr std::array<text_pair, 5> cg_0_rows{{
    {"Married, filing jointly", "$96,700"},
    {"Married, filing separately", "$48,350"},
    {"Head of household", "$64,750"},
    {"Single", "$48,350"},
    {"Estates and trusts", "$3,250"},
}};

constexpr std::array<text_pair, 5> cg_15_rows{{
    {"Married, filing jointly", "$600,050"},
    {"Married, filing separately", "$300,000"},
    {"Head of household", "$566,700"},
    {"Single", "$533,400"},
    {"Estates and trusts", "$15,900"},
}};

// Single comes second here but fourth in the two cg tables, so a row position must not be carried
// from one table to another. The last value is a sentence, so the values can't all be read as
// amounts.
constexpr std::array<text_pair, 5> std_ded_rows{{
    {"Married, filing jointly", "$31,500"},
    {"Single", "$15,750"},
    {"Married, filing separately", "$15,750"},
    {"Head of household", "$23,625"},
    {"Blind or over 65", "additional $1,600 if married; $2,000 if single and not a surviving spouse"},
}};

constexpr std::array<text_pair, 7> jointly{{
    {"$0 \u2013 $23,850", "10.0%"},
    {"$23,851 \u2013 $96,950", "12.0%"},
    {"$96,951 \u2013 $206,700", "22.0%"},
    {"$206,701 \u2013 $394,600", "24.0%"},
    {"$394,601 \u2013 $501,050", "32.0%"},
    {"$501,051 \u2013 $751,600", "35.0%"},
    {"Over $751,600", "37.0%"},
}};

constexpr std::array<text_pair, 7> single{{
    {"$0 \u2013 $11,925", "10.0%"},
    {"$11,926 \u2013 $48,475", "12.0%"},
    {"$48,476 \u2013 $103,350", "22.0%"},
    {"$103,351 \u2013 $197,300", "24.0%"},
    {"$197,301 \u2013 $250,525", "32.0%"},
    {"$250,526 \u2013 $626,350", "35.0%"},
    {"Over $626,350", "37.0%"},
}};

// Matches the single table up to $250,525; the 35% row then ends at $375,800 instead of $626,350,
// so the two can't share one array.
constexpr std::array<text_pair, 7> separately{{
    {"$0 \u2013 $11,925", "10.0%"},
    {"$11,926 \u2013 $48,475", "12.0%"},
    {"$48,476 \u2013 $103,350", "22.0%"},
    {"$103,351 \u2013 $197,300", "24.0%"},
    {"$197,301 \u2013 $250,525", "32.0%"},
    {"$250,526 \u2013 $375,800", "35.0%"},
    {"Over $375,800", "37.0%"},
}};

constexpr std::array<text_pair, 7> head_of_household{{
    {"$0 \u2013 $17,000", "10.0%"},
    {"$17,001 \u2013 $64,850", "12.0%"},
    {"$64,851 \u2013 $103,350", "22.0%"},
    {"$103,351 \u2013 $197,300", "24.0%"},
    {"$197,301 \u2013 $250,500", "32.0%"},
    {"$250,501 \u2013 $626,350", "35.0%"},
    {"Over $626,350", "37.0%"},
}};

constexpr std::array<text_pair, 4> estates{{
    {"$0 \u2013 $3,150", "10.0%"},
    {"$3,151 \u2013 $11,450", "24.0%"},
    {"$11,451 \u2013 $15,650", "35.0%"},
    {"Over $15,650", "37.0%"},
}};

// Each entry's span points into an array above, so a changed bracket shows up here without a
// second edit.
constexpr std::array<filing_status_brackets, 5> bracket_sets{{
    {filing_status::married_jointly, "Married, filing jointly", jointly, "$3,000"},
    {filing_status::single, "Single", single, "$3,000"},
    {filing_status::married_separately, "Married, filing separately", separately, "$1,500"},
    {filing_status::head_of_household, "Head of household", head_of_household, "$3,000"},
    {filing_status::estates_and_trusts, "Estates and trusts", estates, "$600"},
}};

// Compares each entry's status with its index: swapping the first two entries would put single,
// value 1, at index 0 and stop the build.
constexpr bool in_enumeration_order() {
    for (std::size_t i = 0; i < bracket_sets.size(); ++i)
        if (bracket_sets[i].status != static_cast<filing_status>(i))
            return false;
    return true;
}
static_assert(in_enumeration_order(), "brackets_of indexes the table by status");

} // namespace

std::span<const text_pair> cg_0() {
    return cg_0_rows;
}
std::span<const text_pair> cg_15() {
    return cg_15_rows;
}
std::span<const text_pair> std_ded() {
    return std_ded_rows;
}
std::span<const filing_status_brackets> tax_brackets() {
    return bracket_sets;
}

// at() throws std::out_of_range for a value cast from outside the enumeration instead of reading
// past the table.
const filing_status_brackets& brackets_of(filing_status status) {
    return bracket_sets.at(static_cast<std::size_t>(status));
}

std::vector<std::pair<std::string, std::string>> bracket_table_rows(filing_status status) {
    const filing_status_brackets& set = brackets_of(status);
    std::vector<std::pair<std::string, std::string>> rows{{"Income Range", "Rate"}};
    for (const text_pair& bracket : set.brackets)
        rows.emplace_back(bracket.key, bracket.value);
    rows.emplace_back("Capital Loss Limit", set.capital_loss_limit);
    return rows;
}

// The 2 stands for the header and the capital-loss row that bracket_table_rows adds: seven
// brackets give 9 rows, the four of estates give 6.
std::size_t most_bracket_table_rows() {
    std::size_t most = 0;
    for (const filing_status_brackets& set : bracket_sets)
        most = std::max(most, set.brackets.size() + 2);
    return most;
}

} // namespace corvantis
