/*
 * Builds the window, shows it and blocks in a nested event loop until the window is destroyed. The
 * handlers and the waiting function share one local, outcome: a handler writes the answer, then
 * closes the window, and the function reads it once the loop has ended. It starts as declined, so
 * a path that runs no handler counts as a refusal.
 */
#include "app/disclaimer.h"

#include "figures/disclaimer_text.h"

#include "ui/accessibility.h"
#include "ui/grid.h"
#include "ui/scrolled_content.h"
#include "ui/text_wrap.h"
#include "ui/theme.h"
#include "ui/widgets.h"
#include "ui/window_helpers.h"

#include <QEventLoop>
#include <QFrame>
#include <QGridLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>

namespace corvantis {

namespace {

constexpr int text_wrap_px = 500;

void accept(QWidget* disclaimer, QWidget* root, gate_outcome& outcome) {
    outcome = gate_outcome::agreed;
    disclaimer->close();
    root->show();
}

// The farewell box has the disclaimer as its parent, so the window is closed only after the box
// has been shown.
void decline(QWidget* disclaimer, const message_sink& tell, gate_outcome& outcome) {
    outcome = gate_outcome::declined;
    tell(disclaimer, message_kind::information, QStringLiteral("Goodbye"),
         QStringLiteral("Thank you for your day!"));
    disclaimer->close();
}

} // namespace

gate_outcome show_disclaimer(QWidget* root, const message_sink& tell) {
    // Anything that ends the wait without an answer (the close control, an application quit) ends the run.
    gate_outcome outcome = gate_outcome::declined;

    // QPointer turns null when the window is destroyed, so the delete at the end does nothing if
    // closing has already deleted it.
    QPointer<QWidget> disclaimer =
        make_window(root, "disclaimer", QStringLiteral("Disclaimer"), theme::window_bg);
    expose_as_dialog(disclaimer);
    QGridLayout* grid = make_grid(add_scrolled_content(disclaimer));

    QLabel* header =
        make_label(disclaimer, "disclaimer_header", QStringLiteral("Quillmere"), theme::title_font());
    place(grid, header, {0, 0}, pad(20, 20, 20, 5));

    const QFont body_font = theme::helvetica(12);
    QLabel* body =
        make_label(disclaimer, "disclaimer_text",
                   wrap_text(QString::fromStdString(disclaimer_text()), body_font, text_wrap_px), body_font);
    body->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    place(grid, body, {1, 0}, pad(20, 5));

    QFrame* buttons = make_frame(disclaimer, "disclaimer_buttons");
    QGridLayout* button_grid = make_grid(buttons);
    QPushButton* agree = make_button(buttons, "accept_button", QStringLiteral("I Agree and Understand"),
                                     theme::button_variant::disclaimer);
    place(button_grid, agree, {0, 0}, pad(10, 0));
    QPushButton* no =
        make_button(buttons, "decline_button", QStringLiteral("No"), theme::button_variant::disclaimer);
    place(button_grid, no, {0, 1}, pad(10, 0));
    place(grid, buttons, {2, 0}, pad(0, 10));

    // outcome is captured by reference to this function's local. That holds only because the
    // function does not return before the window, the context of these connections, is gone.
    QObject::connect(agree, &QPushButton::clicked, disclaimer,
                     [d = disclaimer.data(), root, &outcome] { accept(d, root, outcome); });
    QObject::connect(no, &QPushButton::clicked, disclaimer,
                     [d = disclaimer.data(), &tell, &outcome] { decline(d, tell, outcome); });
    // Escape answers as a dialog's Escape does: the negative answer.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), disclaimer);
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, no, &QPushButton::click);

    center_on_screen(disclaimer);
    // Set before show, as Qt applies a changed modality only when the window is next shown.
    disclaimer->setWindowModality(Qt::ApplicationModal);
    disclaimer->show();

    QEventLoop wait;
    // The loop waits for destruction, not for closing, so make_window has to give a window that
    // deletes itself on close.
    QObject::connect(disclaimer, &QObject::destroyed, &wait, &QEventLoop::quit);
    wait.exec();

    // The loop may also end by an application quit while the window still stands.
    delete disclaimer.data();
    if (outcome != gate_outcome::agreed)
        root->hide();
    return outcome;
}

} // namespace corvantis
