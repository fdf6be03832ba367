// A long pop-up list opened at the right and bottom edges of its window stands beside its control,
// inside the screen's available area and over its window, and scrolls the rows it cannot show; as
// a pull-down it chooses only what is chosen in its open list. A menu opened from a control stays
// beside it when it takes another size after it shows.
#include "kit/widgets/popups/PopUpList.h"
#include "kit/widgets/popups/PopUpPlacement.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

QRect globalFrame(const QWidget &widget)
{
    return {widget.mapToGlobal(QPoint(0, 0)), widget.size()};
}

struct Corner
{
    const char *name;
    Qt::Alignment where;
};

class PopUpListAtEdge : public testing::TestWithParam<Corner>
{
};

} // namespace

TEST_P(PopUpListAtEdge, opensBesideItsControlInsideTheScreenAndScrolls)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *list = new kit::PopUpList;
    for (int row = 0; row < 60; ++row)
        list->addItem(QStringLiteral("A face with a long name, number %1").arg(row));
    list->setFixedWidth(120);
    column->addWidget(list, 0, GetParam().where);
    window.setGeometry(area.left() + area.width() / 3, area.top() + area.height() / 3, 320, 240);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    list->showPopup();
    QWidget *shown = list->view()->parentWidget();
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown->isVisible(); }, 60000));
    const QRect frame = globalFrame(*shown);
    const QRect control = globalFrame(*list);
    const QRect windowFrame = globalFrame(window);
    EXPECT_TRUE(area.contains(frame)) << "the list leaves the screen's available area";
    EXPECT_TRUE(frame.top() == control.bottom() + 1 || frame.bottom() == control.top() - 1)
        << "the list does not stand under or over its control";
    EXPECT_TRUE(frame.left() == control.left() || frame.right() == control.right())
        << "the list is not lined up with its control";
    EXPECT_LE(frame.right(), windowFrame.right()) << "the list runs past the window's right edge";
    EXPECT_LE(frame.height(), kit::popUpMaximumHeight);
    EXPECT_GT(list->view()->verticalScrollBar()->maximum(), 0) << "the rows left out cannot be scrolled to";
    list->hidePopup();
}

INSTANTIATE_TEST_SUITE_P(Corners, PopUpListAtEdge,
                         testing::Values(Corner {"bottomRight", Qt::AlignBottom | Qt::AlignRight},
                                         Corner {"topRight", Qt::AlignTop | Qt::AlignRight},
                                         Corner {"bottomLeft", Qt::AlignBottom | Qt::AlignLeft}),
                         [](const testing::TestParamInfo<Corner> &info) { return info.param.name; });

// A pull-down chooses a row only in its open list: a key or the wheel that would step a combo box
// to a row (and so choose it) opens the list or goes on to what holds it.
TEST(PopUpListAsPullDown, keysAndTheWheelNeverChooseARow)
{
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    auto *list = new kit::PopUpList;
    list->addItems({QStringLiteral("Classic"), QStringLiteral("Modern"), QStringLiteral("Strong")});
    list->setPullDownTitle(QStringLiteral("Apply Favorite"));
    column->addWidget(list);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    list->setFocus();
    int chosen = 0;
    QObject::connect(list, &QComboBox::activated, list, [&chosen] { ++chosen; });
    EXPECT_EQ(list->currentIndex(), -1);
    EXPECT_EQ(list->placeholderText(), QStringLiteral("Apply Favorite"));

    QTest::keyClick(list, Qt::Key_M);
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
    EXPECT_FALSE(wheel.isAccepted()) << "the wheel stays with the list";
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(list->currentIndex(), -1);
    QWidget *shown = list->view()->parentWidget();
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown->isVisible(); }, 60000)) << "End did not open the list";

    // A row chosen in the open list is reported, and the title shows again.
    list->view()->setCurrentIndex(list->model()->index(1, 0));
    QTest::keyClick(list->view(), Qt::Key_Return);
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(list->currentIndex(), -1);
}

// A menu lays its items out again as it shows, sometimes after popup() has returned; one left where
// its first size put it would stand off the control's edge.
TEST(PopUpMenu, staysLinedUpWithItsControlWhenItsSizeChangesAfterItShows)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(area.left() + 100, area.top() + 100, 400, 300);
    // Near the window's right edge, a wide menu ends at the button's right edge.
    auto *button = new QPushButton(QStringLiteral("Guides"), &window);
    button->setGeometry(300, 20, 80, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QMenu menu;
    for (int row = 0; row < 5; ++row)
        menu.addAction(QStringLiteral("A guide with a rather long name, number %1").arg(row));
    kit::popUpMenu(menu, *button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 60000));
    const QRect control = globalFrame(*button);
    ASSERT_EQ(menu.geometry().right(), control.right());
    ASSERT_EQ(menu.geometry().top(), control.bottom() + 1);

    for (const int width : {menu.width() - 70, menu.width() + 40}) {
        SCOPED_TRACE(width);
        menu.resize(width, menu.height());
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu.geometry().right() == control.right(); }, 60000))
            << "the menu's right edge is at " << menu.geometry().right() << ", the button's at "
            << control.right();
        EXPECT_EQ(menu.geometry().top(), control.bottom() + 1);
    }
    menu.hide();
}

// The window lays out again under an open menu (a panel shows beside the picture), moving the
// bar that holds the button: the menu moves with it.
TEST(PopUpMenu, followsItsControlWhenTheLayoutMovesItAfterItShows)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(area.left() + 100, area.top() + 100, 500, 300);
    auto *bar = new QWidget(&window);
    bar->setGeometry(200, 20, 200, 30);
    auto *button = new QPushButton(QStringLiteral("Guides"), bar);
    button->setGeometry(100, 3, 80, 24);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QMenu menu;
    for (int row = 0; row < 5; ++row)
        menu.addAction(QStringLiteral("A guide with a rather long name, number %1").arg(row));
    kit::popUpMenu(menu, *button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu.isVisible(); }, 60000));

    for (const QPoint barAt : {QPoint(270, 20), QPoint(120, 60)}) {
        SCOPED_TRACE(barAt.x());
        bar->move(barAt);
        const QRect control = globalFrame(*button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return menu.geometry().right() == control.right(); }, 60000))
            << "the menu's right edge is at " << menu.geometry().right() << ", the button's at "
            << control.right();
        EXPECT_EQ(menu.geometry().top(), control.bottom() + 1);
    }
    menu.hide();
    bar->move(0, 0);
    EXPECT_NE(menu.geometry().right(), globalFrame(*button).right()) << "a closed menu still follows";
}

// A menu may go while it is open (its owner closes with it): the anchor that hears it hide while it
// is being destroyed must not take it for a menu still.
TEST(PopUpMenu, mayBeDestroyedWhileOpen)
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Guides"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *menu = new QMenu;
    menu->addAction(QStringLiteral("A guide"));
    kit::popUpMenu(*menu, *button);
    ASSERT_TRUE(QTest::qWaitFor([&] { return menu->isVisible(); }, 60000));
    delete menu;
    button->move(10, 10);
}
