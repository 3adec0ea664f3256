// Plans side by side on paper, read back as a reader's tools see it.
#include "engine/headline.h"
#include "pdf_reading.h"
#include "report/comparison_report.h"
#include "sample_inputs.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <iterator>

namespace corvantis {
namespace {

using testing_support::collapsed;
using testing_support::read_pdf;

reported_plan plan_named(const char* name, const projection_inputs& inputs) {
    return {name, compute_headline(inputs), {}};
}

// A printout says what it compares: every plan's inputs come before its figures, and each input that differs
// from the first plan's says so in words.
TEST(comparison_report, prints_every_plans_inputs_above_the_figures_marking_those_that_differ) {
    projection_inputs later = samples::typical;
    later.end_age = 67;
    projection_inputs spend = samples::typical;
    spend.desired_annual_distribution_input = 60'000.0;
    spend.do_not_derisk = true;
    const comparison_report report{{plan_named("typical", samples::typical), plan_named("retire-67", later),
                                    plan_named("spend more", spend)},
                                   {}};
    QTemporaryDir dir;
    const QString path = dir.filePath("compared.pdf");
    ASSERT_EQ(write_comparison_pdf(path, report, QDate(2025, 3, 14)), "");
    const QString text = collapsed(read_pdf(path).pages.join(' '));

    const qsizetype inputs =
        text.indexOf("Inputs An input in bold, marked (differs), differs from the first plan's.");
    ASSERT_GE(inputs, 0) << text.toStdString();
    EXPECT_LT(inputs, text.indexOf("Plans Compared"));
    // Row by row, from its label to the next: each plan's value, and "(differs)" under each one unlike the
    // first plan's. A long label wraps, so each row is found by the start of its label.
    struct input_row {
        const char* label;
        const char* values[3];
        int differing;
    };
    const input_row rows[] = {
        {"Current Age", {"30", "30", "30"}, 0},
        {"End Age", {"60", "67", "60"}, 1},
        {"Assumed Growth (%)", {"7.0", "7.0", "7.0"}, 0},
        {"Annual Contributions", {"$6,000.00", "$6,000.00", "$6,000.00"}, 0},
        {"Starting Principal", {"$10,000.00", "$10,000.00", "$10,000.00"}, 0},
        {"Long Term Capital Gains Tax", {"15.0", "15.0", "15.0"}, 0},
        {"Desired Distribution Period", {"30", "30", "30"}, 0},
        {"Desired Annual Distribution", {"$50,000.00", "$50,000.00", "$60,000.00"}, 1},
        {"Do Not Derisk", {"No", "No", "Yes"}, 1},
    };
    qsizetype at = inputs;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const qsizetype start = text.indexOf(rows[i].label, at);
        ASSERT_GE(start, 0) << rows[i].label;
        const qsizetype end =
            i + 1 < std::size(rows) ? text.indexOf(rows[i + 1].label, start) : text.indexOf("Plans Compared");
        const QString row = text.mid(start, end - start) + QLatin1Char(' ');
        qsizetype value_at = 0;
        for (const char* value : rows[i].values) {
            value_at = row.indexOf(QLatin1Char(' ') + QLatin1String(value) + QLatin1Char(' '), value_at);
            EXPECT_GE(value_at, 0) << rows[i].label << ": " << value << " in " << row.toStdString();
            ++value_at;
        }
        EXPECT_EQ(row.count("(differs)"), rows[i].differing) << row.toStdString();
        at = start + 1;
    }
}

} // namespace
} // namespace corvantis
