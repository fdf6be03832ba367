#include "render/CaptionBurner.h"
#include "render/CaptionRenderer.h"

#include <gtest/gtest.h>

namespace {

const QSizeF portrait(1080, 1920);

Clip slot(const QString &name, double start, double length)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = Clip::placeholderAssetID;
    clip.timelineStart = start;
    clip.sourceEnd = length;
    clip.placeholderName = name;
    return clip;
}

Clip footage(double start, double length)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = QUuid::createUuid();
    clip.timelineStart = start;
    clip.sourceEnd = length;
    return clip;
}

Clip words(const QString &text, double start, double length, double x = 0.5, double y = 0.5)
{
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = Clip::textAssetID;
    clip.timelineStart = start;
    clip.sourceEnd = length;
    TextOverlay overlay;
    overlay.text = text;
    overlay.x = x;
    overlay.y = y;
    clip.text = overlay;
    return clip;
}

Track track(TrackKind kind, QList<Clip> clips, bool hidden = false)
{
    Track made;
    made.id = QUuid::createUuid();
    made.kind = kind;
    made.clips = std::move(clips);
    made.isHidden = hidden;
    return made;
}

Track captions(QList<std::pair<double, double>> times, bool hidden = false)
{
    Track made = track(TrackKind::subtitles, {}, hidden);
    SubtitleData data;
    for (const auto &[start, end] : times)
        data.bars.append(CaptionBar{QUuid::createUuid(), start, end, QStringLiteral("Bar %1").arg(start), {}});
    made.subtitles = data;
    return made;
}

Project projectOf(QList<Track> tracks)
{
    Project project;
    project.tracks = std::move(tracks);
    return project;
}

using Plate = CaptionBurner::Plate;

TEST(CaptionBurnerTest, platesFollowThePlaceholdersThePictureShows)
{
    struct Row
    {
        const char *what;
        Project project;
        QList<Plate> plates;
    };
    const QString a = QStringLiteral("Intro");
    const QString b = QStringLiteral("Outro");
    const Row rows[] = {
        {"one slot", projectOf({track(TrackKind::video, {slot(a, 0, 5)})}), {{a, 0, 5}}},
        {"same names merge", projectOf({track(TrackKind::video, {slot(a, 0, 5), slot(a, 5, 3)})}), {{a, 0, 8}}},
        {"different names meet",
         projectOf({track(TrackKind::video, {slot(a, 0, 5), slot(b, 5, 3)})}),
         {{a, 0, 5}, {b, 5, 8}}},
        {"a gap splits one name",
         projectOf({track(TrackKind::video, {slot(a, 0, 2), slot(a, 3, 2)})}),
         {{a, 0, 2}, {a, 3, 5}}},
        {"covered by footage above",
         projectOf({track(TrackKind::video, {footage(1, 2)}), track(TrackKind::video, {slot(a, 0, 5)})}),
         {{a, 0, 1}, {a, 3, 5}}},
        {"hidden track", projectOf({track(TrackKind::video, {slot(a, 0, 5)}, true)}), {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CaptionBurner::placeholderPlates(row.project), row.plates) << row.what;
}

TEST(CaptionBurnerTest, overlaysComeAsPlatesThenTracksFromLastToFirst)
{
    const Project project = projectOf({
        track(TrackKind::text, {words(QStringLiteral("first track"), 0, 4)}),
        track(TrackKind::text, {words(QStringLiteral("second track"), 1, 2)}),
        track(TrackKind::video, {slot(QStringLiteral("Intro"), 0, 6)}),
    });
    const QList<av::CompositorInstruction::Overlay> overlays = CaptionBurner::overlays(project, portrait);
    ASSERT_EQ(overlays.size(), 3);
    const auto plate = CaptionRenderer::bitmap(QStringLiteral("Intro"), CaptionStyle::placeholder(), portrait, 1);
    const auto second = CaptionRenderer::bitmap(QStringLiteral("second track"), TextOverlay().style, portrait, 1);
    const auto first = CaptionRenderer::bitmap(QStringLiteral("first track"), TextOverlay().style, portrait, 1);
    EXPECT_EQ(overlays[0].placement.image.cacheKey(), plate->image.cacheKey());
    EXPECT_EQ(overlays[1].placement.image.cacheKey(), second->image.cacheKey());
    EXPECT_EQ(overlays[2].placement.image.cacheKey(), first->image.cacheKey());
    EXPECT_EQ(std::pair(overlays[0].start, overlays[0].end), std::pair(0.0, 6.0));
    EXPECT_EQ(std::pair(overlays[1].start, overlays[1].end), std::pair(1.0, 3.0));
    const QSizeF size = plate->size;
    EXPECT_EQ(overlays[0].placement.frame,
              QRectF(std::round((1080 - size.width()) / 2), std::round((1920 - size.height()) / 2), size.width(),
                     size.height()));
}

TEST(CaptionBurnerTest, textsAreCentredOnTheirPositionRoundedAwayFromZero)
{
    struct Row
    {
        double x;
        double y;
    };
    for (const Row &row : {Row{0.5, 0.5}, Row{0.25, 0.8}, Row{0, 1}}) {
        const Project project = projectOf({track(TrackKind::text, {words(QStringLiteral("Centre"), 0, 2, row.x, row.y)})});
        const auto overlays = CaptionBurner::overlays(project, portrait);
        ASSERT_EQ(overlays.size(), 1);
        const QRectF frame = overlays[0].placement.frame;
        EXPECT_EQ(frame.left(), std::round(1080 * row.x - frame.width() / 2));
        EXPECT_EQ(frame.top(), std::round(1920 * row.y - frame.height() / 2));
        // Odd sizes put the centre half a pixel off; rounding takes it away from zero.
        EXPECT_LE(std::abs(frame.center().x() - 1080 * row.x), 0.5);
    }
}

TEST(CaptionBurnerTest, captionBarsUseTheTracksStyleAndPlacement)
{
    Track bars = captions({{0, 2}, {2, 2}, {3, 5}});
    bars.subtitles->placement = {CaptionPosition::bottom, 0.2};
    const auto overlays = CaptionBurner::overlays(projectOf({bars}), portrait);
    ASSERT_EQ(overlays.size(), 2);
    const auto placed = CaptionRenderer::render(QStringLiteral("Bar 0"), bars.subtitles->style,
                                                bars.subtitles->placement, portrait);
    EXPECT_EQ(overlays[0].placement.frame, placed->frame);
    EXPECT_EQ(std::pair(overlays[1].start, overlays[1].end), std::pair(3.0, 5.0));
}

TEST(CaptionBurnerTest, nothingBurnsWithoutVisibleTextsOrARenderSize)
{
    struct Row
    {
        const char *what;
        Project project;
        QSizeF size;
    };
    const Row rows[] = {
        {"hidden text track", projectOf({track(TrackKind::text, {words(QStringLiteral("x"), 0, 2)}, true)}), portrait},
        {"hidden subtitles", projectOf({captions({{0, 2}}, true)}), portrait},
        {"zero-length text", projectOf({track(TrackKind::text, {words(QStringLiteral("x"), 1, 0)})}), portrait},
        {"blank text", projectOf({track(TrackKind::text, {words(QStringLiteral("  "), 0, 2)})}), portrait},
        {"zero render size", projectOf({track(TrackKind::text, {words(QStringLiteral("x"), 0, 2)})}), QSizeF(0, 0)},
        {"empty project", Project(), portrait},
    };
    for (const Row &row : rows)
        EXPECT_TRUE(CaptionBurner::overlays(row.project, row.size).isEmpty()) << row.what;
}

} // namespace
