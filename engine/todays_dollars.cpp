/*
 * Turns nominal plan figures into money of today by dividing each amount by the deflator of the
 * year it falls in, and checks the inflation rate behind it. Both conversions copy the nominal
 * plan, let distribution_sum walk the distribution years, then hand its sum to deflate_headline,
 * which applies one rule per money row of plan_figures. The projection version deflates its
 * schedule rows inside that same walk, so rows and totals share their divisors.
 */
#include "engine/todays_dollars.h"

#include "engine/format.h"
#include "engine/plan_figures.h"
#include "engine/projection_steps.h"
#include "engine/refusal_text.h"

#include <cmath>

namespace corvantis {

namespace {

// B: the sum of 1 / d(years + k - 1) for k = 1 ... distribution_years, from 0.0 in the order of k. Each
// year's d is also handed to at_year(k, d), so that the schedules' rows are deflated by the same values.
template <class visit>
double distribution_sum(const todays_dollars& rule, const headline_figures& f, visit&& at_year) {
    double sum = 0.0;
    for (std::int64_t k = 1; k <= f.distribution_years; ++k) {
        // The first distribution year falls at the end age itself, hence the - 1: with years = 30
        // and distribution_years = 3, t runs 30, 31, 32.
        const double d = rule.factor(f.years + k - 1);
        sum += 1.0 / d;
        at_year(k, d);
    }
    return sum;
}

// The sums a deflated figure may need, each worked once for the plan.
struct deflators {
    const todays_dollars& rule;
    double at_end_age;             // d(years)
    double contributions_sum;      // A
    double distribution_years_sum; // B
};

// A money figure in today's dollars, worked from the nominal figures alone.
double deflated(const figure_facts& facts, const headline_figures& nominal, const deflators& by) {
    switch (facts.falls) {
    case figure_falls::at_end_age:
        return nominal.*facts.amount / by.at_end_age;
    case figure_falls::with_contributions:
        return nominal.starting_principal + nominal.annual_contrib * by.contributions_sum;
    // No single deflator fits the gains, since the final value falls at one date and the
    // contributions at many. Each part is deflated by its own rule before the clamped subtraction.
    case figure_falls::as_gains:
        return projection_steps::clamped_gains(deflated(facts_of(plan_figure::final_value), nominal, by),
                                               deflated(facts_of(plan_figure::total_invested), nominal, by));
    case figure_falls::each_distribution_tax:
        return nominal.tax_on_distribution_year * by.distribution_years_sum;
    case figure_falls::each_distribution_net:
        return (nominal.max_annual_distribution - nominal.tax_on_distribution_year) *
               by.distribution_years_sum;
    // Lasting 5 years after 30 years of saving dates the balance at t = 30 + 5 - 1 = 34. With 0
    // years lasted there is no row to date it by, so it stays nominal.
    case figure_falls::at_desired_end:
        return nominal.desired_years_lasted > 0
                   ? by.rule.value(nominal.*facts.amount, nominal.years + nominal.desired_years_lasted - 1)
                   : nominal.*facts.amount;
    case figure_falls::unstated:
    case figure_falls::never:
        break;
    }
    return nominal.*facts.amount;
}

// The headline figures of `f` deflated in place, every money figure of the table by the rule of its row;
// `distribution_years_sum` is B for f.
void deflate_headline(headline_figures& f, const todays_dollars& rule, double distribution_years_sum) {
    // The contribution of saving year k falls at t = k.
    double contributions_sum = 0.0;
    // At 2.5 % and two saving years this gives 1 / 1.025 + 1 / 1.050625, about 1.9274.
    for (std::int64_t k = 1; k <= f.years; ++k)
        contributions_sum += 1.0 / rule.factor(k);
    const deflators by{rule, rule.factor(f.years), contributions_sum, distribution_years_sum};
    // The loop overwrites f row by row while the rules read several fields, so they need an
    // untouched copy; otherwise gains could be worked from a final value that is already deflated.
    const headline_figures nominal = f;
    for (const figure_facts& facts : plan_figures)
        if (facts.unit == figure_unit::money)
            f.*facts.amount = deflated(facts, nominal, by);
}

} // namespace

std::string todays_dollars_phrase(double inflation_percent) {
    return "in today's dollars at " + format_shortest(inflation_percent) + " % inflation";
}

std::string msg_inflation_range() {
    return must_be_between(inflation_label, min_inflation_percent, max_inflation_percent);
}

std::optional<std::string> inflation_refusal(double inflation_percent) {
    // Phrased as acceptance, so NaN, which fails both comparisons, falls through to the message.
    if (inflation_percent >= min_inflation_percent && inflation_percent <= max_inflation_percent)
        return std::nullopt;
    return msg_inflation_range();
}

std::variant<double, std::string> read_inflation(std::string_view text) {
    auto read = read_box_number(inflation_label, text);
    if (const double* rate = std::get_if<double>(&read))
        if (auto refusal = inflation_refusal(*rate))
            return std::move(*refusal);
    return read;
}

todays_dollars::todays_dollars(double inflation_percent, std::int64_t longest_t)
    : base_(1.0 + inflation_percent / 100.0) {
    // With the default of 0 the table stays empty and factor works each power when asked.
    if (longest_t <= 0)
        return;
    // t = 0 needs a slot too: longest_t = 3 stores d(0) to d(3).
    factors_.resize(static_cast<std::size_t>(longest_t) + 1);
    for (std::int64_t t = 0; t <= longest_t; ++t)
        factors_[static_cast<std::size_t>(t)] = computed_factor(t);
}

double todays_dollars::computed_factor(std::int64_t t) const {
    return std::pow(base_, static_cast<double>(t));
}

std::int64_t longest_deflation_year(const projection_inputs& inputs) {
    // Ages 35 to 65 with 20 distribution years give 30 + 20 - 1 = 49.
    return inputs.end_age - inputs.current_age + inputs.distribution_years - 1;
}

headline_figures in_todays_dollars(const headline_figures& nominal, const todays_dollars& rule) {
    headline_figures f = nominal;
    const double sum = distribution_sum(rule, f, [](std::int64_t, double) {});
    deflate_headline(f, rule, sum);
    return f;
}

headline_figures in_todays_dollars(const headline_figures& nominal, double inflation_percent) {
    return in_todays_dollars(nominal, todays_dollars(inflation_percent));
}

projection in_todays_dollars(const projection& nominal, const todays_dollars& rule) {
    projection p = nominal;
    const std::size_t desired_rows = p.desired_results.size();
    double cumulative_tax = 0.0;
    const double sum = distribution_sum(rule, p, [&](std::int64_t k, double d) {
        const auto index = static_cast<std::size_t>(k - 1);
        p.max_distribution_results[index].balance = p.max_distribution_results[index].balance / d;
        // The desired schedule may have fewer rows than there are distribution years, so it is
        // guarded; max_distribution_results must have a row for every k.
        if (index < desired_rows) {
            desired_row& row = p.desired_results[index];
            row.pre_tax = row.pre_tax / d;
            row.tax_year = row.tax_year / d;
            row.net_distribution = row.net_distribution / d;
            row.balance_after = row.balance_after / d;
            // Each year's tax has its own divisor, so the running total is summed again from
            // deflated rows; dividing the nominal total by d would give another amount.
            cumulative_tax += row.tax_year;
            row.cumulative_tax = cumulative_tax;
        }
    });
    deflate_headline(p, rule, sum);
    return p;
}

projection in_todays_dollars(const projection& nominal, double inflation_percent) {
    return in_todays_dollars(nominal, todays_dollars(inflation_percent));
}

} // namespace corvantis
