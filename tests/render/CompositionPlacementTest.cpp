/*
 * Checks where a source picture lands on the canvas, which part of it is shown, and how large the
 * canvas of an export is. The tables use bare geometry from picture(), whose stored size and
 * orientation give the upright size, and one test loads a real recording. Table placements are
 * checked by mapping the stored rectangle through the returned transform, so the rows hold canvas
 * positions instead of matrices. The export tests put such a picture in a project of one clip and
 * compare the size that comes back.
 */
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "render/composition/CompositionBuilder.h"

#include <gtest/gtest.h>

namespace {

// A picture's geometry alone: the placement reads nothing else.
LoadedAsset picture(QSizeF stored, QTransform orientation = {})
{
    LoadedAsset asset;
    asset.rawNaturalSize = stored;
    asset.preferredTransform = orientation;
    // Mapping the stored rectangle swaps the sides of a turned picture: 1920 x 1080 under
    // quarterTurn becomes 1080 x 1920.
    asset.displaySize = orientation.mapRect(QRectF(QPointF(), stored)).size();
    return asset;
}

// A phone's portrait recording: stored landscape, turned 90 degrees clockwise.
const QTransform quarterTurn(0, 1, -1, 0, 1080, 0);

ClipTransform framing(double scale, double offsetX = 0, double offsetY = 0)
{
    ClipTransform transform;
    transform.scale = scale;
    transform.offsetX = offsetX;
    transform.offsetY = offsetY;
    return transform;
}

ClipTransform cropped(double left, double right, double top, double bottom)
{
    ClipTransform transform;
    transform.cropLeft = left;
    transform.cropRight = right;
    transform.cropTop = top;
    transform.cropBottom = bottom;
    return transform;
}

} // namespace

TEST(CompositionPlacement, fitsTheUprightPictureInsideTheCanvasThenFramesIt)
{
    const QSizeF portrait(1080, 1920);
    struct Row
    {
        const char *name;
        LoadedAsset asset;
        ClipTransform transform;
        QRectF onCanvas; // where the stored picture lands
        std::optional<QRectF> crop;
    };
    // Fitting 1920 x 1080 into a width of 1080 scales by 0.5625 to a height of 607.5, and centring
    // leaves (1920 - 607.5) / 2 = 656.25 above. Scale 2 grows about the centre. Offsets are
    // fractions of the canvas: 0.25 moves by 270, -0.1 by -192. For the turned picture the upright
    // left is the stored bottom, so a tenth of 1080 comes off there and 972 rows stay.
    const Row rows[] = {
        {"landscape on portrait", picture({1920, 1080}), framing(1), {0, 656.25, 1080, 607.5}, {}},
        {"at scale 2", picture({1920, 1080}), framing(2), {-540, 352.5, 2160, 1215}, {}},
        {"at scale 2 moved right", picture({1920, 1080}), framing(2, 0.25), {-270, 352.5, 2160, 1215}, {}},
        {"moved up", picture({1920, 1080}), framing(1, 0, -0.1), {0, 464.25, 1080, 607.5}, {}},
        {"rotated source", picture({1920, 1080}, quarterTurn), framing(1), {0, 0, 1080, 1920}, {}},
        // A tenth of the width goes from the left side only.
        {"cropped from the left",
         picture({1920, 1080}),
         cropped(0.1, 0, 0, 0),
         {0, 656.25, 1080, 607.5},
         QRectF(192, 0, 1728, 1080)},
        {"cropped on every side",
         picture({1920, 1080}),
         cropped(0.1, 0.2, 0.25, 0.05),
         {0, 656.25, 1080, 607.5},
         QRectF(192, 270, 1344, 756)},
        // The upright top is the stored left edge: the crop goes back into stored pixels.
        {"rotated and cropped at the top",
         picture({1920, 1080}, quarterTurn),
         cropped(0, 0, 0.1, 0),
         {0, 0, 1080, 1920},
         QRectF(192, 0, 1728, 1080)},
        {"rotated and cropped at the left",
         picture({1920, 1080}, quarterTurn),
         cropped(0.1, 0, 0, 0),
         {0, 0, 1080, 1920},
         QRectF(0, 0, 1920, 972)},
    };
    for (const Row &row : rows) {
        const auto placement = CompositionBuilder::placement(row.asset, row.transform, portrait);
        // The whole stored picture is mapped, cropped or not: a crop is reported as its own
        // rectangle and leaves the transform alone.
        const QRectF onCanvas = placement.transform.mapRect(QRectF(QPointF(), row.asset.rawNaturalSize));
        EXPECT_EQ(onCanvas, row.onCanvas) << row.name;
        EXPECT_EQ(placement.cropRect, row.crop) << row.name;
    }
}

TEST(CompositionPlacement, aPortraitRecordingOnAPortraitCanvasKeepsItsOwnTransform)
{
    const LoadedAsset rotated = loadedmedia::load(fixtures::media(QStringLiteral("rotated.mp4")));
    // The recording must be stored landscape: turned upright it then fills the canvas exactly, and
    // fitting adds neither scale nor shift to its own transform.
    ASSERT_EQ(rotated.rawNaturalSize, QSizeF(1920, 1080));
    const auto placement = CompositionBuilder::placement(rotated, ClipTransform {}, {1080, 1920});
    EXPECT_EQ(placement.transform, rotated.preferredTransform);
    EXPECT_FALSE(placement.cropRect.has_value());
}

TEST(CompositionPlacement, cropKeepsThePictureWhereTheUncroppedOneWas)
{
    const auto whole
        = CompositionBuilder::placement(picture({1920, 1080}), framing(1.5, 0.1, 0.2), {1080, 1920});
    ClipTransform transform = framing(1.5, 0.1, 0.2);
    transform.cropRight = 0.3;
    const auto cut = CompositionBuilder::placement(picture({1920, 1080}), transform, {1080, 1920});
    EXPECT_EQ(cut.transform, whole.transform);
}

TEST(CompositionPlacement, aPictureWithoutSizeIsPlacedAsItIs)
{
    for (const QSizeF &size : {QSizeF(0, 0), QSizeF(1920, 0), QSizeF(0, 1080)}) {
        // The crop is given on purpose: without both a width and a height there is no picture to
        // fit or cut, so it has to be dropped along with the fit.
        const auto placement
            = CompositionBuilder::placement(picture(size), cropped(0.1, 0, 0, 0), {1080, 1920});
        EXPECT_TRUE(placement.transform.isIdentity());
        EXPECT_FALSE(placement.cropRect.has_value());
    }
}

TEST(CompositionCanvas, exportCanvasFollowsTheLargestSourceUpTo3840)
{
    struct Row
    {
        const char *name;
        AspectPreset aspect;
        QSizeF source;
        bool hidden;
        QSizeF expected;
    };
    // The longest side of the source becomes the canvas's longest side, from the default size up
    // to 3840: 1920 gives fourFive a width of 1920 x 4 / 5 = 1536. For 2704 the width would be
    // 2704 x 9 / 16 = 1521 and goes up to the even 1522.
    const Row rows[] = {
        {"portrait, 4K source", AspectPreset::portrait, {3840, 2160}, false, {2160, 3840}},
        {"portrait, nothing larger", AspectPreset::portrait, {1080, 1920}, false, {1080, 1920}},
        {"portrait, small source", AspectPreset::portrait, {320, 180}, false, {1080, 1920}},
        {"fourFive, portrait HD", AspectPreset::fourFive, {1080, 1920}, false, {1536, 1920}},
        {"square, 4K source", AspectPreset::square, {2160, 3840}, false, {3840, 3840}},
        {"square, nothing larger", AspectPreset::square, {640, 480}, false, {1080, 1080}},
        {"landscape, above 4K", AspectPreset::landscape, {7680, 4320}, false, {3840, 2160}},
        {"portrait, odd 2.7K", AspectPreset::portrait, {2704, 1520}, false, {1522, 2704}},
        {"hidden tracks count", AspectPreset::portrait, {3840, 2160}, true, {2160, 3840}},
    };
    for (const Row &row : rows) {
        LoadedAsset asset = picture(row.source);
        // The clip refers to the asset by this ID, so it is set before the asset goes into the
        // store.
        asset.media.id = QUuid::createUuid();
        AssetStore assets;
        assets.insert(asset);
        Project project;
        project.aspect = row.aspect;
        project.tracks = {make::track(TrackKind::video, {make::clip(asset.media.id, 0, 5)})};
        project.tracks[0].isHidden = row.hidden;
        EXPECT_EQ(CompositionBuilder::exportRenderSize(project, assets), row.expected) << row.name;
    }
}

TEST(CompositionCanvas, onlyVideoTracksGrowTheExportCanvas)
{
    LoadedAsset asset = picture({3840, 2160});
    asset.media.id = QUuid::createUuid();
    AssetStore assets;
    assets.insert(asset);
    Project project;
    // A picture 3840 wide on an audio track is not shown, so the canvas stays at its default size.
    project.tracks = {make::track(TrackKind::audio, {make::clip(asset.media.id, 0, 5)})};
    EXPECT_EQ(CompositionBuilder::exportRenderSize(project, assets), QSizeF(1080, 1920));
}

TEST(CompositionCanvas, defaultSizesOfTheFourAspects)
{
    EXPECT_EQ(CompositionBuilder::defaultRenderSize(AspectPreset::portrait), QSizeF(1080, 1920));
    EXPECT_EQ(CompositionBuilder::defaultRenderSize(AspectPreset::landscape), QSizeF(1920, 1080));
    EXPECT_EQ(CompositionBuilder::defaultRenderSize(AspectPreset::square), QSizeF(1080, 1080));
    EXPECT_EQ(CompositionBuilder::defaultRenderSize(AspectPreset::fourFive), QSizeF(1080, 1350));
}
