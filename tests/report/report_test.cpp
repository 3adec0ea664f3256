// The PDF report read back as a reader's tools see it: every figure, heading and page where it belongs.
#include "engine/format.h"
#include "figures/disclaimer_text.h"
#include "figures/graph.h"
#include "figures/metrics.h"
#include "figures/schedule_table.h"
#include "figures/summary_text.h"
#include "figures/target_ages.h"
#include "file_faults.h"
#include "pdf_reading.h"
#include "report/report.h"
#include "report/sections.h"
#include "sample_inputs.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocale>
#include <QPaintEngine>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace corvantis {
namespace {

using testing_support::collapsed;
using testing_support::pdf_pages;
using testing_support::read_pdf;

// A fixed date keeps the expected texts the same on whatever day the tests run.
const QDate report_date(2025, 3, 14);

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

// One schedule row as it reads across the page: eight cells joined by single spaces. The order
// must follow the table's columns, because the tests look for the row as one run of text in the
// page.
QString row_text(const schedule_row& row) {
    return QStringList{qs(format_whole(row.year)),
                       qs(format_whole(row.age)),
                       qs(format_money(row.pre_tax)),
                       qs(format_money(row.tax)),
                       qs(format_money(row.post_tax)),
                       qs(format_money(row.cumulative_tax)),
                       qs(format_money(row.cumulative_post_tax)),
                       qs(format_money(row.balance_after))}
        .join(' ');
}

// The typical plan drawn for 300 years, a small withdrawal keeping both schedules at full length.
projection_inputs three_hundred_years() {
    // A copy is changed, so the shared sample stays as it is for the other cases.
    projection_inputs in = samples::typical;
    in.distribution_years = 300;
    in.desired_annual_distribution_input = 1'000.0;
    return in;
}

// One plan and the page count expected of it. The name becomes the end of the test's name through
// the lambda at INSTANTIATE_TEST_SUITE_P, so it must be unique and hold nothing but letters,
// digits and underscores.
struct report_case {
    const char* name;
    projection_inputs inputs;
    // Two pages of figures and graph, each schedule's pages, and the disclaimer where it fits.
    int pages;
};

// The page counts add up from the parts: 2 + 1 + 1 = 4 with one page per schedule, and 2 + 3 + 3 =
// 8 for three hundred years. In both sums the disclaimer shares the last schedule's page and adds
// none.
const report_case cases[] = {
    // 30 rows fit one page per schedule; the desired one runs dry after 22 years, leaving room for the
    // disclaimer.
    {"typical_30_30", samples::typical, 4},
    // Nothing saved, so the desired schedule is empty and the disclaimer fits on its page.
    {"empty_desired", samples::empty_desired, 4},
    // 300 years: each schedule shows years 1-50 and 251-300 with the gap line, over three pages.
    {"three_hundred_years", three_hundred_years(), 8},
    // The maximum beats the desired amount and the lump sum carries the estate note; derisking is ticked.
    {"estate_derisk", samples::estate_derisk, 4},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// report_case. Without it a failure would print the struct as raw bytes.
void PrintTo(const report_case& c, std::ostream* out) {
    *out << c.name;
}

// Writes the report of one case to a temporary folder before each test and reads it back, so the
// tests compare the PDF's text with what the engine's and figures' functions give for the same
// projection.
class report_contents : public ::testing::TestWithParam<report_case> {
  protected:
    // The long date and the paper size both follow the default locale, so it is pinned here: on
    // other paper the page counts in the cases need not hold.
    static void SetUpTestSuite() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    // The default locale belongs to the whole process, so it is put back for the suites that run
    // after this one.
    static void TearDownTestSuite() { QLocale::setDefault(QLocale::system()); }

    // Runs before each test, so every test has its own projection, PDF and progress list. The
    // assertion is fatal, and GoogleTest then skips the test's body instead of running it on a PDF
    // that is not there.
    void SetUp() override {
        p_ = compute_projection(GetParam().inputs);
        const QString path = dir_.filePath("report.pdf");
        // The writer returns the reason it failed, so an empty string is success.
        ASSERT_EQ(write_report_pdf(path, p_, report_date,
                                   [this](int done, int total) {
                                       // Returning true lets the writer go on; returning false
                                       // cancels it, as the report_file tests do.
                                       progress_.push_back({done, total});
                                       return true;
                                   }),
                  QString());
        // The pages are joined with a space so that words on either side of a page break do not
        // run together. The "Page 1 of 4" line still stands between them, so a phrase split over
        // two pages is not found in whole_.
        pdf_ = read_pdf(path);
        for (const QString& page : pdf_.pages)
            whole_ += collapsed(page) + ' ';
    }

    // The text sought is collapsed in the same way as the pages, so that differences of spacing
    // between the two do not count.
    bool holds(const QString& text) const { return whole_.contains(collapsed(text)); }

    QTemporaryDir dir_;
    projection p_;
    pdf_pages pdf_;
    // The collapsed text of all pages in order, for texts that may stand on any page.
    QString whole_;
    // The arguments of each progress call, (pages done, pages in all), in the order the calls
    // came.
    std::vector<std::pair<int, int>> progress_;
};

// Checks the page count, the number at the foot of each page and the progress calls against one
// another.
TEST_P(report_contents, numbers_its_pages_and_reports_each_one_drawn) {
    const int pages = static_cast<int>(pdf_.pages.size());
    EXPECT_EQ(pages, GetParam().pages);
    // The footer counts from 1 while the list counts from 0. Asking for it at the end of the text
    // also shows that nothing is read after it.
    for (int i = 0; i < pages; ++i)
        EXPECT_TRUE(collapsed(pdf_.pages[i]).endsWith(QString("Page %1 of %2").arg(i + 1).arg(pages)))
            << pdf_.pages[i].toStdString();
    // There is one call more than there are pages, as the first comes before anything is drawn: a
    // report of four pages gives (0, 4), (1, 4), (2, 4), (3, 4) and (4, 4). The assertion is fatal
    // because the loop below indexes the list.
    ASSERT_EQ(progress_.size(), static_cast<std::size_t>(pages) + 1);
    for (int i = 0; i <= pages; ++i)
        EXPECT_EQ(progress_[static_cast<std::size_t>(i)], std::make_pair(i, pages));
}

TEST_P(report_contents, opens_with_the_title_date_inputs_and_headline_figures) {
    // value(0) gives an empty string when there are no pages, so the checks fail rather than read
    // past the end.
    const QString first = collapsed(pdf_.pages.value(0));
    EXPECT_TRUE(first.startsWith("Retirement Projection Quillmere Brenmoor Financial Group Calculator"));
    EXPECT_TRUE(first.contains(QLocale().toString(report_date, QLocale::LongFormat)));
    // The values go through the same format functions as the expected figures elsewhere, so this
    // table tests that each label stands right before its own value, not how numbers are written.
    const QString inputs[][2] = {
        {"Current Age:", qs(format_whole(p_.current_age))},
        {"End Age:", qs(format_whole(p_.end_age))},
        {"Assumed Growth (%):", qs(format_real(p_.growth_percent))},
        {"Long Term Capital Gains Tax Rate (%):", qs(format_real(p_.lt_cap_gains_tax_percent))},
        {"Annual Contributions:", qs(format_money(p_.annual_contrib))},
        {"Starting Principal:", qs(format_money(p_.starting_principal))},
        {"Desired Distribution Period (years):", qs(format_whole(p_.distribution_years))},
        {"Desired Annual Distribution:", qs(format_money(p_.desired_annual_distribution_input))},
        {"Do Not Derisk (Use 7.5% growth):", p_.do_not_derisk ? "Yes" : "No"},
    };
    for (const auto& [label, value] : inputs)
        EXPECT_TRUE(first.contains(label + ' ' + value)) << label.toStdString();
    for (const metric_cell& cell : metric_cells(p_))
        EXPECT_TRUE(first.contains(qs(cell.label + " " + cell.value))) << cell.label;
    // Paper has no green or red: the comparison and the estate note are said in words.
    const QString desired = qs(format_money(p_.desired_annual_distribution_input));
    EXPECT_TRUE(first.contains((max_distribution_exceeds_desired(p_)
                                    ? "The maximum annual distribution exceeds the desired "
                                    : "The maximum annual distribution does not exceed "
                                      "the desired ") +
                               desired));
    // Compared both ways: the note must be there when the projection calls for it and absent when
    // it does not.
    EXPECT_EQ(first.contains("(estate tax considerations)"), shows_estate_note(p_));
    // The window's line under the figures, whether the desired amount lasts.
    EXPECT_TRUE(first.contains(qs(desired_outcome_line(p_)))) << desired_outcome_line(p_);
}

TEST_P(report_contents, holds_the_summary_target_ages_and_graph_labels) {
    // The summary is looked up line by line, so a page break between two lines does no harm; the
    // order of the lines is not tested.
    for (const QString& line : qs(summary_text(p_)).split('\n'))
        EXPECT_TRUE(holds(line)) << line.toStdString();
    // The headings are joined into one text, which is found only if they read across in this order
    // with nothing between them.
    EXPECT_TRUE(holds(QStringList{target_age_headings.begin(), target_age_headings.end()}.join(' ')));
    for (const target_age_row& row : target_age_rows(p_))
        EXPECT_TRUE(holds(qs(row.age + " " + row.gross_gains + " " + row.gross_taxation))) << row.age;
    EXPECT_TRUE(holds(qs(target_age_footnote())));
    // Which texts the graph shows does not depend on how large the font draws them.
    const text_measure any_size = [](const std::string&) { return text_extent{10.0, 10.0}; };
    for (const graph_text& text : build_graph(p_, any_size).axis_texts)
        EXPECT_TRUE(holds(qs(text.text))) << text.text;
}

TEST_P(report_contents, shows_each_schedule_whole_or_by_its_two_ends) {
    // The title texts are looked up in the PDF as they stand, so rewording a heading in the report
    // means changing it here too.
    const std::pair<schedule_kind, const char*> schedules[] = {
        {schedule_kind::max, "Max Distribution Schedule"},
        {schedule_kind::desired, "Desired Distribution Schedule"},
    };
    for (const auto& [kind, title] : schedules) {
        SCOPED_TRACE(title);
        EXPECT_TRUE(holds(title));
        const std::vector<schedule_row> rows = schedule_rows(p_, kind);
        // More than 200 rows are cut to the first and last 50; a schedule of exactly 200 is still
        // shown whole.
        const bool cut = rows.size() > 200;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // With 300 rows, indices 0 to 49 and 250 to 299 are shown, which are years 1 to 50 and
            // 251 to 300. The test of cut must come first: the sizes are unsigned, and 22 - 50
            // would wrap round to a huge number for a short schedule.
            const bool shown = !cut || i < 50 || i >= rows.size() - 50;
            // An equality, so a row in the gap must be absent just as a shown row must be present.
            EXPECT_EQ(holds(row_text(rows[i])), shown) << "year " << rows[i].year;
        }
        // For 300 rows the line reads "Years 51 to 250", because index 250, year 251, is the first
        // row shown again.
        if (cut) {
            EXPECT_TRUE(
                holds(QString("Years 51 to %1 are not shown here: the full schedule is in the CSV export.")
                          .arg(rows.size() - 50)));
        }
        // The row loop above checks nothing when there are no rows, so the sentence that takes the
        // table's place is tested by itself.
        if (rows.empty()) {
            EXPECT_TRUE(holds("No year to show: the account holds nothing to draw from at the end age."));
        }
    }
    // Looks from the other side: a plan of 200 years or fewer must not mention hidden years
    // anywhere in the report.
    EXPECT_EQ(whole_.contains("are not shown here"), p_.distribution_years > 200);
}

TEST_P(report_contents, repeats_the_column_headings_on_every_page_of_a_schedule) {
    // The headings in the order the page's text gives them. The match is exact, so other wording,
    // or columns in another order, needs a change here.
    const QString headings = "Year Age Withdrawal Year Withdrawal Tax Post-Tax After";
    for (const QString& page : pdf_.pages) {
        const QString text = collapsed(page);
        // A page counts as showing a schedule when it has the last row of the maximum schedule or
        // a continuation title. back() needs at least one row, so a new case must give that
        // schedule one.
        const bool has_rows = text.contains(row_text(schedule_rows(p_, schedule_kind::max).back())) ||
                              text.contains("Schedule (continued)");
        if (has_rows) {
            EXPECT_TRUE(text.contains(headings)) << page.toStdString();
        }
    }
    // The plans of 30 years need no second page and the one of 300 does, so the continuation title
    // must appear for the long plan and for no shorter one.
    EXPECT_EQ(whole_.contains("Schedule (continued)"), p_.distribution_years > 50);
}

TEST_P(report_contents, ends_with_the_disclaimer_in_the_theme_face) {
    // With no pages the index is -1, for which value() gives an empty string, and the first check
    // below fails.
    const QString last = collapsed(pdf_.pages.value(pdf_.pages.size() - 1));
    EXPECT_TRUE(last.contains("Disclaimer " + collapsed(qs(printed_disclaimer_text()))));
    EXPECT_TRUE(last.contains("You acknowledge that any investment decisions"));
    // These words go with something to press, so the printed wording must be without them.
    EXPECT_FALSE(last.contains("I Agree"));
    EXPECT_FALSE(last.contains("Click"));
    // The first two lines of the font list are its heading and are dropped. The check for an empty
    // list keeps the loop below from passing with no font to look at.
    const QStringList fonts = pdf_.fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    EXPECT_FALSE(fonts.isEmpty());
    for (const QString& font : fonts)
        EXPECT_TRUE(font.contains("NimbusSans") && font.contains(" yes ")) << font.toStdString();
}

// The suffix gives readable names, such as
// samples/report_contents.ends_with_the_disclaimer_in_the_theme_face/empty_desired, which can be
// used to run one case alone.
INSTANTIATE_TEST_SUITE_P(samples, report_contents, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

// For tests of the file itself rather than its contents: each gets an empty folder and the typical
// projection, and writes the report on its own terms.
class report_file : public ::testing::Test {
  protected:
    QTemporaryDir dir_;
    const projection p_ = compute_projection(samples::typical);
};

TEST_F(report_file, takes_the_locales_paper) {
    // Two of the three locales are English, so the paper must come from the country and not from
    // the language.
    const std::pair<QLocale, const char*> locales[] = {
        {QLocale(QLocale::English, QLocale::UnitedStates), "(letter)"},
        {QLocale(QLocale::English, QLocale::Canada), "(A4)"},
        {QLocale(QLocale::German, QLocale::Germany), "(A4)"},
    };
    for (const auto& [locale, paper] : locales) {
        // write_report_pdf takes no locale, so the default has to be changed before the call.
        QLocale::setDefault(locale);
        // The locale's name keeps the files apart: en_US.pdf, en_CA.pdf and de_DE.pdf.
        const QString path = dir_.filePath(locale.name() + ".pdf");
        ASSERT_EQ(write_report_pdf(path, p_, report_date), QString());
        const pdf_pages pdf = read_pdf(path);
        EXPECT_TRUE(pdf.page_size.endsWith(paper))
            << locale.name().toStdString() << ": " << pdf.page_size.toStdString();
        EXPECT_TRUE(pdf.pages.value(0).contains(locale.toString(report_date, QLocale::LongFormat)));
    }
    // Later tests in this process would otherwise run with the German locale left by the last
    // round.
    QLocale::setDefault(QLocale::system());
}

TEST_F(report_file, cancelled_leaves_no_file_and_an_older_one_untouched) {
    const QString fresh = dir_.filePath("fresh.pdf");
    // The writer reports 0, 1 and then 2 pages done; the first two calls return true and the third
    // false, so it is stopped with part of the four pages drawn.
    const auto cancel_after_two = [](int done, int) { return done < 2; };
    // A cancelled write returns a text as a failed one does, so callers cannot take it for a saved
    // report.
    EXPECT_FALSE(write_report_pdf(fresh, p_, report_date, cancel_after_two).isEmpty());
    EXPECT_FALSE(QFile::exists(fresh));

    const QString older = dir_.filePath("older.pdf");
    {
        // The inner block closes the file, which puts its bytes on disk before the report is
        // written to the same path.
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an older report");
    }
    EXPECT_FALSE(write_report_pdf(older, p_, report_date, cancel_after_two).isEmpty());
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an older report"));
    // One file means older.pdf alone: no fresh.pdf from the first try and no partial file from
    // either.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files).size(), 1) << "a temporary file was left behind";
}

TEST_F(report_file, failure_names_the_file_and_leaves_nothing) {
    // The folder is never made, so the file cannot be created there.
    const QString path = dir_.filePath("missing folder/report.pdf");
    const QString reason = write_report_pdf(path, p_, report_date);
    EXPECT_TRUE(reason.contains(path)) << reason.toStdString();
    // The reason has to fit on one line.
    EXPECT_FALSE(reason.contains('\n'));
    EXPECT_FALSE(QFile::exists(path));
}

// A part-way failure, as on a disk that fills while the report is written: the old report stays whole.
TEST_F(report_file, a_write_that_stops_part_way_keeps_the_older_report) {
    const QString older = dir_.filePath("older.pdf");
    {
        QFile file(older);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("an older report");
    }
    // Declared outside the block so that the message outlives the limit, and the checks below run
    // without it.
    QString message;
    {
        // The limit must be smaller than the report, so that the write begins and then fails part
        // of the way through.
        const testing_support::file_size_limit limit(4096);
        message = write_report_pdf(older, p_, report_date);
    }
    EXPECT_EQ(message, "Could not save \"" + older + "\": File too large.");
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("an older report"));
    // Hidden files are listed too, so a leftover whose name starts with a dot would also be
    // counted.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Like report_case but without a page count, as these plans are tested for how their figures are
// laid out.
struct wide_case {
    const char* name;
    projection_inputs inputs;
};

// Figures of many digits: 25 % growth for a hundred years (seventeen digits), and a desired amount of 1e300.
projection_inputs with_growth(double percent) {
    projection_inputs in = samples::typical;
    in.growth_percent = percent;
    in.end_age = in.current_age + 100;
    return in;
}

projection_inputs with_desired(double amount) {
    projection_inputs in = samples::typical;
    in.desired_annual_distribution_input = amount;
    return in;
}

// Written out, 1e300 has 301 digits, far more than one line holds, so its figure has to be broken
// over several.
const wide_case wide_cases[] = {{"growth_25", with_growth(25.0)}, {"desired_1e300", with_desired(1e300)}};

void PrintTo(const wide_case& c, std::ostream* out) {
    *out << c.name;
}

class wide_figures : public ::testing::TestWithParam<wide_case> {};

// Every word of a page as pdftotext -bbox sees it: its text and width.
struct pdf_word {
    QString text;
    double width;
};

// Runs pdftotext, whose "-" sends the result to standard output, and picks the words out of the
// markup. The width is xMax less xMin, in points.
std::vector<pdf_word> words_of(const QString& path) {
    const QString html = testing_support::run_poppler("pdftotext", {"-bbox", path, "-"});
    // The delimiter "re" is needed because the pattern itself contains a bracket followed by a
    // quote, which would end a plain raw string. Groups 1 and 2 are the left and right edges and
    // group 3 is the text.
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    std::vector<pdf_word> words;
    for (const QRegularExpressionMatch& m : word.globalMatch(html))
        words.push_back({m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
    return words;
}

// A label and its figure stay apart, every digit can be read back, and no figure is squeezed below the
// advance of its smallest set size.
TEST_P(wide_figures, are_laid_out_whole_at_their_set_size) {
    QTemporaryDir dir;
    const projection p = compute_projection(GetParam().inputs);
    const QString path = dir.filePath("wide.pdf");
    ASSERT_EQ(write_report_pdf(path, p, report_date), "");
    const pdf_pages pdf = read_pdf(path);
    QString whole;
    for (const QString& page : pdf.pages)
        whole += collapsed(page) + ' ';
    // A figure broken over lines comes back with spaces inside it; with all spaces removed it can
    // be found whole again.
    QString unspaced = whole;
    unspaced.remove(' ');

    std::vector<std::pair<QString, QString>> pairs{
        {"Desired Annual Distribution:", qs(format_money(p.desired_annual_distribution_input))}};
    for (const metric_cell& cell : metric_cells(p))
        pairs.push_back({qs(cell.label), qs(cell.value)});
    for (const auto& [label, value] : pairs) {
        // The spaces are taken out of the label but not out of the value, so the formatted values
        // must hold none themselves.
        EXPECT_TRUE(unspaced.contains(QString(label).remove(' ') + value)) << value.toStdString();
        // The label ends before its figure starts, on the same line or the one before.
        EXPECT_TRUE(whole.contains(label + ' ' + value.left(4))) << label.toStdString();
    }
    EXPECT_TRUE(unspaced.contains("Themaximumannualdistribution") &&
                unspaced.contains(qs(format_money(p.desired_annual_distribution_input)) + "ayear."));

    // Digits, commas and points average half an em; the smallest text in the report is set at 8 points.
    const QRegularExpression figure(R"(^\$?-?[\d,.]{6,}$)");
    // A figure has at least six digits, commas or points after its sign, so "$1,000" with five is
    // not measured. The limit is 0.45 × 8 = 3.6 points a character, a little under the average of
    // 4: "$10,000", with seven characters, must be at least 25.2 points wide.
    for (const pdf_word& w : words_of(path))
        if (figure.match(w.text).hasMatch()) {
            EXPECT_GE(w.width / static_cast<double>(w.text.size()), 0.45 * 8.0) << w.text.toStdString();
        }
}

// Keeps the transform of every text drawn, to tell a text at its set size from one narrowed to fit.
class text_recorder : public QPaintEngine {
  public:
    // Claiming all features leaves the painter nothing to emulate, so texts arrive here as texts.
    text_recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    // Pictures and polygons are dropped, since nothing but texts is recorded.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override {
        const QTransform t = painter()->transform();
        drawn << item.text();
        // m11 scales across and m22 down. Text squeezed to 0.8 of its width has 0.8 against 1 and
        // is listed; text scaled evenly or turned has the two equal and is not. The tolerance is
        // relative, so rounding at any scale passes.
        if (std::abs(t.m11() - t.m22()) > 1e-9 * std::abs(t.m22()))
            narrowed << item.text();
    }
    Type type() const override { return User; }

    QStringList drawn;
    QStringList narrowed;
};

// A paint device that keeps no picture. It owns the engine, so what was recorded can still be read
// after the painter has ended.
class recording_page : public QPaintDevice {
  public:
    QPaintEngine* paintEngine() const override { return &recorder; }
    // Mutable because paintEngine() is const in Qt's interface yet must hand out an engine that
    // can be changed.
    mutable text_recorder recorder;

  protected:
    // At 72 dots an inch one unit is one point, so a text set at 8 points is 8 units high with no
    // scaling in between.
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmWidthMM:
            return 600;
        case PdmHeight:
        case PdmHeightMM:
            return 850;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatioScaled:
            // Qt expects the ratio multiplied by this scale, so the scale itself means a device
            // pixel ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return metric == PdmDepth ? 32 : 1;
        }
    }
};

// Every text of every section, drawn at the size its style sets and never narrowed to fit its box.
TEST_P(wide_figures, no_text_is_narrowed_to_fit) {
    const projection p = compute_projection(GetParam().inputs);
    const report_context context{p, QStringLiteral("14 March 2025"), {}};
    page_flow flow(515.0, 760.0);
    // The loop needs one type for the whole list, so a new section must have the same signature as
    // these. The blocks are placed in the order given here.
    for (const auto add : {add_title, add_inputs, add_headline_figures, add_summary, add_target_ages,
                           add_graph, add_schedules, add_disclaimer})
        add(flow, context);
    recording_page page;
    QPainter painter(&page);
    // All pages are drawn over one another on the same device, which does no harm as nothing but
    // the texts is kept. A block without a draw function is passed over.
    for (const report_page& placed_page : flow.finish())
        for (const placed_block& placed : placed_page)
            if (placed.block.draw)
                placed.block.draw(painter, QRectF(0.0, placed.top, flow.width(), placed.block.height));
    painter.end();
    // Shows that drawing took place from the first sections to the last; otherwise an empty list
    // of narrowed texts would prove nothing.
    EXPECT_TRUE(page.recorder.drawn.contains("Inputs") && page.recorder.drawn.contains("Disclaimer"));
    EXPECT_EQ(page.recorder.narrowed, QStringList());
}

INSTANTIATE_TEST_SUITE_P(samples, wide_figures, ::testing::ValuesIn(wide_cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace corvantis

int main(int argc, char** argv) {
    // Qt reads this variable when the application object is made, so it has to be set before that.
    // A platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // GoogleTest takes its own options out of argv first, and Qt sees what remains.
    testing::InitGoogleTest(&argc, argv);
    // Fonts and painting need the application object, so it must exist before the first test and
    // last beyond the final one.
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
