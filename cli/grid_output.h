// A grid of neighbouring plans in corvantis-cli's formats: text, JSON, and the CSV the window exports
// (files/grid_csv.h).
#pragma once

#include "cli/options.h"
#include "cli/text_table.h"
#include "engine/sensitivity_grid.h"

#include <span>
#include <string>
#include <vector>

namespace corvantis::cli {

// Takes the cells a row at a time, in any order and from several threads at once, and keeps each row's text
// alone: a large grid's cells never all wait in memory together, and the figures are written where they are
// computed.
//
// text: a title naming the figure (and the inflation rate of today's dollars), then an aligned table: a
// header of the fields' labels and the column values (the figure's label with rows alone), one line per row
// value, figures as the results window writes them, " ✓" after the figure of a plan whose desired withdrawal
// lasts all its years, and "—" for a refused plan; below it, each refusal's message once in the order of
// the cells, then what the mark means.
// json: {"figure": NAME, "rows": {"field": KEY, "values": [texts]}, "columns": {...} or null,
// "cells": [[number or {"error": message}, ...], ...], "desired_lasts": [[true, false or null, ...], ...]},
// one row of cells a line, a refused cell's mark null. Fields by their plan keys, values as the form was
// given them, numbers that read back bit for bit.
class grid_writer {
  public:
    grid_writer(const sensitivity_grid& grid, output_format format);

    // The cells of one row. Each row is written once; different rows may be written at once.
    void write_row(std::size_t row, std::span<const cell_outcome> cells);

    // Once every row is written: whether any cell holds a figure.
    bool any_figure() const;
    // The message of the first refused cell in the order of the cells, if any.
    const std::string& first_refusal() const;

    // The whole output; the writer is spent.
    std::string finish();

  private:
    struct written_row {
        std::string text;                  // json's cells, csv's line
        std::string lasts;                 // json's desired_lasts
        text_table cells;                  // text
        std::vector<std::string> refusals; // each message once, in the order met
        bool any_figure = false;
    };

    void write_json_row(std::size_t row, std::span<const cell_outcome> cells, written_row& out) const;
    void write_text_row(std::size_t row, std::span<const cell_outcome> cells, text_table& out) const;
    void start_json();
    void start_text();

    const sensitivity_grid& grid_;
    output_format format_;
    std::string out_;
    text_table table_;
    std::vector<written_row> rows_;
};

} // namespace corvantis::cli
