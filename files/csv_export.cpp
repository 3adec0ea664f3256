#include "files/csv_export.h"

#include "engine/format.h"
#include "files/atomic_write.h"

#include <QByteArray>

#include <future>

namespace corvantis {

namespace {

// A typical row: two whole numbers and six doubles of about seventeen digits, with their separators.
constexpr std::size_t typical_row_bytes = 2 * 7 + 6 * 19;

} // namespace

std::string schedule_csv(const projection& p, schedule_kind kind) {
    const std::vector<schedule_row> rows = schedule_rows(p, kind);
    std::string out;
    out.reserve((rows.size() + 1) * typical_row_bytes);
    for (std::size_t i = 0; i < schedule_columns.size(); ++i) {
        if (i > 0)
            out += ',';
        out += schedule_columns[i];
    }
    out += '\n';
    for (const schedule_row& row : rows) {
        append_whole(out, row.year);
        out += ',';
        append_whole(out, row.age);
        for (double value : {row.pre_tax, row.tax, row.post_tax, row.cumulative_tax, row.cumulative_post_tax,
                             row.balance_after}) {
            out += ',';
            append_shortest(out, value);
        }
        out += '\n';
    }
    return out;
}

schedule_files schedule_file_paths(const QString& chosen_path) {
    QString name = chosen_path;
    if (name.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive))
        name.chop(4);
    for (const QLatin1String suffix : {QLatin1String("-max"), QLatin1String("-desired")})
        if (name.endsWith(suffix)) {
            name.chop(suffix.size());
            break;
        }
    return {name + QLatin1String("-max.csv"), name + QLatin1String("-desired.csv")};
}

QString export_schedules(const QString& chosen_path, const projection& p) {
    const schedule_files paths = schedule_file_paths(chosen_path);
    // Turning doubles into text is nearly all of the work, and the two schedules share nothing.
    auto desired_text =
        std::async(std::launch::async, [&p] { return schedule_csv(p, schedule_kind::desired); });
    const std::string max_csv = schedule_csv(p, schedule_kind::max);
    const std::string desired_csv = desired_text.get();
    // The texts outlive the writes, so the bytes need not be copied.
    return write_all_atomically({
        {paths.max, QByteArray::fromRawData(max_csv.data(), static_cast<qsizetype>(max_csv.size()))},
        {paths.desired,
         QByteArray::fromRawData(desired_csv.data(), static_cast<qsizetype>(desired_csv.size()))},
    });
}

} // namespace corvantis
