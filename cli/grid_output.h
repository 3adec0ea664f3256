// A grid of neighbouring plans in corvantis-cli's formats: text, JSON, and the CSV the window exports
// (files/grid_csv.h).
#pragma once

#include "cli/options.h"
#include "cli/text_table.h"
#include "engine/sensitivity_grid.h"

#include <string>
#include <vector>

namespace corvantis::cli {

// Takes the cells a block of whole rows at a time, in order, so that a large grid's cells never all wait in
// memory together: fresh pages cost a short-lived program more than the figures do.
//
// text: a title naming the figure (and the inflation rate of today's dollars), then an aligned table: a
// header of the fields' labels and the column values (the figure's label with rows alone), one line per row
// value, figures as the results window writes them, " ✓" after the figure of a plan whose desired withdrawal
// lasts all its years, and "—" for a refused plan; below it, each refusal's message once, then what the mark
// means.
// json: {"figure": NAME, "rows": {"field": KEY, "values": [texts]}, "columns": {...} or null,
// "cells": [[number or {"error": message}, ...], ...], "desired_lasts": [[true, false or null, ...], ...]},
// one row of cells a line, a refused cell's mark null. Fields by their plan keys, values as the form was
// given them, numbers that read back bit for bit.
class grid_writer {
  public:
    grid_writer(const sensitivity_grid& grid, output_format format);

    // The cells of the rows from first_row on, which follow the rows added before.
    void add_rows(std::size_t first_row, const grid_results& rows);

    // Whether any cell added holds a figure.
    bool any_figure() const { return any_figure_; }
    // The message of the first refused cell added, if any.
    const std::string& first_refusal() const;

    // The whole output; the writer is spent.
    std::string finish();

  private:
    void add_json_rows(std::size_t first_row, const grid_results& rows);
    void add_text_rows(std::size_t first_row, const grid_results& rows);
    void start_json();
    void start_text();

    const sensitivity_grid& grid_;
    output_format format_;
    std::string out_;
    // The JSON's desired_lasts rows, written after its cells.
    std::string json_lasts_;
    text_table table_;
    // Each refusal's message once, in the order met.
    std::vector<std::string> refusals_;
    bool any_figure_ = false;
};

} // namespace corvantis::cli
