// The Compare Plans window's way out: the comparison as one CSV file, of the figures as the window shows
// them.
#pragma once

#include "files/comparison_csv.h"
#include "paper/paper_actions.h"
#include "report/comparison_report.h"

#include <vector>

namespace corvantis {

class compare_session;

inline constexpr const char* export_comparison_title = "Export Comparison as CSV";

// The plans as the window shows them, or none while a plan shows an Input Error.
std::vector<compared_plan> shown_plans(const compare_session& session);

// Asks for a name and writes the file atomically; tells a finished save in the status bar, a failure in a
// box.
void export_comparison_as_csv(const compare_session& session);

inline constexpr const char* save_comparison_report_title = "Save Comparison Report as PDF";

// The report of the plans as the window shows them; none are refused.
comparison_report shown_report(const compare_session& session);

void save_comparison_report(const compare_session& session, int progress_delay_ms = report_progress_delay_ms);
void print_comparison_report(const compare_session& session,
                             int progress_delay_ms = report_progress_delay_ms);

} // namespace corvantis
