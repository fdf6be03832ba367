/*
 * Checks how CompositionBuilder cuts a timeline into stretches, one compositor instruction each,
 * and what every stretch draws. The fixture holds a long movie and a filler; a test builds its
 * tracks against them and compares the instructions in ticks of 1/600 s. Layers are listed from
 * the top track down, with the filler last when there is one. The remaining tests cover placement,
 * opacity, rounding at the end, frame duration and burned-in overlays.
 */
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "render/composition/CompositionBuilder.h"

#include <gtest/gtest.h>

using av::CompositorInstruction;
using av::MediaTime;
using make::clip;
using make::placeholder;
using make::track;

namespace {

class VideoCompositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        assets.insert(movie);
        assets.setFiller(filler);
    }

    // Leaves the tracks in the fixture's project, and expects the builder to give a result. The
    // default output stands for a 1080 x 1920 canvas, as the placement test relies on.
    BuiltComposition build(const QList<Track> &tracks, const CompositionBuilder::Output &output = {})
    {
        project.tracks = tracks;
        return CompositionBuilder::build(project, assets, output).value();
    }

    // Each stretch as {start, end} in ticks of 1/600 s and its layers' track ids.
    struct Stretch
    {
        qint64 start;
        qint64 end;
        QList<int32_t> layers;

        bool operator==(const Stretch &) const = default;
    };

    // Flattens the instructions into values that compare in one step. On the way it checks that
    // each instruction asks for the source tracks of its layers, in the same order, so that no
    // layer lacks its frame and no unused track is decoded.
    static std::vector<Stretch> stretches(const BuiltComposition &built)
    {
        std::vector<Stretch> found;
        for (const CompositorInstruction &instruction : built.videoComposition.instructions) {
            QList<int32_t> layers;
            for (const CompositorInstruction::Layer &layer : instruction.layers())
                layers.append(layer.trackID);
            EXPECT_EQ(instruction.requiredSourceTrackIDs(), layers);
            found.push_back(
                {instruction.timeRange().start.value(), instruction.timeRange().end().value(), layers});
        }
        return found;
    }

    LoadedAsset movie = loadedmedia::longMovie();
    LoadedAsset filler = loadedmedia::filler();
    AssetStore assets;
    Project project;
};

} // namespace

TEST_F(VideoCompositionTest, stretchesAreCutAtClipEdgesWithLayersFromTheTopDownToTheFiller)
{
    const Track top = track(TrackKind::video, {clip(movie.media.id, 0, 10)});
    const Track below = track(TrackKind::video, {clip(movie.media.id, 4, 2)});
    const BuiltComposition built = build({top, below});
    const int32_t t0 = built.videoTrackIDs.value(top.id);
    const int32_t t1 = built.videoTrackIDs.value(below.id);
    const int32_t f = *built.fillerTrackID;
    // The lower clip runs from 4 s to 6 s, which is ticks 2400 to 3600, and cuts the upper clip's
    // ten seconds into three. In the middle stretch the lower layer is listed beneath the upper
    // one.
    EXPECT_EQ(stretches(built),
              (std::vector<Stretch> {{0, 2400, {t0, f}}, {2400, 3600, {t0, t1, f}}, {3600, 6000, {t0, f}}}));
}

TEST_F(VideoCompositionTest, edgesCloserThanHalfAMillisecondMakeNoStretch)
{
    struct Row
    {
        const char *name;
        double secondStart; // the first clip plays 0...5 on the top track
        std::vector<qint64> starts;
    };
    // Two edges count as one unless they are more than 0.0005 s apart. In the second row 5.0006 s
    // is 3000.36 ticks, which rounds to 3000, so two stretches begin at the same tick. In the
    // third row the empty second between the clips is a stretch of its own.
    const Row rows[] = {
        {"0.0004 s apart", 5.0004, {0, 3000}},
        {"0.0006 s apart", 5.0006, {0, 3000, 3000}}, // a stretch shorter than a tick still exists
        {"a second apart", 6, {0, 3000, 3600}},
    };
    for (const Row &row : rows) {
        const Track first = track(TrackKind::video, {clip(movie.media.id, 0, 5)});
        const Track second = track(TrackKind::video, {clip(movie.media.id, row.secondStart, 3)});
        std::vector<qint64> starts;
        for (const Stretch &stretch : stretches(build({first, second})))
            starts.push_back(stretch.start);
        EXPECT_EQ(starts, row.starts) << row.name;
    }
}

TEST_F(VideoCompositionTest, hiddenTracksAddNoEdgesAndNoLayers)
{
    const Track top = track(TrackKind::video, {clip(movie.media.id, 0, 10)});
    Track hidden = track(TrackKind::video, {clip(movie.media.id, 3, 2)});
    hidden.isHidden = true;
    const BuiltComposition built = build({hidden, top});
    const int32_t t = built.videoTrackIDs.value(top.id);
    // The hidden clip would have cut at ticks 1800 and 3000; the single stretch shows that neither
    // edge was used, although its track stands on top.
    EXPECT_EQ(stretches(built), (std::vector<Stretch> {{0, 6000, {t, *built.fillerTrackID}}}));
}

TEST_F(VideoCompositionTest, gapsAndMissingMediaLeaveTheTrackWithoutALayer)
{
    const Track top
        = track(TrackKind::video,
                {clip(movie.media.id, 0, 2), clip(QUuid::createUuid(), 2, 2), clip(movie.media.id, 6, 2)});
    const BuiltComposition built = build({top});
    const int32_t t = built.videoTrackIDs.value(top.id);
    const int32_t f = *built.fillerTrackID;
    // The clip with the unknown asset still contributes its edges at 2 s and 4 s. It and the gap
    // after it therefore stay two stretches, although both show just the filler.
    EXPECT_EQ(stretches(built),
              (std::vector<Stretch> {
                  {0, 1200, {t, f}}, {1200, 2400, {f}}, {2400, 3600, {f}}, {3600, 4800, {t, f}}}));
}

TEST_F(VideoCompositionTest, withoutAFillerStretchesMayHaveNoLayersAtAll)
{
    AssetStore bare;
    bare.insert(movie);
    project.tracks = {track(TrackKind::video, {clip(movie.media.id, 0, 2), placeholder(2, 2)})};
    const auto built = CompositionBuilder::build(project, bare, {});
    ASSERT_TRUE(built.has_value());
    const int32_t t = built->videoTrackIDs.value(project.tracks[0].id);
    // The placeholder has no filler to draw, yet its time is still covered by an instruction, with
    // an empty layer list.
    EXPECT_EQ(stretches(*built), (std::vector<Stretch> {{0, 1200, {t}}, {1200, 2400, {}}}));
}

TEST_F(VideoCompositionTest, placeholdersAndTheFillerAreStretchedToCoverTheCanvas)
{
    Clip slot = placeholder(0, 5);
    slot.transform.scale = 0.5; // a slot's own framing is not used
    slot.transform.cropLeft = 0.2;
    const Track slotTrack = track(TrackKind::video, {slot});
    const BuiltComposition built = build({slotTrack}, {QSizeF(1920, 1080), 30, false, false});
    const auto &layers = built.videoComposition.instructions[0].layers();
    ASSERT_EQ(layers.size(), 2);
    for (const CompositorInstruction::Layer &layer : layers) {
        // The 180 x 320 filler on a 1920 x 1080 canvas, scaled until it covers the whole canvas.
        EXPECT_EQ(layer.transform.mapRect(QRectF(0, 0, 180, 320)),
                  QRectF(0, -1166.6666666666667, 1920, 3413.3333333333335));
        EXPECT_FALSE(layer.cropRect.has_value());
        EXPECT_EQ(layer.opacity, 1.0f);
    }
}

TEST_F(VideoCompositionTest, trackOpacityBelowAlmostOneFadesItsLayers)
{
    struct Row
    {
        double opacity;
        float layer;
    };
    // From 0.999 up a track counts as fully opaque; below that its value is used as it is, held
    // between 0 and 1. So 0.9989 passes through, -0.5 becomes 0 and 3 becomes 1.
    const Row rows[]
        = {{1, 1}, {0.9995, 1}, {0.999, 1}, {0.9989, 0.9989f}, {0.5, 0.5f}, {0, 0}, {-0.5, 0}, {3, 1}};
    for (const Row &row : rows) {
        Track faded = track(TrackKind::video, {clip(movie.media.id, 0, 5)});
        faded.opacity = row.opacity;
        const BuiltComposition built = build({faded});
        const auto &layers = built.videoComposition.instructions[0].layers();
        // Holds for opacity 0 as well: an invisible track keeps its layer.
        ASSERT_EQ(layers.size(), 2);
        EXPECT_EQ(layers[0].opacity, row.layer) << row.opacity;
        EXPECT_EQ(layers[1].opacity, 1.0f) << row.opacity; // the filler is never faded
    }
}

TEST_F(VideoCompositionTest, aLayerCarriesItsClipsPlacement)
{
    Clip framed = clip(movie.media.id, 0, 5);
    framed.transform.scale = 2;
    framed.transform.offsetX = 0.25;
    framed.transform.cropTop = 0.1;
    const BuiltComposition built = build({track(TrackKind::video, {framed})});
    // Compared with the builder's own placement function, so this shows that the clip's framing
    // reaches the layer, not that the geometry is right.
    const auto expected = CompositionBuilder::placement(movie, framed.transform, {1080, 1920});
    const CompositorInstruction::Layer &layer = built.videoComposition.instructions[0].layers()[0];
    EXPECT_EQ(layer.transform, expected.transform);
    EXPECT_EQ(layer.cropRect, expected.cropRect);
}

TEST_F(VideoCompositionTest, theLastStretchReachesTheCompositionsOwnEnd)
{
    // At 0.0009 s (0.54 tick, so tick 1) for 2.0009 s (1200.54 ticks, so 1201): the track ends at
    // tick 1202, while the last clip edge, 2.0018 s, is tick 1201.
    const BuiltComposition built = build({track(TrackKind::video, {clip(movie.media.id, 0.0009, 2.0009)})});
    // Start and length are rounded separately, 1 + 1201 = 1202, one tick past the rounded last
    // edge. An instruction ending at 1201 would leave the final tick uncovered.
    EXPECT_EQ(built.composition.duration(), MediaTime(1202, 600));
    EXPECT_EQ(built.videoComposition.instructions.last().timeRange().end(), MediaTime(1202, 600));
    EXPECT_EQ(built.videoComposition.instructions.last().timeRange().start, MediaTime(1, 600));
}

TEST_F(VideoCompositionTest, recomputedOnItsOwnWithoutAnEndItStopsAtTheLastEdge)
{
    const Track top = track(TrackKind::video, {clip(movie.media.id, 0.0009, 2.0009)});
    project.tracks = {top};
    const BuiltComposition built = build({top});
    // The last argument is the composition's end. Without it the last edge decides: 2.0018 s is
    // 1201.08 ticks, so 1201, one tick less than in a full build.
    const av::VideoComposition alone = CompositionBuilder::videoComposition(
        project, assets, built.videoTrackIDs, built.fillerTrackID, built.duration, {}, std::nullopt);
    EXPECT_EQ(alone.instructions.last().timeRange().end(), MediaTime(1201, 600));
}

TEST_F(VideoCompositionTest, frameDurationFollowsTheFrameRate)
{
    const Track top = track(TrackKind::video, {clip(movie.media.id, 0, 1)});
    struct Row
    {
        int rate;
        MediaTime frame;
    };
    // A rate of zero or less is treated as one frame a second. Value and timescale are compared
    // separately, so 2/60 would not pass for 1/30.
    for (const Row &row : {Row {30, {1, 30}}, Row {60, {1, 60}}, Row {0, {1, 1}}, Row {-24, {1, 1}}}) {
        const BuiltComposition built = build({top}, {std::nullopt, row.rate, false, false});
        EXPECT_EQ(built.videoComposition.frameDuration.value(), row.frame.value()) << row.rate;
        EXPECT_EQ(built.videoComposition.frameDuration.timescale(), row.frame.timescale()) << row.rate;
    }
}

TEST_F(VideoCompositionTest, aTimelineTooShortForAStretchHasNoInstructions)
{
    // The clip's two edges are exactly 0.0005 s apart, and a stretch needs more than that. The
    // build itself still succeeds.
    const BuiltComposition built = build({track(TrackKind::video, {clip(movie.media.id, 0, 0.0005)})});
    EXPECT_TRUE(built.videoComposition.instructions.isEmpty());
}

TEST_F(VideoCompositionTest, burnedInOverlaysGoToTheStretchesTheyOverlapByMoreThanHalfAMillisecond)
{
    // The text ends at 2.0004 s, 0.0004 s into the stretch that begins at 2 s: too little to be
    // drawn there.
    const Clip text = make::text(1, 1.0004, {QStringLiteral("Hello"), CaptionStyle {}, 0.5, 0.5});
    const QList<Track> tracks {track(TrackKind::text, {text}), track(TrackKind::video, {placeholder(2, 3)}),
                               track(TrackKind::video, {clip(movie.media.id, 0, 10)})};
    struct Row
    {
        bool burn;
        std::vector<std::vector<double>> starts; // of the overlays in each stretch
    };
    // The video edges give the stretches 0 to 2, 2 to 5 and 5 to 10 s; the text adds no cut. The
    // first carries the text, which starts at 1, the second the placeholder's own overlay, which
    // starts at 2, and the last none. Without burning in, all three are empty.
    for (const Row &row : {Row {true, {{1}, {2}, {}}}, Row {false, {{}, {}, {}}}}) {
        const BuiltComposition built = build(tracks, {std::nullopt, 30, false, row.burn});
        std::vector<std::vector<double>> starts;
        for (const CompositorInstruction &instruction : built.videoComposition.instructions) {
            starts.emplace_back();
            for (const CompositorInstruction::Overlay &overlay : instruction.overlays())
                starts.back().push_back(overlay.start);
        }
        EXPECT_EQ(starts, row.starts) << row.burn;
    }
}
