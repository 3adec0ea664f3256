// A plan's JSON object read back against the engine's projection, bit for bit: for the single plan's
// output, each plan of --compare, and the figures in today's dollars.
#pragma once

#include "cli_process.h"
#include "engine/form_fields.h"
#include "engine/plan_figures.h"
#include "engine/projection.h"
#include "figures/target_ages.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace corvantis::cli_testing {

inline void expect_bits(const QJsonValue& value, double expected, const std::string& where) {
    ASSERT_TRUE(value.isDouble()) << where;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(value.toDouble()), std::bit_cast<std::uint64_t>(expected))
        << where << ": " << value.toDouble() << " read, " << expected << " computed";
}

// The JSON object that a successful run of these arguments with --format json writes.
inline QJsonObject json_of(const QStringList& args) {
    const cli_result r = run_cli(args + QStringList{"--format", "json"});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(r.out, &error).object();
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString();
    return json;
}

// A CSV cell's number, which must be the whole cell.
inline double csv_number(const QByteArray& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text.toStdString();
    return value;
}

inline void expect_integer(const QJsonValue& value, std::int64_t expected, const std::string& where) {
    ASSERT_TRUE(value.isDouble()) << where;
    EXPECT_EQ(value.toInteger(), expected) << where;
}

// null where there is no amount or it is not finite, the amount bit for bit otherwise.
inline void expect_amount(const QJsonValue& value, const std::optional<double>& expected,
                          const std::string& where) {
    if (!expected || !std::isfinite(*expected))
        EXPECT_TRUE(value.isNull()) << where;
    else
        expect_bits(value, *expected, where);
}

inline void expect_keys(const QJsonObject& object, QStringList keys, const std::string& where) {
    QStringList found = object.keys();
    found.sort();
    keys.sort();
    EXPECT_EQ(found.join(' ').toStdString(), keys.join(' ').toStdString()) << where;
}

// The keys of a single plan's object.
inline const QStringList projection_keys{"inputs",
                                         "years",
                                         "growth_rate",
                                         "tax_rate",
                                         "distribution_growth_rate",
                                         "final_value",
                                         "total_invested",
                                         "gains",
                                         "tax_on_gains",
                                         "net_value",
                                         "max_annual_distribution",
                                         "taxable_fraction",
                                         "tax_on_distribution_year",
                                         "total_tax_on_distributions",
                                         "total_net_distributions",
                                         "after_dist_balance",
                                         "desired_years_lasted",
                                         "desired_final_balance",
                                         "max_distribution_results",
                                         "desired_results",
                                         "target_ages"};

// Every money figure plans are compared by, under its own key: the figures a plan's "todays_dollars"
// repeats. Taken from the table of figures, so that a figure added there and left out of the JSON is caught.
inline std::vector<std::pair<const char*, double>> money_figures(const headline_figures& f) {
    std::vector<std::pair<const char*, double>> figures;
    for (const figure_facts& facts : plan_figures)
        if (facts.unit == figure_unit::money)
            figures.emplace_back(facts.key, figure_value(f, facts.figure));
    return figures;
}

// The inputs as read: whole numbers exactly, the others bit for bit, under the form's own keys.
inline void expect_inputs(const QJsonObject& in, const projection& p) {
    QStringList keys{"do_not_derisk"};
    for (const field_facts& f : form_fields) {
        keys << QString::fromLatin1(f.key);
        const QJsonValue value = in[QLatin1String(f.key)];
        if (is_whole_number_field(f.field))
            expect_integer(value, whole_input_value(p, f.field), f.key);
        else
            expect_bits(value, input_value(p, f.field), f.key);
    }
    expect_keys(in, keys, "inputs");
    EXPECT_EQ(in["do_not_derisk"], QJsonValue(p.do_not_derisk));
}

inline void expect_schedules(const QJsonObject& json, const projection& p) {
    const QJsonArray max = json["max_distribution_results"].toArray();
    ASSERT_EQ(max.size(), static_cast<qsizetype>(p.max_distribution_results.size()));
    for (qsizetype i = 0; i < max.size(); ++i) {
        const std::string where = "max_distribution_results[" + std::to_string(i) + "]";
        const QJsonObject entry = max[i].toObject();
        expect_keys(entry, {"year", "balance"}, where);
        expect_integer(entry["year"], p.max_distribution_results[i].year, where);
        expect_bits(entry["balance"], p.max_distribution_results[i].balance, where);
    }

    const QJsonArray desired = json["desired_results"].toArray();
    ASSERT_EQ(desired.size(), static_cast<qsizetype>(p.desired_results.size()));
    for (qsizetype i = 0; i < desired.size(); ++i) {
        const std::string where = "desired_results[" + std::to_string(i) + "]";
        const QJsonObject row = desired[i].toObject();
        const desired_row& expected = p.desired_results[i];
        expect_keys(row, {"yr", "age", "pre_tax", "tax_year", "cum_tax", "net_dist", "balance_after"}, where);
        expect_integer(row["yr"], expected.year, where);
        expect_integer(row["age"], expected.age, where);
        expect_bits(row["pre_tax"], expected.pre_tax, where + ".pre_tax");
        expect_bits(row["tax_year"], expected.tax_year, where + ".tax_year");
        expect_bits(row["cum_tax"], expected.cumulative_tax, where + ".cum_tax");
        expect_bits(row["net_dist"], expected.net_distribution, where + ".net_dist");
        expect_bits(row["balance_after"], expected.balance_after, where + ".balance_after");
    }
}

inline void expect_target_ages(const QJsonObject& json, const projection& p) {
    const QJsonArray targets = json["target_ages"].toArray();
    const auto expected_targets = target_age_values(p);
    ASSERT_EQ(targets.size(), static_cast<qsizetype>(expected_targets.size()));
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const std::string where = "target_ages[" + std::to_string(i) + "]";
        const QJsonObject row = targets[i].toObject();
        expect_keys(row, {"age", "gross_gains", "gross_taxation"}, where);
        expect_integer(row["age"], expected_targets[i].age, where);
        expect_amount(row["gross_gains"], expected_targets[i].gross_gains, where + ".gross_gains");
        expect_amount(row["gross_taxation"], expected_targets[i].gross_taxation, where + ".gross_taxation");
    }
}

// Every member of a single plan's object but its keys, which differ with a name and today's dollars.
inline void expect_projection_members(const QJsonObject& json, const projection& p) {
    expect_inputs(json["inputs"].toObject(), p);
    expect_integer(json["years"], p.years, "years");
    for (const auto& [key, value] :
         {std::pair{"growth_rate", p.growth_rate}, std::pair{"tax_rate", p.tax_rate},
          std::pair{"distribution_growth_rate", p.distribution_growth_rate},
          std::pair{"taxable_fraction", p.taxable_fraction}})
        expect_bits(json[QLatin1String(key)], value, key);
    for (const auto& [key, value] : money_figures(p))
        expect_bits(json[QLatin1String(key)], value, key);
    expect_integer(json["desired_years_lasted"], p.desired_years_lasted, "desired_years_lasted");
    expect_schedules(json, p);
    expect_target_ages(json, p);
}

// A plan's "todays_dollars" against the deflated projection: the rate, every money figure and both
// schedules.
inline void expect_todays_dollars(const QJsonObject& json, const projection& deflated,
                                  double inflation_percent) {
    QStringList keys{"inflation_percent", "max_distribution_results", "desired_results"};
    for (const auto& [key, value] : money_figures(deflated)) {
        keys << QLatin1String(key);
        expect_bits(json[QLatin1String(key)], value, std::string("todays_dollars.") + key);
    }
    expect_keys(json, keys, "todays_dollars");
    expect_bits(json["inflation_percent"], inflation_percent, "inflation_percent");
    expect_schedules(json, deflated);
}

} // namespace corvantis::cli_testing
