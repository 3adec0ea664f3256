// The gate every run passes before the main window is shown.
#pragma once

#include "ui/message_sink.h"

#include <QString>

class QWidget;

namespace corvantis {

// declined also covers a disclaimer closed with its own close control: the run ends at once.
enum class gate_outcome { agreed, declined };

// Shows the modal disclaimer over the hidden root and waits in a nested event loop until it is gone.
// On agreement root is visible again; otherwise root is still hidden and the caller ends the run.
gate_outcome show_disclaimer(QWidget* root, const message_sink& tell);

} // namespace corvantis
