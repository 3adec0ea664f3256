#include "ui/window_helpers.h"

#include "ui/theme.h"
#include "ui/widgets.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace corvantis {

namespace {

int floor_half(int value) {
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

QSize screen_size(QWidget* window) {
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize(0, 0);
}

void flush_layout(QWidget* window) {
    window->ensurePolished();
    if (window->layout())
        window->layout()->activate();
}

// Keeps the watermark in the corner whenever its window changes size.
class corner_pin : public QObject {
  public:
    corner_pin(QWidget* window, QLabel* mark) : QObject(mark), window_(window), mark_(mark) {
        window->installEventFilter(this);
        reposition();
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                                   event->type() == QEvent::LayoutRequest))
            reposition();
        return false;
    }

  private:
    void reposition() {
        mark_->move(window_->width() - mark_->width() - 5, window_->height() - mark_->height() - 5);
        mark_->raise();
    }

    QWidget* window_;
    QLabel* mark_;
};

// Sizes the content area from its window whenever either changes.
class content_fit : public QObject {
  public:
    content_fit(QWidget* window, QWidget* content) : QObject(content), window_(window), content_(content) {
        window->installEventFilter(this);
        content->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool window_resized = watched == window_ && event->type() == QEvent::Resize;
        const bool content_changed = watched == content_ && event->type() == QEvent::LayoutRequest;
        if (window_resized || content_changed)
            fit();
        return false;
    }

  private:
    void fit() {
        const QSize least = content_->minimumSizeHint().expandedTo(content_->minimumSize());
        content_->setGeometry(0, 0, std::max(window_->width(), least.width()),
                              std::max(window_->height(), least.height()));
    }

    QWidget* window_;
    QWidget* content_;
};

} // namespace

screen_position centred_by_requested_size(int screen_width, int screen_height, int width, int height) {
    return {floor_half(screen_width - width), floor_half(screen_height - height)};
}

screen_position centred_by_fixed_size(int screen_width, int screen_height, int width, int height) {
    return {floor_half(screen_width) - floor_half(width), floor_half(screen_height) - floor_half(height)};
}

void center_on_screen(QWidget* window) {
    flush_layout(window);
    const QSize wanted = window->sizeHint();
    const QSize screen = screen_size(window);
    const screen_position at =
        centred_by_requested_size(screen.width(), screen.height(), wanted.width(), wanted.height());
    window->setFixedSize(wanted);
    window->move(at.x, at.y);
}

void center_on_screen(QWidget* window, int width, int height) {
    window->resize(width, height);
    flush_layout(window);
    const QSize actual = window->size();
    const QSize screen = screen_size(window);
    const screen_position at =
        centred_by_fixed_size(screen.width(), screen.height(), actual.width(), actual.height());
    window->resize(actual);
    window->move(at.x, at.y);
}

QWidget* make_window(QWidget* parent, const QString& name, const QString& title, const char* background) {
    auto* window = new QWidget(parent, Qt::Window);
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(title);
    fill_background(window, background);
    return window;
}

QWidget* add_clipped_content(QWidget* window) {
    auto* content = new QWidget(window);
    content->setObjectName("content");
    new content_fit(window, content);
    content->setGeometry(window->rect());
    return content;
}

QLabel* add_watermark(QWidget* window) {
    auto* mark = new QLabel("Tovik", window);
    mark->setObjectName("watermark");
    mark->setFont(theme::watermark_font());
    set_colours(mark, theme::watermark_fg, theme::window_bg);
    mark->adjustSize();
    new corner_pin(window, mark);
    mark->show();
    return mark;
}

} // namespace corvantis
