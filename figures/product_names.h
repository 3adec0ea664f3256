// The names the program shows of itself and its maker, in windows, reports and file names.
#pragma once

namespace corvantis {

inline constexpr const char* firm_name = "Quillmere";
inline constexpr const char* calculator_name = "Brenmoor Financial Group Calculator";
// The report's title, and a report's default name before the date.
inline constexpr const char* report_title = "Retirement Projection";

} // namespace corvantis
