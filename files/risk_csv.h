// A market-risk run as CSV files for spreadsheets, for the Market Risk window's export and corvantis-cli
// --risk --format csv alike. The percentile table, one row an age:
//   age,p5,p25,p50,p75,p95,p5_todays_dollars,p25_todays_dollars,p50_todays_dollars,p75_todays_dollars,
//     p95_todays_dollars   (one line in the file)
//   40,52000.5,55300,57500,59900.25,63000,50731.7,53951.2,56097.6,58439.3,61463.4
// and, with history, every start year in ascending order:
//   start_year,succeeded,years_paid,final_balance,max_withdrawal
//   1871,true,30,1234567.25,61234.5
// The same rules as the schedule exports: RFC 4180 with LF line ends, UTF-8 without a byte order mark, a
// header row first, numbers in the shortest text that reads back as the same double.
#pragma once

#include "engine/market_risk.h"

#include <QString>

#include <string>

namespace corvantis {

std::string risk_percentiles_csv(const risk_result& result);
std::string risk_start_years_csv(const risk_result& result);

struct risk_files {
    QString percentiles;
    QString start_years; // "" when the run has no start years (the random methods)
};

// The user picks NAME (a typed .csv is dropped, and so is -start-years when an earlier export was picked
// to be replaced): the percentiles go to NAME.csv, the start years to NAME-start-years.csv beside it.
risk_files risk_file_paths(const QString& chosen_path, bool with_start_years);

// Writes the files of risk_file_paths, all or none: "" on success, else the reason. Safe to run on a thread
// of its own.
QString export_risk(const QString& chosen_path, const risk_result& result);

} // namespace corvantis
