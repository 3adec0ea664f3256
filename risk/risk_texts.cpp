/*
 * Turns a risk result or its settings into the window's wording, with one verdict deciding both
 * the headline's word and its colour.
 */
#include "risk/risk_texts.h"

#include "engine/format.h"
#include "figures/market_risk_text.h"
#include "ui/theme.h"

namespace corvantis {

const char* verdict_colour(double success_rate) {
    switch (verdict_of(success_rate)) {
    case risk_verdict::likely:
        return theme::better_fg;
    case risk_verdict::uncertain:
        return theme::watermark_fg;
    case risk_verdict::unlikely:
        break;
    }
    // Unlikely leaves the switch and lands here, as would a value outside the enum.
    return theme::worse_fg;
}

headline_text risk_headline(const risk_result& result, const headline_figures& plan) {
    headline_text text;
    text.success = risk_success_line(result) + " — " + verdict_word(verdict_of(result.success_rate));
    text.colour = verdict_colour(result.success_rate);
    text.plain = text.success + '.';
    for (const std::string& line :
         {risk_safe_withdrawal_line(result), plan_rates_line(plan), risk_market_line(result)}) {
        // A newline goes before every line but the first, so details has none at either end, while
        // plain runs the same lines on as sentences.
        text.details += (text.details.empty() ? "" : "\n") + line;
        text.plain += ' ' + line + '.';
    }
    return text;
}

std::string computing_text(const risk_settings& settings) {
    // Unused for history, whose text gives no number of paths.
    const std::string count = format_grouped(settings.paths);
    switch (settings.method) {
    case risk_method::history:
        return "Computing every start year…";
    case risk_method::bootstrap:
        return "Computing " + count + " shuffled histories…";
    case risk_method::lognormal:
        break;
    }
    return "Computing " + count + " random markets…";
}

} // namespace corvantis
