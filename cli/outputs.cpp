#include "cli/outputs.h"

#include "engine/form_fields.h"
#include "engine/format.h"
#include "figures/metrics.h"
#include "figures/target_ages.h"

#include <cmath>
#include <optional>
#include <string_view>

namespace corvantis::cli {

namespace {

void append_integer(std::string& out, std::int64_t value) {
    out += format_whole(value);
}

// The keys are fixed identifiers, so nothing in them needs escaping.
class json_object {
  public:
    explicit json_object(std::string& out) : out_(out) { out_ += '{'; }
    ~json_object() { out_ += '}'; }
    json_object(const json_object&) = delete;
    json_object& operator=(const json_object&) = delete;

    json_object& field(std::string_view key, double value) {
        this->key(key);
        append_json_number(out_, value);
        return *this;
    }
    json_object& field(std::string_view key, std::int64_t value) {
        this->key(key);
        append_integer(out_, value);
        return *this;
    }
    json_object& field(std::string_view key, bool value) {
        this->key(key);
        out_ += value ? "true" : "false";
        return *this;
    }
    json_object& field(std::string_view key, const std::optional<double>& value) {
        if (value)
            return field(key, *value);
        this->key(key);
        out_ += "null";
        return *this;
    }

  private:
    void key(std::string_view key) {
        if (!first_)
            out_ += ", ";
        first_ = false;
        out_ += '"';
        out_ += key;
        out_ += "\": ";
    }

    std::string& out_;
    bool first_ = true;
};

// Every key after "inputs", which opens the object.
void top_key(std::string& out, std::string_view key) {
    out += ",\n  \"";
    out += key;
    out += "\": ";
}

template <typename T> void top_field(std::string& out, std::string_view key, T value) {
    top_key(out, key);
    if constexpr (std::is_same_v<T, double>)
        append_json_number(out, value);
    else
        append_integer(out, value);
}

// One element per line, so a long schedule stays readable and diffable.
template <typename Rows, typename Write>
void top_array(std::string& out, std::string_view key, const Rows& rows, Write write) {
    top_key(out, key);
    if (rows.empty()) {
        out += "[]";
        return;
    }
    out += '[';
    bool first = true;
    for (const auto& row : rows) {
        out += first ? "\n    " : ",\n    ";
        first = false;
        write(row);
    }
    out += "\n  ]";
}

} // namespace

void append_json_number(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    if (value == 0.0 && std::signbit(value)) {
        out += "-0.0";
        return;
    }
    out += format_shortest(value);
}

std::string headline_text(const projection& p) {
    std::string out;
    for (const metric_cell& cell : metric_cells(p)) {
        out += cell.label;
        out += ' ';
        out += cell.value;
        out += '\n';
    }
    return out;
}

std::string projection_json(const projection& p) {
    // Room for the longest number text in every place, so a long schedule is never copied as it grows.
    constexpr std::size_t header_bytes = 2048;
    constexpr std::size_t max_entry_bytes = 64;
    constexpr std::size_t desired_row_bytes = 256;
    std::string out;
    out.reserve(header_bytes + p.max_distribution_results.size() * max_entry_bytes +
                p.desired_results.size() * desired_row_bytes);
    out += "{\n  \"inputs\": ";
    {
        json_object inputs(out);
        for (const field_facts& f : form_fields) {
            if (is_whole_number_field(f.field))
                inputs.field(f.key, whole_input_value(p, f.field));
            else
                inputs.field(f.key, input_value(p, f.field));
        }
        inputs.field("do_not_derisk", p.do_not_derisk);
    }
    top_field(out, "years", p.years);
    top_field(out, "growth_rate", p.growth_rate);
    top_field(out, "tax_rate", p.tax_rate);
    top_field(out, "distribution_growth_rate", p.distribution_growth_rate);
    top_field(out, "final_value", p.final_value);
    top_field(out, "total_invested", p.total_invested);
    top_field(out, "gains", p.gains);
    top_field(out, "tax_on_gains", p.tax_on_gains);
    top_field(out, "net_value", p.net_value);
    top_field(out, "max_annual_distribution", p.max_annual_distribution);
    top_field(out, "taxable_fraction", p.taxable_fraction);
    top_field(out, "tax_on_distribution_year", p.tax_on_distribution_year);
    top_field(out, "total_tax_on_distributions", p.total_tax_on_distributions);
    top_field(out, "total_net_distributions", p.total_net_distributions);
    top_array(out, "max_distribution_results", p.max_distribution_results, [&out](const auto& entry) {
        json_object(out).field("year", entry.year).field("balance", entry.balance);
    });
    top_array(out, "desired_results", p.desired_results, [&out](const desired_row& row) {
        json_object(out)
            .field("yr", row.year)
            .field("age", row.age)
            .field("pre_tax", row.pre_tax)
            .field("tax_year", row.tax_year)
            .field("cum_tax", row.cumulative_tax)
            .field("net_dist", row.net_distribution)
            .field("balance_after", row.balance_after);
    });
    top_array(out, "target_ages", target_age_values(p), [&out](const target_age_amounts& row) {
        json_object(out)
            .field("age", row.age)
            .field("gross_gains", row.gross_gains)
            .field("gross_taxation", row.gross_taxation);
    });
    out += "\n}\n";
    return out;
}

} // namespace corvantis::cli
