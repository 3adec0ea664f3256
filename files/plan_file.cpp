#include "files/plan_file.h"

#include "engine/format.h"
#include "files/atomic_write.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <algorithm>
#include <cmath>

namespace corvantis {

namespace {

// A hand-made plan is a few hundred bytes; anything far larger is not one and is not read into memory.
constexpr qint64 largest_plan_bytes = 1 << 20;

QString quoted(const QString& name) {
    return QStringLiteral("\"%1\"").arg(name);
}

// A key quoted in a message stays on one short line, whatever the file holds.
QString shown_key(const QString& key) {
    constexpr qsizetype longest = 40;
    QString shown;
    for (QChar c : key.left(longest))
        shown += c.category() == QChar::Other_Control
                     ? QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'))
                     : QString(c);
    if (key.size() > longest)
        shown += QChar(0x2026);
    return quoted(shown);
}

bool is_known_key(const QString& key) {
    return key == QLatin1String(plan_version_key) || key == QLatin1String(plan_derisk_key) ||
           std::any_of(plan_field_keys.begin(), plan_field_keys.end(),
                       [&](const char* field) { return key == QLatin1String(field); });
}

plan_read_result refused(const QString& message) {
    return {std::nullopt, message};
}

// The text a field takes from a JSON value, or nothing when the value is neither text nor a number.
std::optional<QString> field_text(const QJsonValue& value) {
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::fromStdString(format_shortest(value.toDouble()));
    return std::nullopt;
}

// A line entry cannot hold a line break or a tab as typed text would.
bool has_control_character(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.category() == QChar::Other_Control; });
}

} // namespace

plan_read_result parse_plan(const QByteArray& bytes, const QString& file_name_for_messages) {
    const QString file = quoted(file_name_for_messages);
    if (bytes.size() > largest_plan_bytes)
        return refused(QStringLiteral("%1 is not a Corvantis plan: it is far too large.").arg(file));
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return refused(QStringLiteral("%1 is not a Corvantis plan: it is not valid JSON (%2).")
                           .arg(file, parse_error.errorString()));
    if (!document.isObject())
        return refused(QStringLiteral("%1 is not a Corvantis plan: it holds no JSON object.").arg(file));
    const QJsonObject object = document.object();

    const QJsonValue version = object.value(QLatin1String(plan_version_key));
    if (version.isUndefined())
        return refused(QStringLiteral("%1 is not a Corvantis plan: it has no %2 key.")
                           .arg(file, quoted(plan_version_key)));
    const double number = version.toDouble();
    if (version.isDouble() && number > plan_format_version && number == std::floor(number))
        return refused(
            QStringLiteral(
                "%1 was saved by a newer Corvantis (plan format %2); this version opens format %3.")
                .arg(file, QString::fromStdString(format_shortest(number)))
                .arg(plan_format_version));
    if (!version.isDouble() || number != plan_format_version)
        return refused(QStringLiteral("%1 has an unknown plan format; this version opens format %2.")
                           .arg(file)
                           .arg(plan_format_version));

    for (auto key = object.begin(); key != object.end(); ++key)
        if (!is_known_key(key.key()))
            return refused(QStringLiteral("%1 has an unknown key %2.").arg(file, shown_key(key.key())));

    plan read;
    for (std::size_t i = 0; i < plan_field_keys.size(); ++i) {
        const QString key = quoted(plan_field_keys[i]);
        const QJsonValue value = object.value(QLatin1String(plan_field_keys[i]));
        if (value.isUndefined())
            return refused(QStringLiteral("%1 has no %2 key.").arg(file, key));
        const std::optional<QString> text = field_text(value);
        if (!text)
            return refused(QStringLiteral("In %1, %2 must be text or a number.").arg(file, key));
        if (text->size() > plan_field_max_length)
            return refused(QStringLiteral("In %1, %2 is too long for the form.").arg(file, key));
        if (has_control_character(*text))
            return refused(
                QStringLiteral("In %1, %2 holds a line break or another control character.").arg(file, key));
        read.fields[i] = *text;
    }
    const QJsonValue derisk = object.value(QLatin1String(plan_derisk_key));
    if (derisk.isUndefined())
        return refused(QStringLiteral("%1 has no %2 key.").arg(file, quoted(plan_derisk_key)));
    if (!derisk.isBool())
        return refused(QStringLiteral("In %1, %2 must be true or false.").arg(file, quoted(plan_derisk_key)));
    read.do_not_derisk = derisk.toBool();
    return {read, {}};
}

plan_read_result read_plan_file(const QString& path) {
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refused(QStringLiteral("Could not open %1: %2.").arg(quoted(shown), file.errorString()));
    // One byte more than a plan may hold is enough to tell that the file is too large.
    const QByteArray bytes = file.read(largest_plan_bytes + 1);
    if (file.error() != QFileDevice::NoError)
        return refused(QStringLiteral("Could not read %1: %2.").arg(quoted(shown), file.errorString()));
    return parse_plan(bytes, shown);
}

QByteArray plan_json(const plan& saved) {
    QJsonObject object;
    object.insert(QLatin1String(plan_version_key), plan_format_version);
    for (std::size_t i = 0; i < plan_field_keys.size(); ++i)
        object.insert(QLatin1String(plan_field_keys[i]), saved.fields[i]);
    object.insert(QLatin1String(plan_derisk_key), saved.do_not_derisk);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString write_plan_file(const QString& path, const plan& saved) {
    return write_atomically(path, plan_json(saved));
}

} // namespace corvantis
