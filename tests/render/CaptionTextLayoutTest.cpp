// A caption's layout over a text far taller than its picture: drawing and outlining leave out the
// lines below it, so a long text costs what the picture shows, not what the text holds.
#include "render/captions/CaptionTextLayout.h"

#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

// The lowest row of `image` with any ink; -1 when there is none.
int lowestInk(const QImage &image)
{
    for (int y = image.height() - 1; y >= 0; --y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                return y;
        }
    }
    return -1;
}

TEST(CaptionTextLayout, LinesBelowThePictureAreNeitherDrawnNorOutlined)
{
    QFont font;
    font.setPixelSize(20);
    const CaptionTextLayout layout(QStringLiteral("Line\n").repeated(200), font, 300);
    ASSERT_GT(layout.measuredSize().height(), 2000);
    const double lineHeight = layout.measuredSize().height() / 200;
    const QPointF origin(10, 10);
    const double bottom = 200;

    const QRectF outlined = layout.outline(origin, 300, bottom).boundingRect();
    EXPECT_GT(outlined.bottom(), bottom - 2 * lineHeight) << "the lines in the picture are there";
    EXPECT_LT(outlined.bottom(), bottom + lineHeight);

    QImage image(320, 1000, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setPen(Qt::white);
    layout.draw(painter, origin, 300, bottom);
    painter.end();
    EXPECT_GT(lowestInk(image), bottom - 2 * lineHeight);
    EXPECT_LT(lowestInk(image), bottom + lineHeight);
}

} // namespace
