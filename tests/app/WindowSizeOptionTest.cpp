// The window-size option on Qt's offscreen platform, whose one screen is 800 × 800 and whose
// windows have thin frames: the frame size, the centring, the once-only rule and the windows left
// alone.
#include "app/widgets/window/WindowSizeOption.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

class WindowSizeOptionTest : public testing::Test
{
protected:
    static QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

    // Shows `window` and waits until it has the focus, which is when the option acts.
    static void activate(QWidget &window)
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    static QWidget &made(std::unique_ptr<QWidget> &holder, QSize size, Qt::WindowFlags flags = {})
    {
        holder = std::make_unique<QWidget>(nullptr, flags);
        holder->resize(size);
        holder->move(7, 9);
        return *holder;
    }
};

} // namespace

TEST_F(WindowSizeOptionTest, ResizableWindowsTakeTheSizeAndFixedOnesAreOnlyCentred)
{
    ASSERT_EQ(available(), QRect(0, 0, 800, 800));
    struct Case
    {
        QSizeF request;
        bool fixed;
        QRect frame;
    };
    const QList<Case> cases {
        {QSizeF(640, 480), false, QRect(80, 160, 640, 480)},
        {QSizeF(640.5, 480.25), false, QRect(79, 159, 642, 482)},
        {QSizeF(5000, 4000), false, QRect(0, 0, 800, 800)},
        {QSizeF(640, 480), true, QRect()},
    };
    for (const Case &entry : cases) {
        WindowSizeOption option(entry.request);
        std::unique_ptr<QWidget> holder;
        QWidget &window = made(holder, QSize(500, 300));
        if (entry.fixed)
            window.setFixedSize(500, 300);
        activate(window);
        // A fixed window keeps its size, frame included, and is only centred.
        const QSize fixedFrame = QSize(500, 300).grownBy(window.windowHandle()->frameMargins());
        const QRect frame = entry.fixed
            ? QRect(QPoint(400, 400) - QPoint(fixedFrame.width(), fixedFrame.height()) / 2, fixedFrame)
            : entry.frame;
        EXPECT_EQ(window.frameGeometry(), frame) << entry.request.width() << (entry.fixed ? " fixed" : "");
        EXPECT_EQ(window.size(), entry.fixed ? QSize(500, 300) : window.size());
    }
}

// The asked size is the size: a window whose content sets a larger minimum (the project window's
// does, toolbar and all) gives way to it, and its content fits the frame.
TEST_F(WindowSizeOptionTest, TheAskedSizeWinsOverTheContentsMinimum)
{
    WindowSizeOption option(QSizeF(640, 480));
    QMainWindow window;
    window.addToolBar(QStringLiteral("Toolbar"))->addAction(QStringLiteral("Import"));
    auto *content = new QWidget;
    content->setMinimumSize(700, 600);
    window.setCentralWidget(content);
    window.move(7, 9);
    activate(window);
    EXPECT_EQ(window.frameGeometry(), QRect(80, 160, 640, 480));
    EXPECT_EQ(content->mapTo(&window, QPoint(content->width(), content->height())).y(), window.height());
    EXPECT_LE(content->width(), window.width());
}

TEST_F(WindowSizeOptionTest, AWindowIsPlacedOnlyOnce)
{
    WindowSizeOption option(QSizeF(640, 480));
    std::unique_ptr<QWidget> first;
    std::unique_ptr<QWidget> second;
    activate(made(first, QSize(500, 300)));
    first->setGeometry(10, 20, 450, 350);
    activate(made(second, QSize(500, 300)));
    first->hide();
    activate(*first);
    EXPECT_EQ(first->geometry(), QRect(10, 20, 450, 350));
    EXPECT_EQ(second->frameGeometry(), QRect(80, 160, 640, 480));
}

TEST_F(WindowSizeOptionTest, ToolFramelessAndChildDialogsAreLeftAlone)
{
    WindowSizeOption option(QSizeF(640, 480));
    std::unique_ptr<QWidget> owner;
    activate(made(owner, QSize(500, 300)));
    std::unique_ptr<QWidget> tool;
    std::unique_ptr<QWidget> frameless;
    made(tool, QSize(420, 310), Qt::Tool);
    made(frameless, QSize(420, 310), Qt::FramelessWindowHint);
    QDialog dialog(owner.get());
    dialog.resize(420, 310);
    dialog.move(7, 9);
    for (QWidget *window : {tool.get(), frameless.get(), static_cast<QWidget *>(&dialog)}) {
        activate(*window);
        EXPECT_EQ(window->pos(), QPoint(7, 9)) << window->windowType();
        EXPECT_EQ(window->size(), QSize(420, 310)) << window->windowType();
    }
}
