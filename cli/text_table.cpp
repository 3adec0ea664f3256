#include "cli/text_table.h"

#include <algorithm>

namespace corvantis::cli {

std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

void text_table::add(std::string_view text) {
    add_written([text](std::string& out) { out += text; });
}

void text_table::reserve(std::size_t text_bytes, std::size_t cells) {
    texts_.reserve(text_bytes);
    cell_ends_.reserve(cells);
}

std::string_view text_table::cell(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : cell_ends_[index - 1];
    return std::string_view(texts_).substr(start, cell_ends_[index] - start);
}

std::vector<char> text_table::marked_columns(std::string_view mark) const {
    std::vector<char> marked;
    if (mark.empty())
        return marked;
    std::size_t first = 0;
    for (const std::size_t last : row_ends_) {
        marked.resize(std::max(marked.size(), last - first), 0);
        for (std::size_t i = first + 1; i < last; ++i)
            marked[i - first] = marked[i - first] || cell(i).ends_with(mark);
        first = last;
    }
    return marked;
}

void text_table::append_to(std::string& out, later_columns align, std::string_view hanging_mark) const {
    const std::vector<char> marked = marked_columns(hanging_mark);
    const std::size_t mark_width = display_width(hanging_mark);
    // The blank a cell of a marked column leaves where the mark would be.
    const auto blank_after = [&](std::size_t column, std::string_view text) {
        return column < marked.size() && marked[column] && !text.ends_with(hanging_mark) ? mark_width : 0;
    };
    std::vector<std::size_t> widths;
    std::size_t first = 0;
    for (const std::size_t last : row_ends_) {
        widths.resize(std::max(widths.size(), last - first), 0);
        for (std::size_t i = first; i < last; ++i)
            widths[i - first] =
                std::max(widths[i - first], display_width(cell(i)) + blank_after(i - first, cell(i)));
        first = last;
    }
    // A grid's table runs to a hundred kilobytes: one buffer of the right size is written once, where a
    // growing one would be copied and its fresh pages touched again at every doubling.
    std::size_t line_bytes = 1;
    for (const std::size_t width : widths)
        line_bytes += width + 2;
    out.reserve(out.size() + row_ends_.size() * line_bytes);
    first = 0;
    for (const std::size_t last : row_ends_) {
        for (std::size_t i = first; i < last; ++i) {
            const std::string_view text = cell(i);
            const std::size_t blank = blank_after(i - first, text);
            const std::size_t pad = widths[i - first] - display_width(text) - blank;
            if (i > first)
                out += "  ";
            const bool right = i > first && align == later_columns::flush_right;
            if (right)
                out.append(pad, ' ');
            out += text;
            out.append(blank + (right ? 0 : pad), ' ');
        }
        out.erase(out.find_last_not_of(' ') + 1);
        out += '\n';
        first = last;
    }
}

std::string aligned_columns(const std::vector<std::vector<std::string>>& rows, later_columns align) {
    text_table table;
    for (const auto& row : rows) {
        for (const std::string& text : row)
            table.add(text);
        table.end_row();
    }
    std::string out;
    table.append_to(out, align);
    return out;
}

} // namespace corvantis::cli
