// The track edits as values: each takes a project and gives the new one or the sentence refusing
// it, with no editor state behind it. The commands that store them are TrackCommandsTest's.

#include "editor/commands/TrackCommands.h"
#include "fixtures/Builders.h"
#include "model/overlays/TextLengths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

// Text 1 (locked) over Video 1 over Audio 1, as the window and the command line find them.
Project start()
{
    // The first entry is the top track and the last the bottom one, so a move by -1 goes towards
    // Text 1 and a move by 1 towards Audio 1. Only the text track is locked, which is why the
    // cases about locks use it.
    return make::project({make::locked(make::track(TrackKind::text, "Text 1")),
                          make::track(TrackKind::video, "Video 1"),
                          make::track(TrackKind::audio, "Audio 1")});
}

// Positions in the track list of start(), in the same order. If one is reordered without the
// other, the cases point at the wrong tracks. The enum is unscoped and based on qsizetype, so its
// values can index p.tracks and go to move and removeAt without a cast.
enum Index : qsizetype { text, video, audio };

using Edit = std::function<Result<Project>(const Project &, const QUuid &)>;

// Every row runs one edit on the same starting project and compares the whole result with a copy
// changed by hand. An edit that did its own work but also altered another track would therefore
// fail its row.
TEST(TrackEdits, EachEditChangesItsTrackOrSaysWhyNot)
{
    // A row with a change expects success, and a row whose change is {} expects a refusal. The
    // refusal is read only in that second case.
    const struct
    {
        const char *label;
        Index track;
        Edit edit;
        // What the edit changes in the project, when it is made.
        std::function<void(Project &)> change;
        // Defaulted so that the rows which expect success can leave it out.
        Error refusal {};
    } cases[] = {
        {"mute", audio, [](const Project &p, const QUuid &id) { return withTrackMuted(p, id, true); },
         [](Project &p) { p.tracks[audio].isMuted = true; }},
        {"solo", video, [](const Project &p, const QUuid &id) { return withTrackSolo(p, id, true); },
         [](Project &p) { p.tracks[video].isSolo = true; }},
        {"ducking", audio, [](const Project &p, const QUuid &id) { return withTrackDucking(p, id, true); },
         [](Project &p) { p.tracks[audio].ducks = true; }},
        {"a level above 1, inside the range", audio,
         [](const Project &p, const QUuid &id) { return withTrackVolume(p, id, 1.4f); },
         [](Project &p) { p.tracks[audio].volume = 1.4f; }},
        {"a level that is not a number",
         audio,
         [](const Project &p, const QUuid &id) { return withTrackVolume(p, id, std::nanf("")); },
         {},
         Error {"volume is 0 to 1.5."}},
        {"a level past the range",
         audio,
         [](const Project &p, const QUuid &id) { return withTrackVolume(p, id, 2.0f); },
         {},
         Error {"volume is 0 to 1.5."}},
        {"opacity", video, [](const Project &p, const QUuid &id) { return withTrackOpacity(p, id, 0.25); },
         [](Project &p) { p.tracks[video].opacity = 0.25; }},
        {"opacity above 1",
         video,
         [](const Project &p, const QUuid &id) { return withTrackOpacity(p, id, 1.4); },
         {},
         Error {"opacity is 0 to 1."}},
        {"opacity below 0",
         video,
         [](const Project &p, const QUuid &id) { return withTrackOpacity(p, id, -0.1); },
         {},
         Error {"opacity is 0 to 1."}},
        {"opacity that is not a number",
         video,
         [](const Project &p, const QUuid &id) { return withTrackOpacity(p, id, std::nan("")); },
         {},
         Error {"opacity is 0 to 1."}},
        {"opacity of an audio track",
         audio,
         [](const Project &p, const QUuid &id) { return withTrackOpacity(p, id, 0.5); },
         {},
         Error {"Only video tracks have an opacity."}},
        {"hiding an audio track",
         audio,
         [](const Project &p, const QUuid &id) { return withTrackHidden(p, id, true); },
         {},
         Error {"Audio tracks cannot be hidden; mute them instead."}},
        {"hiding a locked track", text,
         [](const Project &p, const QUuid &id) { return withTrackHidden(p, id, true); },
         [](Project &p) { p.tracks[text].isHidden = true; }},
        {"unlocking", text, [](const Project &p, const QUuid &id) { return withTrackLocked(p, id, false); },
         [](Project &p) { p.tracks[text].isLocked = false; }},
        {"making a locked track magnetic", text,
         [](const Project &p, const QUuid &id) { return withTrackMagnetic(p, id, true); },
         [](Project &p) { p.tracks[text].isMagnetic = true; }},
        {"renaming trims spaces and tabs", video,
         [](const Project &p, const QUuid &id) { return withTrackRenamed(p, id, " \tIntro \t"); },
         [](Project &p) { p.tracks[video].name = "Intro"; }},
        {"a long name is cut", video,
         [](const Project &p, const QUuid &id) { return withTrackRenamed(p, id, QString(500, u'w')); },
         [](Project &p) { p.tracks[video].name = QString(TextLengths::name, u'w'); }},
        {"a name left empty",
         video,
         [](const Project &p, const QUuid &id) { return withTrackRenamed(p, id, " \t "); },
         {},
         Error {refusal::PassedOver {}, "A track needs a name."}},
        {"moving down", video, [](const Project &p, const QUuid &id) { return withTrackMoved(p, id, 1); },
         [](Project &p) { p.tracks.move(video, audio); }},
        {"moving past the top is held at the top", audio,
         [](const Project &p, const QUuid &id) { return withTrackMoved(p, id, -9); },
         [](Project &p) { p.tracks.move(audio, text); }},
        {"moving the top track up",
         text,
         [](const Project &p, const QUuid &id) { return withTrackMoved(p, id, -1); },
         {},
         Error {refusal::PassedOver {}, "Text 1 is already the top track."}},
        {"moving the bottom track down",
         audio,
         [](const Project &p, const QUuid &id) { return withTrackMoved(p, id, 1); },
         {},
         Error {refusal::PassedOver {}, "Audio 1 is already the bottom track."}},
        {"moving by nothing", video,
         [](const Project &p, const QUuid &id) { return withTrackMoved(p, id, 0); }, [](Project &) {}},
        {"removing a locked track where that is allowed", text,
         [](const Project &p, const QUuid &id) { return withoutTrack(p, id, LockedRemoval::allowed); },
         [](Project &p) { p.tracks.removeAt(text); }},
        {"removing a locked track where that is refused",
         text,
         [](const Project &p, const QUuid &id) { return withoutTrack(p, id, LockedRemoval::refused); },
         {},
         Error {refusal::TrackLocked {"Text 1", "t1"}}},
    };
    // All rows share this one project: the edits take it by const reference and hand back a new
    // one, so no row sees the work of another. The ids passed to the edits are read from this same
    // object.
    const Project before = start();
    for (const auto &c : cases) {
        // Names the row in whatever failure this pass of the loop reports.
        SCOPED_TRACE(c.label);
        const Result<Project> edited = c.edit(before, before.tracks[c.track].id);
        // An empty std::function converts to false, which is how a {} row is recognised. An edit
        // that succeeds and alters nothing, such as moving by 0, therefore needs a lambda with an
        // empty body; with {} it would be expected to fail.
        if (!c.change) {
            ASSERT_FALSE(edited);
            // Compares the Error values and not just their sentences, because some rows expect a
            // refusal kind such as PassedOver or TrackLocked as well.
            EXPECT_EQ(edited.error(), c.refusal);
            continue;
        }
        // ASSERT leaves the test at once, so *edited below is read only when there is a project in
        // it. The rows after a wrong outcome do not run.
        ASSERT_TRUE(edited) << edited.error().message.toStdString();
        Project expected = before;
        // For the move held at the top, tracks.move(2, 0) turns Text, Video, Audio into Audio,
        // Text, Video. That is what a shift of -9 from position 2 must give when it stops at 0.
        c.change(expected);
        EXPECT_EQ(*edited, expected);
    }
}

// The edits that change a track need it to exist and say so when it is gone. Removal differs: the
// track is already absent, so the call succeeds and still does its tidying of the audio clips.
TEST(TrackEdits, ATrackThatIsNotThereIsRefusedExceptByRemoval)
{
    const Project before = start();
    const QUuid gone = QUuid::createUuid();
    // The other arguments are in range, with levels of 0.5 and a name that is not blank, so the
    // missing track is the reason left for refusing.
    const Result<Project> refused[] = {
        withTrackMuted(before, gone, true),      withTrackSolo(before, gone, true),
        withTrackDucking(before, gone, true),    withTrackVolume(before, gone, 0.5f),
        withTrackOpacity(before, gone, 0.5),     withTrackHidden(before, gone, true),
        withTrackLocked(before, gone, true),     withTrackMagnetic(before, gone, true),
        withTrackRenamed(before, gone, "Music"), withTrackMoved(before, gone, 1),
    };
    for (const Result<Project> &edit : refused) {
        ASSERT_FALSE(edit);
        EXPECT_EQ(edit.error().message, "Track vanished.");
    }

    // Removal keeps audio inside the timeline whichever track goes, one that is not there too.
    Project early = before;
    // The clip starts one second before zero and lasts three, so it covers -1 to 2 on the
    // timeline.
    early.tracks[audio].clips = {make::clip(-1, 3)};
    // Succeeds even with LockedRemoval::refused, since there is no track whose lock could stand in
    // the way.
    const Result<Project> removed = withoutTrack(early, gone, LockedRemoval::refused);
    ASSERT_TRUE(removed);
    ASSERT_EQ(removed->tracks[audio].clips.size(), 1);
    // The second before zero is cut from the front: the clip now starts at 0 and its source one
    // second in. Moving the start without the source would make the remaining sound play a second
    // late.
    EXPECT_EQ(removed->tracks[audio].clips[0].timelineStart, 0);
    EXPECT_EQ(removed->tracks[audio].clips[0].sourceStart, 1);
}

// The only track here is not locked, and both values of LockedRemoval lead to the same sentence.
// The refusal depends on the number of tracks and not on the lock.
TEST(TrackEdits, TheLastTrackStaysLockedOrNot)
{
    const Project single = make::project({make::track(TrackKind::video, "Video 1")});
    for (const LockedRemoval locked : {LockedRemoval::allowed, LockedRemoval::refused}) {
        const Result<Project> removed = withoutTrack(single, single.tracks[0].id, locked);
        ASSERT_FALSE(removed);
        EXPECT_EQ(removed.error().message, "A project needs at least one track.");
    }
}

} // namespace
