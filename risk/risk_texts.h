// The Market Risk window's own texts, computed without widgets: the headline as a client reads it aloud,
// with the verdict's word in its colour, and what the window says while it computes.
#pragma once

#include "engine/market_risk.h"
#include "engine/projection.h"

#include <string>

namespace corvantis {

struct headline_text {
    std::string success; // "Lasts in 88 of 98 historical sequences (89.8 %) — uncertain"
    const char* colour;  // the verdict's, for the success line
    std::string details; // the safe withdrawal, the plan's own rates and the market, one a line
    std::string plain;   // all of it as one text, for screen readers
};

headline_text risk_headline(const risk_result& result, const headline_figures& plan);

// The verdict's colour on the window's background: green, yellow or a light red.
const char* verdict_colour(double success_rate);

// "Computing every start year…", "Computing 10,000 shuffled histories…", "Computing 10,000 random markets…".
std::string computing_text(const risk_settings& settings);

} // namespace corvantis
