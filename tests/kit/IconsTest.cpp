// The one way to draw a symbol: a known symbol comes in its tint at the screen's ratio; an unknown
// one, or one whose file is in no resource folder, gives nothing to draw.
#include "kit/Icons.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The colour of the image's most opaque pixel.
QColor inkOf(const QImage &image)
{
    QColor ink(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > ink.alpha())
                ink = image.pixelColor(x, y);
    return ink;
}

} // namespace

TEST(Icons, aKnownSymbolIsDrawnInItsTintAtTheRatio)
{
    const QColor orange(0xff, 0x9f, 0x0a);
    const QImage drawn = kit::Icons::image(u"folder", QSizeF(14, 14), orange, 2);
    ASSERT_FALSE(drawn.isNull());
    EXPECT_EQ(drawn.size(), QSize(28, 28));
    EXPECT_EQ(drawn.devicePixelRatio(), 2);
    const QColor ink = inkOf(drawn);
    EXPECT_EQ(ink.alpha(), 255);
    EXPECT_EQ(ink.rgb(), orange.rgb());
    const QPixmap pixmap = kit::Icons::pixmap(u"folder", 14, orange, 2);
    EXPECT_EQ(pixmap.deviceIndependentSize(), QSizeF(14, 14));
}

TEST(Icons, aSymbolWithoutADrawingGivesNothing)
{
    const QTemporaryDir empty;
    EXPECT_TRUE(kit::Icons::image(u"no.such.symbol", QSizeF(10, 10), Qt::white, 1).isNull());
    EXPECT_TRUE(kit::Icons::pixmap(u"no.such.symbol", 10, Qt::white, 1).isNull());
    EXPECT_TRUE(kit::Icons::icon(u"no.such.symbol", 10, Qt::white).isNull());
    EXPECT_TRUE(kit::Icons::shape(u"folder", QSizeF(10, 10), 1, {empty.path()}).isNull());
    EXPECT_TRUE(kit::Icons::shape(u"folder", QSizeF(0, 10), 1).isNull());
}
