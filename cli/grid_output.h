// A grid of neighbouring plans as corvantis-cli's text and JSON outputs; its CSV is files/grid_csv.h's.
#pragma once

#include "engine/sensitivity_grid.h"

#include <span>
#include <string>

namespace corvantis::cli {

// A title naming the figure (and the inflation rate of today's dollars), then an aligned table: a header
// of the fields' labels and the column values (the figure's label with rows alone), one line per row value,
// figures as the results window writes them and "—" for a refused plan; below it, each refusal's message
// once.
std::string grid_text(const sensitivity_grid& grid, std::span<const grid_cell> cells);

// {"figure": NAME, "rows": {"field": KEY, "values": [texts]}, "columns": {...} or null,
//  "cells": [[number or {"error": message}, ...], ...]}, one row of cells a line. Fields by their plan keys,
// values as the form was given them, numbers that read back bit for bit.
std::string grid_json(const sensitivity_grid& grid, std::span<const grid_cell> cells);

} // namespace corvantis::cli
