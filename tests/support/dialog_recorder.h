// Recording stand-ins for message boxes, file dialogs and questions: the test queues the paths a user would
// choose and reads back what the program asked and told.
#pragma once

#include "ui/file_dialogs.h"

#include <QString>

#include <deque>
#include <memory>
#include <vector>

namespace corvantis::testing_support {

struct shown_message {
    message_kind kind;
    QString title;
    QString text;
    friend bool operator==(const shown_message&, const shown_message&) = default;
};

struct dialog_recorder {
    std::vector<shown_message> messages;
    std::vector<file_request> file_requests;
    std::deque<QString> chosen_paths; // answers to the file dialogs in turn; a cancel once they run out
    std::vector<QString> questions;
    bool agree = true;
    std::vector<QString> save_questions;
    save_answer save_reply = save_answer::discard; // what every "Save changes?" is answered
    // Shared by every window built from this recorder, as the program's windows share theirs.
    std::shared_ptr<file_places> places = std::make_shared<file_places>();

    message_sink sink() {
        return [this](QWidget*, message_kind kind, const QString& title, const QString& text) {
            messages.push_back({kind, title, text});
        };
    }

    file_dialogs files() {
        const file_chooser choose = [this](QWidget*, const file_request& request) {
            file_requests.push_back(request);
            if (chosen_paths.empty())
                return QString();
            const QString path = chosen_paths.front();
            chosen_paths.pop_front();
            return path;
        };
        return {choose, choose,
                [this](QWidget*, const QString&, const QString& text) {
                    questions.push_back(text);
                    return agree;
                },
                [this](QWidget*, const QString& text) {
                    save_questions.push_back(text);
                    return save_reply;
                },
                places};
    }

    dialog_services dialogs() { return {sink(), files()}; }
};

} // namespace corvantis::testing_support
