// Save Report as PDF and Print: the results window's two ways out to paper, both through the one renderer.
#pragma once

#include "engine/projection.h"
#include "paper/paper_actions.h"
#include "ui/file_dialogs.h"

#include <memory>

class QWidget;

namespace corvantis {

// Asks for a file name and writes the report there; a cancelled report leaves no file, a failure says why.
void save_report_as_pdf(QWidget* parent, std::shared_ptr<const projection> shown,
                        const dialog_services& dialogs, int progress_delay_ms = report_progress_delay_ms);

// Asks for a printer and prints the report on it.
void print_report(QWidget* parent, std::shared_ptr<const projection> shown, const dialog_services& dialogs,
                  int progress_delay_ms = report_progress_delay_ms);

} // namespace corvantis
