// Hiding and locking tracks of every kind: the step names, the rebuilds and the no-ops.

#include "SubtitlesSession.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/AppState.h"
#include "fixtures/EditorFixture.h"
#include "media/Preview.h"

namespace {

// Checks that hiding or locking a track makes one undo step named after the track, and that only a
// video track's visibility leads to a new composition. SetUp leaves the preview without a
// composition, so a built one afterwards proves that the edit asked for it. Tests address tracks
// by position: 0 captions, 1 titles, 2 and 3 video, 4 audio.
struct TrackFlags : EditorTestOf<SubtitlesSession>
{
    // Two video tracks with a placeholder each, so a rebuild always has something to compose; no
    // composition is built until an edit asks for one.
    void SetUp() override
    {
        // Rebuilding for an empty project clears any composition from an earlier case. It has to
        // happen before the real project is opened.
        state.adoptProject(Project {});
        state.ports().media.rebuildPreview(state);
        Clip slot = make::placeholder(0, 5, QString("Hook"));
        Clip other = slot;
        // The copied clip would otherwise share its id with the first.
        other.id = QUuid::createUuid();
        Project project;
        project.tracks
            = {make::subtitles("Captions", {make::bar(0, 1, "hi")}), make::track(TrackKind::text, "Titles"),
               make::track(TrackKind::video, "Main", {slot}),
               make::track(TrackKind::video, "B-roll", {other}), make::track(TrackKind::audio, "Music")};
        open(project);
    }
};

TEST_F(TrackFlags, eachFlagIsOneNamedStepAndOnlyAVideoTracksVisibilityRebuilds)
{
    const struct
    {
        qsizetype track;
        // True picks the hidden flag, false the locked flag; `value` is what that flag is set to.
        bool hide;
        bool value;
        QString name;
        bool rebuilds;
    } cases[] = {
        {2, true, true, "Hide Main", true},       {2, true, false, "Show Main", true},
        {0, true, true, "Hide Captions", false},  {1, true, true, "Hide Titles", false},
        {2, false, true, "Lock Main", false},     {2, false, false, "Unlock Main", false},
        {0, false, true, "Lock Captions", false},
    };
    for (const auto &c : cases) {
        // Every case needs a clean start: the composition built by "Hide Main" would otherwise
        // still be there when a later case expects none.
        SetUp();
        // A case that clears a flag needs it set first. It is set in the opened project and not by
        // a command, so the history holds just the step under test.
        if (!c.value) {
            Project flagged = state.project();
            (c.hide ? flagged.tracks[c.track].isHidden : flagged.tracks[c.track].isLocked) = true;
            open(flagged);
        }
        const QUuid id = trackAt(c.track).id;
        if (c.hide)
            EXPECT_TRUE(setHidden(state, id, c.value));
        else
            EXPECT_TRUE(setLocked(state, id, c.value));

        EXPECT_EQ(c.hide ? trackAt(c.track).isHidden : trackAt(c.track).isLocked, c.value)
            << c.name.toStdString();
        EXPECT_EQ(preview(state).built().has_value(), c.rebuilds) << c.name.toStdString();
        EXPECT_EQ(steps(), QStringList {c.name});
        EXPECT_TRUE(state.isDirty());
    }
}

TEST_F(TrackFlags, aFlagAlreadySetOrATrackThatIsNotThereMakesNoStep)
{
    // Setting a flag to the value it already has succeeds silently, while an unknown id is
    // refused; neither may touch the history.
    EXPECT_TRUE(setHidden(state, trackAt(2).id, false));
    EXPECT_TRUE(setLocked(state, trackAt(0).id, false));
    EXPECT_EQ(refusalOf(setHidden(state, QUuid::createUuid(), true)), "Track vanished.");
    EXPECT_EQ(refusalOf(setLocked(state, QUuid::createUuid(), true)), "Track vanished.");
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(state.isDirty());
}

TEST_F(TrackFlags, undoingAHideShowsTheTrackAgain)
{
    EXPECT_TRUE(setHidden(state, trackAt(1).id, true));
    state.undo();
    EXPECT_FALSE(trackAt(1).isHidden);
    EXPECT_EQ(undo().redoActionName(), "Hide Titles");
}

} // namespace
