#include "cli/text_table.h"

#include <algorithm>
#include <cstring>

namespace corvantis::cli {

std::size_t display_width(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xc0) != 0x80; }));
}

void text_table::add(std::string_view text) {
    add_written([text](std::string& out) { out += text; });
}

void text_table::reserve(std::size_t text_bytes, std::size_t cells, std::size_t rows) {
    texts_.reserve(text_bytes);
    cell_ends_.reserve(cells);
    row_ends_.reserve(rows);
}

std::string_view text_table::cell(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : cell_ends_[index - 1];
    return std::string_view(texts_).substr(start, cell_ends_[index] - start);
}

void text_table::append_to(std::string& out, later_columns align, std::string_view hanging_mark) const {
    const text_table* const self = this;
    append_tables(out, {&self, 1}, align, hanging_mark);
}

namespace {

// Per column, whether any cell after the first column ends with mark.
std::vector<char> marked_columns(std::span<const text_table* const> tables, std::string_view mark) {
    std::vector<char> marked;
    if (mark.empty())
        return marked;
    text_table::visit_rows(tables, [&](const text_table& table, std::size_t first, std::size_t last) {
        marked.resize(std::max(marked.size(), last - first), 0);
        for (std::size_t i = first + 1; i < last; ++i)
            marked[i - first] = marked[i - first] || table.cell(i).ends_with(mark);
    });
    return marked;
}

} // namespace

void append_tables(std::string& out, std::span<const text_table* const> tables, later_columns align,
                   std::string_view hanging_mark) {
    const std::vector<char> marked = marked_columns(tables, hanging_mark);
    const std::size_t mark_width = display_width(hanging_mark);
    // The blank a cell of a marked column leaves where the mark would be.
    const auto blank_after = [&](std::size_t column, std::string_view text) {
        return column < marked.size() && marked[column] && !text.ends_with(hanging_mark) ? mark_width : 0;
    };
    // Each column's width, and the most bytes a text of it takes beyond its width ("—" takes three for one).
    std::vector<std::size_t> widths;
    std::vector<std::size_t> extra_bytes;
    std::size_t lines = 0;
    text_table::visit_rows(tables, [&](const text_table& table, std::size_t first, std::size_t last) {
        widths.resize(std::max(widths.size(), last - first), 0);
        extra_bytes.resize(widths.size(), 0);
        for (std::size_t i = first; i < last; ++i) {
            const std::string_view text = table.cell(i);
            const std::size_t width = display_width(text);
            widths[i - first] = std::max(widths[i - first], width + blank_after(i - first, text));
            extra_bytes[i - first] = std::max(extra_bytes[i - first], text.size() - width);
        }
        ++lines;
    });
    // A grid's table runs to a hundred kilobytes: written once into room for its longest possible lines,
    // where a growing buffer would be copied and its fresh pages touched again at every doubling.
    std::size_t line_bytes = 1;
    for (std::size_t c = 0; c < widths.size(); ++c)
        line_bytes += widths[c] + extra_bytes[c] + 2;
    const std::size_t start = out.size();
    out.resize(start + lines * line_bytes);
    char* const begin = out.data();
    char* at = begin + start;
    const auto blanks = [&at](std::size_t count) {
        std::memset(at, ' ', count);
        at += count;
    };
    text_table::visit_rows(tables, [&](const text_table& table, std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) {
            const std::string_view text = table.cell(i);
            const std::size_t blank = blank_after(i - first, text);
            const std::size_t pad = widths[i - first] - display_width(text) - blank;
            if (i > first)
                blanks(2);
            const bool right = i > first && align == later_columns::flush_right;
            if (right)
                blanks(pad);
            std::memcpy(at, text.data(), text.size());
            at += text.size();
            blanks(blank + (right ? 0 : pad));
        }
        // No blanks at a line's end, even where a whole line is blank.
        while (at > begin && at[-1] == ' ')
            --at;
        *at++ = '\n';
    });
    out.resize(static_cast<std::size_t>(at - begin));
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
