// A clip's posters and wave drawn from its cached strip: each tile's picture or placeholder where
// it lies, bars with gaps between them, corners cut to the body's rounding at every device pixel
// ratio, a redraw once the record's media change, only the stretch the paint keeps to, and memory
// held to its bound at every moment.

#include "timeline/widgets/ClipStrips.h"
#include "kit/Palette.h"
#include "model/json/IDKey.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {

using namespace timeline;

const QColor backdrop(0, 90, 0);

QImage solid(QColor colour, QSize size = QSize(64, 36))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

// The media of a 100 × 60 box: a red tile and a blank one.
ClipLayers media()
{
    ClipLayers clip;
    clip.tiles.insert(0, {QRectF(0, 0, 50.5, 60), 0, solid(Qt::red)});
    clip.tiles.insert(1, {QRectF(50, 0, 50.5, 60), 1, QImage()});
    clip.mediaGeneration = 1;
    return clip;
}

struct Canvas
{
    QImage image;

    explicit Canvas(double ratio, QSize size = QSize(300, 120))
        : image(size * ratio, QImage::Format_ARGB32_Premultiplied)
    {
        image.setDevicePixelRatio(ratio);
        image.fill(backdrop);
    }

    void draw(ClipStrips &strips, const QUuid &id, const ClipLayers &clip, const QRectF &frame)
    {
        QPainter painter(&image);
        strips.draw(painter, id, clip, frame, 7, 1);
    }

    QColor at(double x, double y) const
    {
        const double ratio = image.devicePixelRatio();
        return image.pixelColor(int(x * ratio), int(y * ratio));
    }
};

QColor over(QColor top, QColor under)
{
    const auto mix = [&](double t, double u) { return t * top.alphaF() + u * (1 - top.alphaF()); };
    return QColor::fromRgbF(mix(top.redF(), under.redF()), mix(top.greenF(), under.greenF()),
                            mix(top.blueF(), under.blueF()));
}

bool same(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) < 8 && std::abs(a.green() - b.green()) < 8
        && std::abs(a.blue() - b.blue()) < 8;
}

TEST(ClipStrips, TilesBarsAndCutCornersLieWhereTheRecordsSayAtEveryPixelRatio)
{
    ClipLayers sound;
    sound.waveBars = {QRectF(0, 20, 1.4, 20), QRectF(6, 20, 1.4, 20)};
    sound.mediaGeneration = 2;
    const QRectF box(10.3, 20, 100, 60);
    for (const double ratio : {1.0, 2.0}) {
        ClipStrips strips;
        Canvas canvas(ratio);
        canvas.draw(strips, QUuid::createUuid(), media(), box);
        canvas.draw(strips, QUuid::createUuid(), sound, box.translated(150, 0));
        const struct
        {
            QPointF at;
            QColor colour;
            const char *what;
        } rows[] = {
            {{35, 50}, Qt::red, "the picture"},
            {{85, 50}, kit::colour(kit::Colour::raised), "a blank tile"},
            {{10.6, 20.3}, backdrop, "a cut corner"},
            {{109.7, 79.7}, backdrop, "the far corner"},
            {{115, 50}, backdrop, "past the box"},
            {{160.8, 50}, over(kit::colour(kit::Colour::bright, 0.85), backdrop), "a bar"},
            {{163.3, 50}, backdrop, "between bars"},
        };
        for (const auto &row : rows)
            EXPECT_TRUE(same(canvas.at(row.at.x(), row.at.y()), row.colour))
                << row.what << " at ratio " << ratio << ": "
                << qPrintable(canvas.at(row.at.x(), row.at.y()).name());
    }
}

TEST(ClipStrips, NewMediaOrANewBoxDrawsTheStripAgain)
{
    ClipStrips strips;
    const QUuid id = QUuid::createUuid();
    ClipLayers clip = media();
    Canvas(1).draw(strips, id, clip, QRectF(0, 0, 100, 60));

    clip.tiles[1].image = solid(Qt::blue);
    clip.mediaGeneration = 3;
    Canvas filled(1);
    filled.draw(strips, id, clip, QRectF(0, 0, 100, 60));
    EXPECT_TRUE(same(filled.at(75, 30), Qt::blue)) << "the frame that arrived";

    Canvas trimmed(1);
    trimmed.draw(strips, id, clip, QRectF(0, 0, 60, 60));
    EXPECT_TRUE(same(trimmed.at(59.5, 59.5), backdrop)) << "the corner moved with the box's end";
    EXPECT_TRUE(same(trimmed.at(70, 30), backdrop)) << "nothing past the box";
}

TEST(ClipStrips, AStretchInSightKeepsItsStripToThatStretch)
{
    ClipStrips strips;
    const QUuid id = QUuid::createUuid();
    Canvas canvas(1);
    QPainter painter(&canvas.image);
    strips.draw(painter, id, media(), QRectF(0, 0, 100, 60), 7, 1, {70, 100}, 1);
    painter.end();
    EXPECT_TRUE(strips.holds(id, 1));
    EXPECT_FALSE(strips.holds(id, 0));
    EXPECT_EQ(strips.bytes(), 30 * 60 * 4);
    EXPECT_TRUE(same(canvas.at(85, 30), kit::colour(kit::Colour::raised)));
    EXPECT_TRUE(same(canvas.at(35, 30), backdrop)) << "the red tile lies outside the stretch";
}

// Thousands of clips may all be in view: the strips never pass their bound, in the middle of a
// paint too, the least recently drawn going first; strips of clips that left the scene go at once.
TEST(ClipStrips, StripsStayWithinTheBoundWhilePaintingAndGoWithTheirClips)
{
    ClipStrips strips;
    ClipLayers clip;
    clip.tiles.insert(0, {QRectF(0, 0, 2000, 1000), 0, QImage()}); // 8 MB a strip, 6 within the bound
    clip.mediaGeneration = 4;
    QImage canvas(10, 10, QImage::Format_ARGB32_Premultiplied);
    QList<QUuid> ids;
    for (int i = 0; i < 10; ++i)
        ids.append(QUuid::createUuid());
    const auto held = [&] {
        QList<int> which;
        for (int i = 0; i < ids.size(); ++i) {
            if (strips.holds(ids[i]))
                which.append(i);
        }
        return which;
    };
    QPainter painter(&canvas);
    const auto draw = [&](int i) { strips.draw(painter, ids[i], clip, QRectF(0, 0, 2000, 1000), 7, 1); };
    for (int i = 0; i < 9; ++i) {
        draw(i);
        EXPECT_LE(strips.bytes(), ClipStrips::memoryBound) << "after strip " << i;
    }
    EXPECT_EQ(held(), (QList<int> {3, 4, 5, 6, 7, 8})) << "one paint drawing nine";
    draw(3);
    draw(9);
    EXPECT_EQ(held(), (QList<int> {3, 5, 6, 7, 8, 9})) << "the one drawn again stays";
    painter.end();

    IDHash<ClipLayers> records;
    records.insert(ids[5], clip);
    records.insert(ids[9], clip);
    strips.keepOnly(records);
    EXPECT_EQ(held(), (QList<int> {5, 9}));
    strips.keepOnly({});
    EXPECT_EQ(strips.count(), 0);
    EXPECT_EQ(strips.bytes(), 0);
}

} // namespace
