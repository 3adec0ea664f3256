/*
 * Checks the scrolling wrapper around a window's content: in a small window the content keeps its
 * least size and both scroll bars appear, in a large one it fills the window without bars, and a
 * widget that takes the focus is brought into view. The fixture builds a new column of buttons for
 * each test and leaves the window hidden, so a test can ask for sizes first; show_at must run
 * before geometry or focus is read. The last test builds its own window, since it adds a menu bar
 * above the content.
 */
#include "ui/menus.h"
#include "ui/scrolled_content.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace corvantis {
namespace {

// A window whose content is a column of ten buttons, each at least 300 x 60.
class column_window : public ::testing::Test {
  protected:
    void SetUp() override {
        content_ = add_scrolled_content(&window_);
        auto* column = new QVBoxLayout(content_);
        for (int i = 0; i < 10; ++i) {
            auto* button = new QPushButton(QString("Button %1").arg(i), content_);
            button->setMinimumSize(300, 60);
            column->addWidget(button);
            buttons_.push_back(button);
        }
    }

    void show_at(QSize size) {
        window_.resize(size);
        window_.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));
        // One more turn of the event loop lets pending layout and scroll-bar changes settle before
        // a test reads sizes.
        QApplication::processEvents();
    }

    // Whether the button lies whole inside the part of the content the window shows.
    bool in_view(QWidget* button) const {
        const QWidget* viewport = content_scroller(const_cast<QWidget*>(&window_))->viewport();
        // mapTo works only towards an ancestor, so the button must sit inside the viewport's own
        // widget tree.
        const QRect at(button->mapTo(viewport, QPoint(0, 0)), button->size());
        return viewport->rect().contains(at);
    }

    QWidget window_;
    QWidget* content_ = nullptr;
    std::vector<QPushButton*> buttons_;
};

TEST_F(column_window, content_keeps_its_least_size_and_scrolls_in_a_small_window) {
    show_at({200, 200});
    // Ten rows of at least 60 need 600 pixels before spacing, and the buttons need 300 across, so
    // 200 x 200 is too small both ways and both bars must show.
    const QSize least = content_->minimumSizeHint();
    EXPECT_GE(content_->width(), least.width());
    EXPECT_GE(content_->height(), least.height());
    for (const QPushButton* button : buttons_)
        EXPECT_GE(button->height(), 60) << "squeezed";
    QScrollArea* scroller = content_scroller(&window_);
    EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
    EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
}

TEST_F(column_window, fills_a_large_window_without_scroll_bars) {
    const QSize unscrolled = unscrolled_size(&window_, content_size::least);
    show_at(unscrolled + QSize(100, 100));
    EXPECT_EQ(content_->size(), window_.size());
    QScrollArea* scroller = content_scroller(&window_);
    EXPECT_FALSE(scroller->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroller->horizontalScrollBar()->isVisible());
}

TEST_F(column_window, a_focused_widget_is_scrolled_into_view) {
    // Wide enough for the buttons, a few rows high.
    show_at({400, 200});
    // Qt gives the keyboard focus to a widget only in the active window, so setFocus would not
    // show in focusWidget() before this.
    QApplication::setActiveWindow(&window_);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
    buttons_.front()->setFocus();
    ASSERT_TRUE(in_view(buttons_.front()));

    // By keyboard: Tab through the column to the last button.
    for (std::size_t i = 1; i < buttons_.size(); ++i) {
        // The key goes to whichever button has the focus now, so one wrong step would put the
        // later ones off too; the ASSERT below stops at the first.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), buttons_[i]);
        EXPECT_TRUE(in_view(buttons_[i])) << "button " << i << " tabbed to out of view";
    }
    // By a program or a click, which do not go through Tab.
    buttons_.front()->setFocus(Qt::MouseFocusReason);
    EXPECT_TRUE(in_view(buttons_.front())) << "focused out of view";
}

TEST(unscrolled_size, counts_the_content_and_the_menu_bar_above_it) {
    QWidget window;
    QWidget* content = add_scrolled_content(&window);
    content->setMinimumSize(320, 240);
    QMenuBar* bar = add_menu_bar(&window);
    bar->addMenu("File");
    const QSize size = unscrolled_size(&window, content_size::least);
    EXPECT_EQ(size.width(), 320);
    // A menu bar's height can depend on its width, so it is asked for the 320 pixels the content
    // sets. The next check keeps the sum from holding with a bar of no height.
    EXPECT_EQ(size.height(), 240 + bar->heightForWidth(320));
    EXPECT_GT(bar->heightForWidth(320), 0);
}

} // namespace
} // namespace corvantis
