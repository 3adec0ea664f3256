/*
 * Builds CSV text from a finished risk result and hands it to one atomic write. The two text
 * builders only read the result and the path function only edits strings, so the disk is touched
 * solely at the end of export_risk. History is the one method with a second file, and the same
 * flag decides both its path and its text.
 */
#include "files/risk_csv.h"

#include "engine/format.h"
#include "files/atomic_write.h"

#include <QByteArray>

namespace corvantis {

namespace {

// Eleven doubles of about seventeen digits and their separators.
constexpr std::size_t typical_row_bytes = 11 * 19;

// The array borrows the string's memory and copies nothing, so the string must outlive it. That is
// why export_risk keeps both texts in named locals until the write has returned.
QByteArray bytes_of(const std::string& text) {
    return QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

std::string risk_percentiles_csv(const risk_result& result) {
    std::string out;
    out.reserve((result.ages.size() + 1) * typical_row_bytes);
    out += "age";
    // The rows below walk the series in this same order, plain then today's dollars, so change
    // both loops together or the figures land under the wrong headings.
    for (const char* suffix : {"", "_todays_dollars"})
        for (const int rank : risk_percentile_ranks) {
            out += ",p";
            append_whole(out, rank);
            out += suffix;
        }
    out += '\n';
    for (std::size_t a = 0; a < result.ages.size(); ++a) {
        append_whole(out, result.ages[a]);
        for (const auto* series : {&result.percentiles, &result.percentiles_todays_dollars})
            for (const std::vector<double>& values : *series) {
                // Each series is indexed by the row of its age, so it must hold at least as many
                // values as there are ages.
                out += ',';
                append_shortest(out, values[a]);
            }
        out += '\n';
    }
    return out;
}

std::string risk_start_years_csv(const risk_result& result) {
    std::string out = "start_year,succeeded,years_paid,final_balance,max_withdrawal\n";
    for (const risk_cycle& cycle : result.cycles) {
        append_whole(out, cycle.start_year);
        out += cycle.succeeded ? ",true," : ",false,";
        append_whole(out, cycle.years_paid);
        out += ',';
        append_shortest(out, cycle.final_balance);
        out += ',';
        append_shortest(out, cycle.max_withdrawal);
        out += '\n';
    }
    return out;
}

risk_files risk_file_paths(const QString& chosen_path, bool with_start_years) {
    QString name = chosen_path;
    if (name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name.chop(4);
    const QLatin1String suffix("-start-years");
    // With history, "Run-start-years.csv" is cut to "Run" and gives Run.csv and
    // Run-start-years.csv again, not Run-start-years-start-years.csv.
    if (with_start_years && name.endsWith(suffix))
        name.chop(suffix.size());
    return {name + QLatin1String(".csv"),
            with_start_years ? name + suffix + QLatin1String(".csv") : QString()};
}

QString export_risk(const QString& chosen_path, const risk_result& result) {
    const bool history = result.settings.method == risk_method::history;
    const risk_files paths = risk_file_paths(chosen_path, history);
    const std::string percentiles = risk_percentiles_csv(result);
    if (!history)
        return write_all_atomically({{paths.percentiles, bytes_of(percentiles)}});
    const std::string start_years = risk_start_years_csv(result);
    return write_all_atomically(
        {{paths.percentiles, bytes_of(percentiles)}, {paths.start_years, bytes_of(start_years)}});
}

} // namespace corvantis
