// A sheet dims the window under it while it shows and takes the shade away however it closes; its
// heading and window title are its title.
#include "kit/widgets/SheetFrame.h"

#include <QLabel>
#include <QTest>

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
