// What the Market Risk window, its report page and corvantis-cli's text say of a market-risk run: the
// headline a client reads aloud, the market described, and the worst start years. One wording everywhere.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"

#include <string>
#include <vector>

namespace corvantis {

// How a success rate reads in words, so that its colour is never the only sign: "likely" from 90 %,
// "uncertain" from 75 %, "unlikely" below.
enum class risk_verdict { likely, uncertain, unlikely };
risk_verdict verdict_of(double success_rate);
const char* verdict_word(risk_verdict verdict);

// "Lasts in 88 of 98 historical sequences (89.8 %)", "… of 10,000 shuffled histories …",
// "… of 10,000 random markets …"; "of 1 historical sequence" for one. The share is rounded half up to a
// tenth, but shows 100.0 only when every path lasts and 0.0 only when none does.
std::string risk_success_line(const risk_result& result);

// "Safe withdrawal at 95 %: $57,393.72 a year", with ", rising with inflation" when indexed.
std::string risk_safe_withdrawal_line(const risk_result& result);

// "With the plan's own rates: the desired distribution lasts all 30 years" or "… lasts 23 of 30 years",
// from the plan's desired schedule, by the rule of desired_outcome_line: a last year that empties the account
// is not lasting ("… lasts 30 of 30 years"); "… lasts its 1 year" for a period of one.
std::string plan_rates_line(const headline_figures& plan);

// The market's name (which carries its edition) and the years used, or the volatilities and the inflation:
// "US 1871–2022 (Shiller), using 1900–1980", "Random markets: volatility 15 % saving, 10 % drawing,
// inflation 2.5 %".
std::string risk_market_line(const risk_result& result);

// The history cycles sorted from the worst: fewest years paid first, then the lowest final balance, then the
// lowest largest sustainable withdrawal, then the earlier start year.
std::vector<risk_cycle> cycles_from_worst(const risk_result& result);

// One start year as the worst are listed, out of the plan's Desired Distribution Period:
// "1966: 22 of 30 years paid in full; sustains up to $52,123.45 a year",
// "1929: all 30 years paid, $12,345.67 left; sustains up to $61,000.00 a year".
std::string risk_cycle_line(const risk_cycle& cycle, std::int64_t distribution_years);

} // namespace corvantis
