// The timeline's text bitmaps: sizes, keys, the cache's bound and the volume badge's symbol.

#include "timeline/scene/BadgeRenderer.h"
#include "kit/TypeScale.h"

#include "kit/Icons.h"
#include "platform/desktop/SymbolNames.h"
#include <QFontMetricsF>

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The cache is reached through static calls and so shared by the tests of this process; a fresh
// UUID in each text keeps a tile from being found there already.
QString unique(int i)
{
    return QStringLiteral("tile %1 %2").arg(i).arg(QUuid::createUuid().toString());
}

TEST(BadgeRenderer, CaptionTilesShareAKeyByWholePointsAndAreAtLeastOnePoint)
{
    const QString text = unique(0);
    // Widths go up to the next whole point before they enter the key: 120.4 and 120.9 both become
    // 121, or 242 pixels at scale 2, so the second call gets the first one's image.
    const Badge first = BadgeRenderer::captionTile(text, 120.4, 16, 2);
    const Badge second = BadgeRenderer::captionTile(text, 120.9, 16, 2);
    EXPECT_EQ(first.image.cacheKey(), second.image.cacheKey());
    EXPECT_EQ(first.pointSize, QSizeF(121, 16));
    EXPECT_EQ(first.image.size(), QSize(242, 32));
    EXPECT_EQ(first.image.devicePixelRatio(), 2);
    // Each side is raised to one point; the 1.5 pixels that makes at this scale end as 1, not 2.
    const Badge tiny = BadgeRenderer::captionTile(text, 0.3, -4, 1.5);
    EXPECT_EQ(tiny.pointSize, QSizeF(1, 1));
    EXPECT_EQ(tiny.image.size(), QSize(1, 1));
    const Badge nonsense = BadgeRenderer::captionTile(text, qInf(), qQNaN(), qQNaN());
    EXPECT_EQ(nonsense.pointSize, QSizeF(BadgeRenderer::maxTileWidth, 1));
}

TEST(BadgeRenderer, TextTooLongForItsTileEndsInAnEllipsis)
{
    const QString text = QStringLiteral("a caption much longer than sixty points ") + unique(1);
    const QFont font = kit::font(kit::TextRole::caption, kit::Weight::medium);
    const QString elided = QFontMetricsF(font).elidedText(text, Qt::ElideRight, 60);
    ASSERT_TRUE(elided.endsWith(QChar(0x2026)));
    // The elided text already fits in 60 points and is drawn as it stands, so equal images mean
    // the renderer cut the long text at the same place, with the same font.
    EXPECT_EQ(BadgeRenderer::captionTile(text, 60, 16, 2).image,
              BadgeRenderer::captionTile(elided, 60, 16, 2).image);
    // The first 60 points of a wide tile, 120 by 32 pixels, are what plain clipping would give.
    EXPECT_NE(BadgeRenderer::captionTile(text, 60, 16, 2).image,
              BadgeRenderer::captionTile(text, 400, 16, 2).image.copy(0, 0, 120, 32));
}

TEST(BadgeRenderer, AHintIsJustWideEnoughForItsText)
{
    const QString text = QStringLiteral("Drop clips here");
    const Badge hint = BadgeRenderer::hintTile(text, 2);
    EXPECT_EQ(hint.pointSize.height(), 16);
    EXPECT_EQ(hint.pointSize.width(), std::ceil(BadgeRenderer::labelTextWidth(text)) + 4);
}

TEST(BadgeRenderer, TheCacheIsEmptiedWhenANewTilePassesTheBound)
{
    // Adding at exactly the bound still empties nothing, so the loop ends with one tile more than
    // the bound, whatever earlier tests left.
    for (int i = 0; BadgeRenderer::cacheSize() <= BadgeRenderer::cacheBound; ++i)
        BadgeRenderer::captionTile(unique(i), 40, 16, 1);
    // A volume badge does not set off the emptying, even with the cache over its bound; the next
    // new caption tile does, and is then the only entry.
    BadgeRenderer::volumeBadge(42, 1);
    EXPECT_GT(BadgeRenderer::cacheSize(), BadgeRenderer::cacheBound);
    BadgeRenderer::captionTile(unique(-1), 40, 16, 1);
    EXPECT_EQ(BadgeRenderer::cacheSize(), 1);
}

TEST(BadgeRenderer, VolumeBadgesAre15PointsTallWithRoomForTheSymbol)
{
    const Badge muted = BadgeRenderer::volumeBadge(0, 2);
    const Badge loud = BadgeRenderer::volumeBadge(150, 2);
    EXPECT_EQ(muted.pointSize.height(), 15);
    EXPECT_EQ(loud.pointSize.height(), 15);
    EXPECT_GT(loud.pointSize.width(), muted.pointSize.width());
    EXPECT_EQ(loud.image.size(), QSize(int(loud.pointSize.width() * 2), 30));
    // Left of the text, where the symbol stands, some pixels are white.
    const bool symbolShown = !kit::Icons::shape(u"speaker.wave.2.fill", QSizeF(10, 9), 2).isNull();
    bool white = false;
    // At scale 2 this is x 4 to 14 and y 3 to 12 in points, the 10 by 9 of the symbol.
    for (int y = 6; y < 24; ++y) {
        for (int x = 8; x < 28; ++x)
            white = white || qRed(loud.image.pixel(x, y)) > 200;
    }
    // Holds with or without the icons installed: with no symbol, nothing white may stand there.
    EXPECT_EQ(white, symbolShown);
}

TEST(SymbolImage, KnownSymbolsDrawWhiteAndMissingOnesGiveNothing)
{
    for (const SymbolName &row : symbolNames())
        EXPECT_TRUE(symbolFile(QString::fromLatin1(row.symbol)));
    EXPECT_FALSE(symbolFile(u"no.such.symbol"));
    EXPECT_TRUE(kit::Icons::shape(u"no.such.symbol", QSizeF(10, 10), 2).isNull());
    QTemporaryDir empty;
    // The folders passed in are the ones searched, so even a known symbol gives a null image here.
    EXPECT_TRUE(kit::Icons::shape(u"speaker.wave.2.fill", QSizeF(10, 10), 2, {empty.path()}).isNull());
    const QImage symbol = kit::Icons::shape(u"speaker.wave.2.fill", QSizeF(10, 9), 2);
    ASSERT_FALSE(symbol.isNull()) << "scripts/fetch-icons installs the icons";
    EXPECT_EQ(symbol.size(), QSize(20, 18));
    bool drawn = false;
    for (int y = 0; y < symbol.height(); ++y) {
        for (int x = 0; x < symbol.width(); ++x) {
            const QRgb pixel = symbol.pixel(x, y);
            drawn = drawn || (qAlpha(pixel) > 200 && qRed(pixel) > 200 && qBlue(pixel) > 200);
        }
    }
    EXPECT_TRUE(drawn);
}

} // namespace
