// The grid's CSV bytes, written out in full for small grids whose cells are given, so that each rule of the
// file (header, values, empty refusals, shortest numbers, the inflation line) shows in one place.
#include "files/grid_csv.h"

#include "engine/validation.h"
#include "sample_inputs.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <vector>

namespace corvantis {
namespace {

// One grid and the exact file it must give. A case without columns has a single value column named
// after the figure, and one without an inflation percent leaves that cell of the last line empty.
struct csv_case {
    const char* name;
    grid_axis rows;
    std::optional<grid_axis> columns;
    std::optional<double> inflation_percent;
    // Row by row, one cell for each column: three rows by two columns take six cells. A text in
    // place of a number is a refusal.
    std::vector<grid_cell> cells;
    const char* bytes;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const csv_case& c, std::ostream* os) {
    *os << c.name;
}

// The base plan only completes the request. The cells come from the case, so no figure computed
// from the base reaches the expected bytes, while the fixed figure is why each header says
// net_value.
sensitivity_grid grid_of(const csv_case& c) {
    grid_request request;
    request.base = plan_texts_of(samples::typical);
    request.rows = c.rows;
    request.columns = c.columns;
    request.figure = plan_figure::net_value;
    request.inflation_percent = c.inflation_percent;
    return sensitivity_grid(request);
}

class grid_csv_bytes : public testing::TestWithParam<csv_case> {};

// The comparison takes the whole text at once, so a changed separator, line end or order of rows
// fails as surely as a wrong number.
TEST_P(grid_csv_bytes, follow_the_export_rules) {
    const csv_case& c = GetParam();
    EXPECT_EQ(grid_csv(grid_of(c), c.cells), c.bytes);
}

// In the first case the growth axis steps through -0.5, 0 and 0.5, and the end ages are 59 and 60.
// The third cell is a refusal, so the row for 0 reads "0,,-0": an empty cell, then a negative zero
// that keeps its sign.
INSTANTIATE_TEST_SUITE_P(grid, grid_csv_bytes,
                         testing::Values(csv_case{"rows_and_columns",
                                                  grid_axis::of(form_field::growth, -0.5, 0.5, 0.5),
                                                  grid_axis::of(form_field::end_age, 59.0, 60.0, 1.0),
                                                  {},
                                                  {1.5, 0.1 + 0.2, std::string(msg_end_age), -0.0, 1e21, 2.0},
                                                  "growth_percent\\end_age: net_value,59,60\n"
                                                  "-0.5,1.5,0.30000000000000004\n"
                                                  "0,,-0\n"
                                                  "0.5,1e+21,2\n"
                                                  "todays_dollars_inflation_percent,,\n"},
                                         csv_case{
                                             "rows_alone_name_the_figure",
                                             grid_axis::of(form_field::starting_principal, 0.0, 2e16, 1e16),
                                             {},
                                             2.5,
                                             {100.25, std::string(msg_todays_dollars_too_large), 7.0},
                                             "starting_principal,net_value\n"
                                             "0,100.25\n"
                                             "1e+16,\n"
                                             "2e+16,7\n"
                                             "todays_dollars_inflation_percent,2.5\n"}));

TEST(export_grid, writes_the_grid_csv_bytes) {
    QTemporaryDir dir;
    // An axis from 15 to 15 holds one row, so one cell fills the grid.
    const csv_case c{"", grid_axis::of(form_field::lt_tax, 15.0, 15.0, 1.0), {}, -1.25, {3.0}, ""};
    const sensitivity_grid grid = grid_of(c);
    const QString path = dir.filePath("grid.csv");
    ASSERT_EQ(export_grid(path, grid, c.cells), "");
    QFile file(path);
    // Opened without QIODevice::Text, so line ends are compared as they lie in the file.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "lt_cap_gains_tax_percent,net_value\n15,3\n"
                                            "todays_dollars_inflation_percent,-1.25\n");
}

} // namespace
} // namespace corvantis
