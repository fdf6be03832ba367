// The fade over a scroll area's foot: there while more of the page lies below, gone when the page
// fits or is scrolled to its end; it lies on the view's foot and lets clicks through.
#include "kit/widgets/FootFade.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(FootFade, showsWhileMoreOfThePageLiesBelow)
{
    QScrollArea area;
    area.resize(200, 300);
    auto *page = new QPushButton(QStringLiteral("Page"));
    page->setMinimumHeight(900);
    area.setWidget(page);
    area.setWidgetResizable(true);
    auto *fade = new kit::FootFade(area, Qt::black);
    area.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&area));
    QScrollBar *bar = area.verticalScrollBar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return bar->maximum() > 0; }, 5000));

    EXPECT_TRUE(fade->isVisible()) << "at the top of a long page";
    const QRect view = area.viewport()->geometry();
    EXPECT_EQ(fade->geometry().bottom(), view.bottom());
    EXPECT_EQ(fade->width(), view.width());
    EXPECT_TRUE(fade->testAttribute(Qt::WA_TransparentForMouseEvents));

    bar->setValue(bar->maximum());
    EXPECT_FALSE(fade->isVisible()) << "scrolled to the end";
    bar->setValue(0);
    page->setMinimumHeight(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !fade->isVisible(); }, 5000)) << "a page that fits";
}

} // namespace
