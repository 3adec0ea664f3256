// The two distribution schedules as CSV files for spreadsheets:
//   year,age,pre_tax,tax,post_tax,cumulative_tax,cumulative_post_tax,balance_after
//   1,65,64131.23060978614,6426.824013002587,57704.40659678355,6426.824013002587,57704.40659678355,
//     884923.8790151007   (one line in the file)
// RFC 4180 with LF line ends, UTF-8 without a byte order mark, a header row first; numbers raw and
// locale-free in the shortest text that reads back as the same double. A schedule without rows is the header
// alone.
#pragma once

#include "engine/projection.h"
#include "figures/schedule_table.h"

#include <QString>

#include <string>

namespace corvantis {

std::string schedule_csv(const projection& p, schedule_kind kind);

struct schedule_files {
    QString max;
    QString desired;
};

// The user picks NAME (a typed .csv is dropped, and so is -max or -desired when an earlier export was picked
// to be replaced): the files are NAME-max.csv and NAME-desired.csv beside it.
schedule_files schedule_file_paths(const QString& chosen_path);

// Writes both files of schedule_file_paths, both or neither: "" on success, else the reason. Safe to run on a
// thread of its own; it runs a second one meanwhile.
QString export_schedules(const QString& chosen_path, const projection& p);

} // namespace corvantis
