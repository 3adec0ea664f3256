// The disclaimer every run is gated on; the report closes with the same words.
#pragma once

#include <string>

namespace corvantis {

// The twelve lines, joined by single line breaks, before wrapping.
std::string disclaimer_text();

// The same words without the last line, which tells the reader which button to press: for places that
// show the disclaimer without its buttons.
std::string disclaimer_statement();

} // namespace corvantis
