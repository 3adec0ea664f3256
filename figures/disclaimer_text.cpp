/*
 * Builds the disclaimer in its screen and printed forms from one list of lines, so the two cannot
 * drift apart. The printed form stops before the lines about answering and rewords the start of
 * the acknowledgement. The About text puts the version and licence in front of that printed form.
 */
#include "figures/disclaimer_text.h"

#include "engine/validation.h"
#include "figures/product_names.h"

#include <array>
#include <string>
#include <string_view>

namespace corvantis {

namespace {

// On paper the acknowledgement is made without a button.
constexpr std::string_view button_clause = "By clicking 'I Agree and Understand', you";
constexpr std::string_view printed_clause = "You";
// Counts from 0 and must follow the acknowledgement if lines are added or removed above it.
constexpr std::size_t acknowledgement_line = 2;

// The last line and the empty one before it tell how to answer on screen.
constexpr std::size_t answer_lines = 2;
// Must equal the number of entries in lines(): a smaller initialiser list still compiles and
// leaves empty strings at the end.
constexpr std::size_t line_count = 12;

// The two growth rates come from drawing_growth_text rather than fixed digits, so the wording
// follows that function.
std::array<std::string, line_count> lines() {
    return {
        "This tool was created by an Associate registered with " CORVANTIS_FIRM_NAME
        " Investment Services. It is provided "
        "solely for educational purposes and is not an endorsement or recommendation to buy, sell, or borrow "
        "equities or assets. The simulation uses mathematical models and assumptions to demonstrate "
        "long-term "
        "tax implications and should not be used as the basis for actual investment decisions.",
        "",
        std::string(button_clause) +
            " acknowledge that any investment decisions you make will be made with a sound mind and body, "
            "and that this tool is a simulation with simulated returns.",
        "",
        "Additionally, the maximum annual distribution is calculated based solely on your desired "
        "distribution "
        "period. That is:",
        "",
        "    Max Annual Distribution = Final Account Value \u00D7 (distribution growth rate) /",
        "                              [1 - (1 + distribution growth rate)^(-Desired Distribution Period)]",
        "",
        "The distribution growth rate is determined by the 'Do Not Derisk' option: it will be " +
            drawing_growth_text(true) + "% if selected, otherwise " + drawing_growth_text(false) + "%.",
        "",
        "Click 'I Agree and Understand' to continue, or 'No' to exit.",
    };
}

// Joins the first count lines, with a break before each one but the first, so the text does not
// end in a line break.
std::string joined(std::size_t count, bool printed) {
    const std::array<std::string, line_count> all = lines();
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0)
            text += '\n';
        if (printed && i == acknowledgement_line) {
            text += printed_clause;
            // The line begins with button_clause, so cutting that many characters leaves "
            // acknowledge that any...". The space that remains separates it from "You".
            text += std::string_view(all[i]).substr(button_clause.size());
        } else {
            text += all[i];
        }
    }
    return text;
}

} // namespace

std::string disclaimer_text() {
    return joined(line_count, false);
}

std::string printed_disclaimer_text() {
    // 12 - 2 = 10 lines, which ends the text with the sentence on the growth rate.
    return joined(line_count - answer_lines, true);
}

std::string about_text() {
    // The literals around CORVANTIS_VERSION are joined at compile time, so the macro must expand
    // to a string literal.
    return "Corvantis " CORVANTIS_VERSION
           "\nA retirement-planning calculator.\nReleased under the MIT License.\n\n" +
           printed_disclaimer_text();
}

} // namespace corvantis
