// corvantis-cli's aligned tables, for every text output with columns: plans side by side and grids.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace corvantis::cli {

// Characters, not bytes: "−" and "—" take three bytes of UTF-8 and one place on a terminal.
std::size_t display_width(std::string_view text);

// How the columns after the first stand in their width: words flush left, figures flush right.
enum class later_columns { flush_left, flush_right };

// Rows of cells kept as one run of text, so that a grid of ten thousand figures costs one buffer rather
// than a string and a slot for each.
class text_table {
  public:
    // A cell at the end of the current row.
    void add(std::string_view text);
    // A cell whose text `write(std::string&)` appends, without a string of its own.
    template <class writer> void add_written(const writer& write) {
        write(texts_);
        cell_ends_.push_back(texts_.size());
    }
    // Starts the next row; a row with no cells is an empty line.
    void end_row() { row_ends_.push_back(cell_ends_.size()); }
    // Room for this many bytes of text, cells and rows, to be filled without growing.
    void reserve(std::size_t text_bytes, std::size_t cells, std::size_t rows);

    // The rows as lines: each column as wide as its widest cell, two spaces between columns, the first column
    // flush left, no blanks at a line's end; added to the end of out. A later column in which some cell ends
    // with hanging_mark keeps the mark's place blank in its other cells, so that flush right figures line up
    // whether marked or not.
    void append_to(std::string& out, later_columns align, std::string_view hanging_mark = {}) const;

    // The text of a cell, by its index over all rows.
    std::string_view cell(std::size_t index) const;
    // Calls at_row(table, first, last) for every row of the tables in order, with its cells' indices.
    template <class visit> static void visit_rows(std::span<const text_table* const> tables, visit&& at_row) {
        for (const text_table* table : tables) {
            std::size_t first = 0;
            for (const std::size_t last : table->row_ends_) {
                at_row(*table, first, last);
                first = last;
            }
        }
    }

  private:
    std::string texts_;
    std::vector<std::size_t> cell_ends_;
    std::vector<std::size_t> row_ends_;
};

// The rows of several tables, one after another, as the lines of one table (text_table::append_to): each
// column as wide as its widest cell in any of them. Rows written by different threads into tables of their
// own are laid out so.
void append_tables(std::string& out, std::span<const text_table* const> tables, later_columns align,
                   std::string_view hanging_mark = {});

// A table of rows given as strings, as lines.
//   aligned_columns({{"a", "1"}, {"bb", "22"}}, later_columns::flush_right) == "a    1\nbb  22\n"
std::string aligned_columns(const std::vector<std::vector<std::string>>& rows, later_columns align);

} // namespace corvantis::cli
