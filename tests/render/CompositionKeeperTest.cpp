// The kept composition against a whole build: after every edit of a series that touches each thing
// a build reads, the kept build must equal a whole build of the same project, and the update must
// say which parts the player has to take.

#include "render/composition/CompositionKeeper.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "render/composition/ClipCover.h"
#include "render/composition/ClipPieces.h"
#include "render/composition/SpanRelay.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <functional>

using av::CompositorInstruction;
using make::clip;
using make::placeholder;
using make::track;

namespace {

using Update = CompositionKeeper::Update;

// Walks both instruction lists in step and names the index in a failure. Time ranges, layers and
// source tracks are compared by value, overlays by their number.
void expectSameInstructions(const av::VideoComposition &kept, const av::VideoComposition &whole)
{
    EXPECT_EQ(kept.renderSize, whole.renderSize);
    EXPECT_EQ(kept.frameDuration, whole.frameDuration);
    EXPECT_EQ(kept.color, whole.color);
    // The loop indexes both lists with the same i, so the sizes must agree first. ASSERT returns
    // from this helper alone, and expectSameBuild() goes on to the audio mix.
    ASSERT_EQ(kept.instructions.size(), whole.instructions.size());
    for (qsizetype i = 0; i < kept.instructions.size(); ++i) {
        const CompositorInstruction &a = kept.instructions.at(i);
        const CompositorInstruction &b = whole.instructions.at(i);
        EXPECT_EQ(a.timeRange(), b.timeRange()) << "instruction " << i;
        EXPECT_EQ(a.layers(), b.layers()) << "instruction " << i;
        EXPECT_EQ(a.requiredSourceTrackIDs(), b.requiredSourceTrackIDs()) << "instruction " << i;
        EXPECT_EQ(a.overlays().size(), b.overlays().size()) << "instruction " << i;
    }
}

// Two builds without a mix count as equal; one with and one without fail before either is
// dereferenced. Lanes are compared by position, so the order of the input parameters counts too.
void expectSameMix(const std::optional<av::AudioMix> &kept, const std::optional<av::AudioMix> &whole)
{
    ASSERT_EQ(kept.has_value(), whole.has_value());
    if (!kept)
        return;
    ASSERT_EQ(kept->inputParameters.size(), whole->inputParameters.size());
    for (qsizetype i = 0; i < kept->inputParameters.size(); ++i) {
        EXPECT_EQ(kept->inputParameters.at(i).trackID(), whole->inputParameters.at(i).trackID())
            << "lane " << i;
        EXPECT_EQ(kept->inputParameters.at(i).changes(), whole->inputParameters.at(i).changes())
            << "lane " << i;
    }
}

void expectSameTracks(const av::Composition &kept, const av::Composition &whole)
{
    ASSERT_EQ(kept.tracks().size(), whole.tracks().size());
    for (qsizetype t = 0; t < kept.tracks().size(); ++t) {
        const av::CompositionTrack &a = kept.tracks().at(t);
        const av::CompositionTrack &b = whole.tracks().at(t);
        EXPECT_EQ(a.trackID(), b.trackID());
        EXPECT_EQ(a.type(), b.type());
        ASSERT_EQ(a.segments().size(), b.segments().size()) << "track " << a.trackID();
        for (qsizetype s = 0; s < a.segments().size(); ++s) {
            EXPECT_EQ(a.segments().at(s).asset, b.segments().at(s).asset);
            EXPECT_EQ(a.segments().at(s).source, b.segments().at(s).source);
            EXPECT_EQ(a.segments().at(s).target, b.segments().at(s).target);
        }
    }
}

// Takes optionals because a timeline without clips has no build; two missing builds are equal.
// Each helper stops at its own first mismatch in size without stopping the others.
void expectSameBuild(const std::optional<BuiltComposition> &kept,
                     const std::optional<BuiltComposition> &whole)
{
    ASSERT_EQ(kept.has_value(), whole.has_value());
    if (!kept)
        return;
    EXPECT_EQ(kept->duration, whole->duration);
    EXPECT_EQ(kept->renderSize, whole->renderSize);
    EXPECT_EQ(kept->isHDR, whole->isHDR);
    EXPECT_EQ(kept->fillerTrackID, whole->fillerTrackID);
    EXPECT_EQ(kept->videoTrackIDs, whole->videoTrackIDs);
    EXPECT_EQ(kept->audioTrackIDs, whole->audioTrackIDs);
    EXPECT_EQ(kept->soundLanes, whole->soundLanes);
    EXPECT_EQ(kept->stretches, whole->stretches);
    expectSameTracks(kept->composition, whole->composition);
    expectSameInstructions(kept->videoComposition, whole->videoComposition);
    expectSameMix(kept->audioMix, whole->audioMix);
}

class CompositionKeeperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        assets.insert(movie);
        assets.insert(sound);
        assets.setFiller(loadedmedia::filler());
    }

    // Two video tracks (the lower one with overlapping clips and a slot, half opaque), a voice
    // track, a ducking music track and a text track.
    Project start() const
    {
        // A clip is given as media, start and length: this track shows 0 to 4 and 6 to 9, with a
        // gap where the lower track is seen alone.
        Track top = track(TrackKind::video, {clip(movie.media.id, 0, 4), clip(movie.media.id, 6, 3)});
        // The clips run 1 to 6 and 3 to 7, so they overlap from 3 to 6. The slot at 8 to 10 ends
        // together with the music, so moves that stay below 10 keep the timeline's length.
        Track lower = track(TrackKind::video,
                            {clip(movie.media.id, 1, 5), clip(movie.media.id, 3, 4), placeholder(8, 2)});
        lower.opacity = 0.5;
        const Track voice
            = track(TrackKind::audio, {clip(sound.media.id, 0.5, 2), clip(sound.media.id, 5, 2)});
        Track music = track(TrackKind::audio, {clip(sound.media.id, 0, 10)});
        music.ducks = true;
        const Track titles = track(TrackKind::text, {make::text(1, 2, QStringLiteral("Hello"))});
        // The edits address tracks by this order: 0 top, 1 lower, 2 voice, 3 music, 4 titles.
        // Another order here would send them to the wrong tracks.
        return make::project({top, lower, voice, music, titles});
    }

    // The reference for the kept build: made from nothing but the project and the store, with HDR
    // decided from the same two.
    std::optional<BuiltComposition> whole(const Project &project) const
    {
        CompositionBuilder::Output output;
        output.hdr = CompositionBuilder::isHDR(project, assets);
        return CompositionBuilder::build(project, assets, output);
    }

    LoadedAsset movie = loadedmedia::longMovie();
    LoadedAsset sound = loadedmedia::longSound();
    AssetStore assets;
};

// An edit of the project, with the parts of the build it should leave the player to take.
struct Edit
{
    const char *name;
    std::function<void(Project &)> change;
    Update expected;
};

// Hands out a reference into the project, good until clips are added to the track or removed. Both
// indices must exist in the project as the earlier edits left it.
Clip &clipAt(Project &project, qsizetype track, qsizetype clip)
{
    return project.tracks[track].clips[clip];
}

const Update rebuildWhole {true, false, false};
const Update rebuildMix {false, true, false};
const Update rebuildPicture {false, false, true};
const Update rebuildNothing {false, false, false};

// The edits add up: each works on the project the ones before it left, so the order matters and an
// index may mean another clip further down. The lower track's slot, for example, is clip 2 until
// the overlapping clip is removed and clip 1 after that. An edit put in the middle can change what
// later ones touch.
const QList<Edit> edits {
    {"a voice clip's level", [](Project &p) { clipAt(p, 2, 0).volume = 0.5f; }, rebuildMix},
    {"the music's level", [](Project &p) { clipAt(p, 3, 0).volume = 1.2f; }, rebuildMix},
    {"a picture's level", [](Project &p) { clipAt(p, 0, 1).volume = 0.3f; }, rebuildMix},
    {"a voice silenced: the ducking moves", [](Project &p) { clipAt(p, 2, 1).volume = 0; }, rebuildMix},
    {"the voice sounds again", [](Project &p) { clipAt(p, 2, 1).volume = 0.8f; }, rebuildMix},
    {"the voice track's level", [](Project &p) { p.tracks[2].volume = 0.4f; }, rebuildMix},
    {"the voice track muted", [](Project &p) { p.tracks[2].isMuted = true; }, rebuildMix},
    {"the voice track unmuted", [](Project &p) { p.tracks[2].isMuted = false; }, rebuildMix},
    {"the music soloed", [](Project &p) { p.tracks[3].isSolo = true; }, rebuildMix},
    {"solo ends", [](Project &p) { p.tracks[3].isSolo = false; }, rebuildMix},
    {"the music no longer ducks", [](Project &p) { p.tracks[3].ducks = false; }, rebuildMix},
    {"the music ducks again", [](Project &p) { p.tracks[3].ducks = true; }, rebuildMix},
    {"a top clip scaled", [](Project &p) { clipAt(p, 0, 0).transform.scale = 1.5; }, rebuildPicture},
    {"a top clip moved on the canvas and cropped",
     [](Project &p) {
         clipAt(p, 0, 1).transform.offsetX = 0.2;
         clipAt(p, 0, 1).transform.cropTop = 0.1;
     },
     rebuildPicture},
    {"the covered overlapping clip framed", [](Project &p) { clipAt(p, 1, 1).transform.scale = 2; },
     rebuildPicture},
    {"the first overlapping clip framed", [](Project &p) { clipAt(p, 1, 0).transform.offsetY = -0.3; },
     rebuildPicture},
    {"a slot framed", [](Project &p) { clipAt(p, 1, 2).transform.scale = 3; }, rebuildPicture},
    {"the lower track's opacity", [](Project &p) { p.tracks[1].opacity = 0.8; }, rebuildPicture},
    {"framing and level at once",
     [](Project &p) {
         clipAt(p, 0, 0).transform.scale = 0.7;
         clipAt(p, 3, 0).volume = 0.6f;
     },
     Update {false, true, true}},
    {"a track renamed", [](Project &p) { p.tracks[0].name = QStringLiteral("Main"); }, rebuildNothing},
    {"a text's words", [](Project &p) { clipAt(p, 4, 0).text->text = QStringLiteral("Bye"); },
     rebuildNothing},
    {"a track locked", [](Project &p) { p.tracks[1].isLocked = true; }, rebuildNothing},
    {"a clip moved", [](Project &p) { clipAt(p, 0, 1).timelineStart = 7; }, rebuildWhole},
    {"a clip trimmed", [](Project &p) { clipAt(p, 2, 0).sourceEnd = 1.5; }, rebuildWhole},
    {"a clip slipped", [](Project &p) { clipAt(p, 0, 0).sourceStart = 1; }, rebuildWhole},
    {"a clip removed", [](Project &p) { p.tracks[1].clips.removeAt(1); }, rebuildWhole},
    {"a clip added past the end",
     [](Project &p) { p.tracks[0].clips.append(make::clip(p.tracks[0].clips.first().assetID, 12, 2)); },
     rebuildWhole},
    {"the clip that ends the timeline shortened", [](Project &p) { p.tracks[0].clips.last().sourceEnd -= 1; },
     rebuildWhole},
    {"a picture moved to the track below",
     [](Project &p) {
         // Clip 1 was moved to 7 earlier and now goes to 6.5 on the lower track. Appended behind
         // the slot that starts at 8, it is out of order until normalize() sorts the clips by
         // start.
         Clip moved = p.tracks[0].clips.takeAt(1);
         moved.timelineStart = 6.5;
         p.tracks[1].clips.append(moved);
         p.tracks[1].normalize();
     },
     rebuildWhole},
    {"a voice moved later", [](Project &p) { clipAt(p, 2, 1).timelineStart = 8; }, rebuildWhole},
    {"a voice moved onto the music, which needs a second lane",
     [](Project &p) {
         // The voice lands at 3, inside the music's 0 to 10, and the two sounds overlap. It needs
         // no normalize(): the music starts at 0, so the appended clip is already in order, and
         // the music remains clip 0 for the last edit.
         Clip moved = p.tracks[2].clips.takeAt(0);
         moved.timelineStart = 3;
         p.tracks[3].clips.append(moved);
     },
     rebuildWhole},
    {"a text moved", [](Project &p) { clipAt(p, 4, 0).timelineStart = 5; }, rebuildNothing},
    {"the lower track hidden", [](Project &p) { p.tracks[1].isHidden = true; }, rebuildWhole},
    {"framing on the hidden track", [](Project &p) { clipAt(p, 1, 0).transform.scale = 1.2; },
     rebuildNothing},
    {"the lower track shown", [](Project &p) { p.tracks[1].isHidden = false; }, rebuildWhole},
    {"a track added", [](Project &p) { p.tracks.append(make::track(TrackKind::video)); }, rebuildWhole},
    {"a track removed", [](Project &p) { p.tracks.removeLast(); }, rebuildWhole},
    {"the canvas made square", [](Project &p) { p.aspect = AspectPreset::square; }, rebuildWhole},
    {"the music's level after the canvas", [](Project &p) { clipAt(p, 3, 0).volume = 0.9f; }, rebuildMix},
};

// Turns an update into text for a readable failure. A whole update hides the other two flags; both
// parts give "mix picture", and no part gives an empty string.
std::string describe(const Update &update)
{
    return update.whole ? "whole"
                        : std::string(update.audioMix ? "mix " : "") + (update.picture ? "picture" : "");
}

TEST_F(CompositionKeeperTest, aSeriesOfEditsOfEveryKindKeepsTheBuildEqualToAWholeBuild)
{
    CompositionKeeper keeper;
    Project project = start();
    EXPECT_TRUE(keeper.update(project, assets).whole) << "the first update builds whole";
    // Holds the start and the project after each edit, one entry more than there are edits: entry
    // i is the project before edit i.
    QList<Project> history {project};
    for (const Edit &edit : edits) {
        SCOPED_TRACE(edit.name);
        edit.change(project);
        const Update update = keeper.update(project, assets);
        EXPECT_EQ(describe(update), describe(edit.expected));
        expectSameBuild(keeper.built(), whole(project));
        history.append(project);
    }
    // Back through every step, as undo goes: each one a difference of the same kinds.
    for (qsizetype step = history.size() - 2; step >= 0; --step) {
        // The last entry is the project as it stands, so the walk starts one before it. Going to
        // entry `step` undoes edit `step`, whose name therefore labels the failure.
        SCOPED_TRACE(edits.at(step).name);
        keeper.update(history.at(step), assets);
        expectSameBuild(keeper.built(), whole(history.at(step)));
    }
}

TEST_F(CompositionKeeperTest, newMediaInTheStoreBuildsWholeEvenForAnEqualProject)
{
    CompositionKeeper keeper;
    const Project project = start();
    keeper.update(project, assets);
    EXPECT_EQ(describe(keeper.update(project, assets)), describe(rebuildNothing));
    // The same movie goes in again: no clip and no media differs, yet the insertion itself must
    // count as a change of the store.
    assets.insert(movie);
    EXPECT_TRUE(keeper.update(project, assets).whole);
    expectSameBuild(keeper.built(), whole(project));
}

TEST_F(CompositionKeeperTest, anEmptyTimelineKeepsNoBuildUntilAClipArrives)
{
    CompositionKeeper keeper;
    Project project = make::project({track(TrackKind::video), track(TrackKind::audio)});
    // Two tracks without clips give no composition, yet the update still reports whole, since this
    // is the keeper's first look at the project.
    EXPECT_TRUE(keeper.update(project, assets).whole);
    EXPECT_FALSE(keeper.built());
    project.tracks[0].name = QStringLiteral("Main");
    EXPECT_EQ(describe(keeper.update(project, assets)), describe(rebuildNothing));
    project.tracks[0].clips.append(clip(movie.media.id, 0, 2));
    EXPECT_TRUE(keeper.update(project, assets).whole);
    expectSameBuild(keeper.built(), whole(project));
}

TEST_F(CompositionKeeperTest, aReplacedPartIsRebuiltWholeAtTheNextUpdate)
{
    CompositionKeeper keeper;
    Project project = start();
    keeper.update(project, assets);
    // Timing and framing change together, but replacePicture() is there for the picture part
    // alone, so the segments still belong to the clip's start at 0.
    project.tracks[0].clips[0].timelineStart = 0.5;
    project.tracks[0].clips[0].transform.scale = 2;
    keeper.replacePicture(project, assets);
    // The keeper must not take the project handed to replacePicture() for the one it has laid, or
    // the moved clip would stay at its old place.
    EXPECT_FALSE(keeper.updateInPlace(project, assets)) << "the timing differs from the build's";
    EXPECT_TRUE(keeper.update(project, assets).whole);
    expectSameBuild(keeper.built(), whole(project));
}

// A timing change lays the changed tracks again on the composition tracks they had, unless the
// timeline's length or the number of a track's sound lanes changes; what it lays equals a whole
// build.
TEST_F(CompositionKeeperTest, retimingLaysTheChangedTracksAgainWhereTheShapeHolds)
{
    struct Row
    {
        const char *name;
        std::function<void(Project &)> change;
        // The tracks handed to retime() as changed; a clip that changes tracks needs both named.
        QList<qsizetype> tracks;
        bool retimes;
    };
    // Unlike the series above, each row begins with a fresh start() project. The slid picture ends
    // at 8, short of the timeline's 10, while music lengthened to 12 moves the end. The voices at
    // 0.5 to 2.5 and 1 to 3 need two lanes instead of one.
    const QList<Row> rows {
        {"a picture slides", [](Project &p) { clipAt(p, 0, 1).timelineStart = 5; }, {0}, true},
        {"overlapping pictures trade places",
         [](Project &p) {
             clipAt(p, 1, 1).timelineStart = 0.5;
             p.tracks[1].normalize();
         },
         {1},
         true},
        {"a voice is cut short", [](Project &p) { clipAt(p, 2, 0).sourceEnd = 1; }, {2}, true},
        {"a picture leaves for the track below",
         [](Project &p) {
             Clip moved = p.tracks[0].clips.takeAt(1);
             p.tracks[1].clips.append(moved);
             p.tracks[1].normalize();
         },
         {0, 1},
         true},
        {"the music ends later", [](Project &p) { clipAt(p, 3, 0).sourceEnd = 12; }, {3}, false},
        {"two voices overlap", [](Project &p) { clipAt(p, 2, 1).timelineStart = 1; }, {2}, false},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Project was = start();
        Project now = was;
        row.change(now);
        std::optional<BuiltComposition> built = whole(was);
        ASSERT_TRUE(built);
        ASSERT_EQ(CompositionBuilder::retime(*built, was, now, row.tracks, assets), row.retimes);
        if (!row.retimes)
            continue;
        // The mix is made anew on the lanes the build has, because a changed voice also moves the
        // ducking of the music.
        built->audioMix = CompositionBuilder::audioMix(now, built->audioTrackIDs);
        expectSameBuild(built, whole(now));
    }
}

// A random track of clips mostly in order and apart: touching, with gaps, overlapping a little
// (within a sound lane's tolerance, or more), movies whose sound ends before the clip does, sound
// files, slots short and longer than the filler, missing media, and clips past the timeline's end.
Track randomTrack(QRandomGenerator &random, TrackKind kind, const QList<QUuid> &media)
{
    Track track = make::track(kind);
    double at = random.bounded(3) / 2.0;
    // One to 23 clips, as the upper bound is excluded. The track is never empty, which
    // randomEdit() needs to pick a clip.
    const int count = random.bounded(1, 24);
    for (int c = 0; c < count; ++c) {
        const double length = 0.25 + random.bounded(16) / 4.0;
        // One clip in ten is a slot, one has media the store does not hold, and one starts late in
        // its source; the other seven are plain.
        const int kindOfClip = random.bounded(10);
        Clip clip = kindOfClip == 0 ? make::placeholder(at, random.bounded(4) == 0 ? 70 : length)
                                    : make::clip(media.at(random.bounded(media.size())), at, length);
        if (kindOfClip == 1)
            clip.assetID = QUuid::createUuid();
        if (!clip.isPlaceholder()) {
            clip.sourceStart = kindOfClip == 2 ? 28.5 : random.bounded(8) / 2.0;
            clip.sourceEnd = clip.sourceStart + length;
        }
        track.clips.append(clip);
        // Of ten steps four touch the clip before, three leave a gap of 0 to 1.75 seconds, one
        // overlaps by 0.4 milliseconds and two by half a second.
        const int step = random.bounded(10);
        at = clip.end() + (step < 4 ? 0 : step < 7 ? random.bounded(8) / 4.0 : step < 8 ? -0.0004 : -0.5);
    }
    // After a clip of 0.25 seconds a step back of 0.5 starts the next one earlier than it, so the
    // list has to be sorted.
    track.normalize();
    return track;
}

// One edit of the track at `t`, as a person makes them: a clip moved, trimmed, slipped, removed,
// added or sent to the track at `other`; the track kept in order of start.
void randomEdit(QRandomGenerator &random, Project &project, qsizetype t, qsizetype other,
                const QList<QUuid> &media)
{
    // Stays good through the switch: clips come and go, but the list of tracks keeps its length.
    // `other` must not be `t`, or the clip would be taken from the very list it is appended to.
    ClipList &clips = project.tracks[t].clips;
    const qsizetype c = random.bounded(int(clips.size()));
    switch (random.bounded(7)) {
    case 0:
        // Moves by -2 to 2 seconds in quarters, held at 0. A draw of 8 moves nothing, so some
        // edits leave the project as it was.
        clips[c].timelineStart = std::max(0.0, clips[c].timelineStart + (random.bounded(17) - 8) / 4.0);
        break;
    case 1:
        if (!clips[c].isPlaceholder())
            clips[c].sourceEnd = clips[c].sourceStart + 0.25 + random.bounded(12) / 4.0;
        break;
    case 2:
        if (!clips[c].isPlaceholder()) {
            clips[c].sourceStart += 0.5;
            clips[c].sourceEnd += 0.5;
        }
        break;
    case 3:
        clips.removeAt(c);
        break;
    case 4:
        clips.append(make::clip(media.first(), random.bounded(60) / 2.0, 0.5 + random.bounded(6) / 2.0));
        break;
    case 5:
        clips[c].volume = random.bounded(3) / 2.0f;
        break;
    default:
        project.tracks[other].clips.append(clips.takeAt(c));
        project.tracks[other].normalize();
        break;
    }
    project.tracks[t].normalize();
}

// On a track laid in order, a clip moved between its neighbours is laid again alone, and the track
// is then what a whole laying gives; over a track laid out of order the stretch is refused.
TEST_F(CompositionKeeperTest, aStretchOfATrackLaidInOrderIsLaidAgainAlone)
{
    // Lays the clips that a stretch leaves between its unchanged head and tail: of three clips
    // with head 1 and tail 1, clip 1 alone.
    const auto pictures = [this](const Track &track, const SpanRelay::Stretch &stretch, double duration) {
        ClipPieces::Insertions insertions;
        for (qsizetype c = stretch.head; c < track.clips.size() - stretch.tail; ++c)
            ClipPieces::addPicture(insertions, track.clips.at(c), duration, assets);
        return insertions;
    };
    // The middle clip runs 3 to 5, or 1 to 3 over the first one's 0 to 2. Moved to 4 it lies free
    // of both neighbours either way, so it is the old laying that decides the refusal.
    for (const bool overlapping : {false, true}) {
        SCOPED_TRACE(overlapping ? "overlapping" : "in order");
        const Project was
            = make::project({track(TrackKind::video,
                                   {clip(movie.media.id, 0, 2), clip(movie.media.id, overlapping ? 1 : 3, 2),
                                    clip(movie.media.id, 8, 2)})});
        Project now = was;
        clipAt(now, 0, 1).timelineStart = 4;
        std::optional<BuiltComposition> built = whole(was);
        ASSERT_TRUE(built);
        av::CompositionTrack &laid = *built->composition.track(built->videoTrackIDs.value(now.tracks[0].id));
        const std::optional<SpanRelay::Stretch> stretch
            = SpanRelay::stretchBetween(was.tracks[0], now.tracks[0]);
        ASSERT_TRUE(stretch);
        EXPECT_EQ(laid.laidInOrder(), !overlapping);
        EXPECT_EQ(SpanRelay::relay(laid, pictures(was.tracks[0], *stretch, built->duration),
                                   pictures(now.tracks[0], *stretch, built->duration), *stretch),
                  !overlapping);
        const std::optional<BuiltComposition> rebuilt = whole(now);
        if (!overlapping)
            EXPECT_EQ(laid.segments(),
                      rebuilt->composition.track(rebuilt->videoTrackIDs.value(now.tracks[0].id))->segments());
    }
}

// Random edits against whole builds, over random tracks (a voice track, and music ducking under
// it): whether the changed stretch alone is laid and mixed again or the whole track, the retimed
// build, and the kept one with its mix, must be the whole build of the edited project, piece for
// piece and change for change.
TEST_F(CompositionKeeperTest, randomEditsLayAndMixWhatAWholeBuildDoes)
{
    // A fixed seed repeats the draws, so a failing round can be run again. An added or removed
    // draw changes those that follow it and with them the count at the end.
    QRandomGenerator random(11);
    const QList<QUuid> media {movie.media.id, sound.media.id};
    int retimed = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Drawn on its own since ducks has to be set. The list below is in braces and so evaluated
        // left to right, which fixes the order in which the tracks are drawn.
        Track music = randomTrack(random, TrackKind::audio, media);
        music.ducks = true;
        const Project was = make::project({randomTrack(random, TrackKind::video, media),
                                           randomTrack(random, TrackKind::video, media),
                                           randomTrack(random, TrackKind::audio, media), music});
        Project now = was;
        const qsizetype t = random.bounded(4);
        // Adds 1 to 3 round the four tracks, so it is never t: from t = 3 with a draw of 2 it
        // gives 6 % 4 = 2.
        const qsizetype other = (t + 1 + random.bounded(3)) % 4;
        randomEdit(random, now, t, other, media);
        CompositionKeeper keeper;
        keeper.update(was, assets);
        keeper.update(now, assets);
        expectSameBuild(keeper.built(), whole(now));

        // The same edit once more through retime() directly, without the keeper in between.
        std::optional<BuiltComposition> built = whole(was);
        ASSERT_TRUE(built);
        // Both tracks are named even when the edit touched t alone; an unchanged track must
        // survive being laid again. A refusal is an accepted answer here and ends the round.
        if (!CompositionBuilder::retime(*built, was, now, {t, other}, assets))
            continue;
        ++retimed;
        built->audioMix = CompositionBuilder::audioMix(now, built->audioTrackIDs);
        expectSameBuild(built, whole(now));
    }
    // Guards against a retime() that refuses nearly everything, which would skip the comparisons
    // and pass: more than half of the 300 rounds must reach them.
    EXPECT_GT(retimed, 150);
}

// The covering clip found by search is the one a scan in array order finds, over random tracks
// sorted by start as the model keeps them (overlaps, touching edges, zero lengths) and unsorted.
TEST(ClipCoverTest, findsTheFirstCoveringClipInArrayOrder)
{
    QRandomGenerator random(7);
    for (int round = 0; round < 200; ++round) {
        Track track = make::track(TrackKind::video);
        const int count = random.bounded(0, 30);
        for (int c = 0; c < count; ++c)
            track.clips.append(make::clip(random.bounded(40) / 2.0, random.bounded(0, 12) / 2.0));
        if (round % 4 != 0)
            track.normalize();
        // Made after the sorting, and the track stays untouched while the cover is in use: the
        // answers are compared as pointers to the track's own clips.
        const ClipCover cover(track);
        // Starts and lengths are multiples of a half, so quarter steps hit the edges exactly and
        // also the points between them. No clip ends after 25, so both -1 and 30 lie outside.
        for (double time = -1; time <= 30; time += 0.25) {
            const auto scanned = std::find_if(track.clips.cbegin(), track.clips.cend(),
                                              [time](const Clip &c) { return c.covers(time); });
            const Clip *expected = scanned == track.clips.cend() ? nullptr : &*scanned;
            ASSERT_EQ(cover.at(time), expected) << "round " << round << " at " << time;
        }
    }
}

} // namespace
