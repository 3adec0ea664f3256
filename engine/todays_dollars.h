// Money in today's dollars: an amount that falls t whole years after today (the current age) is shown as
// x / d(t), with d(t) = (1 + i)^t and i the yearly inflation. One rule, applied the same way to a whole
// projection and to its headline figures, so that every view of a deflated plan agrees bit for bit.
#pragma once

#include "engine/projection.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace corvantis {

inline constexpr double min_inflation_percent = -50.0;
inline constexpr double max_inflation_percent = 50.0;
// What a box or an option holds until another rate is typed.
inline constexpr double default_inflation_percent = 2.5;
// The name of every box and export row that holds the rate.
inline constexpr const char* inflation_label = "Inflation (%)";

// The key of the rate of figures in today's dollars where an export lists it beside them.
inline constexpr const char* todays_dollars_inflation_key = "todays_dollars_inflation_percent";
// "Inflation (%) must be between -50 and 50."
std::string msg_inflation_range();
// A deflated figure leaves the double range where d(t) underflows: long plans at a negative inflation.
inline constexpr const char* msg_todays_dollars_too_large =
    "The figures in today's dollars are too large to compute. Raise the Inflation (%) or lower the number "
    "of years.";

// What every view of deflated figures says of them, to be set in a sentence of its own:
//   todays_dollars_phrase(2.5) == "in today's dollars at 2.5 % inflation"
std::string todays_dollars_phrase(double inflation_percent);

// The message for an inflation rate outside -50 to 50 % (both ends accepted; NaN refused), else nothing.
//   inflation_refusal(2.5) == std::nullopt
//   inflation_refusal(50.5) == msg_inflation_range()
std::optional<std::string> inflation_refusal(double inflation_percent);

// An inflation text as the form reads a number, within the range: the rate, or the one message that refuses
// the text, wherever a rate is typed.
//   read_inflation("2.5") == 2.5
//   read_inflation("2,5") == "Inflation (%): \"2,5\" is not a number."
//   read_inflation("50.5") == msg_inflation_range()
std::variant<double, std::string> read_inflation(std::string_view text);

// The deflator of one accepted inflation rate. Given the longest t it will be asked for, it computes every
// d(t) up to it once, with the same pow, so that many plans deflated at one rate (a grid of neighbouring
// plans) pay for each year's pow once instead of once a plan. Either way factor(t) has the same bits.
//   todays_dollars(2.5).factor(2) == std::pow(1.025, 2.0)
//   todays_dollars(2.5, 200'000).factor(2) == std::pow(1.025, 2.0)
//   todays_dollars(0.0).value(1234.5, 30) == 1234.5
class todays_dollars {
  public:
    explicit todays_dollars(double inflation_percent, std::int64_t longest_t = 0);

    // d(t) = std::pow(1.0 + i, t), i = inflation_percent / 100.0.
    double factor(std::int64_t t) const {
        return static_cast<std::size_t>(t) < factors_.size() ? factors_[static_cast<std::size_t>(t)]
                                                             : computed_factor(t);
    }

    // amount / d(t): the amount as money of today.
    double value(double amount, std::int64_t t) const { return amount / factor(t); }

  private:
    double computed_factor(std::int64_t t) const;

    double base_;
    std::vector<double> factors_;
};

// The longest t that deflating a plan of these inputs asks for: its last distribution year's.
//   longest_deflation_year(samples::largest) == 199'999
std::int64_t longest_deflation_year(const projection_inputs& inputs);

// The headline figures in today's dollars. Final Account Value, Tax on Gains, Net Lump Sum, Max Annual Dist,
// Tax per Distribution Year and After Dist. Balance fall at t = years. Total Invested is starting_principal +
// annual_contrib * A with A = sum of 1 / d(k), k = 1 ... years; Total Gains is the deflated Final Account
// Value minus the deflated Total Invested, 0 where that is negative. The distribution totals are the nominal
// yearly tax and after-tax amount times B = sum of 1 / d(years + k - 1), k = 1 ... distribution_years.
// desired_final_balance falls at its row's t = years + desired_years_lasted - 1. Sums start at 0.0 and add in
// the order of k. Years, rates, inputs and desired_years_lasted are kept. At inflation 0 every figure keeps
// its bits. Check the result with headline_finite (refuse with msg_todays_dollars_too_large).
//   in_todays_dollars(compute_headline(samples::typical), 2.5).final_value
//       == compute_headline(samples::typical).final_value / std::pow(1.025, 30.0)
headline_figures in_todays_dollars(const headline_figures& nominal, const todays_dollars& rule);
headline_figures in_todays_dollars(const headline_figures& nominal, double inflation_percent);

// The whole projection in today's dollars: its headline figures exactly as the overload above gives them,
// and row k of either schedule divided by d(years + k - 1), the age the row shows. A desired row's cum_tax is
// the running sum of the deflated tax_year from 0.0 in row order; cumulative_net_distributions of the result
// is likewise the running sum of the deflated net_distribution. Check the result with all_figures_finite.
//   in_todays_dollars(p, 2.5).desired_results[0].pre_tax == p.desired_results[0].pre_tax / d(p.years)
projection in_todays_dollars(const projection& nominal, const todays_dollars& rule);
projection in_todays_dollars(const projection& nominal, double inflation_percent);

} // namespace corvantis
