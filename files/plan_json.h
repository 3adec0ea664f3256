// The pieces a plan file and a comparison file are both read and written with, so that a plan within a
// comparison is refused exactly as a plan file is. `file` in each is the place a message names:
// "\"a.corvantis\"", or "Plan \"Plan B\" in \"two.corvantis-comparison\"".
#pragma once

#include "files/plan_file.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

namespace corvantis {

// "\"name\"".
QString quoted(const QString& name);

// The bytes of a file no larger than any plan or comparison may be, or the reason it cannot be read:
//   Could not open "/home/ann/plan.corvantis": No such file or directory.
std::variant<QByteArray, QString> read_small_file(const QString& path);

// The JSON object the bytes hold, or why they hold none ("… is not a Corvantis <kind>: it is empty."); a key
// the object holds twice is refused too.
std::variant<QJsonObject, QString> parse_json_object(const QByteArray& bytes, const QString& file,
                                                     const char* kind);

// The object's format version under key, or why this version, which opens formats 1 to newest, cannot open
// it.
std::variant<int, QString> read_format_version(const QJsonObject& object, const QString& file,
                                               const char* key, const char* kind, int newest);

// The first key that known refuses: "… has an unknown key \"x\"."
std::optional<QString> unknown_key_refusal(const QJsonObject& object, const QString& file,
                                           const std::function<bool(const QString&)>& known);

// The eight fields' keys and Do Not Derisk's.
bool is_plan_key(const QString& key, const plan_format& format = {});

// Fills read from every field's and the check box's key, or says which value is wrong; a field newer than the
// plan format the values were saved in takes its older text when its key is missing.
std::optional<QString> read_plan_values(const QJsonObject& object, const QString& file, int saved_format,
                                        const plan_format& format, plan& read);

void insert_plan_values(QJsonObject& object, const plan& saved, const plan_format& format = {});

} // namespace corvantis
