// corvantis-cli's market risk: --risk METHOD and the settings beside it, each refused where its method does
// not use it.
#pragma once

#include "engine/market_risk.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <QString>

#include <optional>
#include <string_view>

namespace corvantis::cli {

// --risk and its settings, as the help lists them. --inflation is the single plan's own option; beside
// --risk lognormal it is the markets' inflation.
QList<QCommandLineOption> risk_options();

// Whether the method uses the setting of that option ("paths", "market-years"; "inflation" for the markets').
bool risk_setting_used(risk_method method, std::string_view option);

// Fills `risk` when --risk is given, with the settings given and the defaults for the rest (the engine
// resolves those that depend on the plan). Refuses a setting without --risk or beside a method that does not
// use it, a value that is not a number of its kind, and --risk with --compare, --vary, --schedule or
// --report. Ranges are the engine's to check, once the plan is known.
std::optional<QString> read_risk_options(const QCommandLineParser& parser,
                                         std::optional<risk_settings>& risk);

} // namespace corvantis::cli
