/*
 * Reads and writes a saved comparison: a JSON object with a format version, a list of named plans
 * and the settings for today's dollars. Reading goes from the file's bytes through
 * parse_comparison, which checks the version, the top-level keys, the plans and then the money
 * settings, and stops at the first refusal with a message for the user. The version decides which
 * plan format the plan values are read in. Writing builds the same structure from memory, using
 * the same key constants, and passes it to the atomic writer.
 */
#include "files/comparison_file.h"

#include "files/atomic_write.h"
#include "files/native_path.h"
#include "files/plan_json.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <cmath>
#include <variant>

namespace corvantis {

namespace {

constexpr const char* plans_key = "plans";
constexpr const char* name_key = "name";
constexpr const char* money_key = "todays_dollars";
constexpr const char* shown_key = "shown";
constexpr const char* inflation_key = "inflation_percent";

// A refusal carries no comparison, so a caller never gets a partly read one; success is the
// reverse, a comparison with an empty message.
comparison_read_result refused(const QString& message) {
    return {std::nullopt, message};
}

// The plan at index (from 0) of the file, named by its name once it has one.
std::variant<named_plan, QString> read_named_plan(const QJsonValue& value, qsizetype index,
                                                  const QString& file, int plan_format_saved,
                                                  const plan_format& format) {
    // Used until the name is known. Plans are counted from 1 in messages, so index 0 reads as Plan
    // 1.
    const QString numbered = QStringLiteral("Plan %1 in %2").arg(index + 1).arg(file);
    if (!value.isObject())
        return QStringLiteral("In %1, plan %2 is not a JSON object.").arg(file).arg(index + 1);
    const QJsonObject object = value.toObject();
    const QJsonValue name = object.value(QLatin1String(name_key));
    if (name.isUndefined())
        return QStringLiteral("%1 has no %2 key.").arg(numbered, quoted(name_key));
    // A null or a number is refused here as well, since only an absent key counts as undefined.
    // Trimming first means a name of spaces alone is refused too.
    if (!name.isString() || name.toString().trimmed().isEmpty())
        return QStringLiteral("In plan %1 in %2, %3 must be a text that is not empty.")
            .arg(index + 1)
            .arg(file, quoted(name_key));
    // The name is kept trimmed, so spaces around it in the file are lost on the next save.
    named_plan read{name.toString().trimmed(), {}};
    const QString named = QStringLiteral("Plan %1 in %2").arg(quoted(read.name), file);
    // The name sits in the same object as the plan's values, so it has to be allowed beside the
    // plan keys.
    if (auto refusal = unknown_key_refusal(object, named, [&format](const QString& key) {
            return key == QLatin1String(name_key) || is_plan_key(key, format);
        }))
        return *refusal;
    if (auto refusal = read_plan_values(object, named, plan_format_saved, format, read.texts))
        return *refusal;
    return read;
}

// Fills the two money fields of read and returns nothing on success, or returns the refusal. Both
// values are checked before either is stored, so a refusal leaves read unchanged.
std::optional<QString> read_money(const QJsonObject& object, const QString& file, comparison& read) {
    const QJsonValue money = object.value(QLatin1String(money_key));
    if (money.isUndefined())
        return QStringLiteral("%1 has no %2 key.").arg(file, quoted(money_key));
    if (!money.isObject())
        return QStringLiteral("In %1, %2 must be a JSON object.").arg(file, quoted(money_key));
    const QJsonObject values = money.toObject();
    const QString place = QStringLiteral("%1 of %2").arg(quoted(money_key), file);
    if (auto refusal =
            unknown_key_refusal(values, QStringLiteral("The %1").arg(place), [](const QString& key) {
                return key == QLatin1String(shown_key) || key == QLatin1String(inflation_key);
            }))
        return refusal;
    const QJsonValue shown = values.value(QLatin1String(shown_key));
    if (!shown.isBool())
        return QStringLiteral("In the %1, %2 must be true or false.").arg(place, quoted(shown_key));
    // The rate is required even when shown is false, so the file keeps it while nominal figures
    // are on view. A rate written as the text "2.5" is refused, as it is not a JSON number.
    const QJsonValue rate = values.value(QLatin1String(inflation_key));
    if (!rate.isDouble() || !std::isfinite(rate.toDouble()))
        return QStringLiteral("In the %1, %2 must be a number.").arg(place, quoted(inflation_key));
    read.todays_dollars_shown = shown.toBool();
    read.inflation_percent = rate.toDouble();
    return std::nullopt;
}

} // namespace

comparison_read_result parse_comparison(const QByteArray& bytes, const QString& file_name_for_messages,
                                        const comparison_format& format) {
    const QString file = quoted(file_name_for_messages);
    auto parsed = parse_json_object(bytes, file, "comparison");
    if (const auto* refusal = std::get_if<QString>(&parsed))
        return refused(*refusal);
    // Refers into parsed, which must therefore outlive every use of object below.
    const QJsonObject& object = std::get<QJsonObject>(parsed);
    // The highest version accepted is the number of entries in plan_formats, so adding an entry
    // there introduces a new version.
    const auto version = read_format_version(object, file, comparison_version_key, "comparison",
                                             static_cast<int>(format.plan_formats.size()));
    if (const auto* refusal = std::get_if<QString>(&version))
        return refused(*refusal);
    // Versions count from 1 and the list from 0: version 2 takes plan_formats[1]. This needs a
    // version of at least 1 and must come after the refusal check above.
    const int plan_format_saved = format.plan_formats[static_cast<std::size_t>(std::get<int>(version)) - 1];
    if (auto refusal = unknown_key_refusal(object, file, [](const QString& key) {
            return key == QLatin1String(comparison_version_key) || key == QLatin1String(plans_key) ||
                   key == QLatin1String(money_key);
        }))
        return refused(*refusal);
    const QJsonValue plans = object.value(QLatin1String(plans_key));
    if (plans.isUndefined())
        return refused(QStringLiteral("%1 has no %2 key.").arg(file, quoted(plans_key)));
    // toArray gives an empty array for a value that is not one, so calling it ahead of the isArray
    // test does no harm.
    const QJsonArray list = plans.toArray();
    if (!plans.isArray() || list.isEmpty() || list.size() > max_compared_plans)
        return refused(QStringLiteral("In %1, %2 must be a list of 1 to %3 plans.")
                           .arg(file, quoted(plans_key))
                           .arg(max_compared_plans));
    comparison read;
    for (qsizetype i = 0; i < list.size(); ++i) {
        auto plan = read_named_plan(list.at(i), i, file, plan_format_saved, format.plans);
        if (const auto* refusal = std::get_if<QString>(&plan))
            return refused(*refusal);
        // The plans keep the order they have in the file.
        read.plans.push_back(std::get<named_plan>(std::move(plan)));
    }
    if (auto refusal = read_money(object, file, read))
        return refused(*refusal);
    return {read, {}};
}

comparison_read_result read_comparison_file(const QString& path) {
    auto bytes = read_small_file(path);
    if (const auto* refusal = std::get_if<QString>(&bytes))
        return refused(*refusal);
    return parse_comparison(std::get<QByteArray>(bytes), display_path(path));
}

// Nothing is checked here. For parse_comparison to take the result back, saved needs 1 to
// max_compared_plans plans, names that are not blank and a finite rate.
QByteArray comparison_json(const comparison& saved, const comparison_format& format) {
    QJsonArray plans;
    for (const named_plan& plan : saved.plans) {
        QJsonObject object;
        object.insert(QLatin1String(name_key), plan.name);
        insert_plan_values(object, plan.texts, format.plans);
        plans.append(object);
    }
    QJsonObject money;
    money.insert(QLatin1String(shown_key), saved.todays_dollars_shown);
    money.insert(QLatin1String(inflation_key), saved.inflation_percent);
    QJsonObject object;
    // Writes the newest version, the one whose plan format is the last entry: with three entries
    // that is 3, read back through plan_formats[2].
    object.insert(QLatin1String(comparison_version_key), static_cast<int>(format.plan_formats.size()));
    object.insert(QLatin1String(plans_key), plans);
    object.insert(QLatin1String(money_key), money);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString write_comparison_file(const QString& path, const comparison& saved) {
    return write_atomically(path, comparison_json(saved));
}

// Judges by the name alone, without opening the file. The dot is part of the match, so a name that
// merely ends in the same letters doesn't count, while upper case does.
bool is_comparison_path(const QString& path) {
    return path.endsWith(QLatin1Char('.') + QLatin1String(comparison_extension), Qt::CaseInsensitive);
}

} // namespace corvantis
