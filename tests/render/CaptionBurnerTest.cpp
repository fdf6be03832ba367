/*
 * Checks what is burned into the picture for a project: plates for visible placeholders, text
 * overlays and caption bars, each with a bitmap, a frame and a time span. Projects are built in
 * memory, and expected images and frames come from calling CaptionRenderer with the same text,
 * style and size. The tests cover the plates alone, then the order of overlays, their placement
 * and timing, and finally the inputs that yield none.
 */
#include "render/captions/CaptionBurner.h"
#include "fixtures/Builders.h"
#include "render/captions/CaptionRenderer.h"

#include <gtest/gtest.h>

namespace {

const QSizeF portrait(1080, 1920);

// Takes the track by value and returns the changed copy, so a hidden track can be built inline in
// a table row.
Track hidden(Track track)
{
    track.isHidden = true;
    return track;
}

// Subtitles whose bars show at these times, each saying "Bar <start>".
Track captions(QList<std::pair<double, double>> times)
{
    QList<CaptionBar> bars;
    for (const auto &[start, end] : times)
        bars.append(make::bar(start, end, QStringLiteral("Bar %1").arg(start)));
    return make::subtitles({}, bars);
}

using Plate = CaptionBurner::Plate;

TEST(CaptionBurnerTest, platesFollowThePlaceholdersThePictureShows)
{
    // The label in `what` is printed on failure, since every row shares one EXPECT line.
    struct Row
    {
        const char *what;
        Project project;
        QList<Plate> plates;
    };
    const QString a = QStringLiteral("Intro");
    const QString b = QStringLiteral("Outro");
    // Placeholders are built from a start and a duration, while plates hold a start and an end:
    // placeholder(5, 3, a) covers 5 to 8, so it joins the 0 to 5 slot of the same name as one
    // plate from 0 to 8. In the footage row the clip covers 1 to 3 on the track listed first,
    // which cuts the plate into 0 to 1 and 3 to 5.
    const Row rows[] = {
        {"one slot",
         make::project({make::track(TrackKind::video, {make::placeholder(0, 5, a)})}),
         {{a, 0, 5}}},
        {"same names merge",
         make::project(
             {make::track(TrackKind::video, {make::placeholder(0, 5, a), make::placeholder(5, 3, a)})}),
         {{a, 0, 8}}},
        {"different names meet",
         make::project(
             {make::track(TrackKind::video, {make::placeholder(0, 5, a), make::placeholder(5, 3, b)})}),
         {{a, 0, 5}, {b, 5, 8}}},
        {"a gap splits one name",
         make::project(
             {make::track(TrackKind::video, {make::placeholder(0, 2, a), make::placeholder(3, 2, a)})}),
         {{a, 0, 2}, {a, 3, 5}}},
        {"covered by footage above",
         make::project({make::track(TrackKind::video, {make::clip(1, 2)}),
                        make::track(TrackKind::video, {make::placeholder(0, 5, a)})}),
         {{a, 0, 1}, {a, 3, 5}}},
        {"hidden track",
         make::project({hidden(make::track(TrackKind::video, {make::placeholder(0, 5, a)}))}),
         {}},
    };
    for (const Row &row : rows)
        EXPECT_EQ(CaptionBurner::placeholderPlates(row.project), row.plates) << row.what;
}

TEST(CaptionBurnerTest, overlaysComeAsPlatesThenTracksFromLastToFirst)
{
    const Project project = make::project({
        make::track(TrackKind::text, {make::text(0, 4, QStringLiteral("first track"))}),
        make::track(TrackKind::text, {make::text(1, 2, QStringLiteral("second track"))}),
        make::track(TrackKind::video, {make::placeholder(0, 6, QStringLiteral("Intro"))}),
    });
    const QList<av::CompositorInstruction::Overlay> overlays = CaptionBurner::overlays(project, portrait);
    ASSERT_EQ(overlays.size(), 3);
    // The renderer hands back its cached image for an equal text, style, size and scale, so
    // matching cache keys show which text each overlay holds without comparing pixels.
    const auto plate
        = CaptionRenderer::bitmap(QStringLiteral("Intro"), CaptionStyle::placeholder(), portrait, 1);
    const auto second
        = CaptionRenderer::bitmap(QStringLiteral("second track"), TextOverlay().style, portrait, 1);
    const auto first
        = CaptionRenderer::bitmap(QStringLiteral("first track"), TextOverlay().style, portrait, 1);
    EXPECT_EQ(overlays[0].placement.image.cacheKey(), plate->image.cacheKey());
    EXPECT_EQ(overlays[1].placement.image.cacheKey(), second->image.cacheKey());
    EXPECT_EQ(overlays[2].placement.image.cacheKey(), first->image.cacheKey());
    // Ends are start plus duration: the second text starts at 1 and lasts 2, so its overlay ends
    // at 3.
    EXPECT_EQ(std::pair(overlays[0].start, overlays[0].end), std::pair(0.0, 6.0));
    EXPECT_EQ(std::pair(overlays[1].start, overlays[1].end), std::pair(1.0, 3.0));
    const QSizeF size = plate->size;
    EXPECT_EQ(overlays[0].placement.frame,
              QRectF(std::round((1080 - size.width()) / 2), std::round((1920 - size.height()) / 2),
                     size.width(), size.height()));
}

TEST(CaptionBurnerTest, textsAreCentredOnTheirPositionRoundedAwayFromZero)
{
    struct Row
    {
        double x;
        double y;
    };
    // Positions are fractions of the render size, so (0.25, 0.8) centres the text at (270, 1536).
    // With a width of 101 the left edge would be 219.5, which rounds to 220. The last row centres
    // the text on the bottom left corner, so its left edge is negative and a half there rounds
    // further left.
    for (const Row &row : {Row {0.5, 0.5}, Row {0.25, 0.8}, Row {0, 1}}) {
        const Project project = make::project(
            {make::track(TrackKind::text, {make::text(0, 2, {QStringLiteral("Centre"), {}, row.x, row.y})})});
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
    // The middle bar starts and ends at 2, so it gives no overlay, and overlays[1] is the bar from
    // 3 to 5.
    Track bars = captions({{0, 2}, {2, 2}, {3, 5}});
    bars.subtitles->placement = {CaptionPosition::bottom, 0.2};
    const auto overlays = CaptionBurner::overlays(make::project({bars}), portrait);
    ASSERT_EQ(overlays.size(), 2);
    // The text must match the label the helper made from the bar's start, because the frame
    // depends on the size of the drawn text.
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
    // Each row has a single reason to give nothing. The zero render size row, for instance, uses a
    // visible text of two seconds, so the size alone accounts for the empty result.
    const Row rows[] = {
        {"hidden text track",
         make::project({hidden(make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("x"))}))}),
         portrait},
        {"hidden subtitles", make::project({hidden(captions({{0, 2}}))}), portrait},
        {"zero-length text",
         make::project({make::track(TrackKind::text, {make::text(1, 0, QStringLiteral("x"))})}), portrait},
        {"blank text",
         make::project({make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("  "))})}), portrait},
        {"zero render size",
         make::project({make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("x"))})}),
         QSizeF(0, 0)},
        {"empty project", Project(), portrait},
    };
    for (const Row &row : rows)
        EXPECT_TRUE(CaptionBurner::overlays(row.project, row.size).isEmpty()) << row.what;
}

} // namespace
