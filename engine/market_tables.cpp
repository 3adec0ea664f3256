/*
 * Gives the bundled market tables and the text keys of the risk methods, looked up by short linear
 * scans. Keys are compared exactly, so case and blanks count, and a key that matches nothing
 * yields nullptr or nothing, leaving the caller to decide what a miss means.
 */
#include "engine/market_data.h"
#include "engine/market_risk.h"

#include <array>

namespace corvantis {

namespace {

struct method_key {
    risk_method method;
    const char* key;
};

constexpr std::array<method_key, 3> method_keys{{
    {risk_method::history, "history"},
    {risk_method::bootstrap, "bootstrap"},
    {risk_method::lognormal, "lognormal"},
}};

} // namespace

std::span<const market_table> market_tables() {
    // Built once, on the first call; static storage keeps the returned span and find_market's
    // pointers valid after the call returns.
    static const std::array<market_table, 2> tables{{
        {"shiller", "US 1871–2022 (Shiller)", "", market_data::shiller_years()},
        {"damodaran", "US 1928–2024 (Damodaran, January 2025 edition)", "January 2025",
         market_data::damodaran_years()},
    }};
    return tables;
}

const market_table* find_market(std::string_view key) {
    for (const market_table& table : market_tables())
        if (key == table.key)
            return &table;
    return nullptr;
}

const char* risk_method_key(risk_method method) {
    for (const method_key& entry : method_keys)
        if (entry.method == method)
            return entry.key;
    return "";
}

std::optional<risk_method> risk_method_from_key(std::string_view key) {
    for (const method_key& entry : method_keys)
        if (key == entry.key)
            return entry.method;
    return std::nullopt;
}

} // namespace corvantis
