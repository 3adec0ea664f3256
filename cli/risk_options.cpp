/*
 * Declares the options of a market-risk run, words their help and reads them into risk_settings.
 * One table drives all three: a row ties an option name to its kind of value and to a mask of the
 * methods that use it. read_risk_options settles the method first, then walks the table, refuses a
 * setting the method has no use for and leaves the conversion of the others to read_setting. The
 * result reaches the caller once everything has been read, so a refusal leaves nothing half
 * filled.
 */
#include "cli/risk_options.h"

#include "engine/format.h"
#include "engine/numeric.h"
#include "engine/refusal_text.h"

#include <QStringList>

#include <charconv>
#include <limits>
#include <string>
#include <variant>

namespace corvantis::cli {

namespace {

const QString risk_name = QStringLiteral("risk");

// A new setting needs a row in settings and a case in both description and read_setting; without a
// case, the first returns an empty text and the second accepts the option but stores nothing.
enum class setting {
    market,
    market_years,
    stocks_saving,
    stocks_drawing,
    fee,
    indexed,
    drawing_only,
    paths,
    seed,
    volatility_saving,
    volatility_drawing,
    inflation,
    confidence,
};

// One bit per method, so sets are joined with | and tested with &. A method whose enumerator is 2
// gets 1u << 2 = 4.
constexpr unsigned bit_of(risk_method method) {
    return 1u << static_cast<unsigned>(method);
}

constexpr unsigned market_methods = bit_of(risk_method::history) | bit_of(risk_method::bootstrap);
constexpr unsigned random_methods = bit_of(risk_method::bootstrap) | bit_of(risk_method::lognormal);
// The two sets share bootstrap, and their union holds all three methods. methods_text compares
// against this exact mask, so a new method has to be added here and to the list there.
constexpr unsigned every_method = market_methods | random_methods;

struct setting_facts {
    setting which;
    const char* option;
    const char* value_name; // nullptr for a flag
    unsigned methods;       // the methods that use it
};

// In the order of the help; --inflation is added to the parser with the single plan's options.
constexpr setting_facts settings[] = {
    {setting::market, "market", "KEY", market_methods},
    {setting::market_years, "market-years", "FROM:TO", market_methods},
    {setting::stocks_saving, "stocks-saving", "PERCENT", market_methods},
    {setting::stocks_drawing, "stocks-drawing", "PERCENT", market_methods},
    {setting::fee, "fee", "PERCENT", every_method},
    {setting::indexed, "indexed", nullptr, every_method},
    {setting::drawing_only, "drawing-only", nullptr, every_method},
    {setting::paths, "paths", "N", random_methods},
    {setting::seed, "seed", "S", random_methods},
    {setting::volatility_saving, "volatility-saving", "PERCENT", bit_of(risk_method::lognormal)},
    {setting::volatility_drawing, "volatility-drawing", "PERCENT", bit_of(risk_method::lognormal)},
    {setting::inflation, "inflation", "PERCENT", bit_of(risk_method::lognormal)},
    {setting::confidence, "confidence", "PERCENT", every_method},
};

QString number_text(double value) {
    return QString::fromStdString(format_shortest(value));
}

QString grouped_text(std::uint64_t value) {
    return QString::fromStdString(group_thousands(std::to_string(value)));
}

// The text follows "With --risk ...: " in the help, hence the lower-case start. Upper limits and
// defaults are taken from the constants, so the help follows a change to them.
QString description(setting which) {
    switch (which) {
    case setting::market:
        return QStringLiteral("the yearly US market table: shiller (the default) or damodaran.");
    case setting::market_years:
        return QStringLiteral("the years of the market table used; the whole table by default.");
    case setting::stocks_saving:
        return QStringLiteral("the stock share while saving, 0 to %1 (%2 by default); the rest is bonds.")
            .arg(number_text(max_stocks_percent), number_text(default_stocks_saving_percent));
    case setting::stocks_drawing:
        return QStringLiteral("the stock share while drawing, 0 to %1 (%2, or the saving share with Do Not "
                              "Derisk).")
            .arg(number_text(max_stocks_percent), number_text(default_stocks_drawing_percent));
    case setting::fee:
        // The default is read from a freshly built risk_settings, the same starting point
        // read_risk_options uses.
        return QStringLiteral("yearly fees, 0 to %1 (%2 by default).")
            .arg(number_text(max_fee_percent), number_text(risk_settings{}.fee_percent));
    case setting::indexed:
        return QStringLiteral("withdrawals rise with inflation instead of staying level.");
    case setting::drawing_only:
        return QStringLiteral("simulate the drawing years only, from the plan's Final Account Value.");
    case setting::paths:
        return QStringLiteral("how many markets are drawn, 1 to %1 (%2 by default).")
            .arg(grouped_text(max_risk_paths), grouped_text(default_risk_paths));
    case setting::seed:
        return QStringLiteral("the seed of the drawn markets, 0 to %1 (%2 by default).")
            .arg(grouped_text(std::numeric_limits<std::uint64_t>::max()), grouped_text(default_risk_seed));
    case setting::volatility_saving:
        return QStringLiteral("the yearly volatility while saving, 0 to %1 (%2 by default).")
            .arg(number_text(max_volatility_percent), number_text(default_volatility_saving_percent));
    case setting::volatility_drawing:
        return QStringLiteral("the yearly volatility while drawing, 0 to %1 (%2 by default).")
            .arg(number_text(max_volatility_percent), number_text(default_volatility_drawing_percent));
    // Not reached from risk_options, which skips this row; the option has its own help where it is
    // registered.
    case setting::inflation:
        break;
    case setting::confidence:
        return QStringLiteral("the share of markets the safe withdrawal lasts in, a whole %1 to %2 (%3 by "
                              "default).")
            .arg(min_confidence_percent)
            .arg(max_confidence_percent)
            .arg(default_confidence_percent);
    }
    return {};
}

// "history or bootstrap"; empty for every method.
QString methods_text(unsigned methods) {
    if (methods == every_method)
        return {};
    QStringList keys;
    for (const risk_method method : {risk_method::history, risk_method::bootstrap, risk_method::lognormal})
        if ((methods & bit_of(method)) != 0)
            keys << QString::fromLatin1(risk_method_key(method));
    // The leading blank lets the result follow "--risk" directly: a market setting reads "--risk
    // history or bootstrap", and a setting of every method leaves "--risk" alone.
    return QLatin1Char(' ') + keys.join(QStringLiteral(" or "));
}

QString option_text(const setting_facts& facts) {
    return QStringLiteral("--") + QLatin1String(facts.option);
}

QString not_a_number(const setting_facts& facts, const QString& text, const char* kind) {
    return QStringLiteral("%1: \"%2\" is not a %3").arg(option_text(facts), text, QLatin1String(kind));
}

// A number as a field reads it, so "10,000" is fine and "7,5" is not.
std::optional<QString> read_percent(const setting_facts& facts, const QString& text, double& value) {
    // Just the form is judged: 500 is a number and passes here, whatever the setting's range.
    // value is written on success alone.
    const auto read = read_real_text(text.toStdString());
    if (!std::holds_alternative<double>(read))
        return not_a_number(facts, text, "number");
    value = std::get<double>(read);
    return std::nullopt;
}

std::optional<QString> read_inflation_number(const QString& text, double& value) {
    auto read = read_box_number(inflation_label, text.toStdString());
    // The refusal is passed on as read_box_number words it, without the option's name in front.
    if (const auto* refused = std::get_if<std::string>(&read))
        return QString::fromStdString(*refused);
    value = std::get<double>(read);
    return std::nullopt;
}

std::optional<QString> read_whole(const setting_facts& facts, const QString& text, std::int64_t& value) {
    const auto read = read_integer_text(text.toStdString());
    if (!std::holds_alternative<std::int64_t>(read))
        return not_a_number(facts, text, "whole number");
    value = std::get<std::int64_t>(read);
    return std::nullopt;
}

// Every seed a 64-bit generator takes, beyond the whole numbers a form field holds.
std::optional<QString> read_seed(const setting_facts& facts, const QString& text, std::uint64_t& value) {
    const std::optional<std::string> digits = remove_thousands_separators(text.toStdString());
    // A text whose separators are rejected becomes an empty view, which the test below refuses.
    // The view points into digits, so digits must live until the parsing is done.
    const std::string_view trimmed = digits ? trim_blanks(*digits) : std::string_view();
    const char* const end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    // The whole text must be used up: "12x" stops before end, "-1" fails because an unsigned value
    // takes no sign, and 18446744073709551616, one above the largest seed, is reported as out of
    // range.
    if (trimmed.empty() || error != std::errc{} || stop != end)
        return QStringLiteral("%1: \"%2\" is not a whole number from 0 to %3")
            .arg(option_text(facts), text, grouped_text(std::numeric_limits<std::uint64_t>::max()));
    return std::nullopt;
}

std::optional<QString> read_years(const setting_facts& facts, const QString& text, risk_settings& s) {
    const QStringList years = text.split(QLatin1Char(':'));
    std::int64_t from = 0;
    std::int64_t to = 0;
    // The size test comes first because years[1] exists only with two parts: "1950" gives one,
    // "1950:1980" two. read_whole returns a reason on failure, which counts as true here; its
    // wording is dropped for one that shows the expected form. The two years are not compared with
    // each other.
    if (years.size() != 2 || read_whole(facts, years[0], from) || read_whole(facts, years[1], to))
        return QStringLiteral("%1 %2: write it as FROM:TO, such as 1928:2024").arg(option_text(facts), text);
    s.from_year = from;
    s.to_year = to;
    return std::nullopt;
}

std::optional<QString> read_setting(const setting_facts& facts, const QString& text, risk_settings& s) {
    switch (facts.which) {
    case setting::market:
        // Stored as typed; an unknown table name is not refused at this point.
        s.market = text.toStdString();
        return std::nullopt;
    case setting::market_years:
        return read_years(facts, text, s);
    case setting::stocks_saving:
        return read_percent(facts, text, s.stocks_saving_percent);
    case setting::stocks_drawing:
        // emplace gives the optional a value of 0 before the text is read, and a bad text leaves
        // that 0 behind. It goes no further, because read_risk_options then returns without
        // handing s over. Left out, the setting stays empty, which differs from a share of 0.
        return read_percent(facts, text, s.stocks_drawing_percent.emplace());
    case setting::fee:
        return read_percent(facts, text, s.fee_percent);
    case setting::indexed:
        s.indexed = true;
        return std::nullopt;
    case setting::drawing_only:
        s.drawing_only = true;
        return std::nullopt;
    case setting::paths:
        return read_whole(facts, text, s.paths);
    case setting::seed:
        return read_seed(facts, text, s.seed);
    case setting::volatility_saving:
        return read_percent(facts, text, s.volatility_saving_percent);
    case setting::volatility_drawing:
        return read_percent(facts, text, s.volatility_drawing_percent);
    case setting::inflation:
        // Read as every inflation box reads it; the range is the method's, checked with the other settings.
        return read_inflation_number(text, s.inflation_percent);
    case setting::confidence:
        return read_whole(facts, text, s.confidence_percent);
    }
    return std::nullopt;
}

// The outputs and runs of other kinds, which a market-risk run has no room for.
std::optional<QString> read_exclusions(const QCommandLineParser& parser) {
    // The order decides which clash is named: --vary together with --report names vary. This runs
    // before read_compare, so --risk with --compare is refused with this wording.
    for (const char* other : {"compare", "vary", "schedule", "report"})
        if (parser.isSet(QLatin1String(other)))
            return QStringLiteral("--%1 cannot be combined with --risk").arg(QLatin1String(other));
    return std::nullopt;
}

} // namespace

QList<QCommandLineOption> risk_options() {
    QList<QCommandLineOption> options{
        {risk_name,
         QStringLiteral("How likely the plan is to last over many markets: history (every historical start "
                        "year), bootstrap (shuffled history) or lognormal (random markets)."),
         QStringLiteral("METHOD")}};
    for (const setting_facts& facts : settings) {
        if (facts.which == setting::inflation)
            continue;
        const QString text =
            QStringLiteral("With --risk%1: %2").arg(methods_text(facts.methods), description(facts.which));
        // A value name is what makes an option expect a value; the form without one declares a
        // flag.
        if (facts.value_name)
            options.append({QLatin1String(facts.option), text, QLatin1String(facts.value_name)});
        else
            options.append({QLatin1String(facts.option), text});
    }
    return options;
}

// option is the name without its dashes. An unknown name gives false, just as a setting of another
// method does: "seed" is true for lognormal and false for history.
bool risk_setting_used(risk_method method, std::string_view option) {
    for (const setting_facts& facts : settings)
        if (option == facts.option)
            return (facts.methods & bit_of(method)) != 0;
    return false;
}

std::optional<QString> read_risk_options(const QCommandLineParser& parser,
                                         std::optional<risk_settings>& risk) {
    const bool asked = parser.isSet(risk_name);
    // Starts from the defaults, so a setting left out keeps its default value.
    risk_settings s;
    if (asked) {
        const QString key = parser.value(risk_name);
        const std::optional<risk_method> method = risk_method_from_key(key.toStdString());
        if (!method)
            return QStringLiteral("--risk: unknown method '%1'; use history, bootstrap or lognormal")
                .arg(key);
        // The method has to be known before the loop, which tests each given setting against its
        // bit.
        s.method = *method;
        if (std::optional<QString> refused = read_exclusions(parser))
            return refused;
    }
    for (const setting_facts& facts : settings) {
        const QString name = QLatin1String(facts.option);
        // Without --risk, --inflation is the single plan's today's dollars.
        if (!parser.isSet(name) || (!asked && facts.which == setting::inflation))
            continue;
        // Covers two mistakes: a setting without --risk, and one the chosen method does not use.
        // --fee 1 alone gives "--fee goes with --risk", and --risk history --seed 5 gives "--seed
        // goes with --risk bootstrap or lognormal".
        if (!asked || (facts.methods & bit_of(s.method)) == 0)
            return QStringLiteral("%1 goes with --risk%2")
                .arg(option_text(facts), methods_text(facts.methods));
        if (std::optional<QString> refused = read_setting(facts, parser.value(name), s))
            return refused;
    }
    // A value in risk is how read_format and read_inflation recognise a market-risk run, so
    // without --risk it must stay as it was.
    if (asked)
        risk = s;
    return std::nullopt;
}

} // namespace corvantis::cli
