// The bundled market tables as shipped: a changed number, a lost row or a column read in the wrong place
// fails here. The checksums are of data/market/*.csv, computed when the tests are configured.
#include "engine/market_risk.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace corvantis {
namespace {

// One expected table. The build supplies shipped_sha256 through a macro and expected_sha256 is a
// literal here, so a deliberate change to a CSV means updating the literal together with any
// count, year or end row it moves.
struct table_case {
    const char* key;
    const char* name;
    const char* edition;
    std::size_t rows;
    std::int64_t first_year;
    std::int64_t last_year;
    const char* shipped_sha256;
    const char* expected_sha256;
    market_year first_row;
    market_year last_row;
};

void PrintTo(const table_case& c, std::ostream* os) {
    *os << c.key;
}

class market_table_facts : public testing::TestWithParam<table_case> {};

TEST_P(market_table_facts, are_the_shipped_tables) {
    const table_case& c = GetParam();
    const market_table* table = find_market(c.key);
    // Ends the test on an unknown key, because everything below dereferences the pointer.
    ASSERT_NE(table, nullptr);
    EXPECT_STREQ(table->key, c.key);
    EXPECT_STREQ(table->name, c.name);
    EXPECT_STREQ(table->edition, c.edition);
    EXPECT_EQ(table->years.size(), c.rows);
    EXPECT_EQ(table->first_year(), c.first_year);
    EXPECT_EQ(table->last_year(), c.last_year);
    EXPECT_STREQ(c.shipped_sha256, c.expected_sha256);
    // Starts at 1 so that each row has one before it. With the row count and the end years this
    // leaves no room for a gap or a repeat: 1871 plus 151 steps of one year is 2022.
    for (std::size_t at = 1; at < table->years.size(); ++at)
        EXPECT_EQ(table->years[at].year, table->years[at - 1].year + 1) << "row " << at;
    // Compares the doubles exactly, with no tolerance. The three rates in each expected row
    // differ, so columns read in the wrong order fail too.
    const auto same_row = [](const market_year& a, const market_year& b) {
        return a.year == b.year && a.stocks == b.stocks && a.bonds == b.bonds && a.inflation == b.inflation;
    };
    EXPECT_TRUE(same_row(table->years.front(), c.first_row));
    EXPECT_TRUE(same_row(table->years.back(), c.last_row));
}

// The key also becomes part of the test's name, so it must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    bundled, market_table_facts,
    testing::Values(table_case{"shiller",
                               "US 1871–2022 (Shiller)",
                               "",
                               152,
                               1871,
                               2022,
                               CORVANTIS_SHILLER_CSV_SHA256,
                               "a1347a668abb0d97daa41c984b0efb3ef1610810be2004590b7534d6a583ea01",
                               {1871, 0.156448, 0.051486, 0.015270},
                               {2022, -0.120094, -0.118956, 0.064101}},
                    table_case{"damodaran",
                               "US 1928–2024 (Damodaran, January 2025 edition)",
                               "January 2025",
                               97,
                               1928,
                               2024,
                               CORVANTIS_DAMODARAN_CSV_SHA256,
                               "fba8de64075eaeb7b57fd36b4282b156e85c0020d6cdf361399b26c2aaefd2d9",
                               {1928, 0.438112, 0.008355, -0.011561},
                               {2024, 0.248786, -0.016372, 0.027500}}),
    [](const auto& info) { return std::string(info.param.key); });

TEST(market_tables, list_shiller_first_and_know_no_other_key) {
    ASSERT_EQ(market_tables().size(), 2u);
    EXPECT_STREQ(market_tables().front().key, "shiller");
    // The lookup is case-sensitive, and an empty key falls back to no default table.
    EXPECT_EQ(find_market("Shiller"), nullptr);
    EXPECT_EQ(find_market(""), nullptr);
}

TEST(risk_method_keys, read_back_as_their_method) {
    // Goes from method to key and back, so two methods sharing one key would fail for at least one
    // of them. A new method has to be added to this list by hand.
    for (risk_method method : {risk_method::history, risk_method::bootstrap, risk_method::lognormal})
        EXPECT_EQ(risk_method_from_key(risk_method_key(method)), method);
    EXPECT_STREQ(risk_method_key(risk_method::bootstrap), "bootstrap");
    EXPECT_EQ(risk_method_from_key("montecarlo"), std::nullopt);
}

} // namespace
} // namespace corvantis
