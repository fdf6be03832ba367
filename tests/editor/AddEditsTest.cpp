// The adding edits as values: a placeholder, a track and a change of a subtitles track's bars each
// take a project and give the new one or the refusal, with no editor state behind them. The commands that
// store them are tested beside their own suites.

#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/CaptionBarEdits.h"
#include "fixtures/Builders.h"
#include "media/clips/PlaceholderCommands.h"

#include <gtest/gtest.h>

namespace {

// Video 1 (locked) over Video 2 over Audio 1 and a subtitles track, as both roads find them.
Project start()
{
    // One bar from 0 to 1, so the subtitles test has a first bar whose text it can change.
    CaptionBar bar;
    bar.text = QStringLiteral("Hello");
    bar.start = 0;
    bar.end = 1;
    // The tests address these tracks by index: 0 is the locked video track, 1 the unlocked one
    // with a clip from 0 to 4, 2 the empty audio track and 3 the subtitles. Reordering them
    // changes what the cases below mean.
    return make::project({make::locked(make::track(TrackKind::video, "Video 1")),
                          make::track(TrackKind::video, "Video 2", {make::clip(0, 4)}),
                          make::track(TrackKind::audio, "Audio 1"), make::subtitles("Subtitles 1", {bar})});
}

// Runs a table of requests against one unchanged project, so no case depends on the one before it.
TEST(AddEdits, APlaceholderGoesOnTheTrackItsRequestChoosesOrIsRefused)
{
    const Project before = start();
    const Error locked {refusal::TrackLocked {"Video 1", "v1"}};
    // Tracks are given as indexes into the starting project. An empty landsOn means that a refusal
    // is expected, and then only the refusal is compared; otherwise landsOn and at say where the
    // placeholder must be.
    struct Case
    {
        const char *how;
        std::optional<qsizetype> named;
        std::optional<qsizetype> active;
        std::optional<double> time;
        NamedTrack choice;
        std::optional<qsizetype> landsOn;
        double at = 0;
        Error refusal {};
    };
    // The first case gives no time and lands at 4, where the clip on Video 2 ends. The cases with
    // an active track differ in the choice: with audio active and a time of 6, required still goes
    // to the video track 1, while hint goes to the audio track 2. A locked track is refused even
    // when it is just a hint.
    const Case cases[] = {
        {"no track required: the end of the first unlocked video track",
         {},
         {},
         {},
         NamedTrack::required,
         1,
         4},
        {"an audio track required", 2, {}, 1.0, NamedTrack::required, 2, 1},
        {"a subtitles track required",
         3,
         {},
         1.0,
         NamedTrack::required,
         {},
         0,
         {"Placeholders go on video or audio tracks."}},
        {"the locked track required", 0, {}, 1.0, NamedTrack::required, {}, 0, locked},
        {"the locked track as a hint", 0, {}, 1.0, NamedTrack::hint, {}, 0, locked},
        {"the active audio track, no track required", {}, 2, 6.0, NamedTrack::required, 1, 6},
        {"the active audio track, for a hint", {}, 2, 6.0, NamedTrack::hint, 2, 6},
        {"a subtitles track active, for a hint", {}, 3, 6.0, NamedTrack::hint, 1, 6},
    };
    for (const Case &c : cases) {
        NewPlaceholder slot;
        // Indexes become ids here, since the request names its track by id. Without a named track
        // the id stays empty and the choice rests on the active track and the defaults.
        slot.trackID = c.named ? std::optional(before.tracks.at(*c.named).id) : std::nullopt;
        slot.time = c.time;
        slot.named = c.choice;
        const std::optional<Track> active
            = c.active ? std::optional(before.tracks.at(*c.active)) : std::nullopt;
        const Result<ProjectEdit<Placement>> edit = placeholderAddedProject(before, slot, active);
        if (!c.landsOn) {
            ASSERT_FALSE(edit) << c.how;
            EXPECT_EQ(edit.error(), c.refusal) << c.how;
            continue;
        }
        ASSERT_TRUE(edit) << c.how << ": " << edit.error().message.toStdString();
        // The new clip is looked up by the id the edit reports, which checks that the reported id
        // and the returned project belong together.
        const std::optional<Project::ClipLocation> at = edit->project.locate(edit->made.clipID);
        ASSERT_TRUE(at) << c.how;
        EXPECT_EQ(at->track, *c.landsOn) << c.how;
        const Clip &clip = edit->project.tracks.at(at->track).clips.at(at->clip);
        EXPECT_EQ(clip.timelineStart, c.at) << c.how;
        EXPECT_EQ(clip.placeholderName, QStringLiteral("Placeholder")) << c.how;
    }
}

// A text track can't hold a placeholder. The refusal is a different one from that for a named
// track of the wrong kind.
TEST(AddEdits, APlaceholderWithoutATrackToHoldItIsRefused)
{
    const Project textOnly = make::project({make::track(TrackKind::text, "Titles")});
    const Result<ProjectEdit<Placement>> refused
        = placeholderAddedProject(textOnly, NewPlaceholder {}, std::nullopt);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), Error {refusal::NoMediaTrack {}});
}

// The first edit takes just the kind from the request and gives the id of the new track; the
// second needs that id to apply the name and the magnetic setting.
TEST(AddEdits, ATrackIsAddedEmptyAndSetUpInASecondEdit)
{
    const Project before = start();
    NewTrack wanted;
    wanted.kind = TrackKind::text;
    wanted.name = QStringLiteral("Titles");
    wanted.magnetic = false;
    const ProjectEdit<QUuid> added = trackAddedProject(before, wanted);
    ASSERT_EQ(added.project.tracks.size(), before.tracks.size() + 1);
    const Track *track = added.project.track(added.made);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->kind, TrackKind::text);
    EXPECT_TRUE(track->clips.isEmpty());
    EXPECT_NE(track->name, QStringLiteral("Titles")) << "named after its kind until it is set up";

    const Project setUp = trackSetUpProject(added.project, added.made, wanted);
    EXPECT_EQ(setUp.track(added.made)->name, QStringLiteral("Titles"));
    EXPECT_FALSE(setUp.track(added.made)->isMagnetic);
    // Compared as whole projects, so a change to another track would show as well.
    EXPECT_EQ(trackSetUpProject(added.project, QUuid::createUuid(), wanted), added.project)
        << "a track that isn't there is left alone";
}

// The result has three outcomes: an error for a locked track, an empty optional when there is
// nothing to change, and otherwise the changed project. Hence the double check before the project
// is read.
TEST(AddEdits, ASubtitlesChangeTouchesOnlyItsTrackAndRefusesALockedOne)
{
    Project before = start();
    const QUuid subtitles = before.tracks.at(3).id;
    const auto rename = [](SubtitleData &data) { data.bars.first().text = QStringLiteral("Hi"); };

    const Result<std::optional<Project>> changed = withSubtitles(before, subtitles, rename);
    ASSERT_TRUE(changed && *changed);
    EXPECT_EQ((*changed)->track(subtitles)->subtitles->bars.first().text, QStringLiteral("Hi"));

    // Track 1 is a video track. Success with an empty value keeps this apart from a refusal.
    const Result<std::optional<Project>> none = withSubtitles(before, before.tracks.at(1).id, rename);
    ASSERT_TRUE(none);
    EXPECT_FALSE(*none) << "a track without subtitles changes nothing";

    // Locked only now, so the same id and the same change that succeeded above are refused for the
    // lock alone.
    before.tracks[3].isLocked = true;
    const Result<std::optional<Project>> refused = withSubtitles(before, subtitles, rename);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), Error {refusal::TrackLocked {"Subtitles 1"}});
}

} // namespace
