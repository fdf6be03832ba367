/*
 * Checks how placeholder clips, the named slots that stand in for media, are added, renamed,
 * annotated, found at a time and filled with a real clip. Each test lays out a project, opens it
 * in the fixture's editor state, runs a command and then compares the clips, the names of the undo
 * steps and the text of a refusal. The commands answer with a Result or change the state directly,
 * so the project itself is compared wherever nothing should change. The drag tests add a slot and
 * a source clip, which must be laid out before each drag, and queue the answer to an alert before
 * the command that raises it.
 */
#include "media/clips/PlaceholderCommands.h"
#include "SlotFixture.h"
#include "media/Preview.h"

#include <QCoroTask>

namespace {

// The end of the refusal; the tests put the name of the locked track in front of it, which shows
// which track was blamed.
const QString kLocked
    = QStringLiteral(" is locked. Unlock it from its header, panel or context menu to edit it.");

struct PlaceholderTest : SlotTest
{
    // Empty when the track has no placeholder; if it had several, the last would be returned. The
    // index must be valid.
    std::optional<Clip> onlyPlaceholderOn(qsizetype track) const
    {
        std::optional<Clip> found;
        for (const Clip &clip : state.project().tracks.at(track).clips) {
            if (clip.isPlaceholder())
                found = clip;
        }
        return found;
    }
};

} // namespace

TEST_F(PlaceholderTest, namesCountTheSlotsOfTheWholeProject)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1")),
                      make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
    open(project);
    EXPECT_TRUE(addPlaceholder(state, project.tracks[0].id, 0));
    EXPECT_TRUE(addPlaceholder(state, project.tracks[1].id, 0));
    EXPECT_TRUE(addPlaceholder(state, project.tracks[0].id, 10));
    QStringList names;
    for (const Clip &clip : state.project().allClips())
        names << *clip.placeholderName;
    // Clips are listed track by track, not in the order they were added: the third slot went on
    // the first track and so comes second. The number counts slots across both tracks, and the
    // first slot carries none.
    EXPECT_EQ(names,
              QStringList({QStringLiteral("Placeholder"), QStringLiteral("Placeholder 3"),
                           QStringLiteral("Placeholder 2")}));

    // Removes "Placeholder 2" and leaves two slots. The next number is the count plus one, 2 + 1 =
    // 3, not the lowest free one, so the new slot shares its name with the "Placeholder 3" that is
    // still there.
    Project without = state.project();
    without.tracks[1].clips.clear();
    state.commitEdit(without, QStringLiteral("Delete"), std::nullopt, false);
    EXPECT_TRUE(addPlaceholder(state, project.tracks[1].id, 0));
    EXPECT_EQ(state.project().tracks[1].clips.at(0).placeholderName, QStringLiteral("Placeholder 3"));
    EXPECT_EQ(steps().first(), QStringLiteral("Add Placeholder"));
}

TEST_F(PlaceholderTest, choosesTheTrackOrSaysWhyNot)
{
    struct Row
    {
        const char *name;
        // Tracks: 0 text, 1 video (locked when asked), 2 video, 3 audio.
        bool lockFirstVideo;
        // The three optionals are indexes into the track list. For the given track, empty means
        // that none is passed and -1 stands for an id the project does not know; for `lands`,
        // empty means that no slot is added.
        std::optional<qsizetype> given;
        std::optional<qsizetype> active;
        std::optional<qsizetype> lands;
        QString message;
    };
    // A locked track is treated in two ways: when it is the active one the command refuses and
    // names it, but when the command has to look for a track itself it passes over the locked one
    // and takes the next video track.
    const Row rows[] = {
        {"textActiveGoesToFirstUnlockedVideo", false, {}, 0, 1, {}},
        {"givenAudioTrack", false, 3, 2, 3, {}},
        {"unknownIdFallsBackToActive", false, -1, 2, 2, {}},
        {"lockedActiveVideoIsRefused", true, {}, 1, {}, QStringLiteral("Video 1") + kLocked},
        {"noActiveSkipsTheLockedVideo", true, {}, {}, 2, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Project project;
        project.tracks = {make::track(TrackKind::text, QStringLiteral("Text 1")),
                          make::track(TrackKind::video, QStringLiteral("Video 1")),
                          make::track(TrackKind::video, QStringLiteral("Video 2")),
                          make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
        project.tracks[1].isLocked = row.lockFirstVideo;
        open(project);
        state.errorMessage.set(std::nullopt);
        state.activeTrack.set(row.active ? std::optional<QUuid>(project.tracks[*row.active].id)
                                         : std::nullopt);
        // No time is passed to addPlaceholder below, so the slot must start at the playhead, at 4
        // s, with its default length of 3 s.
        preview(state).seek(4);
        const std::optional<QUuid> given = !row.given ? std::nullopt
            : *row.given < 0                          ? std::optional<QUuid>(QUuid::createUuid())
                                                      : std::optional<QUuid>(project.tracks[*row.given].id);
        const Result<void> added = addPlaceholder(state, given);
        for (qsizetype track = 0; track < 4; ++track) {
            const std::optional<Clip> slot = onlyPlaceholderOn(track);
            // An empty `lands` equals no index, so a refused row expects all four tracks to be
            // without a slot, and the other rows expect it on exactly one.
            EXPECT_EQ(slot.has_value(), row.lands == track) << "track " << track;
            if (slot) {
                EXPECT_EQ(slot->timelineStart, 4);
                EXPECT_EQ(slot->length(), 3);
                EXPECT_EQ(state.selection(), slot->id);
            }
        }
        // A success has no refusal and turns into an empty string, which matches the empty message
        // of the rows that land.
        EXPECT_EQ(refusalOf(added).value_or(QString()), row.message);
    }
}

TEST_F(PlaceholderTest, withoutVideoOrAudioTracksAsksForOne)
{
    Project project;
    project.tracks = {make::track(TrackKind::text, QStringLiteral("Text 1"))};
    open(project);
    EXPECT_EQ(refusalOf(addPlaceholder(state)), QStringLiteral("Add a video or audio track first."));
    // The refusal comes before any edit, so there is no step to undo.
    EXPECT_FALSE(undo().canUndo());
}

TEST_F(PlaceholderTest, magneticTracksMakeRoomFreeTracksFindIt)
{
    Project project;
    // The magnetic clips are all given start 0 because such a track places its clips end to end;
    // the free track keeps the starts it is given, with a gap from 2 to 5.
    project.tracks
        = {make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                      {make::clip(0, 2), make::clip(0, 2), make::clip(0, 2)})),
           make::track(TrackKind::video, QStringLiteral("Video 2"), {make::clip(0, 2), make::clip(5, 2)})};
    open(project);
    // 2.5 falls inside the second clip, which runs from 2 to 4. The slot takes that clip's start,
    // and the 3 s it needs push the two later clips from 2 and 4 to 5 and 7.
    EXPECT_TRUE(addPlaceholder(state, project.tracks[0].id, 2.5));
    QList<double> starts;
    for (const Clip &clip : state.project().tracks[0].clips)
        starts << clip.timelineStart;
    EXPECT_EQ(starts, QList<double>({0, 2, 5, 7}));
    EXPECT_TRUE(clipAt(0, 1).isPlaceholder());

    // On a free track nothing moves. A 3 s slot at 4.5 would run into the clip at 5, so it goes to
    // 2, where the gap is exactly long enough.
    EXPECT_TRUE(addPlaceholder(state, project.tracks[1].id, 4.5));
    EXPECT_EQ(clipAt(1, 1).timelineStart, 2);
    EXPECT_TRUE(clipAt(1, 1).isPlaceholder());
    EXPECT_EQ(clipAt(1, 2).timelineStart, 5);
}

TEST_F(PlaceholderTest, renamingTrimsSpacesButNotLineBreaks)
{
    struct Row
    {
        QString given;
        QString stored;
        bool step;
    };
    // Tabs and no-break spaces are trimmed like plain spaces, but a line break stays part of the
    // name. A blank name leaves the old one in place, and neither that nor the same name again
    // records a step.
    const Row rows[] = {
        {QStringLiteral("  Intro  "), QStringLiteral("Intro"), true},
        {QStringLiteral("\t\u00a0Intro"), QStringLiteral("Intro"), true},
        {QStringLiteral("   "), QStringLiteral("Slot"), false},
        {QStringLiteral("Slot"), QStringLiteral("Slot"), false},
        {QStringLiteral("Intro\n"), QStringLiteral("Intro\n"), true},
    };
    for (const Row &row : rows) {
        Project project;
        project.tracks
            = {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 3)})};
        // Every row runs on a locked track: the lock does not stop a slot from being renamed.
        project.tracks[0].isLocked = true;
        // Opening also starts a fresh undo history, which is why each row can expect exactly one
        // step or none.
        open(project);
        renamePlaceholder(state, project.tracks[0].clips[0].id, row.given);
        EXPECT_EQ(clipAt(0, 0).placeholderName, row.stored) << row.given.toStdString();
        EXPECT_EQ(steps(), row.step ? QStringList {QStringLiteral("Rename Placeholder")} : QStringList())
            << row.given.toStdString();
    }
}

TEST_F(PlaceholderTest, notesAndNamesOnlyChangePlaceholders)
{
    const Clip media = make::clip(5, 2);
    Project project;
    project.tracks
        = {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 3), media})};
    open(project);
    const QUuid slot = project.tracks[0].clips[0].id;
    renamePlaceholder(state, media.id, QStringLiteral("Named"));
    setPlaceholderNote(state, media.id, QStringLiteral("Note"));
    // Comparing the whole project shows that the media clip gained neither a name nor a note.
    EXPECT_EQ(state.project(), project);

    // Unlike names, notes lose line breaks at their ends too. The second call therefore brings the
    // text already stored and adds no step; a note of blanks alone removes it. Of the three calls,
    // the first and the last make the two steps expected below.
    setPlaceholderNote(state, slot, QStringLiteral("  Wide shot\n"));
    setPlaceholderNote(state, slot, QStringLiteral("Wide shot"));
    EXPECT_EQ(clipAt(0, 0).placeholderNote, QStringLiteral("Wide shot"));
    setPlaceholderNote(state, slot, QStringLiteral(" \n\t "));
    EXPECT_FALSE(clipAt(0, 0).placeholderNote.has_value());
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Edit Slot Note"), QStringLiteral("Edit Slot Note")}));
}

TEST_F(PlaceholderTest, currentPlaceholderIsTheSlotShownOnTop)
{
    Project project;
    // The first track in the list lies on top, so its slot is reported although the clip on the
    // second track covers the same time.
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"),
                                  {make::placeholder(0, 3, QStringLiteral("Hook"))}),
                      make::track(TrackKind::video, QStringLiteral("Video 2"), {make::clip(0, 6)})};
    open(project);
    // The end of a slot is not part of it: 2.9 still finds the slot that runs from 0 to 3, and 3
    // does not.
    const std::pair<double, std::optional<QString>> cases[]
        = {{0, QStringLiteral("Hook")}, {2.9, QStringLiteral("Hook")}, {3, std::nullopt}, {7, std::nullopt}};
    for (const auto &[time, name] : cases) {
        EXPECT_EQ(currentPlaceholder(state, time), name) << time;
    }
}

namespace {

// A 5-second slot at 1 s on a video track, and a source clip on another video track (or an audio
// track) whose asset the project knows.
struct DragTest : PlaceholderTest
{
    // The project as it was opened, kept so that a test can compare the state with it after an
    // undo or a cancelled drop.
    Project project;
    QUuid slot;
    QUuid source;

    // Must run before drag(), which uses the ids set here. The asset is a video even when the
    // source lies on an audio track, so the kind of track is what differs there.
    void lay(double sourceLength, TrackKind sourceKind = TrackKind::video)
    {
        project = Project();
        const MediaAsset asset = make::asset(MediaKind::video, 20, QStringLiteral("Beach"));
        Clip dragged = make::clip(asset.id, 10, sourceLength);
        // A start other than 0 shows whether the filled slot keeps the clip's own part of the
        // media: with a length of 2 it must hold 4 to 6.
        dragged.sourceStart = 4;
        dragged.sourceEnd = 4 + sourceLength;
        project.assets.insert(asset.id, asset);
        project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"),
                                      {make::placeholder(1, 5, QStringLiteral("Intro"))}),
                          make::track(sourceKind, QStringLiteral("Other"), {dragged})};
        slot = project.tracks[0].clips[0].id;
        source = dragged.id;
        open(project);
    }

    // Blocks until the command has finished, alert included, so the answer has to be queued
    // beforehand.
    Result<void> drag() { return QCoro::waitFor(replacePlaceholder(state, slot, source)); }
};

} // namespace

TEST_F(DragTest, aShorterClipAsksAndFillingTheRestLeavesASlot)
{
    lay(2);
    dialogs->answerAlert(QStringLiteral("Fill the Rest"));
    EXPECT_TRUE(drag());
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, QStringLiteral("“Beach” is shorter than the slot “Intro”."));
    EXPECT_EQ(alerts()[0].buttons.first(), QStringLiteral("Use 0:02.00"));
    EXPECT_TRUE(alerts()[0].message.contains(QStringLiteral("runs 0:05.00; the clip runs 0:02.00")));

    // The 2 s clip fills the slot from 1 to 3, and a new slot with the old name takes the
    // remaining 3 s, up to the old end at 6.
    ASSERT_EQ(state.project().tracks[0].clips.size(), 2);
    const Clip filled = clipAt(0, 0);
    // The filled clip keeps the slot's id, so the id noted before the drop still finds it and is
    // what ends up selected.
    EXPECT_EQ(filled.id, slot);
    EXPECT_EQ(filled.timelineStart, 1);
    EXPECT_EQ(filled.sourceStart, 4);
    EXPECT_EQ(filled.sourceEnd, 6);
    EXPECT_FALSE(filled.placeholderName.has_value());
    EXPECT_EQ(clipAt(0, 1).timelineStart, 3);
    EXPECT_EQ(clipAt(0, 1).length(), 3);
    EXPECT_EQ(clipAt(0, 1).placeholderName, QStringLiteral("Intro"));
    // The source is moved, not copied. Filling the slot and removing the source are one step, so a
    // single undo brings back both.
    EXPECT_TRUE(state.project().tracks[1].clips.isEmpty());
    EXPECT_EQ(state.selection(), slot);

    EXPECT_EQ(undo().undoActionName(), QStringLiteral("Replace Placeholder"));
    state.undo();
    EXPECT_EQ(state.project(), project);
}

TEST_F(DragTest, answersAndKindsDecideWhatMoves)
{
    struct Row
    {
        const char *name;
        double sourceLength;
        TrackKind sourceKind;
        QString answer;
        qsizetype alertsAsked;
        // The slot's length afterwards; 0 when nothing changed.
        double filledLength;
        // A drop the window passes over without a word.
        bool passedOver = false;
    };
    // A longer clip is cut to the slot's 5 s. One that is 0.0004 s short counts as long enough and
    // raises no alert, yet it keeps its own length and is not stretched.
    const Row rows[] = {
        {"longerFillsWithoutAsking", 6, TrackKind::video, {}, 0, 5},
        {"barelyShorterCountsAsLongEnough", 4.9996, TrackKind::video, {}, 0, 4.9996},
        {"useItsOwnLength", 2, TrackKind::video, QStringLiteral("Use 0:02.00"), 1, 2},
        {"cancelChangesNothing", 2, TrackKind::video, QStringLiteral("Cancel"), 1, 0},
        {"audioClipOntoVideoSlot", 2, TrackKind::audio, {}, 0, 0, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        lay(row.sourceLength, row.sourceKind);
        // Alerts pile up over the rows, so each row counts only those that came after this point.
        const qsizetype before = alerts().size();
        if (!row.answer.isEmpty())
            dialogs->answerAlert(row.answer);
        const Result<void> dropped = drag();
        // Cancelling is not an error: the drop succeeds and changes nothing. Only the audio clip
        // comes back as a refusal, of the kind that is passed over silently.
        EXPECT_EQ(dropped.ok(), !row.passedOver);
        EXPECT_TRUE(dropped || dropped.error().is<refusal::PassedOver>());
        EXPECT_EQ(alerts().size() - before, row.alertsAsked);
        if (row.filledLength == 0) {
            EXPECT_EQ(state.project(), project);
            EXPECT_FALSE(undo().canUndo());
            continue;
        }
        // One clip on the track also means that using the clip's own length leaves no second slot
        // behind it.
        EXPECT_EQ(state.project().tracks[0].clips.size(), 1);
        EXPECT_NEAR(clipAt(0, 0).length(), row.filledLength, 1e-9);
        EXPECT_TRUE(state.project().tracks[1].clips.isEmpty());
    }
}

TEST_F(DragTest, lockedTracksAreRefusedSlotFirst)
{
    for (const qsizetype locked : {0, 1}) {
        lay(2);
        Project lockedProject = project;
        lockedProject.tracks[locked].isLocked = true;
        // The source's track is locked in both passes. In the first the slot's track is locked as
        // well and must be the one named; in the second only the source's track is left to blame.
        lockedProject.tracks[1].isLocked = true;
        // The copy keeps the clips' ids, so the slot and source set by lay() still name the right
        // clips.
        open(lockedProject);
        const Result<void> dragged = drag();
        const QString name = locked == 0 ? QStringLiteral("Video 1") : QStringLiteral("Other");
        EXPECT_EQ(refusalOf(dragged), name + kLocked);
        EXPECT_EQ(state.project(), lockedProject);
        // A 2 s clip would normally raise the question about the shorter length; the lock is
        // checked before it is asked.
        EXPECT_TRUE(alerts().isEmpty());
    }
}
