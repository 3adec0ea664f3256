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

// The filing statuses, in the order the drop-down list offers them.
enum class filing_status {
    married_jointly,
    single,
    married_separately,
    head_of_household,
    estates_and_trusts
};

struct filing_status_brackets {
    filing_status status;
    const char* name;                    // as the drop-down list shows it
    std::span<const text_pair> brackets; // income range, rate
    const char* capital_loss_limit;
};

std::span<const text_pair> cg_0();
std::span<const text_pair> cg_15();
std::span<const text_pair> std_ded();
// The line under the standard-deduction table: the 2025-2028 extra deduction for those 65 or older.
inline constexpr const char* senior_deduction_note =
    "Age 65 or older, 2025\u20132028: up to $6,000 more per person, reduced above $75,000 of income "
    "($150,000 joint).";
// One entry per filing status, in the order of the enumeration.
std::span<const filing_status_brackets> tax_brackets();
const filing_status_brackets& brackets_of(filing_status status);

// The whole bracket table for one status: the header row, one row per bracket, then the capital-loss row.
std::vector<std::pair<std::string, std::string>> bracket_table_rows(filing_status status);
// Rows of the longest bracket table.
std::size_t most_bracket_table_rows();

} // namespace corvantis
