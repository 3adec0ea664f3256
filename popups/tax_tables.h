// The 2025 figures of the Tax guide window, as the texts it shows. Every table keeps its own row order.
#pragma once

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace corvantis {

struct text_pair {
    const char* key;
    const char* value;
};

struct filing_status_brackets {
    const char* status;
    std::span<const text_pair> brackets; // income range, rate
};

std::span<const text_pair> cg_0();
std::span<const text_pair> cg_15();
std::span<const text_pair> std_ded();
// Its order is the order of the filing-status choices.
std::span<const filing_status_brackets> tax_brackets();

// The whole bracket table for one status: the header row, one row per bracket, then the capital-loss row.
std::vector<std::pair<std::string, std::string>> bracket_table_rows(const std::string& status);

} // namespace corvantis
