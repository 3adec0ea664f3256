#include "cli/options.h"

#include <QCommandLineParser>

namespace corvantis::cli {

namespace {

struct field_option {
    form_field field;
    const char* name;
    const char* value_name;
    const char* description;
};

// In the form's order, described with the form's own labels.
constexpr field_option field_options[] = {
    {form_field::current_age, "current-age", "AGE", "Current Age."},
    {form_field::end_age, "end-age", "AGE", "End Age."},
    {form_field::growth, "growth", "PERCENT", "Assumed Growth (%)."},
    {form_field::annual_contrib, "contributions", "AMOUNT", "Annual Contributions."},
    {form_field::starting_principal, "principal", "AMOUNT", "Starting Principal."},
    {form_field::lt_tax, "tax", "PERCENT", "Long Term Capital Gains Tax Rate (%)."},
    {form_field::distribution_years, "years", "YEARS", "Desired Distribution Period (years)."},
    {form_field::desired_distribution, "desired", "AMOUNT", "Desired Annual Distribution."},
};

outcome usage_error(const QString& reason) {
    return {exit_usage, {}, error_line(reason)};
}

} // namespace

const char* field_option_name(form_field field) {
    for (const field_option& f : field_options)
        if (f.field == field)
            return f.name;
    return "";
}

std::string error_line(const QString& reason) {
    QString line = reason.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return "corvantis-cli: " + line.toStdString() + "\n";
}

std::variant<request, outcome> parse_arguments(const QStringList& args) {
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Computes a Corvantis retirement projection and writes its figures to standard output."));
    // addHelpOption would also offer --help-all, whose Qt options a QCoreApplication does not have.
    const QCommandLineOption help_option({QStringLiteral("h"), QStringLiteral("help")},
                                         QStringLiteral("Displays these options."));
    parser.addOption(help_option);
    const QCommandLineOption version_option = parser.addVersionOption();
    for (const field_option& f : field_options)
        parser.addOption({QString::fromLatin1(f.name), QString::fromLatin1(f.description),
                          QString::fromLatin1(f.value_name)});
    const QCommandLineOption do_not_derisk_option(
        QStringLiteral("do-not-derisk"), QStringLiteral("Do Not Derisk (Use 7.5% growth) while drawing."));
    const QCommandLineOption derisk_option(QStringLiteral("derisk"),
                                           QStringLiteral("Use 5% growth while drawing (the default); "
                                                          "overrides a plan's Do Not Derisk."));
    const QCommandLineOption plan_option(
        QStringLiteral("plan"),
        QStringLiteral("Read the fields from a plan file; options given as well win."),
        QStringLiteral("FILE"));
    const QCommandLineOption format_option(QStringLiteral("format"),
                                           QStringLiteral("text (the default), json or csv."),
                                           QStringLiteral("FORMAT"), QStringLiteral("text"));
    const QCommandLineOption schedule_option(QStringLiteral("schedule"),
                                             QStringLiteral("With --format csv: max or desired."),
                                             QStringLiteral("SCHEDULE"));
    const QCommandLineOption report_option(QStringLiteral("report"),
                                           QStringLiteral("Also write the PDF report to FILE."),
                                           QStringLiteral("FILE"));
    parser.addOptions(
        {do_not_derisk_option, derisk_option, plan_option, format_option, schedule_option, report_option});

    if (!parser.parse(args))
        return usage_error(parser.errorText());
    if (parser.isSet(help_option))
        return outcome{exit_success, parser.helpText().toStdString(), {}};
    if (parser.isSet(version_option))
        return outcome{exit_success, "corvantis-cli " CORVANTIS_VERSION "\n", {}};
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usage_error(QStringLiteral("unexpected argument '%1'; every input is given with an option")
                               .arg(extra.first()));

    request r;
    for (const field_option& f : field_options)
        if (parser.isSet(QString::fromLatin1(f.name)))
            r.fields[static_cast<std::size_t>(f.field)] = parser.value(QString::fromLatin1(f.name));

    if (parser.isSet(do_not_derisk_option) && parser.isSet(derisk_option))
        return usage_error(QStringLiteral("--do-not-derisk and --derisk contradict each other"));
    if (parser.isSet(do_not_derisk_option))
        r.do_not_derisk = true;
    if (parser.isSet(derisk_option))
        r.do_not_derisk = false;

    const QString format = parser.value(format_option);
    if (format == QLatin1String("text"))
        r.format = output_format::text;
    else if (format == QLatin1String("json"))
        r.format = output_format::json;
    else if (format == QLatin1String("csv"))
        r.format = output_format::csv;
    else
        return usage_error(QStringLiteral("unknown format '%1'; use text, json or csv").arg(format));

    if (parser.isSet(schedule_option)) {
        const QString schedule = parser.value(schedule_option);
        if (schedule == QLatin1String("max"))
            r.schedule = schedule_kind::max;
        else if (schedule == QLatin1String("desired"))
            r.schedule = schedule_kind::desired;
        else
            return usage_error(QStringLiteral("unknown schedule '%1'; use max or desired").arg(schedule));
        if (r.format != output_format::csv)
            return usage_error(QStringLiteral("--schedule goes with --format csv"));
    } else if (r.format == output_format::csv) {
        return usage_error(QStringLiteral("--format csv needs --schedule max or --schedule desired"));
    }

    if (parser.isSet(plan_option)) {
        r.plan_path = parser.value(plan_option);
        if (r.plan_path.isEmpty())
            return usage_error(QStringLiteral("--plan needs a file name"));
    }
    if (parser.isSet(report_option)) {
        r.report_path = parser.value(report_option);
        if (r.report_path.isEmpty())
            return usage_error(QStringLiteral("--report needs a file name"));
    }
    return r;
}

} // namespace corvantis::cli
