// A CSV text split into rows and cells, for tests of files whose cells hold no quoted comma or line end.
#pragma once

#include <gtest/gtest.h>

#include <charconv>
#include <sstream>
#include <string>
#include <vector>

namespace corvantis::testing_support {

using csv_table = std::vector<std::vector<std::string>>;

// Splits on LF and commas, keeping an empty last cell; a cell holding a quote, a comma or a CR would show
// as a wrong count of cells.
inline csv_table parse_csv(const std::string& text) {
    EXPECT_TRUE(text.ends_with('\n'));
    csv_table table;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        auto& row = table.emplace_back();
        std::istringstream fields(line);
        for (std::string field; std::getline(fields, field, ',');)
            row.push_back(field);
        if (line.ends_with(','))
            row.emplace_back();
    }
    return table;
}

// A cell's number, which must be the whole cell.
inline double number(const std::string& text) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc{} && end == text.data() + text.size()) << text;
    return value;
}

} // namespace corvantis::testing_support
