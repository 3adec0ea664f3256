// corvantis-cli.1 against --help: both must list the same options with the same value names, the same output
// formats and the same figure names, so that neither falls behind when an option or a figure is added; and
// against the program's constants, so that no stated number falls behind either.
#include "cli/grid_options.h"
#include "cli_process.h"
#include "engine/decimal_steps.h"
#include "engine/format.h"
#include "engine/market_risk.h"
#include "engine/projection.h"
#include "engine/todays_dollars.h"
#include "files/comparison_file.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace corvantis {
namespace {

using namespace cli_testing;

// Both parsers fill this and the sets are compared as exact strings, so each must spell an entry
// the same way: one blank between an option and its value name, no angle brackets, and a short and
// a long form as two entries. Order and repeats don't count.
struct listing {
    std::set<std::string> options; // "--vary FIELD=FROM:TO:STEP", "-h", "--help"
    std::set<std::string> formats;
    std::set<std::string> figures;
};

// "a, b (the default) or c." as a set of a, b and c.
std::set<std::string> names_in(QString text) {
    // The note goes first, while the names still stand between plain separators. The full stop
    // goes before the split, or the last name would keep it.
    text.remove(QStringLiteral(" (the default)"));
    text = text.trimmed();
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    std::set<std::string> names;
    // The longer alternative comes first so that "a, b, or c" splits at ", or " as a whole; with
    // ", " tried first the last name would be "or c".
    for (const QString& name : text.split(QRegularExpression(QStringLiteral(",? or |, "))))
        names.insert(name.trimmed().toStdString());
    return names;
}

// Works in two passes: the first collects the options and joins each wrapped description, the
// second reads the names out of the joined texts, since a list of names may run over several
// lines.
listing help_listing() {
    const cli_result r = run_cli({QStringLiteral("--help")});
    EXPECT_EQ(r.status, 0);
    // An option's line, then the lines its description wraps onto.
    const QRegularExpression option_line(
        QStringLiteral("^  (?:(-\\w), )?(--[a-z-]+)(?: <([^>]+)>)?\\s+(.*)$"));
    listing found;
    QString last_option;
    // Option and description so far, in the order of the help; an entry with an empty option
    // gathers text that belongs to none.
    std::vector<std::pair<QString, QString>> described;
    for (const QString& line : QString::fromUtf8(r.out).split(QLatin1Char('\n'))) {
        const QRegularExpressionMatch m = option_line.match(line);
        if (m.hasMatch()) {
            if (!m.captured(1).isEmpty())
                found.options.insert(m.captured(1).toStdString());
            // Captured without its brackets: "--vary <FIELD=FROM:TO:STEP>" is stored as "--vary
            // FIELD=FROM:TO:STEP", the form manual_listing builds from a .BI line.
            const QString value = m.captured(3);
            found.options.insert(
                (m.captured(2) + (value.isEmpty() ? QString() : QLatin1Char(' ') + value)).toStdString());
            described.emplace_back(m.captured(2), m.captured(4));
        } else if (!described.empty() && line.startsWith(QStringLiteral("          "))) {
            // Ten leading blanks mark a wrapped line. The blank put in front keeps the last word
            // of one line and the first of the next apart.
            described.back().second += QLatin1Char(' ') + line.trimmed();
        } else {
            // A heading or blank line closes the option before it: indented lines that follow are
            // added to this nameless entry and can't leak into a list of names.
            described.emplace_back(QString(), QString());
        }
    }
    for (const auto& [option, text] : described) {
        if (option == QLatin1String("--format"))
            found.formats = names_in(text);
        // The names follow the last ": ", so an earlier colon in the description does no harm:
        // "One figure: a, b or c." leaves "a, b or c."
        if (option == QLatin1String("--figure"))
            found.figures = names_in(text.mid(text.lastIndexOf(QStringLiteral(": ")) + 2));
    }
    return found;
}

// A roff request's arguments, double quotes grouping words, with the escapes the page uses undone.
std::vector<std::string> roff_arguments(const QString& request) {
    // The quoted alternative is tried first and keeps its blanks: --vary " FIELD" = FROM gives
    // "--vary", " FIELD", "=" and "FROM".
    std::vector<std::string> arguments;
    static const QRegularExpression argument(QStringLiteral("\"([^\"]*)\"|(\\S+)"));
    for (const QRegularExpressionMatch& m : argument.globalMatch(request.section(QLatin1Char(' '), 1))) {
        QString text = m.captured(1).isNull() ? m.captured(2) : m.captured(1);
        // Callers look for a leading '-', so an option written \-\-vary has to become --vary here.
        // The two escapes removed below print nothing.
        text.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        text.remove(QStringLiteral("\\%"));
        text.remove(QStringLiteral("\\&"));
        arguments.push_back(text.toStdString());
    }
    return arguments;
}

// One pass over the lines, steered by the section and the option last tagged. A page that can't be
// opened gives empty sets, which the test then reports as names missing from the manual.
listing manual_listing() {
    QFile page(QStringLiteral(CORVANTIS_CLI_MANUAL));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << CORVANTIS_CLI_MANUAL;
    const QStringList lines = QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'));
    // Lower-case words joined by single underscores: "net_value" passes, while a bold "--format"
    // or "FIELD" in the same description does not.
    static const QRegularExpression figure_name(QStringLiteral("^[a-z]+(_[a-z]+)*$"));
    listing found;
    QString section;
    // The option whose description is being read. It holds until the next tag under OPTIONS, which
    // is how bold names further down are known to belong to --figure.
    QString tagged_option;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // A subsection replaces the section too, so tags below an .SS heading are not taken for
        // those of the .SH above it.
        if (line.startsWith(QStringLiteral(".SH ")) || line.startsWith(QStringLiteral(".SS "))) {
            section = line;
            continue;
        }
        // The tag itself stands on the line after .TP or .TQ, hence the check that there is one.
        // The branches below step over it with ++i, so it is not read again as description.
        const bool tag =
            (line == QLatin1String(".TP") || line == QLatin1String(".TQ")) && i + 1 < lines.size();
        if (tag && section == QLatin1String(".SH OPTIONS")) {
            // .BI --vary " FIELD" = FROM : TO : STEP, .B --derisk, .BR -h ", " --help
            const QString& request = lines[++i];
            const std::vector<std::string> arguments = roff_arguments(request);
            if (request.startsWith(QStringLiteral(".BI "))) {
                std::string value;
                // The pieces after the option are glued without blanks: " FIELD", "=", "FROM",
                // ":", "TO", ":", "STEP" give " FIELD=FROM:TO:STEP", trimmed before it is joined
                // to "--vary".
                for (std::size_t at = 1; at < arguments.size(); ++at)
                    value += arguments[at];
                tagged_option = QString::fromStdString(arguments.front());
                found.options.insert(arguments.front() + ' ' +
                                     QString::fromStdString(value).trimmed().toStdString());
            } else {
                // In -h ", " --help the separator is an argument as well; only those starting with
                // '-' are options.
                for (const std::string& argument : arguments)
                    if (argument.starts_with('-'))
                        found.options.insert(argument);
                tagged_option = QString::fromStdString(arguments.front());
            }
        } else if (tag && section == QLatin1String(".SH OUTPUT FORMATS")) {
            found.formats.insert(roff_arguments(lines[++i]).front());
        } else if (tagged_option == QLatin1String("--figure") &&
                   (line.startsWith(QStringLiteral(".B ")) || line.startsWith(QStringLiteral(".BR ")))) {
            // .BR alternates bold and roman: the names are the bold ones.
            const std::vector<std::string> arguments = roff_arguments(line);
            // With .BR gains ", " net_value the loop visits 0 and 2 and passes over the roman ", "
            // at 1; with .B it visits each argument.
            for (std::size_t at = 0; at < arguments.size();
                 at += line.startsWith(QStringLiteral(".BR ")) ? 2 : 1)
                if (figure_name.match(QString::fromStdString(arguments[at])).hasMatch())
                    found.figures.insert(arguments[at]);
        }
    }
    return found;
}

// One direction only, so the test calls it both ways. It returns the names, not a bool, so that a
// failure prints them: {a, b, c} against {b} gives "a, c", and nothing missing gives "".
std::string missing(const std::set<std::string>& from, const std::set<std::string>& in) {
    std::string names;
    for (const std::string& name : from)
        if (in.count(name) == 0)
            names += (names.empty() ? "" : ", ") + name;
    return names;
}

TEST(cli_manual, lists_what_the_help_lists) {
    const listing help = help_listing();
    const listing manual = manual_listing();
    // The sets are held by reference, so both listings must outlive this table.
    const struct {
        const char* what;
        const std::set<std::string>& help;
        const std::set<std::string>& manual;
    } kinds[] = {
        {"options", help.options, manual.options},
        {"formats", help.formats, manual.formats},
        {"figures", help.figures, manual.figures},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.what);
        // A parser that found nothing would agree with itself.
        EXPECT_GE(kind.help.size(), 3u);
        EXPECT_EQ(missing(kind.help, kind.manual), "") << "in --help but not in corvantis-cli.1";
        EXPECT_EQ(missing(kind.manual, kind.help), "") << "in corvantis-cli.1 but not in --help";
    }
}

// The page's running text on one line: requests' names and roff's escapes taken out, blanks collapsed.
std::string manual_prose() {
    QFile page(QStringLiteral(CORVANTIS_CLI_MANUAL));
    EXPECT_TRUE(page.open(QIODevice::ReadOnly)) << CORVANTIS_CLI_MANUAL;
    QStringList words;
    for (QString line : QString::fromUtf8(page.readAll()).split(QLatin1Char('\n'))) {
        // Roff comments are not printed, so a number in one must not satisfy a sentence.
        if (line.startsWith(QStringLiteral(".\\\"")))
            continue;
        // Only the quotes go; the blanks between arguments stay, so .BR json , reads "json ,"
        // here. A sentence looked for below has to allow for that. A request without arguments
        // leaves an empty line.
        if (line.startsWith(QLatin1Char('.')))
            line = line.section(QLatin1Char(' '), 1).remove(QLatin1Char('"'));
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        line.remove(QStringLiteral("\\%"));
        line.remove(QStringLiteral("\\&"));
        words << line.simplified();
    }
    // Joining lets a sentence match across line breaks in the page; the second simplified()
    // removes the double blanks that empty lines leave.
    return words.join(QLatin1Char(' ')).simplified().toStdString();
}

std::string shortest(double value) {
    return format_shortest(value);
}

// Takes 64 unsigned bits because the largest seed, 18446744073709551615, goes through here and a
// double could not hold it exactly.
std::string grouped(std::uint64_t count) {
    return group_thousands(std::to_string(count));
}

// Every rate, limit, count and default the page states, in the sentence that states it, built from the
// constant the program keeps: a page left behind by a changed constant fails here.
TEST(cli_manual, states_the_rates_limits_and_defaults_the_program_keeps) {
    const std::string prose = manual_prose();
    // Default-constructed for its fee_percent, which is the default fee the page has to state.
    const risk_settings risk;
    // Each number is sought with the words around it, since "0 to" occurs in several sentences and
    // a bare number could match the wrong one. Rewording the page therefore fails here too, even
    // with the numbers right.
    const std::string sentences[] = {
        "Grow the account at " + shortest(not_derisked_growth_percent) +
            "% a year while drawing, instead of " + shortest(derisked_growth_percent) + "%.",
        "Grow it at " + shortest(derisked_growth_percent) + "% while drawing (the default)",
        "Compare the plans given as arguments, " + format_count(min_compared_plans) + " to " +
            format_count(max_compared_plans) + " of them",
        "inflation a year, from " + shortest(min_inflation_percent) + " to " +
            shortest(max_inflation_percent) + ".",
        "the markets' yearly inflation instead (" + shortest(default_inflation_percent) + " by default)",
        "With more than " + format_whole(max_step_decimals) + " decimals",
        "an axis has 1 to " + format_whole(static_cast<std::int64_t>(max_axis_values)) + " values.",
        "threads, 1 to " + format_whole(cli::max_grid_jobs) + ",",
        "the stock share while saving, 0 to " + shortest(max_stocks_percent) + " (" +
            shortest(default_stocks_saving_percent) + " by default)",
        "the stock share while drawing, 0 to " + shortest(max_stocks_percent) + "; " +
            shortest(default_stocks_drawing_percent) + " by default",
        "return, 0 to " + shortest(max_fee_percent) + " (" + shortest(risk.fee_percent) + " by default).",
        "how many markets are drawn, 1 to " + grouped(max_risk_paths) + " (" + grouped(default_risk_paths) +
            " by default); paths times simulated years may not exceed " + grouped(max_risk_path_years) + ".",
        "the seed, 0 to " + grouped(std::numeric_limits<std::uint64_t>::max()) + " (" +
            grouped(default_risk_seed) + " by default).",
        "while drawing, 0 to " + shortest(max_volatility_percent) + " (" +
            shortest(default_volatility_saving_percent) + " and " +
            shortest(default_volatility_drawing_percent) + " by default).",
        "a whole number from " + format_whole(min_confidence_percent) + " to " +
            format_whole(max_confidence_percent) + " (" + format_whole(default_confidence_percent) +
            " by default).",
        "at most " + format_whole(max_risk_years) + " simulated years",
        "the median, " + format_ordinal(risk_percentile_ranks.front()) + " and " +
            format_ordinal(risk_percentile_ranks.back()) + " percentile balances",
    };
    // EXPECT, not ASSERT, so that one run names all the sentences the page lacks.
    for (const std::string& sentence : sentences)
        EXPECT_NE(prose.find(sentence), std::string::npos) << "corvantis-cli.1 does not say: " << sentence;
}

} // namespace
} // namespace corvantis
