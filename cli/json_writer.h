// The pieces of corvantis-cli's JSON: numbers that read back bit for bit, strings from users, one-line
// objects of named fields and objects written a member a line.
#pragma once

#include "engine/format.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvantis::cli {

// The shortest text that reads back as the same double, valid JSON; null when it is not finite. Negative
// zero keeps its sign as -0.0, which readers that take "-0" for the integer 0 would drop.
void append_json_number(std::string& out, double value);

// A UTF-8 text as a JSON string, quotes included: a quote, a backslash and the control characters escaped.
//   append_json_string(out, "Plan \"B\"") appends "Plan \"B\"" with its quotes escaped
void append_json_string(std::string& out, std::string_view text);

// One object on one line: {"key": value, ...}. The keys are fixed identifiers, so nothing in them needs
// escaping.
class json_object {
  public:
    explicit json_object(std::string& out) : out_(out) { out_ += '{'; }
    ~json_object() { out_ += '}'; }
    json_object(const json_object&) = delete;
    json_object& operator=(const json_object&) = delete;

    json_object& field(std::string_view key, double value);
    json_object& field(std::string_view key, std::int64_t value);
    json_object& field(std::string_view key, bool value);
    json_object& text_field(std::string_view key, std::string_view text);
    // null when there is no value.
    json_object& field(std::string_view key, const std::optional<double>& value);
    // A value that write appends to the text it is given: a nested object or array.
    template <typename Write> json_object& nested(std::string_view key, Write write) {
        this->key(key);
        write(out_);
        return *this;
    }

  private:
    void key(std::string_view key);

    std::string& out_;
    bool first_ = true;
};

// The members of an object written over several lines, each on a line of its own one level below indent.
class json_members {
  public:
    json_members(std::string& out, std::string_view indent) : out_(out), indent_(indent) { out_ += '{'; }
    ~json_members() {
        out_ += '\n';
        out_ += indent_;
        out_ += '}';
    }
    json_members(const json_members&) = delete;
    json_members& operator=(const json_members&) = delete;

    // Starts a member; its value follows.
    std::string& key(std::string_view key) {
        out_ += first_ ? "\n" : ",\n";
        first_ = false;
        out_ += indent_;
        out_ += "  \"";
        out_ += key;
        out_ += "\": ";
        return out_;
    }

    void number(std::string_view name, double value) { append_json_number(key(name), value); }
    void whole(std::string_view name, std::int64_t value) { key(name) += format_whole(value); }

    // One element per line, so a long schedule stays readable and diffable.
    template <typename Rows, typename Write>
    void array(std::string_view name, const Rows& rows, Write write) {
        key(name);
        if (rows.empty()) {
            out_ += "[]";
            return;
        }
        out_ += '[';
        bool first = true;
        for (const auto& row : rows) {
            out_ += first ? "\n" : ",\n";
            first = false;
            out_ += indent_;
            out_ += "    ";
            write(row);
        }
        out_ += '\n';
        out_ += indent_;
        out_ += "  ]";
    }

    std::string member_indent() const { return std::string(indent_) + "  "; }

  private:
    std::string& out_;
    std::string_view indent_;
    bool first_ = true;
};

} // namespace corvantis::cli
