/*
 * Appends JSON to a string, value by value. Each field method of json_object first calls key,
 * which puts the comma before every field but the first, then writes the value and returns the
 * object so that calls can be chained.
 */
#include "cli/json_writer.h"

#include "engine/format.h"

#include <cmath>

namespace corvantis::cli {

// JSON has no NaN or infinity, so both become null. Negative zero equals 0.0, so only its sign bit
// tells it apart.
void append_json_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    append_shortest(out, value);
}

void append_json_string(std::string& out, std::string_view text) {
    constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            out += "\\u00";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += '"';
}

json_object& json_object::field(std::string_view key, double value) {
    this->key(key);
    append_json_number(out_, value);
    return *this;
}

json_object& json_object::field(std::string_view key, std::int64_t value) {
    this->key(key);
    out_ += format_whole(value);
    return *this;
}

json_object& json_object::field(std::string_view key, bool value) {
    this->key(key);
    out_ += value ? "true" : "false";
    return *this;
}

json_object& json_object::text_field(std::string_view key, std::string_view text) {
    this->key(key);
    append_json_string(out_, text);
    return *this;
}

json_object& json_object::field(std::string_view key, const std::optional<double>& value) {
    if (value)
        return field(key, *value);
    this->key(key);
    out_ += "null";
    return *this;
}

void json_object::key(std::string_view key) {
    if (!first_)
        out_ += ", ";
    first_ = false;
    out_ += '"';
    // Not escaped, so a key must hold no quote, backslash or control character.
    out_ += key;
    out_ += "\": ";
}

} // namespace corvantis::cli
