// A sheet dims the window under it while it shows and takes the shade away however it closes; it
// hangs from the top of the window's content; its heading and window title are its title.
#include "kit/widgets/sheets/SheetFrame.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {

QWidget *shade(const QWidget &window)
{
    return window.findChild<QWidget *>(QStringLiteral("SheetDimmer"));
}

} // namespace

TEST(SheetFrame, dimsItsWindowOnlyWhileItShows)
{
    QWidget window;
    window.resize(600, 400);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(shade(window), nullptr);

    auto *sheet = new kit::SheetFrame(QStringLiteral("New Workspace"), &window);
    sheet->show();
    ASSERT_NE(shade(window), nullptr);
    EXPECT_EQ(shade(window)->geometry(), window.rect());
    window.resize(800, 500);
    EXPECT_EQ(shade(window)->geometry(), window.rect());

    sheet->reject();
    EXPECT_EQ(shade(window), nullptr);
    sheet->show();
    ASSERT_NE(shade(window), nullptr);
    delete sheet;
    EXPECT_EQ(shade(window), nullptr);
}

TEST(SheetFrame, itsTitleIsTheHeadingAndTheWindowTitle)
{
    kit::SheetFrame sheet(QStringLiteral("Export"), nullptr);
    const auto heading = [&sheet] { return sheet.findChild<QLabel *>(QStringLiteral("SheetTitle"))->text(); };
    EXPECT_EQ(heading(), QStringLiteral("Export"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Export"));
    sheet.setTitle(QStringLiteral("Export clip"));
    EXPECT_EQ(heading(), QStringLiteral("Export clip"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Export clip"));
    // A window title of its own stays while the heading does not change.
    sheet.setWindowTitle(QStringLiteral("Export Sheet"));
    sheet.setTitle(QStringLiteral("Export clip"));
    EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Export Sheet"));
    EXPECT_TRUE(sheet.windowFlags().testFlag(Qt::FramelessWindowHint));
}

// Under a main window's menu bar and toolbar, under the menu bar of a window's layout, or at the
// top of a plain window, centred across it.
TEST(SheetFrame, hangsFromTheTopOfItsWindowsContent)
{
    QMainWindow main;
    main.menuBar()->addMenu(QStringLiteral("File"));
    main.addToolBar(QStringLiteral("Tools"))->addAction(QStringLiteral("Import"));
    main.setCentralWidget(new QWidget);
    QWidget barred;
    auto *column = new QVBoxLayout(&barred);
    auto *bar = new QMenuBar;
    bar->addMenu(QStringLiteral("File"));
    column->setMenuBar(bar);
    auto *page = new QWidget;
    column->addWidget(page);
    column->setContentsMargins(0, 0, 0, 0);
    QWidget plain;
    for (QWidget *window : {static_cast<QWidget *>(&main), &barred, &plain}) {
        window->resize(900, 700);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        const QWidget *content = window == &main ? main.centralWidget() : window == &barred ? page : window;
        const QRect area(content->mapToGlobal(QPoint(0, 0)), content->size());

        kit::SheetFrame sheet(QStringLiteral("Export"), window);
        sheet.resize(400, 300);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        EXPECT_EQ(sheet.geometry().top(), area.top());
        EXPECT_EQ(sheet.geometry().center().x(), area.center().x());
    }
    EXPECT_GT(main.centralWidget()->y(), 0) << "the main window's content starts below its bars";
    EXPECT_GT(page->y(), 0) << "the page starts below the menu bar";
}
