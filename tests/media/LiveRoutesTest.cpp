// The live routes as the player sees them: a real composition built from imported media is loaded,
// and a level, switch, volume, opacity or framing change must reach the player item's audio mix or
// video composition at once, without a rebuild, and leave one undo step whose undo rebuilds.

#include "editor/EditorMedia.h"
#include "fixtures/EditorFixture.h"

#include "editor/commands/TrackCommands.h"
#include "media/Preview.h"
#include "media/clips/ClipCommands.h"
#include "viewer/PlayerController.h"

#include <QSignalSpy>

namespace {

// Video 1 plays a 2 s movie with sound, Audio 1 a 2 s tone, both from 0.
struct LiveRoutes : EditorTest
{
    // These are copies from before the project was opened. Later edits do not reach them, so the
    // tests use them for their ids and read current values from the state.
    Clip picture;
    Clip tone;
    QUuid video;
    QUuid audio;

    // The assets go into the project before the clips that refer to them, and the ids are taken
    // before it is opened. The playhead is put at 1.0, the middle of both clips, which is also the
    // time that volume() and layer() look at.
    LiveRoutes()
    {
        Project start = state.project();
        const MediaAsset movie = importFixture(state, "landscape.mp4");
        const MediaAsset sound = importFixture(state, "tone.m4a");
        start.assets.insert(movie.id, movie);
        start.assets.insert(sound.id, sound);
        picture = make::clip(movie.id, 0, 2);
        tone = make::clip(sound.id, 0, 2);
        start.tracks[0].clips = {picture};
        start.tracks[1].clips = {tone};
        video = start.tracks[0].id;
        audio = start.tracks[1].id;
        open(start, true);
        preview(state).seek(1.0);
    }

    // Needs a loaded item, since it dereferences without a check. It is fetched anew on each call,
    // so after a rebuild it gives the item now in the player.
    const PlayerController::Item &item() const { return *preview(state).player.currentItem(); }

    // Finds the clip's own lane in the mix through the audio track ids of the built composition,
    // which are keyed by clip. A missing mix or lane counts as full level, so 1.0 can mean either
    // "set to 1" or "nothing set".
    float volume(const std::optional<av::AudioMix> &mix, const Clip &clip) const
    {
        const av::AudioMixInputParameters *lane
            = mix ? mix->parameters(preview(state).built()->audioTrackIDs.value(clip.id)) : nullptr;
        return lane ? lane->volume(av::MediaTime::fromSeconds(1.0)) : 1.0f;
    }

    // Picture track ids are keyed by timeline track, not by clip as the audio ones are. The search
    // needs both the right track and an instruction that covers 1 s.
    const av::CompositorInstruction::Layer &layer(const av::VideoComposition &composition) const
    {
        const int32_t trackID = preview(state).built()->videoTrackIDs.value(video);
        for (const av::CompositorInstruction &instruction : composition.instructions) {
            for (const av::CompositorInstruction::Layer &l : instruction.layers()) {
                if (l.trackID == trackID && instruction.timeRange().contains(av::MediaTime::fromSeconds(1.0)))
                    return l;
            }
        }
        // Static because the function returns a reference, which must still be valid after it
        // ends. The failure is recorded but the caller goes on with this empty layer.
        static const av::CompositorInstruction::Layer none {};
        ADD_FAILURE() << "no layer of Video 1 at 1 s";
        return none;
    }
};

TEST_F(LiveRoutes, ALevelDragReachesThePlayersMixAtOnceAndUndoRebuilds)
{
    ASSERT_TRUE(preview(state).built());
    ASSERT_TRUE(preview(state).player.currentItem());
    // The last argument tells a change during a drag (true) from the one that ends it (false).
    // Both must reach the mix at once, but together they leave one step.
    EXPECT_TRUE(setTrackVolume(state, audio, 0.7f, true));
    EXPECT_FLOAT_EQ(volume(item().audioMix, tone), 0.7f);
    EXPECT_TRUE(setTrackVolume(state, audio, 0.4f, false));
    EXPECT_FLOAT_EQ(volume(item().audioMix, tone), 0.4f);
    EXPECT_FLOAT_EQ(volume(item().audioMix, picture), 1.0f) << "the other track keeps its level";
    EXPECT_FLOAT_EQ(volume(preview(state).built()->audioMix, tone), 0.4f)
        << "stills read the mix the player plays";
    EXPECT_EQ(steps(), QStringList {"Audio 1 Level"});

    state.undo();
    // Undo goes back to the level before the drag, 1.0, and not to the 0.7 passed on the way.
    EXPECT_FLOAT_EQ(trackAt(1).volume, 1.0f);
    EXPECT_FLOAT_EQ(volume(item().audioMix, tone), 1.0f);
    state.redo();
    EXPECT_FLOAT_EQ(volume(item().audioMix, tone), 0.4f) << "the redo rebuilt with the level";
    EXPECT_FLOAT_EQ(volume(preview(state).built()->audioMix, tone), 0.4f);
}

TEST_F(LiveRoutes, SwitchesAndClipVolumeChangeOnlyTheMix)
{
    // One change with the levels both clips must then have in the player's mix and the name of the
    // step it leaves.
    struct Case
    {
        const char *label;
        std::function<void(LiveRoutes &)> change;
        float pictureVolume;
        float toneVolume;
        QString step;
    };
    // Soloing Video 1 silences the tone just as muting Audio 1 does. A clip volume of 2.0 is held
    // to 1.5, and the drag from 0.2 to 0.5 ends at 0.5 with a single step.
    const QList<Case> cases {
        {"mute the tone", [](LiveRoutes &t) { EXPECT_TRUE(setMuted(t.state, t.audio, true)); }, 1, 0,
         "Mute Audio 1"},
        {"solo the picture", [](LiveRoutes &t) { EXPECT_TRUE(setSolo(t.state, t.video, true)); }, 1, 0,
         "Solo Video 1"},
        {"clip volume above the limit",
         [](LiveRoutes &t) {
             // setSelectedClipVolume works on the selected clip, so the selection has to be set
             // first.
             t.state.selection.set(t.tone.id);
             setSelectedClipVolume(t.state, 2.0f, false);
         },
         1, 1.5f, "Clip Volume"},
        {"a clip volume drag",
         [](LiveRoutes &t) {
             t.state.selection.set(t.picture.id);
             setSelectedClipVolume(t.state, 0.2f, true);
             setSelectedClipVolume(t.state, 0.5f, false);
         },
         0.5f, 1, "Clip Volume"},
    };
    const Project start = state.project();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        c.change(*this);
        EXPECT_FLOAT_EQ(volume(item().audioMix, picture), c.pictureVolume);
        EXPECT_FLOAT_EQ(volume(item().audioMix, tone), c.toneVolume);
        EXPECT_EQ(steps(), QStringList {c.step});
        state.undo();
        EXPECT_EQ(state.project(), start);
        // The undone step could still be redone. Clearing the history keeps it out of the next
        // case.
        undo().removeAllActions();
    }
    EXPECT_FLOAT_EQ(state.project().tracks[1].clips[0].volume, 1.0f);
}

TEST_F(LiveRoutes, OpacityWhilePausedRedrawsTheFrameAndWhilePlayingDoesNot)
{
    // Connected before the first change, so the redraw of the paused frame is counted.
    QSignalSpy seeks(&preview(state).player, &PlayerController::seeked);
    EXPECT_TRUE(setTrackOpacity(state, video, 0.3, true));
    EXPECT_FLOAT_EQ(layer(item().videoComposition).opacity, 0.3f);
    EXPECT_FLOAT_EQ(layer(preview(state).built()->videoComposition).opacity, 0.3f)
        << "stills read the picture the player shows";
    ASSERT_EQ(seeks.count(), 1);
    // takeFirst also empties the list, so the count of 0 further down covers only what happens
    // while playing.
    EXPECT_EQ(seeks.takeFirst().at(0).toDouble(), 1.0) << "the paused frame is drawn again where it is";
    EXPECT_EQ(preview(state).player.currentTime(), 1.0);

    preview(state).player.play();
    // Ends the drag that began while paused, so the two changes make one step although playing
    // started between them.
    EXPECT_TRUE(setTrackOpacity(state, video, 0.6, false));
    EXPECT_FLOAT_EQ(layer(item().videoComposition).opacity, 0.6f);
    EXPECT_EQ(seeks.count(), 0) << "while playing the next frames show the change";
    preview(state).player.stopFreeRun(1.0);

    EXPECT_EQ(steps(), QStringList {"Video 1 Opacity"});
    state.undo();
    EXPECT_FLOAT_EQ(layer(item().videoComposition).opacity, 1.0f);
}

TEST_F(LiveRoutes, AFramingDragSwapsTheVideoCompositionAndIsOneStep)
{
    // The layer's transform at scale 1, used as the measure for the checks below.
    const QTransform fitted = layer(item().videoComposition).transform;
    state.selection.set(picture.id);
    ClipTransform framing;
    framing.scale = 1.5;
    setSelectedTransform(state, framing, true);
    framing.scale = 2;
    framing.offsetX = 0.25;
    setSelectedTransform(state, framing, false);
    const QTransform moved = layer(item().videoComposition).transform;
    EXPECT_NE(moved, fitted);
    // The scale counts from the fitted size and not from the previous drag value, which would give
    // 1.5 × 2 = 3 times.
    EXPECT_NEAR(moved.m11(), 2 * fitted.m11(), 1e-9) << "twice the fitted size";
    EXPECT_EQ(layer(preview(state).built()->videoComposition).transform, moved);
    EXPECT_EQ(steps(), QStringList {"Transform Clip"});

    state.undo();
    EXPECT_EQ(state.project().tracks[0].clips[0].transform, ClipTransform {});
    EXPECT_EQ(layer(item().videoComposition).transform, fitted);
}

// A committed edit hands the player only what it changed: levels and framing swap the mix or the
// picture into the loaded item, names load nothing, and only timing loads a new composition.
TEST_F(LiveRoutes, ACommitGivesThePlayerOnlyThePartsItChanged)
{
    // One edit, whether it must load a new composition, and the tone's level and the picture's
    // scale afterwards.
    struct Case
    {
        const char *label;
        std::function<void(Project &)> change;
        bool reloads;
        float toneVolume;
        double pictureScale;
    };
    // The trim shortens the tone from 2 s to 1.5 s, which changes the timing and so is the one
    // case that reloads. The tone still covers 1 s, where the level is read.
    const QList<Case> cases {
        {"a clip's level", [](Project &p) { p.tracks[1].clips[0].volume = 0.3f; }, false, 0.3f, 1},
        {"a clip's framing", [](Project &p) { p.tracks[0].clips[0].transform.scale = 2; }, false, 1, 2},
        {"a track's name", [](Project &p) { p.tracks[0].name = QStringLiteral("Main"); }, false, 1, 1},
        {"a clip trimmed", [](Project &p) { p.tracks[1].clips[0].sourceEnd = 1.5; }, true, 1, 1},
    };
    const QTransform fitted = layer(item().videoComposition).transform;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.label);
        // The address of the track list's data stands for the loaded composition: it stays the
        // same when only the mix or the picture is swapped in.
        const av::CompositionTrack *loaded = item().composition.tracks().constData();
        Project next = state.project();
        c.change(next);
        state.commitEdit(next, QStringLiteral("Edit"));
        EXPECT_EQ(item().composition.tracks().constData() != loaded, c.reloads);
        EXPECT_FLOAT_EQ(volume(item().audioMix, tone), c.toneVolume);
        EXPECT_NEAR(layer(item().videoComposition).transform.m11(), c.pictureScale * fitted.m11(), 1e-9);
        EXPECT_EQ(preview(state).player.currentTime(), 1.0) << "the playhead stays";
        // Each case starts from the opened project again, so the expected values do not build on
        // each other.
        state.undo();
    }
}

TEST_F(LiveRoutes, WithNothingLoadedTheLiveRoutesOnlyStoreTheProject)
{
    // The default tracks hold no clips, so there is nothing to build and the player has no item.
    // item() and layer() cannot be used in this test.
    open(Project {{}, Project::defaultTracks(), AspectPreset::portrait, std::nullopt}, true);
    ASSERT_FALSE(preview(state).built());
    EXPECT_FALSE(preview(state).player.currentItem());
    EXPECT_TRUE(setTrackVolume(state, state.project().tracks[1].id, 0.5f, false));
    EXPECT_TRUE(setTrackOpacity(state, state.project().tracks[0].id, 0.5, false));
    EXPECT_FLOAT_EQ(trackAt(1).volume, 0.5f);
    EXPECT_EQ(trackAt(0).opacity, 0.5);
    // The changes are stored and can be undone as usual, with the newest step first.
    EXPECT_EQ(steps(), QStringList({"Video 1 Opacity", "Audio 1 Level"}));
}

} // namespace
