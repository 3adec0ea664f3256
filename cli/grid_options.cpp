/*
 * Turns the grid's command-line options into a grid_choice, or into one sentence telling why they
 * are refused. read_grid_options leads: it checks which options are given together, has read_vary
 * parse each --vary value, then lets read_figure and read_jobs fill in the rest. In the functions
 * that return an optional message, an empty one means no refusal, whether the option was read or
 * absent. The caller's grid is assigned last, so a refusal leaves it as it was.
 */
#include "cli/grid_options.h"

#include "engine/format.h"
#include "engine/numeric.h"

#include <QStringList>

namespace corvantis::cli {

namespace {

// The definitions in grid_options and the look-ups in the parser must use the same names, so both
// take them from here.
const QString vary_name = QStringLiteral("vary");
const QString figure_name = QStringLiteral("figure");
const QString jobs_name = QStringLiteral("jobs");

// "a, b or c"
QString choices(const QStringList& names) {
    // Three names a, b, c give "a, b" from the first two, then " or c"; a single name stands alone
    // and an empty list gives an empty text.
    return names.size() < 2 ? names.join(QString())
                            : names.first(names.size() - 1).join(QStringLiteral(", ")) +
                                  QStringLiteral(" or ") + names.last();
}

QString field_names() {
    QStringList names;
    for (const field_facts& facts : form_fields)
        names << QString::fromLatin1(facts.option);
    return choices(names);
}

// Every figure's name, the default marked when it is given.
QString figure_names(std::optional<plan_figure> marked = std::nullopt) {
    QStringList names;
    // `marked` is an optional: when empty it equals no figure, so the list in a refusal carries no
    // mark.
    for (const figure_facts& facts : plan_figures)
        names << QString::fromLatin1(facts.key) +
                     (facts.figure == marked ? QStringLiteral(" (the default)") : QString());
    return choices(names);
}

// The match is exact and minds case: "Growth" does not find "growth".
std::optional<form_field> field_of_option(const QString& name) {
    for (const field_facts& facts : form_fields)
        if (name == QLatin1String(facts.option))
            return facts.field;
    return std::nullopt;
}

// A number as a field reads it, so "10,000" is fine and "7,5" is not.
std::optional<double> number_of(const QString& text) {
    const auto read = read_real_text(text.toStdString());
    if (const auto* value = std::get_if<double>(&read))
        return *value;
    return std::nullopt;
}

// Leaves `figure` alone when the option is absent, so the default in grid_choice stands.
std::optional<QString> read_figure(const QCommandLineParser& parser, plan_figure& figure) {
    if (!parser.isSet(figure_name))
        return std::nullopt;
    const QString name = parser.value(figure_name);
    if (const std::optional<plan_figure> named = figure_named(name.toStdString())) {
        figure = *named;
        return std::nullopt;
    }
    return QStringLiteral("--figure: unknown figure '%1'; use %2").arg(name, figure_names());
}

std::optional<QString> read_jobs(const QCommandLineParser& parser, std::optional<unsigned>& jobs) {
    if (!parser.isSet(jobs_name))
        return std::nullopt;
    const QString text = parser.value(jobs_name);
    const auto read = read_integer_text(text.toStdString());
    const auto* value = std::get_if<std::int64_t>(&read);
    // The range is tested on the signed 64-bit value, before the cast: -1 made unsigned would be a
    // huge number of threads.
    if (value == nullptr || *value < 1 || *value > max_grid_jobs)
        return QStringLiteral("--jobs: \"%1\" is not a whole number from 1 to %2")
            .arg(text, QString::fromStdString(format_whole(max_grid_jobs)));
    jobs = static_cast<unsigned>(*value);
    return std::nullopt;
}

} // namespace

// The default marked in the help is read from a fresh grid_choice, so it follows the struct's
// initializer.
QList<QCommandLineOption> grid_options() {
    return {
        {vary_name,
         QStringLiteral(
             "Compute a grid of plans with FIELD (a field option's name, such as growth or end-age) "
             "at FROM, FROM + STEP, ... up to TO, at most %1 values. Give it twice for rows and "
             "columns.")
             .arg(max_axis_values),
         QStringLiteral("FIELD=FROM:TO:STEP")},
        {figure_name,
         QStringLiteral("With --vary: the figure of each plan, named as in the JSON output: %1.")
             .arg(figure_names(grid_choice{}.figure)),
         QStringLiteral("NAME")},
        {jobs_name,
         QStringLiteral("With --vary: compute the plans on at most N threads (by default, as many as the "
                        "grid's size repays, up to one per core)."),
         QStringLiteral("N")},
    };
}

std::variant<grid_axis, QString> read_vary(const QString& value) {
    // Each refusal below fills its own text before joining it to this prefix, so a "%1" typed in
    // the value is not taken for a place to fill.
    const QString prefix = QStringLiteral("--vary %1: ").arg(value);
    // For "growth=5:9:0.5" this is 6, and the text from 7 on splits into "5", "9" and "0.5".
    // Without a '=' it is -1 and the split takes the whole value, which the test below then
    // refuses.
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    const QStringList numbers = value.mid(equals + 1).split(QLatin1Char(':'));
    if (equals < 0 || numbers.size() != 3)
        return prefix + QStringLiteral("write it as FIELD=FROM:TO:STEP, such as growth=5:9:0.5");
    const std::optional<form_field> field = field_of_option(value.left(equals));
    if (!field)
        return prefix + QStringLiteral("unknown field '%1'; use %2").arg(value.left(equals), field_names());
    double read[3] = {};
    for (int i = 0; i < 3; ++i) {
        const std::optional<double> number = number_of(numbers[i]);
        if (!number)
            return prefix + QStringLiteral("\"%1\" is not a number").arg(numbers[i]);
        read[i] = *number;
    }
    // The axis keeps the typed texts of From and Step beside the numbers; To goes in as a number
    // alone.
    const grid_axis axis = grid_axis::of(*field, read[0], read[1], read[2])
                               .typed(numbers[0].toStdString(), numbers[2].toStdString());
    if (const std::optional<std::string> refused = axis_refusal(axis))
        return prefix + QString::fromStdString(*refused);
    return axis;
}

std::optional<QString> read_grid_options(const QCommandLineParser& parser, std::optional<grid_choice>& grid) {
    const QStringList values = parser.values(vary_name);
    if (values.isEmpty()) {
        for (const QString& name : {figure_name, jobs_name})
            if (parser.isSet(name))
                return QStringLiteral("--%1 goes with --vary").arg(name);
        return std::nullopt;
    }
    if (values.size() > 2)
        return QStringLiteral("--vary is given at most twice: once for rows, once for columns");
    for (const QString& other : {QStringLiteral("schedule"), QStringLiteral("report")})
        if (parser.isSet(other))
            return QStringLiteral("--%1 goes with one plan, not with --vary").arg(other);
    grid_choice choice;
    // The first --vary is the rows and the second the columns, which stay empty when only one is
    // given.
    for (qsizetype i = 0; i < values.size(); ++i) {
        auto read = read_vary(values[i]);
        if (const auto* refused = std::get_if<QString>(&read))
            return *refused;
        (i == 0 ? choice.rows : choice.columns.emplace()) = std::get<grid_axis>(read);
    }
    // Compares fields, not values: growth=5:9:1 with growth=2:4:1 is refused too.
    if (choice.columns && choice.columns->field == choice.rows.field)
        return QStringLiteral("--vary %1: %2").arg(values[1], QString::fromLatin1(msg_axes_same_field));
    if (std::optional<QString> refused = read_figure(parser, choice.figure))
        return refused;
    if (std::optional<QString> refused = read_jobs(parser, choice.jobs))
        return refused;
    grid = choice;
    return std::nullopt;
}

} // namespace corvantis::cli
