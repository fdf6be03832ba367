// The stored guide switches and the views that follow them: the menu's checks and image, Show
// All and Hide All, readers that redraw on any write, and values that are not Booleans.
#include "viewer/widgets/GuidesMenu.h"
#include "platform/AppDefaults.h"
#include "viewer/GuideSwitches.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

class GuidesMenuTest : public testing::Test
{
protected:
    GuidesMenuTest() { clearKeys(); }
    ~GuidesMenuTest() override { clearKeys(); }

    static void clearKeys()
    {
        for (ReelSurface surface : ReelSurfaces::all)
            AppDefaults::standard().remove(GuideSwitches::key(surface));
    }
};

QStringList menuTexts(const GuidesMenu &menu)
{
    QStringList texts;
    for (QAction *action : menu.menu()->actions())
        texts << (action->isSeparator() && action->text().isEmpty() ? QStringLiteral("—") : action->text());
    return texts;
}

} // namespace

TEST_F(GuidesMenuTest, menuListsTheSurfacesThenShowAllAndHideAll)
{
    GuidesMenu menu;
    EXPECT_EQ(menu.text(), QStringLiteral("Guides"));
    EXPECT_EQ(menu.toolTip(), QStringLiteral("Overlay the safe areas for every surface a reel appears on"));
    EXPECT_EQ(
        menuTexts(menu),
        (QStringList {QStringLiteral("Where the reel will be seen"),
                      QStringLiteral("Reels && Stories UI\tMeta safe zone · top 14%, bottom 35%, sides 6% "
                                     "(Instagram + Facebook)"),
                      QStringLiteral("Home feed\t4:5 centre crop"),
                      QStringLiteral("Profile grid && Explore\t3:4 centre crop"),
                      QStringLiteral("Square previews\t1:1 centre crop (legacy grid, DMs, embeds)"),
                      QStringLiteral("—"), QStringLiteral("Show All"), QStringLiteral("Hide All")}));
}

TEST_F(GuidesMenuTest, switchesPersistAndEveryMenuAndReaderFollowsAnyWrite)
{
    GuidesMenu first, second;
    QList<GuideOptions> seen;
    QObject context;
    new GuideOptionsReader([&](const GuideOptions &options) { seen.append(options); }, &context);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_TRUE(seen.last().enabled.isEmpty());
    EXPECT_EQ(first.symbolName(), QStringLiteral("rectangle.dashed"));

    first.surfaceAction(ReelSurface::grid)->trigger();
    EXPECT_EQ(AppDefaults::standard().value(QStringLiteral("guides.grid")).toBool(), true);
    EXPECT_TRUE(second.surfaceAction(ReelSurface::grid)->isChecked());
    EXPECT_EQ(second.symbolName(), QStringLiteral("rectangle.dashed.badge.record"));
    EXPECT_EQ(seen.last(), (GuideOptions {{ReelSurface::grid}}));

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
    for (const Case &c : {Case {true, true}, Case {QStringLiteral("true"), true}, Case {false, false},
                          Case {QStringLiteral("banana"), false}, Case {1, false},
                          Case {QStringLiteral("yes"), false}, Case {QVariant(), false}}) {
        AppDefaults::standard().setValue(QStringLiteral("guides.feed"), c.stored);
        EXPECT_EQ(GuideSwitches::isOn(ReelSurface::feed), c.on) << c.stored.toString().toStdString();
    }
    EXPECT_EQ(ReelSurfaces::fromRawValue(QStringLiteral("feed")), ReelSurface::feed);
    EXPECT_EQ(ReelSurfaces::fromRawValue(QStringLiteral("Feed")), std::nullopt);
}
