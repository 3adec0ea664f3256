// The floor of a CSV export: the shortest text of the same doubles with std::to_chars, the work any program
// must do for those bytes, then one write. Exports are measured against it, not against a write of finished
// bytes, which leaves the text out.
#pragma once

#include "figures/schedule_table.h"

#include <charconv>
#include <string>
#include <vector>

#include <unistd.h>

namespace corvantis::bench {

// Header, then each row's fields in the shortest text, commas between, a line feed after.
inline std::string shortest_text_csv(const std::vector<schedule_row>& rows) {
    std::string out;
    // The longest shortest text of a double is 24 characters, of an int64 20.
    out.resize(128 + rows.size() * (2 * 21 + 6 * 25));
    char* at = out.data();
    char* const end = out.data() + out.size();
    for (std::size_t i = 0; i < schedule_columns.size(); ++i) {
        if (i > 0)
            *at++ = ',';
        for (const char* c = schedule_columns[i]; *c != '\0'; ++c)
            *at++ = *c;
    }
    *at++ = '\n';
    for (const schedule_row& row : rows) {
        at = std::to_chars(at, end, row.year).ptr;
        *at++ = ',';
        at = std::to_chars(at, end, row.age).ptr;
        for (double value : {row.pre_tax, row.tax, row.post_tax, row.cumulative_tax, row.cumulative_post_tax,
                             row.balance_after}) {
            *at++ = ',';
            at = std::to_chars(at, end, value).ptr;
        }
        *at++ = '\n';
    }
    out.resize(static_cast<std::size_t>(at - out.data()));
    return out;
}

// One write of all the bytes from the start of fd; false when any of them is not written.
inline bool write_from_start(int fd, const std::string& bytes) {
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return false;
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote <= 0)
            return false;
        done += static_cast<std::size_t>(wrote);
    }
    return true;
}

} // namespace corvantis::bench
