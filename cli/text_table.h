// corvantis-cli's aligned tables, for every text output with columns: plans side by side and grids.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace corvantis::cli {

// Characters, not bytes: "−" and "—" take three bytes of UTF-8 and one place on a terminal.
std::size_t display_width(std::string_view text);

// How the columns after the first stand in their width: words flush left, figures flush right.
enum class later_columns { flush_left, flush_right };

// Rows of cells as lines: each column as wide as its widest cell, two spaces between columns, the first
// column flush left, no blanks at a line's end.
//   aligned_columns({{"a", "1"}, {"bb", "22"}}, later_columns::flush_right) == "a    1\nbb  22\n"
std::string aligned_columns(const std::vector<std::vector<std::string>>& rows, later_columns align);

// aligned_columns added to the end of out, which keeps the text before it.
void append_aligned_columns(std::string& out, const std::vector<std::vector<std::string>>& rows,
                            later_columns align);

} // namespace corvantis::cli
