// The theme's style draws what a view marks destructive in red, and nothing else: a menu item and
// a push button, each beside an unmarked one.
#include "app/widgets/ThemeStyle.h"
#include "platform/DestructiveRole.h"

#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drawing is judged by pixels: each widget is grabbed into an image, and holdsRed scans the
// rectangle of one item in it. ThemeStyle wraps Fusion and is handed this colour.
const QColor red(0xff, 0x45, 0x3a);

bool holdsRed(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            // One matching pixel is enough. The full colour, 255/69/58, passes with room for
            // blended glyph edges, while a grey of any brightness fails because its three channels
            // are equal.
            if (shown.red() > 200 && shown.green() < 120 && shown.blue() < 120)
                return true;
        }
    }
    return false;
}

} // namespace

TEST(ThemeStyle, aMarkedMenuItemAndButtonAreDrawnInTheDestructiveColour)
{
    // Declared before the menu and the buttons so that it outlives them: setStyle does not take
    // ownership.
    const auto style = std::make_unique<ThemeStyle>(QStyleFactory::create(QStringLiteral("Fusion")), red);
    QMenu menu;
    menu.setStyle(style.get());
    QAction *keep = menu.addAction(QStringLiteral("Duplicate"));
    QAction *remove = menu.addAction(QStringLiteral("Delete"));
    DestructiveRole::mark(*remove);
    menu.popup(QPoint());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    const QImage shownMenu = menu.grab().toImage();
    EXPECT_TRUE(holdsRed(shownMenu, menu.actionGeometry(remove)));
    EXPECT_FALSE(holdsRed(shownMenu, menu.actionGeometry(keep)));
    menu.close();

    QPushButton restore(QStringLiteral("Restore")), discard(QStringLiteral("Discard"));
    DestructiveRole::mark(discard);
    for (QPushButton *button : {&restore, &discard}) {
        button->setStyle(style.get());
        // The buttons are never shown or laid out, so they are given their natural size here
        // before the grab.
        button->resize(button->sizeHint());
    }
    EXPECT_FALSE(holdsRed(restore.grab().toImage(), restore.rect()));
    EXPECT_TRUE(holdsRed(discard.grab().toImage(), discard.rect()));
}
