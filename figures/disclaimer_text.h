// The disclaimer every run is gated on; the report closes with the same words, and the About box quotes them.
#pragma once

#include <string>

namespace corvantis {

// The twelve lines, joined by single line breaks, before wrapping.
std::string disclaimer_text();

// The same words on paper, where there is no button to press: without the closing line that says how to
// answer, and acknowledged without "By clicking 'I Agree and Understand'".
std::string printed_disclaimer_text();

// Help → About: the version, the licence and the printed disclaimer.
std::string about_text();

} // namespace corvantis
