#include "ui/message_sink.h"

#include <QMessageBox>

namespace corvantis {

message_sink modal_message_boxes() {
    return [](QWidget* parent, message_kind kind, const QString& title, const QString& text) {
        if (kind == message_kind::error)
            QMessageBox::critical(parent, title, text);
        else
            QMessageBox::information(parent, title, text);
    };
}

} // namespace corvantis
