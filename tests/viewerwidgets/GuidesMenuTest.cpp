// The stored guide switches and the views that follow them: the menu's checks and image, Show
// All and Hide All, readers that redraw on any write, and values that are not Booleans.
#include "viewer/widgets/GuidesMenu.h"
#include "platform/preferences/AppDefaults.h"
#include "viewer/GuideSwitches.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks that the guide switches kept in AppDefaults are the one state behind separate GuidesMenu
// and GuideOptionsReader objects. The tests trigger a menu's actions or write a switch, then look
// at the stored value, at a second menu and at the options handed to a reader. Because the store
// outlives a single test, the fixture removes the switch keys before and after each one, so a test
// begins with no surface on. Two tests pop the menu up for real, to sample its pixels or to
// compare its global position with the window's, and so need windows that become exposed.
class GuidesMenuTest : public testing::Test
{
protected:
    GuidesMenuTest() { clearKeys(); }
    ~GuidesMenuTest() override { clearKeys(); }

    // Removing the keys, rather than storing false, brings back the state in which nothing was
    // written. The first report in the reader test shows that this counts as off.
    static void clearKeys()
    {
        for (ReelSurface surface : ReelSurfaces::all)
            AppDefaults::standard().remove(GuideSwitches::key(surface));
    }
};

// Collects the raw action texts in menu order. A separator without text becomes a dash so its
// place can be compared, while a separator that has a text keeps it, so a heading would still
// appear under its own words.
QStringList menuTexts(const GuidesMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.surfacesMenu()->actions())
        texts << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("—") : action->text());
    return texts;
}

} // namespace

TEST_F(GuidesMenuTest, menuListsTheSurfacesThenShowAllAndHideAll)
{
    GuidesMenu menu;
    EXPECT_EQ(menu.text(), QStringLiteral("Guides"));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Overlay the safe areas for every surface a reel appears on"));
    // These are raw texts, so an ampersand appears doubled here: a single one would mark a
    // mnemonic. Comparing the whole list fixes the order as well as the wording.
    EXPECT_EQ(
        menuTexts(menu),
        (QStringList {QStringLiteral("Where the reel will be seen"),
                      QStringLiteral("Reels && Stories UI\nMeta safe zone · top 14%, bottom 35%, sides 6% "
                                     "(Instagram + Facebook)"),
                      QStringLiteral("Home feed\n4:5 centre crop"),
                      QStringLiteral("Profile grid && Explore\n3:4 centre crop"),
                      QStringLiteral("Square previews\n1:1 centre crop (legacy grid, DMs, embeds)"),
                      QStringLiteral("—"), QStringLiteral("Show All"), QStringLiteral("Hide All")}));
}

// A person reads each title with its ampersand and without an underlined letter, and the subtitle on
// a line of its own under it, in a menu narrow enough to open inside the editor's smallest window.
TEST_F(GuidesMenuTest, eachSurfaceShowsItsTitleOverItsSubtitleInAMenuOfReadableWidth)
{
    GuidesMenu button;
    QMenu &menu = *button.surfacesMenu();
    // popup() returns at once, where exec() would block in its own event loop. The wait that
    // follows must come before the grab and the geometry checks.
    menu.popup(QPoint());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&menu));
    // One image serves the whole loop. Item rectangles are used directly as pixel positions in it,
    // which holds at a device pixel ratio of 1.
    const QImage shown = menu.grab().toImage();
    EXPECT_LE(menu.width(), 560);
    for (ReelSurface surface : ReelSurfaces::all) {
        QAction *action = button.surfaceAction(surface);
        const QString title = action->text().section(QLatin1Char('\n'), 0, 0);
        // What the menu draws of a title: "&&" as one ampersand, any other "&" would mark a mnemonic.
        QString drawn = title;
        // Swapping each pair for a control character first means that an ampersand still found is
        // a lone one. "Reels && Stories UI" passes the check and is then turned into "Reels &
        // Stories UI" for the comparison.
        drawn.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
        EXPECT_FALSE(drawn.contains(QLatin1Char('&'))) << title.toStdString();
        EXPECT_EQ(drawn.replace(QLatin1Char('\x01'), QLatin1Char('&')), ReelSurfaces::menuTitle(surface));

        // Two lines: the item is taller than "Show All", and both halves hold drawn text.
        const QRect item = menu.actionGeometry(action);
        const QRect plain = menu.actionGeometry(button.showAllAction());
        EXPECT_GT(item.height(), plain.height() * 3 / 2) << title.toStdString();
        // Takes the colour near the band's right end as background, then scans 32 columns starting
        // 28 pixels from the left for a pixel that differs. It relies on the right end being free
        // of text.
        const auto inked = [&](const QRect &band) {
            const QColor background = shown.pixelColor(band.right() - 2, band.center().y());
            for (int y = band.top(); y <= band.bottom(); ++y) {
                for (int x = band.left() + 28; x < band.left() + 60; ++x) {
                    if (shown.pixelColor(x, y) != background)
                        return true;
                }
            }
            return false;
        };
        // With an item at top 30 and 40 high, middle is 50: the first band covers rows 30 to 49,
        // the second 50 to 68. Text on one line alone could not be counted for both halves.
        const int middle = item.top() + item.height() / 2;
        EXPECT_TRUE(inked(QRect(item.left(), item.top(), item.width(), middle - item.top())));
        EXPECT_TRUE(inked(QRect(item.left(), middle, item.width(), item.bottom() - middle)));
    }
    menu.close();
}

TEST_F(GuidesMenuTest, switchesPersistAndEveryMenuAndReaderFollowsAnyWrite)
{
    GuidesMenu first, second;
    QList<GuideOptions> seen;
    // Parent of the reader, which is deleted with it. It is declared after the list the callback
    // appends to, so the reader goes before that list does.
    QObject context;
    new GuideOptionsReader([&](const GuideOptions &options) { seen.append(options); }, &context);
    // The reader reports once while it is being constructed, before any write.
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.last().enabled.isEmpty());
    EXPECT_EQ(first.symbolName(), QStringLiteral("rectangle.dashed"));

    first.surfaceAction(ReelSurface::grid)->trigger();
    // The key is spelled out instead of taken from GuideSwitches::key(), so a renamed key, which
    // would lose stored choices, fails here.
    EXPECT_EQ(AppDefaults::standard().value(QStringLiteral("guides.grid")).toBool(), true);
    EXPECT_TRUE(second.surfaceAction(ReelSurface::grid)->isChecked());
    EXPECT_EQ(second.symbolName(), QStringLiteral("rectangle.dashed.badge.record"));
    EXPECT_EQ(seen.last(), (GuideOptions {{ReelSurface::grid}}));

    // Pressed on the second menu and checked on the first, the reverse of the step above, so
    // following works in both directions.
    second.showAllAction()->trigger();
    EXPECT_EQ(
        seen.last(),
        (GuideOptions {{ReelSurface::reelsUI, ReelSurface::feed, ReelSurface::grid, ReelSurface::square}}));
    for (ReelSurface surface : ReelSurfaces::all)
        EXPECT_TRUE(first.surfaceAction(surface)->isChecked());

    first.hideAllAction()->trigger();
    EXPECT_TRUE(seen.last().enabled.isEmpty());
    EXPECT_FALSE(second.surfaceAction(ReelSurface::grid)->isChecked());
    EXPECT_EQ(second.symbolName(), QStringLiteral("rectangle.dashed"));

    // A menu made later reads what was stored.
    GuideSwitches::set(ReelSurface::square, true);
    GuidesMenu later;
    EXPECT_TRUE(later.surfaceAction(ReelSurface::square)->isChecked());
    EXPECT_FALSE(later.surfaceAction(ReelSurface::feed)->isChecked());
}

TEST_F(GuidesMenuTest, onlyABooleanTrueTurnsASwitchOn)
{
    struct Case
    {
        QVariant stored;
        bool on;
    };
    // QVariant::toBool() gives true for 1, "banana" and "yes", so it alone would switch those rows
    // on. Besides a real true, the text "true" is accepted.
    for (const Case &c : {Case {true, true}, Case {QStringLiteral("true"), true}, Case {false, false},
                          Case {QStringLiteral("banana"), false}, Case {1, false},
                          Case {QStringLiteral("yes"), false}, Case {QVariant(), false}}) {
        AppDefaults::standard().setValue(QStringLiteral("guides.feed"), c.stored);
        EXPECT_EQ(GuideSwitches::isOn(ReelSurface::feed), c.on) << c.stored.toString().toStdString();
    }
    EXPECT_EQ(ReelSurfaces::fromRawValue(QStringLiteral("feed")), ReelSurface::feed);
    EXPECT_EQ(ReelSurfaces::fromRawValue(QStringLiteral("Feed")), std::nullopt);
}

// At the window's right edge (where the zoom bar puts it) the menu opened rightwards reached past
// the window; it opens leftwards there, and rightwards where there is room.
TEST_F(GuidesMenuTest, theMenuOpensLeftwardsOnlyWhereOpeningRightwardsWouldLeaveTheWindow)
{
    const struct
    {
        const char *name;
        bool atRightEdge;
    } cases[] = {{"at the left edge", false}, {"at the right edge", true}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QWidget window;
        window.resize(520, 200);
        auto *button = new GuidesMenu(&window);
        // The button needs its final width before it is placed: at 60 wide it goes to x 460 in the
        // 520 wide window, flush with the right edge.
        button->adjustSize();
        button->move(row.atRightEdge ? window.width() - button->width() : 0, 10);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QMenu *menu = button->surfacesMenu();
        button->openMenu();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
        // Read while the menu is still open, since the checks below run after it has closed.
        const QRect opened = menu->geometry();
        menu->close();
        const QPoint buttonLeft = button->mapToGlobal(QPoint(0, 0));
        // This is one past the button's last pixel, while QRect::right() is the last pixel itself,
        // hence the + 1 in the comparison for the right edge.
        const QPoint buttonRight = button->mapToGlobal(QPoint(button->width(), 0));
        const int windowRight = window.mapToGlobal(QPoint(window.width(), 0)).x();
        ASSERT_FALSE(opened.isEmpty());
        EXPECT_LE(opened.right(), windowRight);
        if (row.atRightEdge)
            EXPECT_EQ(opened.right() + 1, buttonRight.x());
        else
            EXPECT_EQ(opened.left(), buttonLeft.x());
    }
}
