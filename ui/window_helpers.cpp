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

QScreen* parent_screen(QWidget* window) {
    QWidget* holder = window->parentWidget() ? window->parentWidget()->window() : window;
    QScreen* screen = holder->screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

// What the window's content needs: its own layout's least size, or that of the content area it holds.
window_size content_needs(QWidget* window) {
    QSize least;
    if (window->layout()) {
        least = window->layout()->totalMinimumSize();
    } else if (auto* content = window->findChild<QWidget*>("content", Qt::FindDirectChildrenOnly)) {
        least = content->minimumSizeHint().expandedTo(content->minimumSize());
    }
    return {least.width(), least.height()};
}

void move_to(QWidget* window, QScreen* screen, screen_position at) {
    // Said before the move so that the window takes that screen's scale and is not moved back to the first.
    if (screen)
        window->setScreen(screen);
    window->move(at.x, at.y);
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

window_size opening_size(window_size designed, window_size content, screen_area area) {
    return {std::min(std::max(designed.width, content.width), area.width),
            std::min(std::max(designed.height, content.height), area.height)};
}

screen_area available_area(QWidget* window) {
    QScreen* screen = parent_screen(window);
    if (!screen)
        return {};
    const QRect area = screen->availableGeometry();
    return {area.x(), area.y(), area.width(), area.height()};
}

void center_on_screen(QWidget* window) {
    flush_layout(window);
    const QSize wanted = window->sizeHint();
    const screen_area area = available_area(window);
    const screen_position at =
        centred_by_requested_size(area.width, area.height, wanted.width(), wanted.height());
    window->setFixedSize(wanted);
    move_to(window, parent_screen(window), {area.x + at.x, area.y + at.y});
}

void center_on_screen(QWidget* window, int width, int height) {
    window->resize(width, height);
    flush_layout(window);
    const QSize actual = window->size();
    const screen_area area = available_area(window);
    const screen_position at =
        centred_by_fixed_size(area.width, area.height, actual.width(), actual.height());
    window->resize(actual);
    move_to(window, parent_screen(window), {area.x + at.x, area.y + at.y});
}

void open_at_content_size(QWidget* window, window_size designed, placement where) {
    // Polished, the widgets know their least sizes; the layout itself runs once, when the window shows.
    window->ensurePolished();
    const screen_area area = available_area(window);
    const window_size size = opening_size(designed, content_needs(window), area);
    if (window->size() != QSize(size.width, size.height))
        window->resize(size.width, size.height);
    QScreen* screen = parent_screen(window);
    if (where == placement::centred) {
        const screen_position at = centred_by_fixed_size(area.width, area.height, size.width, size.height);
        move_to(window, screen, {area.x + at.x, area.y + at.y});
    } else if (screen) {
        window->setScreen(screen);
    }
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
