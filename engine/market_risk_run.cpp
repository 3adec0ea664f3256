#include "engine/market_risk.h"

#include "engine/projection_steps.h"
#include "engine/rank_selection.h"

#include <algorithm>
#include <barrier>
#include <cmath>
#include <limits>
#include <memory>
#include <thread>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace corvantis {

namespace {

// A caller that leaves the upper halves of the AVX registers dirty (the benchmark program's Qt start-up did)
// makes every SSE instruction of a path wait on them: random markets ran seven times slower. Threads inherit
// the state, so each worker clears it; the halves belong to no caller across a call, so clearing them is
// safe.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target("avx"))) void zero_upper_halves() {
    _mm256_zeroupper();
}
void clear_vector_state() {
    static const bool has_avx = __builtin_cpu_supports("avx");
    if (has_avx)
        zero_upper_halves();
}
#else
void clear_vector_state() {}
#endif

// Element `index` of the SplitMix64 sequence of `seed`, reached directly by its address.
std::uint64_t splitmix_element(std::uint64_t seed, std::uint64_t index) {
    std::uint64_t z = seed + 0x9E3779B97F4A7C15 * index;
    z ^= z >> 30;
    z *= 0xBF58476D1CE4E5B9;
    z ^= z >> 27;
    z *= 0x94D049BB133111EB;
    z ^= z >> 31;
    return z;
}

std::uint64_t element_index(std::int64_t path, std::int64_t number) {
    return (static_cast<std::uint64_t>(path) << 32) + static_cast<std::uint64_t>(number);
}

struct year_rates {
    double growth = 0.0;    // r
    double inflation = 0.0; // i
};

// What every path shares: the plan's amounts and the shape of a path.
struct path_frame {
    std::int64_t saving_years = 0;
    std::int64_t drawing_years = 0;
    double start_balance = 0.0; // Starting Principal, or the Final Account Value for drawing only
    double contribution = 0.0;
    double desired = 0.0;
    bool indexed = false;
};

struct path_outcome {
    std::int64_t years_paid = 0;
    std::int64_t failure_year = 0; // the drawing year of the first shortfall, 0 for none
    double final_balance = 0.0;
    double max_withdrawal = 0.0;
};

// One path by the saving and drawing rules. `rates_of(t, drawing)` gives simulated year t's rates; the
// year-end balances go to nominal[(t - 1) * stride] and real[(t - 1) * stride], nominal and deflated.
template <class rate_source>
path_outcome walk_path(const path_frame& frame, const rate_source& rates_of, double* nominal, double* real,
                       std::size_t stride) {
    double balance = frame.start_balance;
    double price = 1.0;
    std::int64_t t = 1;
    const auto record = [&](double inflation) {
        price = price * (1.0 + inflation);
        nominal[static_cast<std::size_t>(t - 1) * stride] = balance;
        real[static_cast<std::size_t>(t - 1) * stride] = balance / price;
    };
    for (; t <= frame.saving_years; ++t) {
        const year_rates year = rates_of(t, false);
        balance = balance * (1.0 + year.growth) + frame.contribution;
        record(year.inflation);
    }

    const double start = balance;
    path_outcome out;
    double growth = 1.0;
    double payments = 0.0;
    double lowest = std::numeric_limits<double>::infinity();
    double scale = 1.0;
    for (std::int64_t k = 1; k <= frame.drawing_years; ++k, ++t) {
        const year_rates year = rates_of(t, true);
        const double factor = 1.0 + year.growth;
        if (out.failure_year == 0) {
            const double withdrawal = frame.desired * scale;
            balance = balance * factor;
            if (balance >= withdrawal) {
                balance = balance - withdrawal;
                ++out.years_paid;
            } else {
                out.failure_year = k;
                balance = 0.0;
            }
        }
        growth = growth * factor;
        payments = payments * factor + scale;
        // A quotient that is NaN (nothing left to divide) bounds nothing.
        const double sustainable = (start * growth) / payments;
        if (sustainable < lowest)
            lowest = sustainable;
        if (frame.indexed)
            scale = scale * (1.0 + year.inflation);
        record(year.inflation);
    }
    out.final_balance = balance;
    out.max_withdrawal = !(start > 0.0) || lowest < 0.0 ? 0.0 : lowest;
    return out;
}

// r = s × stocks + (1 − s) × bonds − f, in that order.
double blended_rate(const market_year& row, double stock_share, double fee) {
    return stock_share * row.stocks + (1.0 - stock_share) * row.bonds - fee;
}

// Each row's rates while saving and while drawing, worked out once for every path that draws the row.
struct row_rates {
    year_rates saving;
    year_rates drawing;
};

std::vector<row_rates> rates_of_rows(std::span<const market_year> years, const risk_settings& s) {
    const double saving_share = s.stocks_saving_percent / 100.0;
    const double drawing_share = *s.stocks_drawing_percent / 100.0;
    const double fee = s.fee_percent / 100.0;
    std::vector<row_rates> rows;
    rows.reserve(years.size());
    for (const market_year& row : years)
        rows.push_back({{blended_rate(row, saving_share, fee), row.inflation},
                        {blended_rate(row, drawing_share, fee), row.inflation}});
    return rows;
}

// The rates of one phase of a lognormal market.
struct lognormal_phase {
    double log_growth; // log(1 + g)
    double volatility; // v
};

// Path p's year t: x1, x2 are elements p × 2^32 + 2t − 1 and p × 2^32 + 2t; Box-Muller gives z.
double lognormal_rate(std::uint64_t seed, std::int64_t path, std::int64_t t, const lognormal_phase& phase,
                      double fee) {
    const std::uint64_t x1 = splitmix_element(seed, element_index(path, 2 * t - 1));
    const std::uint64_t x2 = splitmix_element(seed, element_index(path, 2 * t));
    const double u1 = 1.0 - static_cast<double>(x1 >> 11) * 0x1p-53;
    const double u2 = static_cast<double>(x2 >> 11) * 0x1p-53;
    const double z = std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    return std::exp(phase.log_growth + phase.volatility * z) - 1.0 - fee;
}

bool cancelled(const std::atomic<bool>* cancel) {
    return cancel && cancel->load(std::memory_order_relaxed);
}

static_assert(risk_percentile_ranks.size() <= max_selected_ranks);

// Rank ceil(P × n / 100), counting from 1.
std::size_t percentile_position(int percent, std::size_t n) {
    return (static_cast<std::size_t>(percent) * n + 99) / 100 - 1;
}

// A worker is worth starting for about this many simulated path-years: fewer cost less than its start.
constexpr std::int64_t path_years_per_worker = 16'384;

// Paths a worker takes at a time: a few hundred microseconds of work, so that claims cost nothing beside it.
constexpr std::int64_t paths_per_claim = 64;

unsigned worker_count(unsigned threads, std::int64_t paths, std::int64_t years) {
    const unsigned cores = threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency());
    const std::int64_t worth = std::max<std::int64_t>(1, paths * years / path_years_per_worker);
    return static_cast<unsigned>(std::min<std::int64_t>({cores, worth, paths}));
}

// Everything a run's paths share, worked out once: the plan's amounts, each row's rates, the lognormal
// phases.
class path_walker {
  public:
    path_walker(const projection_inputs& plan, const risk_settings& resolved, const market_table& market)
        : s_(resolved) {
        headline_figures figures;
        static_cast<projection_inputs&>(figures) = plan;
        projection_steps::set_figures_before_schedules(figures);
        frame_.saving_years = s_.drawing_only ? 0 : figures.years;
        frame_.drawing_years = plan.distribution_years;
        frame_.start_balance = s_.drawing_only ? figures.final_value : plan.starting_principal;
        frame_.contribution = plan.annual_contrib;
        frame_.desired = plan.desired_annual_distribution_input;
        frame_.indexed = s_.indexed;
        first_age_ = s_.drawing_only ? plan.end_age : plan.current_age;
        paths_ = s_.paths;
        if (s_.method != risk_method::lognormal) {
            const auto first_row = static_cast<std::size_t>(*s_.from_year - market.first_year());
            rows_used_ = *s_.to_year - *s_.from_year + 1;
            rows_ = rates_of_rows(market.years.subspan(first_row, static_cast<std::size_t>(rows_used_)), s_);
            if (s_.method == risk_method::history)
                paths_ = rows_used_ - years() + 1;
        }
        fee_ = s_.fee_percent / 100.0;
        saving_ = {std::log(1.0 + figures.growth_rate), s_.volatility_saving_percent / 100.0};
        drawing_ = {std::log(1.0 + figures.distribution_growth_rate), s_.volatility_drawing_percent / 100.0};
        inflation_ = s_.inflation_percent / 100.0;
    }

    const risk_settings& settings() const { return s_; }
    std::int64_t paths() const { return paths_; }
    std::int64_t years() const { return frame_.saving_years + frame_.drawing_years; }
    std::int64_t first_age() const { return first_age_; }
    std::int64_t drawing_years() const { return frame_.drawing_years; }
    // The age of drawing year k.
    std::int64_t drawing_age(std::int64_t k) const { return first_age_ + frame_.saving_years + k - 1; }

    path_outcome walk(std::int64_t p, double* nominal, double* real, std::size_t stride) const {
        switch (s_.method) {
        case risk_method::history: {
            const row_rates* start = rows_.data() + p;
            return walk_path(
                frame_,
                [start](std::int64_t t, bool drawing) {
                    const row_rates& row = start[t - 1];
                    return drawing ? row.drawing : row.saving;
                },
                nominal, real, stride);
        }
        case risk_method::bootstrap: {
            const auto count = static_cast<std::uint64_t>(rows_used_);
            return walk_path(
                frame_,
                [this, p, count](std::int64_t t, bool drawing) {
                    const std::uint64_t x = splitmix_element(s_.seed, element_index(p, t));
                    const row_rates& row = rows_[((x >> 32) * count) >> 32];
                    return drawing ? row.drawing : row.saving;
                },
                nominal, real, stride);
        }
        case risk_method::lognormal:
            break;
        }
        return walk_path(
            frame_,
            [this, p](std::int64_t t, bool drawing) {
                return year_rates{lognormal_rate(s_.seed, p, t, drawing ? drawing_ : saving_, fee_),
                                  inflation_};
            },
            nominal, real, stride);
    }

  private:
    risk_settings s_;
    path_frame frame_;
    std::int64_t first_age_ = 0;
    std::int64_t paths_ = 0;
    std::int64_t rows_used_ = 0;
    std::vector<row_rates> rows_; // FROM ... TO
    double fee_ = 0.0;
    lognormal_phase saving_{};
    lognormal_phase drawing_{};
    double inflation_ = 0.0;
};

const market_table& market_or_default(std::string_view key) {
    // Lognormal ignores the market, even one that names no table.
    const market_table* market = find_market(key);
    return market ? *market : market_tables().front();
}

} // namespace

risk_path market_risk_path(const projection_inputs& plan, const risk_settings& settings,
                           const market_table& market, std::int64_t path) {
    const path_walker walker(plan, resolved_risk_settings(plan, settings, market), market);
    risk_path out;
    out.balances.resize(static_cast<std::size_t>(walker.years()));
    out.balances_todays_dollars.resize(out.balances.size());
    const path_outcome ended = walker.walk(path, out.balances.data(), out.balances_todays_dollars.data(), 1);
    if (ended.failure_year != 0)
        out.failure_age = walker.drawing_age(ended.failure_year);
    out.years_paid = ended.years_paid;
    out.final_balance = ended.final_balance;
    out.max_withdrawal = ended.max_withdrawal;
    return out;
}

std::optional<risk_result> run_market_risk(const projection_inputs& plan, const risk_settings& settings,
                                           const market_table& market, unsigned threads,
                                           const std::atomic<bool>* cancel) {
    const path_walker walker(plan, resolved_risk_settings(plan, settings, market), market);
    const risk_settings& s = walker.settings();
    const std::int64_t paths = walker.paths();
    const auto n = static_cast<std::size_t>(paths);
    const auto length = static_cast<std::size_t>(walker.years());
    // Age-major, so that each age's balances lie together for its percentiles.
    const auto nominal = std::make_unique_for_overwrite<double[]>(n * length);
    const auto real = std::make_unique_for_overwrite<double[]>(n * length);
    std::vector<path_outcome> outcomes(n);

    std::array<std::size_t, risk_percentile_ranks.size()> positions{};
    for (std::size_t j = 0; j < positions.size(); ++j)
        positions[j] = percentile_position(risk_percentile_ranks[j], n);
    const std::size_t columns = 2 * length;
    const auto column = [&](std::size_t c) {
        return (c < length ? nominal.get() : real.get()) + (c % length) * n;
    };

    const unsigned workers = worker_count(threads, paths, walker.years());
    std::barrier paths_done(static_cast<std::ptrdiff_t>(workers));
    // Workers take the next block of paths, then the next age, as they come free, so that one descheduled on
    // a busy machine holds up no others. Each path and each age is written by one worker alone.
    std::atomic<std::int64_t> next_path{0};
    std::atomic<std::size_t> next_column{0};
    std::vector<std::array<double, risk_percentile_ranks.size()>> selected(columns);
    const auto work = [&] {
        clear_vector_state();
        std::vector<std::uint64_t> keys;
        for (;;) {
            const std::int64_t first = next_path.fetch_add(paths_per_claim, std::memory_order_relaxed);
            if (first >= paths || cancelled(cancel))
                break;
            for (std::int64_t p = first; p < std::min(first + paths_per_claim, paths) && !cancelled(cancel);
                 ++p) {
                const auto at = static_cast<std::size_t>(p);
                outcomes[at] = walker.walk(p, nominal.get() + at, real.get() + at, n);
            }
        }
        paths_done.arrive_and_wait();
        for (;;) {
            const std::size_t c = next_column.fetch_add(1, std::memory_order_relaxed);
            if (c >= columns || cancelled(cancel))
                break;
            select_ranks(column(c), n, positions, selected[c].data(), keys, cancel);
        }
    };
    std::vector<std::jthread> helpers;
    helpers.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w)
        helpers.emplace_back(work);
    work();
    for (std::jthread& helper : helpers)
        helper.join();
    if (cancelled(cancel))
        return std::nullopt;

    risk_result result;
    result.settings = s;
    result.paths = paths;
    result.ages.resize(length);
    for (std::size_t a = 0; a < length; ++a)
        result.ages[a] = walker.first_age() + static_cast<std::int64_t>(a);
    for (std::size_t j = 0; j < positions.size(); ++j) {
        result.percentiles[j].resize(length);
        result.percentiles_todays_dollars[j].resize(length);
        for (std::size_t a = 0; a < length; ++a) {
            result.percentiles[j][a] = selected[a][j];
            result.percentiles_todays_dollars[j][a] = selected[length + a][j];
        }
    }

    std::vector<std::int64_t> failures(static_cast<std::size_t>(walker.drawing_years()) + 1);
    std::vector<double> withdrawals(n);
    for (std::size_t p = 0; p < n; ++p) {
        const path_outcome& out = outcomes[p];
        ++failures[static_cast<std::size_t>(out.failure_year)];
        withdrawals[p] = out.max_withdrawal;
        if (s.method == risk_method::history)
            result.cycles.push_back({*s.from_year + static_cast<std::int64_t>(p), out.failure_year == 0,
                                     out.years_paid, out.final_balance, out.max_withdrawal});
    }
    result.succeeded = failures[0];
    result.success_rate = static_cast<double>(result.succeeded) / static_cast<double>(paths);
    for (std::size_t k = 1; k < failures.size(); ++k)
        if (failures[k] > 0)
            result.failure_ages.emplace_back(walker.drawing_age(static_cast<std::int64_t>(k)), failures[k]);

    // The m-th largest of n, m = ceil(confidence × n / 100), stands at n - m in ascending order.
    const std::size_t m = (static_cast<std::size_t>(s.confidence_percent) * n + 99) / 100;
    const std::array<std::size_t, 1> safe_rank{n - m};
    std::vector<std::uint64_t> keys;
    select_ranks(withdrawals.data(), n, safe_rank, &result.safe_withdrawal, keys, nullptr);
    return result;
}

std::optional<risk_result> run_market_risk(const projection_inputs& plan, const risk_settings& settings,
                                           unsigned threads, const std::atomic<bool>* cancel) {
    return run_market_risk(plan, settings, market_or_default(settings.market), threads, cancel);
}

} // namespace corvantis
