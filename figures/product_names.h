// The names the program shows of itself and its maker, in windows, reports and file names.
#pragma once

namespace corvantis {

// A macro too, so that sentences written as one literal can name the firm at compile time.
#define CORVANTIS_FIRM_NAME "Quillmere"
inline constexpr const char* firm_name = CORVANTIS_FIRM_NAME;
inline constexpr const char* calculator_name = "Brenmoor Financial Group Calculator";
// The report's title, and a report's default name before the date.
inline constexpr const char* report_title = "Retirement Projection";

} // namespace corvantis
