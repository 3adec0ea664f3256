/*
 * Turns the bytes of a small JSON file into a plan or into one sentence saying why not, and a plan
 * back into JSON. Reading runs through a fixed chain: the bytes are fetched up to a size limit,
 * parsed into an object without doubled keys, checked for format, checked for unknown keys, and
 * then read field by field. Each step returns either its result or a finished refusal, and the
 * first refusal ends the chain. Steps that take the wording for the place or kind as an argument
 * know nothing of plan files themselves, so they serve JSON holding plans in other layouts too.
 */
#include "files/plan_file.h"

#include "engine/format.h"
#include "files/atomic_write.h"
#include "files/native_path.h"
#include "files/plan_json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>

#include <functional>
#include <variant>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace corvantis {

namespace {

// A hand-made plan is a few hundred bytes; anything far larger is not one and is not read into memory.
constexpr qint64 largest_plan_bytes = 1 << 20;

} // namespace

QString quoted(const QString& name) {
    return QStringLiteral("\"%1\"").arg(name);
}

namespace {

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

plan_read_result refused(const QString& message) {
    return {std::nullopt, message};
}

// The text a field takes from a JSON value, or nothing when the value is neither text nor a number.
std::optional<QString> field_text(const QJsonValue& value) {
    // The text "40,000" is kept as typed, while the number 45 becomes "45"; true, null, arrays and
    // objects give nothing.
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

// Whether the bytes are JSON all the same, a value other than an object or an array, which Qt refuses.
bool is_json_scalar(const QByteArray& bytes) {
    QJsonParseError wrapped;
    QJsonDocument::fromJson('[' + bytes + ']', &wrapped);
    return wrapped.error == QJsonParseError::NoError;
}

// The first key that the top-level object holds twice, if any: QJsonDocument keeps one of the two silently.
// The bytes are known to be valid JSON holding an object.
std::optional<QString> repeated_key(const QByteArray& bytes) {
    QStringList keys;
    int depth = 0;
    // True where the next string at depth 1 is a key: after the opening brace and after each comma
    // there. In {"a": "b", "c": 1} this takes "a" and "c" but passes over the value "b".
    bool expect_key = false;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '"') {
            qsizetype end = i + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // string. The loop has no bounds check and relies on the bytes being valid JSON, where
            // each string is closed.
            while (bytes[end] != '"')
                end += bytes[end] == '\\' ? 2 : 1;
            if (depth == 1 && expect_key) {
                // Qt reads the key's escapes, so that "a\u0062" and "ab" are one key.
                const QString key =
                    QJsonDocument::fromJson('[' + bytes.mid(i, end - i + 1) + ']').array().at(0).toString();
                if (keys.contains(key))
                    return key;
                keys << key;
                expect_key = false;
            }
            // Jumping to the closing quote keeps braces, brackets and commas inside strings out of
            // the depth count.
            i = end;
        } else if (c == '{' || c == '[') {
            ++depth;
            // Entering a nested value clears the flag, so its strings are not compared with the
            // top-level keys; the next comma at depth 1 sets it again.
            expect_key = depth == 1;
        } else if (c == '}' || c == ']') {
            --depth;
        } else if (c == ',' && depth == 1) {
            expect_key = true;
        }
    }
    return std::nullopt;
}

} // namespace

// Gives a whole number from 1 to newest, or the refusal. The file argument is put at the start of
// the sentences as it stands, so the caller quotes it beforehand.
std::variant<int, QString> read_format_version(const QJsonObject& object, const QString& file,
                                               const char* key, const char* kind, int newest) {
    const QJsonValue version = object.value(QLatin1String(key));
    if (version.isUndefined())
        return QStringLiteral("%1 is not a Corvantis %2: it has no %3 key.")
            .arg(file, QLatin1String(kind), quoted(key));
    const QString opened =
        newest == 1 ? QStringLiteral("format 1") : QStringLiteral("formats 1 to %1").arg(newest);
    const double number = version.toDouble();
    const bool whole = version.isDouble() && number == std::floor(number);
    // Tested ahead of the general refusal so that a newer file is told apart from a senseless
    // number: with newest at 1, format 2 is newer, while 0, 1.5 and "1" are unknown. It also keeps
    // huge numbers away from the cast to int below.
    if (whole && number > newest)
        return QStringLiteral("%1 was saved by a newer Corvantis (%2 format %3); this version opens %4.")
            .arg(file, QLatin1String(kind), QString::fromStdString(format_shortest(number)), opened);
    if (!whole || number < 1)
        return QStringLiteral("%1 has an unknown %2 format; this version opens %3.")
            .arg(file, QLatin1String(kind), opened);
    return static_cast<int>(number);
}

// Fills read in the form's order and stops at the first fault, so after a refusal read may be
// partly filled and must be discarded.
std::optional<QString> read_plan_values(const QJsonObject& object, const QString& file, int saved_format,
                                        const plan_format& format, plan& read) {
    const auto in = [&file] {
        // "In plan \"B\" of …" reads as a sentence whether the place is a file or a plan within one.
        return file.startsWith(QLatin1Char('"')) ? file : file.left(1).toLower() + file.mid(1);
    };
    for (std::size_t i = 0; i < form_field_count; ++i) {
        const field_facts& field = (*format.fields)[i];
        const QString key = quoted(field.key);
        const QJsonValue value = object.value(QLatin1String(field.key));
        // Must come before the refusal of an absent key. A field added in format 2 takes its older
        // text when a format 1 file lacks it, but its value is read as usual when the key is
        // there.
        if (value.isUndefined() && saved_format < field.since_plan_format) {
            read.fields[i] = QString::fromUtf8(field.older_plan_text);
            continue;
        }
        if (value.isUndefined())
            return QStringLiteral("%1 has no %2 key.").arg(file, key);
        const std::optional<QString> text = field_text(value);
        if (!text)
            return QStringLiteral("In %1, %2 must be text or a number.").arg(in(), key);
        if (text->size() > plan_field_max_length)
            return QStringLiteral("In %1, %2 is too long for the form.").arg(in(), key);
        if (has_control_character(*text))
            return QStringLiteral("In %1, %2 holds a line break or another control character.")
                .arg(in(), key);
        read.fields[i] = *text;
    }
    // Unlike the fields, the check box has no older value to fall back on, so its key is required
    // in files of each format.
    const QJsonValue derisk = object.value(QLatin1String(plan_derisk_key));
    if (derisk.isUndefined())
        return QStringLiteral("%1 has no %2 key.").arg(file, quoted(plan_derisk_key));
    if (!derisk.isBool())
        return QStringLiteral("In %1, %2 must be true or false.").arg(in(), quoted(plan_derisk_key));
    read.do_not_derisk = derisk.toBool();
    return std::nullopt;
}

// The checks run from cheap to costly, and size comes before parsing. A file of exactly the limit
// passes; the one extra byte read_small_file may return is what makes a larger file fail here.
std::variant<QJsonObject, QString> parse_json_object(const QByteArray& bytes, const QString& file,
                                                     const char* kind) {
    const QString what = QStringLiteral("%1 is not a Corvantis %2: ").arg(file, QLatin1String(kind));
    if (bytes.size() > largest_plan_bytes)
        return what + QStringLiteral("it is far too large.");
    if (bytes.trimmed().isEmpty())
        return what + QStringLiteral("it is empty.");
    QJsonParseError parse_error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parse_error);
    if (parse_error.error != QJsonParseError::NoError)
        return what + (is_json_scalar(bytes)
                           ? QStringLiteral("it holds no JSON object.")
                           : QStringLiteral("it is not valid JSON (%1).").arg(parse_error.errorString()));
    if (!document.isObject())
        return what + QStringLiteral("it holds no JSON object.");
    // Has to follow the parse, since repeated_key scans without checking the syntax, and has to
    // use the bytes, since the parsed object no longer shows the doubling.
    if (const std::optional<QString> key = repeated_key(bytes))
        return QStringLiteral("%1 has the key %2 twice.").arg(file, shown_key(*key));
    return document.object();
}

std::optional<QString> unknown_key_refusal(const QJsonObject& object, const QString& file,
                                           const std::function<bool(const QString&)>& known) {
    // QJsonObject keeps its keys sorted, so of several unknown keys the first in that order is
    // named, not the first in the file.
    for (auto key = object.begin(); key != object.end(); ++key)
        if (!known(key.key()))
            return QStringLiteral("%1 has an unknown key %2.").arg(file, shown_key(key.key()));
    return std::nullopt;
}

// The version key is not counted here, because it belongs to the enclosing file; parse_plan admits
// it separately.
bool is_plan_key(const QString& key, const plan_format& format) {
    return key == QLatin1String(plan_derisk_key) ||
           std::any_of(format.fields->begin(), format.fields->end(),
                       [&](const field_facts& field) { return key == QLatin1String(field.key); });
}

plan_read_result parse_plan(const QByteArray& bytes, const QString& file_name_for_messages,
                            const plan_format& format) {
    const QString file = quoted(file_name_for_messages);
    auto parsed = parse_json_object(bytes, file, "plan");
    if (const auto* refusal = std::get_if<QString>(&parsed))
        return refused(*refusal);
    const QJsonObject& object = std::get<QJsonObject>(parsed);
    // The version is read before the unknown keys are looked for, so a plan from a newer format
    // that has added a field is reported as newer, not as having an unknown key.
    const auto version = read_format_version(object, file, plan_version_key, "plan", format.version);
    if (const auto* refusal = std::get_if<QString>(&version))
        return refused(*refusal);
    if (std::optional<QString> refusal = unknown_key_refusal(object, file, [&format](const QString& key) {
            return key == QLatin1String(plan_version_key) || is_plan_key(key, format);
        }))
        return refused(*refusal);
    plan read;
    if (std::optional<QString> refusal = read_plan_values(object, file, std::get<int>(version), format, read))
        return refused(*refusal);
    return {read, {}};
}

std::variant<QByteArray, QString> read_small_file(const QString& path) {
    const QString shown = display_path(path);
    // Taking the error number as an argument fixes errno's value before the message is built, as
    // building it may change errno.
    const auto could_not = [&shown](const char* what, int error_number) {
        return QStringLiteral("Could not %1 %2: %3.")
            .arg(QLatin1String(what), quoted(shown), system_reason(error_number));
    };
    const int fd = ::open(native_path(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return could_not("open", errno);
    struct stat status {};
    // Opening a directory for reading succeeds on POSIX systems and only the read fails, so
    // directories are caught here and reported as failing to open.
    if (::fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        return could_not("open", EISDIR);
    }
    // One byte more than a plan may hold is enough to tell that the file is too large. Left unfilled, the
    // buffer's pages are touched only as far as the file reaches: clearing a megabyte for each plan cost
    // corvantis-cli --compare more than all its figures.
    QByteArray bytes(largest_plan_bytes + 1, Qt::Uninitialized);
    qsizetype filled = 0;
    // A read may return fewer bytes than asked for, so it repeats until the end of the file or a
    // full buffer. A full buffer means the file is over the limit, which parse_json_object
    // refuses.
    while (filled < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + filled, static_cast<std::size_t>(bytes.size() - filled));
        // A signal arriving before any data was read is no fault of the file, so the read is tried
        // again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            // Saved first because close may overwrite errno.
            const int error_number = errno;
            ::close(fd);
            return could_not("read", error_number);
        }
        if (got == 0)
            break;
        filled += got;
    }
    ::close(fd);
    // Drops the uninitialized tail, so only bytes that came from the file are returned.
    bytes.truncate(filled);
    return bytes;
}

plan_read_result read_plan_file(const QString& path) {
    auto bytes = read_small_file(path);
    if (const auto* refusal = std::get_if<QString>(&bytes))
        return refused(*refusal);
    return parse_plan(std::get<QByteArray>(bytes), display_path(path));
}

// Writes the texts unchecked, as the form holds them, and leaves the version key to the caller, so
// that it can fill an object nested in another file.
void insert_plan_values(QJsonObject& object, const plan& saved, const plan_format& format) {
    for (std::size_t i = 0; i < form_field_count; ++i)
        object.insert(QLatin1String((*format.fields)[i].key), saved.fields[i]);
    object.insert(QLatin1String(plan_derisk_key), saved.do_not_derisk);
}

// The keys come out in QJsonObject's sorted order whatever the order of insertion; reading looks
// them up by name and does not depend on it.
QByteArray plan_json(const plan& saved, const plan_format& format) {
    QJsonObject object;
    object.insert(QLatin1String(plan_version_key), format.version);
    insert_plan_values(object, saved, format);
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

QString write_plan_file(const QString& path, const plan& saved) {
    return write_atomically(path, plan_json(saved));
}

} // namespace corvantis
