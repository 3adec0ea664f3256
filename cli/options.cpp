/*
 * Turns the argument list into a request, or into a finished outcome when the run ends here with
 * help, the version or a refusal. parse_arguments declares the options, parses, then passes one
 * request through a chain of readers; each fills its part or returns a reason, and the first
 * reason ends the run. The readers share state through that request, so their order matters: the
 * format and inflation checks look at what the risk, compare, grid and path readers stored before
 * them.
 */
#include "cli/options.h"

#include "cli/risk_options.h"
#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/todays_dollars.h"
#include "files/comparison_file.h"

#include <QCommandLineParser>

#include <algorithm>
#include <optional>

namespace corvantis::cli {

namespace {

outcome usage_error(const QString& reason) {
    return {exit_usage, {}, error_line(reason)};
}

// The options besides the fields, as the help lists them after the fields.
struct parser_options {
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Displays these options.")};
    QCommandLineOption version{QStringLiteral("version")}; // replaced by the parser's own
    QCommandLineOption do_not_derisk{QStringLiteral("do-not-derisk"),
                                     QString::fromStdString(do_not_derisk_label() + " while drawing.")};
    QCommandLineOption derisk{QStringLiteral("derisk"),
                              QStringLiteral("Use %1% growth while drawing (the default); "
                                             "overrides a plan's Do Not Derisk.")
                                  .arg(QString::fromStdString(format_shortest(derisked_growth_percent)))};
    QCommandLineOption plan{QStringLiteral("plan"),
                            QStringLiteral("Read the fields from a plan file; options given as well win."),
                            QStringLiteral("FILE")};
    QCommandLineOption format{QStringLiteral("format"), QStringLiteral("text (the default), json or csv."),
                              QStringLiteral("FORMAT"), QStringLiteral("text")};
    QCommandLineOption schedule{QStringLiteral("schedule"),
                                QStringLiteral("With --format csv: max or desired."),
                                QStringLiteral("SCHEDULE")};
    QCommandLineOption report{QStringLiteral("report"), QStringLiteral("Also write the PDF report to FILE."),
                              QStringLiteral("FILE")};
    QCommandLineOption compare{
        QStringLiteral("compare"),
        QStringLiteral("Compare %1 plans side by side, given as the arguments: plan files, or "
                       "comparison files saved by Compare Plans.")
            .arg(compared_plans_range())};
    QCommandLineOption inflation{
        QStringLiteral("inflation"),
        QStringLiteral("Show the money figures in today's dollars at PERCENT inflation a year (%1 to %2); "
                       "with --risk lognormal, the markets' yearly inflation (%3 by default).")
            .arg(QString::fromStdString(format_shortest(min_inflation_percent)),
                 QString::fromStdString(format_shortest(max_inflation_percent)),
                 QString::fromStdString(format_shortest(default_inflation_percent))),
        QStringLiteral("PERCENT")};
};

parser_options add_options(QCommandLineParser& parser) {
    parser_options o;
    parser.setApplicationDescription(QStringLiteral(
        "Computes a Corvantis retirement projection and writes its figures to standard output."));
    // addHelpOption would also offer --help-all, whose Qt options a QCoreApplication does not have.
    parser.addOption(o.help);
    // addVersionOption registers the option itself, as -v and --version, so it is missing from the
    // addOptions list below; the parser rejects a second option of the same name.
    o.version = parser.addVersionOption();
    // In the form's order, described with the form's own labels.
    for (const field_facts& f : form_fields)
        parser.addOption({QString::fromLatin1(f.option), QString::fromUtf8(f.label) + QLatin1Char('.'),
                          QString::fromLatin1(f.value_name)});
    parser.addOptions(
        {o.do_not_derisk, o.derisk, o.plan, o.format, o.schedule, o.report, o.compare, o.inflation});
    // This affects the help text alone. The parser accepts positional arguments in any case, and
    // parse_arguments refuses them when --compare is absent.
    parser.addPositionalArgument(QStringLiteral("PLAN"), QStringLiteral("With --compare: a plan file."),
                                 QStringLiteral("[PLAN...]"));
    parser.addOptions(grid_options());
    parser.addOptions(risk_options());
    return o;
}

// A field given with an empty value is stored as an empty text, which differs from the nullopt of
// a field left out.
void read_fields(const QCommandLineParser& parser, request& r) {
    for (const field_facts& f : form_fields)
        if (parser.isSet(QString::fromLatin1(f.option)))
            r.fields[static_cast<std::size_t>(f.field)] = parser.value(QString::fromLatin1(f.option));
}

// Each reader fills its part of the request, or returns why the command line is refused.
using reader = std::optional<QString> (*)(const QCommandLineParser&, const parser_options&, request&);

// Two flags give three states: true, false, or nullopt when neither is given, so an explicit
// --derisk can be told from silence and can override a plan's own setting.
std::optional<QString> read_derisk(const QCommandLineParser& parser, const parser_options& o, request& r) {
    if (parser.isSet(o.do_not_derisk) && parser.isSet(o.derisk))
        return QStringLiteral("--do-not-derisk and --derisk contradict each other");
    if (parser.isSet(o.do_not_derisk))
        r.do_not_derisk = true;
    if (parser.isSet(o.derisk))
        r.do_not_derisk = false;
    return std::nullopt;
}

std::optional<QString> read_format(const QCommandLineParser& parser, const parser_options& o, request& r) {
    // Without --format this is the option's default, "text", so no isSet test is needed.
    const QString format = parser.value(o.format);
    if (format == QLatin1String("text"))
        r.format = output_format::text;
    else if (format == QLatin1String("json"))
        r.format = output_format::json;
    else if (format == QLatin1String("csv"))
        r.format = output_format::csv;
    else
        return QStringLiteral("unknown format '%1'; use text, json or csv").arg(format);

    if (!parser.isSet(o.schedule)) {
        // A schedule is required for the csv of a single plan alone, which is why the compare,
        // grid and risk parts must be filled by now. So --format csv by itself is refused,
        // --format csv --schedule max passes, and --schedule max by itself is refused further down
        // because the format is still text.
        if (r.format == output_format::csv && r.compare_paths.isEmpty() && !r.grid && !r.risk)
            return QStringLiteral("--format csv needs --schedule max or --schedule desired");
        return std::nullopt;
    }
    const QString schedule = parser.value(o.schedule);
    if (schedule == QLatin1String("max"))
        r.schedule = schedule_kind::max;
    else if (schedule == QLatin1String("desired"))
        r.schedule = schedule_kind::desired;
    else
        return QStringLiteral("unknown schedule '%1'; use max or desired").arg(schedule);
    if (r.format != output_format::csv)
        return QStringLiteral("--schedule goes with --format csv");
    return std::nullopt;
}

// A path option given with an empty value is a mistake, not a request for no file.
std::optional<QString> read_path(const QCommandLineParser& parser, const QCommandLineOption& option,
                                 QString& path) {
    if (!parser.isSet(option))
        return std::nullopt;
    path = parser.value(option);
    // Refusing an empty name lets later code take an empty path to mean that the option was not
    // given, as read_inflation does with report_path.
    if (path.isEmpty())
        return QStringLiteral("--%1 needs a file name").arg(option.names().first());
    return std::nullopt;
}

// Adapts the grid reader to the reader type; the declared options go unused.
std::optional<QString> read_grid(const QCommandLineParser& parser, const parser_options&, request& r) {
    return read_grid_options(parser, r.grid);
}

std::optional<QString> read_risk(const QCommandLineParser& parser, const parser_options&, request& r) {
    return read_risk_options(parser, r.risk);
}

// The plan path goes first, so its fault is the one reported when both names are empty. The report
// path must be in place before read_inflation tests it.
std::optional<QString> read_paths(const QCommandLineParser& parser, const parser_options& o, request& r) {
    if (std::optional<QString> fault = read_path(parser, o.plan, r.plan_path))
        return fault;
    return read_path(parser, o.report, r.report_path);
}

// Each compared plan is read whole from its file, so nothing may change one of them, and the outputs of a
// single plan (its schedules, its report) have no meaning for several.
std::optional<QString> read_compare(const QCommandLineParser& parser, const parser_options& o, request& r) {
    if (!parser.isSet(o.compare))
        return std::nullopt;
    QStringList single_plan_options;
    for (const field_facts& f : form_fields)
        single_plan_options << QString::fromLatin1(f.option);
    for (const QCommandLineOption* option : {&o.plan, &o.do_not_derisk, &o.derisk, &o.schedule, &o.report})
        single_plan_options << option->names().first();
    for (const QCommandLineOption& option : grid_options())
        single_plan_options << option.names().first();
    // isSet finds an option by any of its names, so testing the first name also catches a use of
    // its other names.
    for (const QString& name : single_plan_options)
        if (parser.isSet(name))
            return QStringLiteral("--%1 cannot be combined with --compare").arg(name);
    r.compare_paths = parser.positionalArguments();
    // A comparison file holds plans of its own; their count is checked once the files are read.
    const bool comparisons = std::any_of(r.compare_paths.begin(), r.compare_paths.end(), is_comparison_path);
    // One comparison file can hold several plans, so a single path is enough when one is among the
    // arguments. With a range of 2 to 6, one plan file is refused, one comparison file passes, and
    // seven paths are refused whatever they are.
    if (r.compare_paths.size() < (comparisons ? 1 : min_compared_plans) ||
        r.compare_paths.size() > max_compared_plans)
        return QStringLiteral("--compare takes %1 plan files; %2 given")
            .arg(compared_plans_range())
            .arg(r.compare_paths.size());
    return std::nullopt;
}

std::optional<QString> read_inflation(const QCommandLineParser& parser, const parser_options& o, request& r) {
    // Beside --risk it is a setting of the markets, read with the others.
    if (!parser.isSet(o.inflation) || r.risk)
        return std::nullopt;
    // The qualified name is needed: unqualified lookup would stop at this reader, which has the
    // same name. The number is read before the combinations are checked, so a bad number is
    // reported ahead of a clash with csv or --report.
    const auto read = corvantis::read_inflation(parser.value(o.inflation).toStdString());
    if (const auto* refusal = std::get_if<std::string>(&read))
        return QString::fromStdString(*refusal);
    if (r.compare_paths.isEmpty() && !r.grid && r.format == output_format::csv)
        return QStringLiteral("--inflation goes with --format text or json, or with --compare or --vary");
    // The report shows the nominal figures, which must not pass for the deflated ones asked for.
    if (!r.report_path.isEmpty())
        return QStringLiteral("--inflation cannot be combined with --report");
    r.inflation_percent = std::get<double>(read);
    return std::nullopt;
}

} // namespace

QString compared_plans_range() {
    return QString::fromStdString(format_count(min_compared_plans) + " to " +
                                  format_count(max_compared_plans));
}

std::string error_line(const QString& reason) {
    QString line = reason.trimmed();
    // Trimming has already removed a line end at the close of the reason, so it leaves no trailing
    // blank: "bad\nvalue\n" becomes "bad value".
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return "corvantis-cli: " + line.toStdString() + "\n";
}

std::variant<request, outcome> parse_arguments(const QStringList& args) {
    QCommandLineParser parser;
    const parser_options options = add_options(parser);
    // parse reports failure to the caller, where process would print the message and exit by
    // itself, bypassing the outcome.
    if (!parser.parse(args))
        return usage_error(parser.errorText());
    // Help comes before the version, and both before the readers, so --help --format xml still
    // shows the help. An option the parser does not know has already been refused above.
    if (parser.isSet(options.help))
        return outcome{exit_success, parser.helpText().toStdString(), {}};
    if (parser.isSet(options.version))
        return outcome{exit_success, "corvantis-cli " CORVANTIS_VERSION "\n", {}};
    if (const QStringList extra = parser.positionalArguments();
        !extra.isEmpty() && !parser.isSet(options.compare))
        return usage_error(QStringLiteral("unexpected argument '%1'; every input is given with an option")
                               .arg(extra.first()));

    request r;
    read_fields(parser, r);
    // With read_format ahead of read_grid, --vary with --format csv would be refused for lacking a
    // schedule; with read_inflation ahead of read_risk, the markets' inflation would be taken for
    // a single plan's.
    for (const reader read :
         {read_derisk, read_risk, read_compare, read_grid, read_format, read_paths, read_inflation})
        if (std::optional<QString> fault = read(parser, options, r))
            return usage_error(*fault);
    return r;
}

} // namespace corvantis::cli
