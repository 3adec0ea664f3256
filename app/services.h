// What the windows of the shell hand off to the rest of the program, injected so tests can watch it.
#pragma once

#include "engine/projection.h"
#include "ui/file_dialogs.h"
#include "ui/message_sink.h"

#include <functional>
#include <memory>

class QWidget;

namespace corvantis {

// Opens the window that shows one calculation, as a child of root.
using results_opener = std::function<void(QWidget* root, std::shared_ptr<const projection> shown)>;

struct app_services {
    message_sink tell;
    results_opener open_results;
    file_dialogs files = native_file_dialogs();
};

} // namespace corvantis
