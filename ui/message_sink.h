// Every message box goes through a sink, so that tests can watch the boxes without a modal loop.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace corvantis {

enum class message_kind { information, error };

using message_sink =
    std::function<void(QWidget* parent, message_kind kind, const QString& title, const QString& text)>;

// The real thing: a modal box with one acknowledgement button; returns when the user dismisses it.
message_sink modal_message_boxes();

} // namespace corvantis
