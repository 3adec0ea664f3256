// A grid of neighbouring plans on paper, read back as a reader's tools see it, and its cells as drawn.
#include "engine/headline.h"
#include "engine/validation.h"
#include "figures/grid_texts.h"
#include "pdf_reading.h"
#include "report/grid_report.h"
#include "report/grid_table.h"
#include "sample_inputs.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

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
    const grid_results cells = compute_all_cells(grid);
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

TEST(grid_report, says_which_dollars_its_money_is_in) {
    const struct {
        std::optional<double> inflation_percent;
        const char* said;
    } cases[] = {
        {std::nullopt, "In dollars of the years they fall in, not adjusted for inflation."},
        {2.5, "In today's dollars at 2.5 % inflation."},
        {-1.25, "In today's dollars at -1.25 % inflation."},
    };
    for (const auto& c : cases) {
        grid_request request;
        request.base = plan_texts_of(samples::typical);
        request.rows = grid_axis::of(form_field::growth, 5.0, 7.0, 1.0);
        request.inflation_percent = c.inflation_percent;
        const sensitivity_grid grid(request);
        QTemporaryDir dir;
        const QString path = dir.filePath("grid.pdf");
        ASSERT_EQ(write_grid_report_pdf(path, grid, compute_all_cells(grid), QDate(2025, 3, 14)), "");
        EXPECT_TRUE(collapsed(read_pdf(path).pages.join(' ')).contains(QString::fromUtf8(c.said))) << c.said;
    }
}

// Current Age 30, 7 % growth: Max Annual Dist is about $1,080 at End Age 31, $1,553 at 32 and $2,052 at 33,
// and a desired amount lasts where it is at most that; End Age 30 is refused. $1,000 lasts on the darkest
// fill, whose text is white, and the centre plan ($1,550 at 32) lasts just.
projection_inputs marked_plan(double desired, std::int64_t end_age) {
    projection_inputs plan = samples::typical;
    plan.desired_annual_distribution_input = desired;
    plan.end_age = end_age;
    return plan;
}

grid_request marked_request() {
    grid_request request;
    request.base = plan_texts_of(marked_plan(1'550.0, 32));
    request.rows = grid_axis::of(form_field::desired_distribution, 1'000.0, 2'100.0, 550.0);
    request.columns = grid_axis::of(form_field::end_age, 30.0, 33.0, 1.0);
    return request;
}

TEST(grid_report, its_key_says_what_the_outline_means) {
    const sensitivity_grid grid(marked_request());
    QTemporaryDir dir;
    const QString path = dir.filePath("grid.pdf");
    ASSERT_EQ(write_grid_report_pdf(path, grid, compute_all_cells(grid), QDate(2025, 3, 14)), "");
    const QString all = collapsed(read_pdf(path).pages.join(' '));
    EXPECT_TRUE(all.contains(QString::fromStdString(lasts_key(lasts_shown::outline)))) << all.toStdString();
}

QColor pixel_at(const QImage& image, QPointF point, double scale) {
    return image.pixelColor(static_cast<int>(std::floor(point.x() * scale)),
                            static_cast<int>(std::floor(point.y() * scale)));
}

// Each row drawn as on paper at 288 dots an inch: the outline's stroke is the text colour in a cell whose
// plan's desired withdrawal lasts, as its results window says, and the fill everywhere else.
TEST(grid_report, outlines_exactly_the_cells_whose_desired_withdrawal_lasts_in_their_text_colour) {
    const sensitivity_grid grid(marked_request());
    const grid_results results = compute_all_cells(grid);
    const projection centre;
    const report_context c{centre, QString(), {}};
    constexpr double width = 500.0;
    constexpr double scale = 4.0;
    const auto g = std::make_shared<const grid_layout>(lay_out_grid(c.styles, grid, results, width));
    const std::size_t columns = grid.column_count();
    int marked = 0, unmarked = 0;
    for (std::size_t row = 0; row < grid.row_count(); ++row) {
        const report_block block = grid_row(c, g, row, 0, columns);
        QImage image(static_cast<int>(width * scale), static_cast<int>(std::ceil(block.height * scale)),
                     QImage::Format_RGB32);
        image.fill(Qt::white);
        const QRectF area(0.0, 0.0, width, block.height);
        {
            QPainter painter(&image);
            painter.scale(scale, scale);
            block.draw(painter, area);
        }
        for (std::size_t column = 0; column < columns; ++column) {
            SCOPED_TRACE(std::to_string(row) + ", " + std::to_string(column));
            const grid_cell& cell = results.cells[row * columns + column];
            const bool lasts =
                std::holds_alternative<double>(cell) &&
                desired_lasts_whole_period(compute_headline(marked_plan(
                    1'000.0 + 550.0 * static_cast<double>(row), 30 + static_cast<std::int64_t>(column))));
            (lasts ? marked : unmarked) += 1;
            const QRectF box = cell_box(*g, area, 0, column);
            const rgb fill = g->fills[row * columns + column].value_or(rgb{255, 255, 255});
            const QColor expected = qcolour(lasts ? text_colour_on(fill) : fill);
            const QRectF line = lasts_outline(box);
            for (const QPointF at :
                 {QPointF(line.left(), line.center().y()), QPointF(line.right(), line.center().y()),
                  QPointF(line.center().x(), line.top()), QPointF(line.center().x(), line.bottom())})
                EXPECT_EQ(pixel_at(image, at, scale), expected) << at.x() << ", " << at.y();
        }
    }
    EXPECT_EQ(marked, 3 + 2);
    EXPECT_EQ(unmarked, 12 - 5);
}

} // namespace
} // namespace corvantis
