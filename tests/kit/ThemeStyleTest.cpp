// The theme's style draws what a view marks destructive in red, and nothing else: a menu item and
// a push button, each beside an unmarked one. It draws a button by its role: only the prominent one
// filled with the accent, a plain one without any panel.
#include "kit/widgets/theme/ThemeStyle.h"
#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/widgets/theme/ButtonRoles.h"
#include "platform/dialogs/DestructiveRole.h"

#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

bool holdsRed(const QImage &image, const QRect &area)
{
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            if (shown.red() > 200 && shown.green() < 120 && shown.blue() < 120)
                return true;
        }
    }
    return false;
}

// The share of the image's pixels within a few levels of `colour`.
double shareOf(const QImage &image, const QColor &colour)
{
    int near = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor shown = image.pixelColor(x, y);
            near += std::abs(shown.red() - colour.red()) + std::abs(shown.green() - colour.green())
                    + std::abs(shown.blue() - colour.blue())
                < 24;
        }
    }
    return double(near) / (image.width() * image.height());
}

} // namespace

TEST(ThemeStyle, aMarkedMenuItemAndButtonAreDrawnInTheDestructiveColour)
{
    const auto style = std::make_unique<kit::ThemeStyle>(QStyleFactory::create(QStringLiteral("Fusion")));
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
        button->resize(button->sizeHint());
    }
    EXPECT_FALSE(holdsRed(restore.grab().toImage(), restore.rect()));
    EXPECT_TRUE(holdsRed(discard.grab().toImage(), discard.rect()));
}

// A role is drawn by the theme's style even where the application runs without the theme.
TEST(ThemeStyle, drawsEachButtonRoleItsOwnWay)
{
    const QColor window = kit::colour(kit::Colour::window), accent = kit::colour(kit::Colour::accent);
    struct Case
    {
        kit::ButtonRole role;
        bool filledWithAccent, onlyWindow;
        int minimumHeight;
    };
    const Case cases[] = {
        {kit::ButtonRole::prominent, true, false, 24},    {kit::ButtonRole::bordered, false, false, 24},
        {kit::ButtonRole::destructive, false, false, 24}, {kit::ButtonRole::plain, false, true, 1},
        {kit::ButtonRole::segment, false, false, 1},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(int(row.role));
        QPushButton button(QStringLiteral("Create"));
        QPalette palette = button.palette();
        palette.setColor(QPalette::Button, window);
        palette.setColor(QPalette::Window, window);
        button.setPalette(palette);
        kit::setButtonRole(button, row.role);
        button.resize(button.sizeHint());
        EXPECT_GE(button.height(), row.minimumHeight);
        const QImage shown = button.grab().toImage();
        EXPECT_EQ(shareOf(shown, accent) > 0.5, row.filledWithAccent);
        // A plain button's pixels are the window's or its title's, no panel's.
        EXPECT_EQ(shareOf(shown, window) > 0.5, row.onlyWindow);
        EXPECT_EQ(holdsRed(shown, shown.rect()), row.role == kit::ButtonRole::destructive);
    }
}

// A tool button takes the roles too: the stop role fills it with the destructive red, bordered
// gives it the faint panel of a push button, and a plain one shows nothing but its title.
TEST(ThemeStyle, drawsAToolButtonByItsRole)
{
    const QColor window = kit::colour(kit::Colour::window), red = kit::colour(kit::Colour::destructive);
    // The stop fill is the red at 90 % over the window.
    const auto mix = [](int over, int under) { return int(std::lround(0.9 * over + 0.1 * under)); };
    const QColor filled(mix(red.red(), window.red()), mix(red.green(), window.green()),
                        mix(red.blue(), window.blue()));
    struct Case
    {
        kit::ButtonRole role;
        bool filledRed, onlyWindow;
    };
    const Case cases[] = {
        {kit::ButtonRole::stop, true, false},
        {kit::ButtonRole::bordered, false, false},
        {kit::ButtonRole::plain, false, true},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(int(row.role));
        QToolButton button;
        button.setText(QStringLiteral("Stop"));
        QPalette palette = button.palette();
        palette.setColor(QPalette::Button, window);
        palette.setColor(QPalette::Window, window);
        button.setPalette(palette);
        kit::setButtonRole(button, row.role);
        button.resize(button.sizeHint() + QSize(16, 8));
        const QImage shown = button.grab().toImage();
        EXPECT_EQ(shareOf(shown, filled) > 0.5, row.filledRed);
        EXPECT_EQ(shareOf(shown, window) > 0.5, row.onlyWindow);
    }
}

// A pop-up list is a field card, as tall as a button.
TEST(ThemeStyle, drawsAPopUpListAsAFieldAsTallAsAButton)
{
    kit::ThemeStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QComboBox list;
    list.setStyle(&style);
    list.addItems({QStringLiteral("Audio 1"), QStringLiteral("New Track")});
    list.resize(list.sizeHint().width() + 40, list.sizeHint().height());
    EXPECT_GE(list.height(), kit::Spacing::controlHeight);
    EXPECT_GT(shareOf(list.grab().toImage(), kit::colour(kit::Colour::field)), 0.5);
}

// A plain tool button that opens a menu is its title alone, without Fusion's corner arrow; one whose
// symbol is an arrow (a disclosure) shows it whichever way it points.
TEST(ThemeStyle, aToolButtonShowsItsOwnArrowButNoMenuArrow)
{
    const auto shown = [](Qt::ArrowType arrow, bool withMenu) {
        QToolButton button;
        kit::setButtonRole(button, kit::ButtonRole::plain);
        button.setArrowType(arrow);
        QMenu menu;
        if (withMenu) {
            button.setMenu(&menu);
            button.setPopupMode(QToolButton::InstantPopup);
        }
        button.resize(40, 24);
        return button.grab().toImage();
    };
    const QImage bare = shown(Qt::NoArrow, false);
    const struct
    {
        Qt::ArrowType arrow;
        bool withMenu, drawn;
    } cases[] = {{Qt::NoArrow, true, false},
                 {Qt::RightArrow, false, true},
                 {Qt::DownArrow, false, true},
                 {Qt::UpArrow, false, true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(int(row.arrow));
        EXPECT_EQ(shown(row.arrow, row.withMenu) != bare, row.drawn);
    }
}
