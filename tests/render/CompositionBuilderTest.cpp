/*
 * Builds compositions from small projects and loaded fixture media, then reads back their tracks,
 * segments, canvas and colour. The fixture puts three media in an asset store, and build() swaps
 * in a test's tracks before it calls CompositionBuilder. Results are found by id: pictures through
 * videoTrackIDs, keyed by project track, and sound lanes through audioTrackIDs, keyed by clip. The
 * filler movie has to be set before building by the tests that want it, and others rest on its
 * absence.
 */
#include "render/composition/CompositionBuilder.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"

#include <gtest/gtest.h>

using av::MediaTime;
using make::clip;
using make::placeholder;
using make::track;

namespace {

MediaTime at(double seconds)
{
    return MediaTime::fromSeconds(seconds);
}

// The media segments of a composition track as {target start, duration, source start} in seconds.
struct Piece
{
    double at;
    double duration;
    double source;

    // Doubles are compared exactly, so an expected value must be what a whole number of ticks
    // gives in seconds, such as 1.0 / 600 for one tick.
    bool operator==(const Piece &) const = default;
};

std::vector<Piece> pieces(const BuiltComposition &built, int32_t trackID)
{
    std::vector<Piece> found;
    for (const av::CompositionSegment &segment : built.composition.track(trackID)->segments()) {
        // Empty segments are the gaps between clips. Leaving them out means an index into the
        // result can differ from one into segments(): a clip starting at 2 is piece 0 but segment
        // 1.
        if (!segment.isEmpty())
            found.push_back({segment.target.start.seconds(), segment.target.duration.seconds(),
                             segment.source.start.seconds()});
    }
    return found;
}

class CompositionBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const LoadedAsset &asset : {movie, sound, silent})
            assets.insert(asset);
    }

    std::optional<BuiltComposition> build(const QList<Track> &tracks,
                                          const CompositionBuilder::Output &output = {})
    {
        // The tracks are replaced on each call while the store stays as it is, so a test can build
        // many rows in a loop and a filler once set remains for the later ones.
        project.tracks = tracks;
        return CompositionBuilder::build(project, assets, output);
    }

    LoadedAsset movie = loadedmedia::longMovie();
    LoadedAsset sound = loadedmedia::longSound();
    // Has a picture but no sound to place: a clip of it gets a video track and no audio lane.
    LoadedAsset silent = loadedmedia::load(fixtures::media(QStringLiteral("silent.mp4")));
    AssetStore assets;
    Project project;
};

} // namespace

TEST_F(CompositionBuilderTest, anEmptyTimelineBuildsNothing)
{
    Track subtitles = track(TrackKind::subtitles, {clip(sound.media.id, 0, 5)});
    Track texts = track(TrackKind::text, {clip(Clip::textAssetID, 0, 5)});
    EXPECT_FALSE(build({}).has_value());
    EXPECT_FALSE(build({subtitles, texts}).has_value());
    // A clip from -5 to 0 ends where the timeline starts, so it leaves no duration to build.
    EXPECT_FALSE(build({track(TrackKind::video, {clip(movie.media.id, -5, 5)})}).has_value());
}

TEST_F(CompositionBuilderTest, aMovieClipPlaysItsPictureAndItsOwnSound)
{
    // Plays the source from 1 to 7 at time 2, so it lasts 6 s and the composition ends at 8.
    const Track video = track(TrackKind::video, {make::sourceClip(movie.media.id, 2, 1, 1 + 6)});
    const auto built = build({video});
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->duration, 8);
    const int32_t picture = built->videoTrackIDs.value(video.id);
    EXPECT_EQ(pieces(*built, picture), (std::vector<Piece> {{2, 6, 1}}));
    const int32_t lane = built->audioTrackIDs.value(video.clips[0].id);
    EXPECT_EQ(built->composition.track(lane)->type(), av::TrackType::audio);
    EXPECT_EQ(pieces(*built, lane), (std::vector<Piece> {{2, 6, 1}}));
    // Segment 0 is the empty stretch before the clip starts at 2, so the media is in segment 1.
    EXPECT_EQ(built->composition.track(picture)->segments()[1].streamIndex, movie.videoTrack->streamIndex);
    EXPECT_EQ(built->composition.track(lane)->segments()[1].streamIndex, movie.audioTrack->streamIndex);
}

TEST_F(CompositionBuilderTest, tracksAreMadeInProjectOrderWithTheFillerLast)
{
    assets.setFiller(loadedmedia::filler());
    const Track top = track(TrackKind::video, {clip(movie.media.id, 0, 2), clip(movie.media.id, 1, 2)});
    const Track music = track(TrackKind::audio, {clip(sound.media.id, 0, 4)});
    const auto built = build({top, music});
    ASSERT_TRUE(built.has_value());
    // Ids count up from 1 as tracks are made: a project track's picture first, then its sound
    // lanes, then the next project track, and the filler after them all.
    EXPECT_EQ(built->videoTrackIDs.value(top.id), 1);
    EXPECT_EQ(built->audioTrackIDs.value(top.clips[0].id), 2);
    EXPECT_EQ(built->audioTrackIDs.value(top.clips[1].id), 3); // overlaps the first: a second lane
    EXPECT_EQ(built->audioTrackIDs.value(music.clips[0].id), 4);
    EXPECT_EQ(built->fillerTrackID, 5);
    EXPECT_EQ(built->composition.tracks().size(), 5);
}

TEST_F(CompositionBuilderTest, hiddenAndSoundlessTracksContributeWhatTheyHave)
{
    // Hiding takes away the picture only; the sound is still placed and the clip still sets the
    // length.
    Track hidden = track(TrackKind::video, {clip(movie.media.id, 0, 12)});
    hidden.isHidden = true;
    const Track quiet = track(TrackKind::video, {clip(silent.media.id, 0, 1)});
    Track empty = track(TrackKind::video);
    const auto built = build({hidden, quiet, empty});
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->duration, 12); // the hidden track still counts
    EXPECT_FALSE(built->videoTrackIDs.contains(hidden.id));
    EXPECT_TRUE(built->audioTrackIDs.contains(hidden.clips[0].id));
    EXPECT_TRUE(built->videoTrackIDs.contains(quiet.id));
    EXPECT_FALSE(built->audioTrackIDs.contains(quiet.clips[0].id));
    EXPECT_FALSE(built->videoTrackIDs.contains(empty.id));
}

TEST_F(CompositionBuilderTest, missingMediaInsertsNothingButTheTrackKeepsItsEntry)
{
    // The random id matches nothing in the store. The clip still gives the timeline its length, so
    // a composition is built, but with no sound lane there is no mix either.
    const Track video = track(TrackKind::video, {clip(QUuid::createUuid(), 0, 3)});
    const auto built = build({video});
    ASSERT_TRUE(built.has_value());
    EXPECT_TRUE(built->videoTrackIDs.contains(video.id));
    EXPECT_TRUE(built->composition.track(built->videoTrackIDs.value(video.id))->segments().isEmpty());
    EXPECT_TRUE(built->audioTrackIDs.isEmpty());
    EXPECT_FALSE(built->audioMix.has_value());
    EXPECT_FALSE(built->fillerTrackID.has_value());
}

TEST_F(CompositionBuilderTest, placeholdersAreLaidAsChunksOfTheFillerMovie)
{
    struct Row
    {
        const char *name;
        double start;
        double length;
        std::vector<Piece> expected;
    };
    // The filler is 60 s long, so 150 s is laid as 60 + 60 + 30, each chunk from the filler's
    // start. Short remainders depend on the tick of 1/600 s: 0.0008 s is 0.48 of a tick and rounds
    // to none, while 0.001 s is 0.6 and rounds to one. The 0.0004 s rows are dropped in the same
    // way, even as a whole placeholder.
    const Row rows[] = {
        {"150 s", 5, 150, {{5, 60, 0}, {65, 60, 0}, {125, 30, 0}}},
        {"exactly one movie", 0, 60, {{0, 60, 0}}},
        {"a remainder too short to lay", 0, 60.0004, {{0, 60, 0}}},
        {"a remainder that rounds to no tick", 0, 60.0008, {{0, 60, 0}}},
        {"a remainder of one tick", 0, 60.001, {{0, 60, 0}, {60, 1.0 / 600, 0}}},
        {"0.0004 s", 0, 0.0004, {}},
    };
    for (const Row &row : rows) {
        assets.setFiller(loadedmedia::filler());
        const Track slotTrack = track(TrackKind::video, {placeholder(row.start, row.length)});
        const auto built = build({slotTrack});
        ASSERT_TRUE(built.has_value()) << row.name;
        EXPECT_EQ(pieces(*built, built->videoTrackIDs.value(slotTrack.id)), row.expected) << row.name;
    }
}

TEST_F(CompositionBuilderTest, withoutTheFillerPlaceholdersAndGapsGetNothing)
{
    const Track slotTrack = track(TrackKind::video, {placeholder(0, 10)});
    const auto built = build({slotTrack});
    ASSERT_TRUE(built.has_value());
    EXPECT_FALSE(built->fillerTrackID.has_value());
    EXPECT_TRUE(built->composition.track(built->videoTrackIDs.value(slotTrack.id))->segments().isEmpty());
    // The one track is the placeholder's own, left empty; no track is added for a filler that was
    // not set.
    EXPECT_EQ(built->composition.tracks().size(), 1);
}

TEST_F(CompositionBuilderTest, theFillerLiesUnderTheWholeTimelineEvenForSoundAlone)
{
    assets.setFiller(loadedmedia::filler());
    const auto built
        = build({track(TrackKind::audio, {clip(sound.media.id, 0, 25), clip(sound.media.id, 100, 20)})});
    ASSERT_TRUE(built.has_value());
    ASSERT_TRUE(built->fillerTrackID.has_value());
    // The last clip ends at 100 + 20 = 120, which takes two chunks of 60 s. They run through the
    // silence from 25 to 100 without a break.
    EXPECT_EQ(pieces(*built, *built->fillerTrackID), (std::vector<Piece> {{0, 60, 0}, {60, 60, 0}}));
    EXPECT_EQ(built->composition.duration(), at(120));
}

TEST_F(CompositionBuilderTest, soundLanesAreReusedOnceTheirLastClipHasEnded)
{
    struct Row
    {
        const char *name;
        double secondStart; // the first clip plays 0...5
        bool sharesLane;
    };
    // A lane counts as free when the overlap is no more than 0.001 s, so clips meant to meet end
    // to end stay together despite small rounding in their times.
    const Row rows[] = {
        {"end to end", 5, true},          {"0.0005 s overlap", 4.9995, true},
        {"0.001 s overlap", 4.999, true}, {"0.002 s overlap", 4.998, false},
        {"one second overlap", 4, false},
    };
    for (const Row &row : rows) {
        const Track audio
            = track(TrackKind::audio, {clip(sound.media.id, 0, 5), clip(sound.media.id, row.secondStart, 5)});
        const auto built = build({audio});
        ASSERT_TRUE(built.has_value());
        const int32_t first = built->audioTrackIDs.value(audio.clips[0].id);
        const int32_t second = built->audioTrackIDs.value(audio.clips[1].id);
        EXPECT_EQ(first == second, row.sharesLane) << row.name;
    }
}

TEST_F(CompositionBuilderTest, lanesAreFilledInOrderOfStartAndNeverSharedBetweenTracks)
{
    // Listed out of order: the clip at 0 takes the first lane, the later two reuse it in turn.
    const Track a
        = track(TrackKind::audio,
                {clip(sound.media.id, 10, 2), clip(sound.media.id, 0, 5), clip(sound.media.id, 5, 5)});
    const Track b = track(TrackKind::audio, {clip(sound.media.id, 20, 2)});
    const auto built = build({a, b});
    ASSERT_TRUE(built.has_value());
    const int32_t lane = built->audioTrackIDs.value(a.clips[1].id);
    EXPECT_EQ(built->audioTrackIDs.value(a.clips[0].id), lane);
    EXPECT_EQ(built->audioTrackIDs.value(a.clips[2].id), lane);
    // The first lane is free from 12 on, yet the clip at 20 gets a new one because it belongs to
    // another track.
    EXPECT_NE(built->audioTrackIDs.value(b.clips[0].id), lane);
    EXPECT_EQ(pieces(*built, lane), (std::vector<Piece> {{0, 5, 0}, {5, 5, 0}, {10, 2, 0}}));
}

TEST_F(CompositionBuilderTest, soundIsCutAtTheEndOfItsMediaAndOfTheTimeline)
{
    const Track voice
        = track(TrackKind::audio, {make::sourceClip(sound.media.id, 0, 25, 25 + 10)}); // 5 s of media remain
    const Track tail = track(TrackKind::audio,
                             {make::sourceClip(sound.media.id, 1, 29.995, 29.995 + 2)}); // 0.005 s remain
    const Track picture = track(TrackKind::video, {clip(movie.media.id, 0, 4)});
    const auto built = build({picture, voice, tail});
    ASSERT_TRUE(built.has_value());
    // The clip asks for 10 s from 25 on, but the media ends at 30, so 5 s are laid. The 4 s
    // picture does not shorten it, as the timeline runs to the end of its longest track.
    EXPECT_EQ(pieces(*built, built->audioTrackIDs.value(voice.clips[0].id)),
              (std::vector<Piece> {{0, 5, 25}}));
    // The 0.005 s left of the media is too little to place, so the clip gets no lane at all.
    EXPECT_FALSE(built->audioTrackIDs.contains(tail.clips[0].id));
}

TEST_F(CompositionBuilderTest, aClipRunningBackwardsPlacesNothing)
{
    const Clip backwards = make::sourceClip(movie.media.id, 0, 5, 2);
    // The source runs from 5 back to 2, a negative length. The second clip starts at the same time
    // and is placed in full, so the first neither takes up room nor shifts it.
    const Track video = track(TrackKind::video, {backwards, clip(movie.media.id, 0, 3)});
    const auto built = build({video});
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(pieces(*built, built->videoTrackIDs.value(video.id)), (std::vector<Piece> {{0, 3, 0}}));
    EXPECT_FALSE(built->audioTrackIDs.contains(backwards.id));
}

TEST_F(CompositionBuilderTest, anAbsurdlyLongTimelineIsHeldToOneDay)
{
    assets.setFiller(loadedmedia::filler());
    // Without the limit, a placeholder of 1e12 s would need more than sixteen billion chunks of 60
    // s. The movie and the music both start beyond the limit.
    const Track slotTrack = track(TrackKind::video, {placeholder(0, 1e12), clip(movie.media.id, 2e12, 5)});
    const Track music = track(TrackKind::audio, {clip(sound.media.id, 1e11, 5)});
    const auto built = build({slotTrack, music});
    ASSERT_TRUE(built.has_value());
    EXPECT_EQ(built->duration, CompositionBuilder::maximumDuration);
    EXPECT_EQ(built->composition.duration(), at(CompositionBuilder::maximumDuration));
    // One day is 86400 s, and 86400 / 60 = 1440 chunks.
    EXPECT_EQ(pieces(*built, built->videoTrackIDs.value(slotTrack.id)).size(), 1440u);
    EXPECT_FALSE(built->audioTrackIDs.contains(music.clips[0].id));
    EXPECT_EQ(built->videoComposition.instructions.last().timeRange().end(),
              at(CompositionBuilder::maximumDuration));
}

TEST_F(CompositionBuilderTest, theOutputDecidesCanvasAndDynamicRange)
{
    const LoadedAsset hlg = loadedmedia::load(fixtures::media(QStringLiteral("hlg.mp4")));
    assets.insert(hlg);
    const Track sdrOnly = track(TrackKind::video, {clip(movie.media.id, 0, 1)});
    const Track withHLG = track(TrackKind::video, {clip(hlg.media.id, 0, 1)});
    struct Row
    {
        const char *name;
        Track track;
        // Filled by position in the rows below, so a change to the order of Output's fields would
        // change what they ask for.
        CompositionBuilder::Output output;
        QSizeF renderSize;
        bool isHDR;
    };
    // HDR needs both the request and a clip that has it: the same HLG clip comes out as SDR under
    // the default output, and asking for HDR over an SDR movie changes nothing. Without an
    // explicit canvas the size is 1080 by 1920.
    const Row rows[] = {
        {"preview", withHLG, {}, {1080, 1920}, false},
        {"HDR asked, HDR shown", withHLG, {std::nullopt, 30, true, false}, {1080, 1920}, true},
        {"HDR asked, nothing HDR", sdrOnly, {std::nullopt, 30, true, false}, {1080, 1920}, false},
        {"explicit canvas", sdrOnly, {QSizeF(2160, 3840), 60, false, true}, {2160, 3840}, false},
    };
    for (const Row &row : rows) {
        const auto built = build({row.track}, row.output);
        ASSERT_TRUE(built.has_value()) << row.name;
        EXPECT_EQ(built->renderSize, row.renderSize) << row.name;
        EXPECT_EQ(built->videoComposition.renderSize, row.renderSize) << row.name;
        EXPECT_EQ(built->isHDR, row.isHDR) << row.name;
        // The colour has to agree with the isHDR flag, so both are checked against the same
        // expected value.
        EXPECT_EQ(built->videoComposition.color, row.isHDR ? av::VideoColor::hlg() : av::VideoColor::sdr())
            << row.name;
    }
}
