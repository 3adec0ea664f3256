// A grid of neighbouring plans on paper, read back as a reader's tools see it.
#include "engine/validation.h"
#include "pdf_reading.h"
#include "report/grid_report.h"
#include "sample_inputs.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace corvantis {
namespace {

using testing_support::collapsed;
using testing_support::read_pdf;

grid_request wide_request() {
    grid_request request;
    request.base = plan_texts_of(samples::typical); // current age 30
    request.rows = grid_axis::of(form_field::growth, 2.0, 12.0, 0.1);
    request.columns = grid_axis::of(form_field::end_age, 27.0, 127.0, 1.0);
    return request;
}

TEST(grid_report, a_grid_too_wide_for_a_page_splits_by_columns_each_part_repeating_its_headings) {
    const sensitivity_grid grid(wide_request());
    const std::vector<grid_cell> cells = compute_all_cells(grid);
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.pdf");
    ASSERT_EQ(write_grid_report_pdf(path, grid, cells, QDate(2025, 3, 14)), "");
    const QStringList pages = read_pdf(path).pages;
    ASSERT_GT(pages.size(), 2);

    // The parts' headings name runs of columns that follow on from each other to the last.
    const QRegularExpression part("Max Annual Dist, columns (\\d+) to (\\d+)( \\(continued\\))?");
    int next_column = 27;
    for (const QString& page : pages) {
        const QString text = collapsed(page);
        for (auto matches = part.globalMatch(text); matches.hasNext();) {
            const auto match = matches.next();
            const int first = match.captured(1).toInt(), last = match.captured(2).toInt();
            // A part continued on a later page shows its column headings there again.
            QStringList headings;
            for (int column = first; column <= last; ++column)
                headings << QString::number(column);
            EXPECT_TRUE(text.contains(headings.join(' '))) << "page of columns " << first << " to " << last;
            if (match.captured(3).isEmpty()) {
                EXPECT_EQ(first, next_column);
                next_column = last + 1;
            }
        }
    }
    EXPECT_EQ(next_column, 128) << "every column is printed";
    const QString all = collapsed(pages.join(' '));
    // End ages 27 to 30 are refused in each of the 101 rows; the reason is given once, with its count.
    EXPECT_EQ(all.count(msg_end_age), 1);
    EXPECT_TRUE(all.contains(QStringLiteral("%1 (404 cells)").arg(msg_end_age)));
}

} // namespace
} // namespace corvantis
