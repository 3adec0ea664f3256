// Properties of market risk over random plans and settings. A run is checked against its paths one by one,
// summarised the slow way (every age's balances sorted in full), and against itself on other thread
// counts. To replay the random plans:
//   CORVANTIS_SEED=<seed> ./engine_tests --gtest_filter='market_risk_property.*'
#include "engine/market_risk.h"
#include "random_plans.h"
#include "same_figures.h"
#include "sample_inputs.h"
#include "seeded_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace corvantis {
namespace {

// A reference to the shared sample, not a copy. It has to be a plan that the history method
// accepts, because the tests below run it with all three methods.
constexpr const projection_inputs& typical = samples::market_risk_typical;

// Gives the first position where the bits differ, or an empty text when there is none. The sizes
// are compared first so that the loop cannot read past the end of b.
std::string first_difference(const std::vector<double>& a, const std::vector<double>& b) {
    if (a.size() != b.size())
        return std::to_string(a.size()) + " values beside " + std::to_string(b.size());
    for (std::size_t at = 0; at < a.size(); ++at)
        if (!same_bits(a[at], b[at])) {
            std::ostringstream out;
            // 17 significant digits are enough to tell any two different doubles apart; with the
            // default of 6, a difference in the last bit would print as two equal numbers.
            out.precision(17);
            out << "at " << at << ": " << a[at] << " beside " << b[at];
            return out.str();
        }
    return {};
}

// Empty when the two runs have the same bits in every figure; else the first that differs.
std::string first_difference(const risk_result& a, const risk_result& b) {
    // Counts and single figures come before the series, so the message names the broadest
    // difference first. Integers are compared with != and doubles by their bits, because the
    // thread test demands identical results and not just close ones.
    if (a.paths != b.paths || a.succeeded != b.succeeded)
        return "paths or succeeded";
    if (!same_bits(a.success_rate, b.success_rate) || !same_bits(a.safe_withdrawal, b.safe_withdrawal))
        return "success_rate or safe_withdrawal";
    if (a.ages != b.ages)
        return "ages";
    for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
        if (auto d = first_difference(a.percentiles[j], b.percentiles[j]); !d.empty())
            return "percentile " + std::to_string(risk_percentile_ranks[j]) + " " + d;
        if (auto d = first_difference(a.percentiles_todays_dollars[j], b.percentiles_todays_dollars[j]);
            !d.empty())
            return "percentile in today's dollars " + std::to_string(risk_percentile_ranks[j]) + " " + d;
    }
    if (a.failure_ages != b.failure_ages)
        return "failure_ages";
    // Equal lengths are needed before the loop indexes both lists with one counter.
    if (a.cycles.size() != b.cycles.size())
        return "cycles";
    for (std::size_t at = 0; at < a.cycles.size(); ++at) {
        const risk_cycle& x = a.cycles[at];
        const risk_cycle& y = b.cycles[at];
        if (x.start_year != y.start_year || x.succeeded != y.succeeded || x.years_paid != y.years_paid ||
            !same_bits(x.final_balance, y.final_balance) || !same_bits(x.max_withdrawal, y.max_withdrawal))
            return "cycle " + std::to_string(at);
    }
    return {};
}

// The summary of paths 0 ... n - 1 taken one by one: each age's balances sorted, rank ceil(P × n / 100).
risk_result slow_summary(const projection_inputs& plan, const risk_settings& settings, std::int64_t n) {
    // The result is dereferenced unchecked, so the settings must name a market that find_market
    // knows.
    const market_table& table = *find_market(settings.market);
    // Supplies the values that the settings may leave open. The first history year in particular
    // is dereferenced below, so it must have been filled in by then.
    const risk_settings resolved = resolved_risk_settings(plan, settings);
    risk_result out;
    out.paths = n;
    std::vector<risk_path> paths;
    for (std::int64_t p = 0; p < n; ++p)
        paths.push_back(market_risk_path(plan, settings, table, p));
    // Needs at least one path, and takes the first path's length for all of them, so every path
    // must cover the same number of ages.
    const std::size_t years = paths.front().balances.size();
    // A run of the drawing years alone starts at the age when saving ends; otherwise the ages
    // start at the plan's current one.
    const std::int64_t first_age = settings.drawing_only ? plan.end_age : plan.current_age;
    // Multiplying before dividing keeps whole shares exact: 7 × 100 / 100 is 7, whereas 7 / 100.0
    // × 100 comes out just above 7 and ceil would make it 8. Ranks count from 1, so callers
    // subtract 1: with n = 73 and a share of 50, 36.5 becomes rank 37, index 36. A share of 0
    // would give rank 0 and wrap around at that subtraction.
    const auto rank = [n](double share) { return static_cast<std::size_t>(std::ceil(share * n / 100.0)); };
    for (std::size_t a = 0; a < years; ++a) {
        out.ages.push_back(first_age + static_cast<std::int64_t>(a));
        // The two kinds of balance are sorted separately, and anew at each age. A percentile
        // series is therefore not the course of any single path, and the same rank may come from
        // different paths in nominal and in today's dollars.
        std::vector<double> nominal, real;
        for (const risk_path& path : paths) {
            nominal.push_back(path.balances[a]);
            real.push_back(path.balances_todays_dollars[a]);
        }
        std::sort(nominal.begin(), nominal.end());
        std::sort(real.begin(), real.end());
        for (std::size_t j = 0; j < risk_percentile_ranks.size(); ++j) {
            out.percentiles[j].push_back(nominal[rank(risk_percentile_ranks[j]) - 1]);
            out.percentiles_todays_dollars[j].push_back(real[rank(risk_percentile_ranks[j]) - 1]);
        }
    }
    // The map keeps the ages in ascending order, so the pairs copied from it are sorted by age,
    // and ages at which no path failed do not appear.
    std::map<std::int64_t, std::int64_t> failures;
    std::vector<double> largest_first;
    for (std::int64_t p = 0; p < n; ++p) {
        const risk_path& path = paths[static_cast<std::size_t>(p)];
        if (path.failure_age)
            ++failures[*path.failure_age];
        else
            ++out.succeeded;
        largest_first.push_back(path.max_withdrawal);
        // Only history has cycles. Path p is the one that starts p years after the first year, so
        // the list is in order of starting year.
        if (resolved.method == risk_method::history)
            out.cycles.push_back({*resolved.from_year + p, !path.failure_age, path.years_paid,
                                  path.final_balance, path.max_withdrawal});
    }
    out.failure_ages.assign(failures.begin(), failures.end());
    out.success_rate = static_cast<double>(out.succeeded) / static_cast<double>(n);
    std::sort(largest_first.begin(), largest_first.end(), std::greater<>());
    // With the largest first, the value at this rank is one that at least the wanted share of
    // paths can sustain. For 1,000 paths at 90 percent confidence it is the 900th largest, index
    // 899: 900 paths sustain that much or more.
    out.safe_withdrawal = largest_first[rank(static_cast<double>(resolved.confidence_percent)) - 1];
    return out;
}

class market_risk_property : public seeded_test {
  protected:
    // Random settings a plan of `years` years can run with on Shiller's table.
    risk_settings random_settings(std::int64_t years) {
        risk_settings s;
        // Relies on the three methods having the values 0, 1 and 2.
        s.method = static_cast<risk_method>(below(3));
        // History needs consecutive years from the table, so a plan too long for it is moved to
        // bootstrap instead of being refused.
        if (s.method == risk_method::history && years > 152)
            s.method = risk_method::bootstrap;
        s.stocks_saving_percent = static_cast<double>(below(101));
        // Half of the time this is left unset, so the runs also cover the default for the drawing
        // years.
        if (below(2) == 0)
            s.stocks_drawing_percent = static_cast<double>(below(101));
        s.fee_percent = static_cast<double>(below(201)) / 100.0;
        s.indexed = below(2) == 0;
        // The run's own seed comes from the test's generator, so replaying the test's seed also
        // replays the market paths.
        s.seed = rng();
        s.volatility_saving_percent = static_cast<double>(below(31));
        s.volatility_drawing_percent = static_cast<double>(below(31));
        // Gives -2.0 to 8.0 percent in steps of 0.1, so falling prices are covered too. The
        // confidence below runs from 50 to 100, both included.
        s.inflation_percent = static_cast<double>(below(101)) / 10.0 - 2.0;
        s.confidence_percent = 50 + static_cast<std::int64_t>(below(51));
        return s;
    }

    // A plan whose desired withdrawal is near what its own rates sustain, so that paths both last and fail.
    projection_inputs random_plan_near_its_limit(bool drawing_only) {
        projection_inputs plan = random_plan(rng);
        // Shortens the drawing period so that saving and drawing together span at most 200 years.
        // A run of the drawing years alone is left as drawn.
        if (!drawing_only && plan.end_age - plan.current_age + plan.distribution_years > 200)
            plan.distribution_years = 200 - (plan.end_age - plan.current_age);
        // The largest withdrawal that the plan sustains at its own fixed rates serves as the
        // centre, and the share then ranges from 0.5 to 1.5 of it. For a limit of 40,000 that is
        // 20,000 to 60,000.
        const double limit = compute_projection(plan).max_annual_distribution;
        const double share = 0.5 + static_cast<double>(below(101)) / 100.0;
        // Rounds to whole cents, and the floor of 0.01 keeps the withdrawal positive even when the
        // limit is zero or rounds to it.
        plan.desired_annual_distribution_input = std::max(0.01, std::round(limit * share * 100.0) / 100.0);
        return plan;
    }
};

// Without volatility there is nothing random left, so each path must repeat the plan's own desired
// schedule bit for bit, and so must every percentile taken over those paths.
TEST_F(market_risk_property, lognormal_at_volatility_0_draws_the_plans_desired_schedule) {
    for (int run = 0; run < 300; ++run) {
        projection_inputs plan = random_plan(rng);
        plan.desired_annual_distribution_input = std::max(plan.desired_annual_distribution_input, 0.01);
        risk_settings s;
        s.method = risk_method::lognormal;
        s.drawing_only = true;
        s.volatility_drawing_percent = 0.0;
        // The paths are all alike here, so a few are enough to fill every percentile.
        s.paths = 3;
        s.seed = rng();
        ASSERT_EQ(risk_refusal(plan, s), std::nullopt) << describe(plan);
        const projection p = compute_projection(plan);
        const auto result = run_market_risk(plan, s, 1);
        ASSERT_TRUE(result);
        for (std::size_t k = 0; k < static_cast<std::size_t>(plan.distribution_years); ++k) {
            // The schedule stops when the money runs out, whereas a path covers every drawing
            // year, so the years after the last row are expected to hold zero.
            const double planned = k < p.desired_results.size() ? p.desired_results[k].balance_after : 0.0;
            for (const auto& series : result->percentiles)
                ASSERT_TRUE(same_bits(series[k], planned)) << describe(plan) << ", drawing year " << k + 1
                                                           << ": " << series[k] << " beside " << planned;
        }
    }
}

// Compares two results of the same path: whether the desired withdrawal lasted, and the largest
// withdrawal that would have. The first must hold exactly when the desired amount does not exceed
// the second.
TEST_F(market_risk_property, a_path_lasts_exactly_when_its_withdrawal_is_at_most_its_sustainable_one) {
    std::int64_t checked = 0, lasted = 0, near_ties = 0;
    const auto check = [&](const projection_inputs& plan, bool succeeded, double w) {
        const double d = plan.desired_annual_distribution_input;
        // When the two amounts agree to about 12 digits, rounding alone may decide the outcome, so
        // the case is counted and left out. For 40,000 that means a gap of at most 0.00000004.
        if (std::fabs(d - w) <= 1e-12 * std::max(std::fabs(d), std::fabs(w))) {
            ++near_ties;
            return;
        }
        ++checked;
        lasted += succeeded ? 1 : 0;
        EXPECT_EQ(succeeded, d <= w) << describe(plan) << ": W " << w;
    };
    // Near ties do not count towards the target, and one round may add many checks, so the total
    // can end somewhat above 20,000.
    while (checked < 20'000) {
        const bool drawing_only = below(2) == 0;
        const projection_inputs plan = random_plan_near_its_limit(drawing_only);
        // The length passed is the whole span that the paths cover, because it decides whether
        // history is possible: the drawing years, and the saving years too unless they are
        // skipped.
        risk_settings s =
            random_settings(plan.distribution_years + (drawing_only ? 0 : plan.end_age - plan.current_age));
        s.drawing_only = drawing_only;
        ASSERT_EQ(risk_refusal(plan, s), std::nullopt) << describe(plan);
        if (s.method == risk_method::history) {
            // A history run lists the outcome of each starting year, so one run gives all its
            // checks. The other methods keep no such list, so their paths are computed singly
            // below.
            const auto result = run_market_risk(plan, s, 1);
            for (const risk_cycle& cycle : result->cycles)
                check(plan, cycle.succeeded, cycle.max_withdrawal);
            continue;
        }
        for (std::int64_t p = 0; p < 20; ++p) {
            const risk_path path = market_risk_path(plan, s, *find_market(s.market), p);
            check(plan, !path.failure_age, path.max_withdrawal);
        }
    }
    // Both sides of the boundary were crossed often.
    EXPECT_GT(lasted, checked / 10);
    // With the line above, this requires at least about a tenth of the paths on each side, for
    // 20,000 checks more than 2,000 lasting and more than 2,000 failing. If all of them lasted,
    // the property would hold without testing the boundary.
    EXPECT_LT(lasted, checked - checked / 10);
    RecordProperty("near_ties", std::to_string(near_ties));
}

TEST_F(market_risk_property, a_run_summarises_its_paths_taken_one_by_one) {
    for (risk_method method : {risk_method::history, risk_method::bootstrap, risk_method::lognormal}) {
        for (int run = 0; run < 3; ++run) {
            // Of the three runs for each method, the last covers the drawing years alone.
            const bool drawing_only = run == 2;
            projection_inputs plan = random_plan_near_its_limit(drawing_only);
            // A shorter drawing period keeps the plan within the table's years. With the saving
            // years included a random plan may be too long, so history then uses the fixed sample,
            // which fits.
            if (method == risk_method::history && drawing_only)
                plan.distribution_years = std::min<std::int64_t>(plan.distribution_years, 60);
            if (method == risk_method::history && !drawing_only)
                plan = typical;
            // The length of 0 never triggers the switch away from history, and the method is
            // overwritten on the next line anyway. Only the other random settings matter here.
            risk_settings s = random_settings(0);
            s.method = method;
            s.drawing_only = drawing_only;
            s.paths = 1'000;
            const testing::ScopedTrace trace(__FILE__, __LINE__,
                                             describe(plan) + ", " + risk_method_key(method));
            ASSERT_EQ(risk_refusal(plan, s), std::nullopt);
            const auto all = run_market_risk(plan, s);
            ASSERT_TRUE(all);
            // Uses the number of paths that the run reports and not s.paths, because a history run
            // has one path for each starting year, whatever number was asked for.
            EXPECT_EQ(first_difference(*all, slow_summary(plan, s, all->paths)), "");
            if (method == risk_method::history)
                continue;
            // 100 paths are the first 100 of 1,000.
            const std::int64_t thousand = s.paths;
            s.paths = 100;
            const auto hundred = run_market_risk(plan, s);
            // Restored before the slow summary, so its 100 paths are computed under settings that
            // ask for 1,000. The results match only if a path depends on its own index and not on
            // how many were requested.
            s.paths = thousand;
            EXPECT_EQ(first_difference(*hundred, slow_summary(plan, s, 100)), "");
        }
    }
}

// The seed is fixed and only the thread count changes, so a difference can come only from how the
// work is divided or merged. The comparison is by bits, which would expose even a sum added up in
// another order.
TEST(market_risk_threads, give_the_same_bytes_on_one_thread_and_on_every_core) {
    for (risk_method method : {risk_method::history, risk_method::bootstrap, risk_method::lognormal}) {
        risk_settings s;
        s.method = method;
        s.seed = 20'251'218;
        s.indexed = method == risk_method::lognormal;
        const auto one = run_market_risk(typical, s, 1);
        const auto every = run_market_risk(typical, s, 0);
        // Three threads rarely divide the paths evenly, which exercises shares of unequal size.
        const auto three = run_market_risk(typical, s, 3);
        ASSERT_TRUE(one && every && three);
        EXPECT_EQ(first_difference(*one, *every), "") << risk_method_key(method);
        EXPECT_EQ(first_difference(*one, *three), "") << risk_method_key(method);
    }
}

} // namespace
} // namespace corvantis
