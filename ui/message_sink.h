// Every message box goes through a sink, so that tests can watch the boxes without a modal loop.
#pragma once

#include <QString>

#include <functional>

class QMessageBox;
class QWidget;

namespace corvantis {

enum class message_kind { information, error };

using message_sink =
    std::function<void(QWidget* parent, message_kind kind, const QString& title, const QString& text)>;

// The real thing: a modal box with one acknowledgement button; returns when the user dismisses it.
message_sink modal_message_boxes();

// Once the box is shown at the size Qt gives it, a text too tall for the screen is put in a scrolled area so
// that the box, frame included, fits the screen's available area with its button in view.
void fit_message_box_to_screen(QMessageBox* box);

} // namespace corvantis
