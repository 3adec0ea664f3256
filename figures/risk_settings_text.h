// The names of a market-risk run's settings as people read them, in the window's controls and on the
// report's page, and every setting of a run as rows of a label and its value.
#pragma once

#include "engine/market_risk.h"

#include <string>
#include <utility>
#include <vector>

namespace corvantis {

// The methods, in risk_method order.
inline constexpr const char* risk_method_labels[3] = {"Historical sequences", "Shuffled history",
                                                      "Random around the plan's rates"};

inline constexpr const char* method_label = "Method";
inline constexpr const char* market_label = "Market";
inline constexpr const char* from_label = "From";
inline constexpr const char* to_label = "To";
inline constexpr const char* stocks_saving_label = "Stocks while saving (%)";
inline constexpr const char* stocks_drawing_label = "Stocks while drawing (%)";
inline constexpr const char* fee_label = "Yearly fees (%)";
inline constexpr const char* indexed_label = "Raise withdrawals with inflation";
inline constexpr const char* drawing_only_label = "Drawing years only";
inline constexpr const char* paths_label = "Paths";
inline constexpr const char* seed_label = "Seed";
inline constexpr const char* volatility_saving_label = "Volatility while saving (%)";
inline constexpr const char* volatility_drawing_label = "Volatility while drawing (%)";
inline constexpr const char* confidence_label = "Confidence (%)";
inline constexpr const char* risk_todays_dollars_label = "Show in today's dollars";

// Every setting the run's method uses, resolved, in the controls' order; then how money is shown:
//   {"Method", "Historical sequences"}, {"Market", "US 1871–2022 (Shiller)"}, {"Years used", "1871–2022"},
//   {"Stocks while saving (%)", "80"}, …, {"Money", "Nominal dollars"}
std::vector<std::pair<std::string, std::string>> risk_setting_rows(const risk_settings& settings,
                                                                   bool todays_dollars);

// Where the market's numbers come from: {"Data", name}, {"Edition", edition or "—"} and {"Years used",
// "1871–2022"}; for random markets the one row {"Data", "Random markets around the plan's own rates"}.
std::vector<std::pair<std::string, std::string>> risk_data_rows(const risk_settings& settings);

} // namespace corvantis
