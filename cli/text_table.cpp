#include "cli/text_table.h"

#include <algorithm>

namespace corvantis::cli {

std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

void append_aligned_columns(std::string& out, const std::vector<std::vector<std::string>>& rows,
                            later_columns align) {
    std::vector<std::size_t> widths;
    for (const auto& row : rows) {
        widths.resize(std::max(widths.size(), row.size()), 0);
        for (std::size_t i = 0; i < row.size(); ++i)
            widths[i] = std::max(widths[i], display_width(row[i]));
    }
    // A grid's table runs to a hundred kilobytes: one buffer of the right size is written once, where a
    // growing one would be copied and its fresh pages touched again at every doubling.
    std::size_t line_bytes = 1;
    for (const std::size_t width : widths)
        line_bytes += width + 2;
    out.reserve(out.size() + rows.size() * line_bytes);
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            const std::size_t pad = widths[i] - display_width(row[i]);
            if (i > 0)
                out += "  ";
            const bool right = i > 0 && align == later_columns::flush_right;
            if (right)
                out.append(pad, ' ');
            out += row[i];
            if (!right)
                out.append(pad, ' ');
        }
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
    }
}

std::string aligned_columns(const std::vector<std::vector<std::string>>& rows, later_columns align) {
    std::string out;
    append_aligned_columns(out, rows, align);
    return out;
}

} // namespace corvantis::cli
