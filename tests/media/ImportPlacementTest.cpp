/*
 * Imports real media files into a scripted editor and checks where the clips land, which undo
 * steps they leave and what the user is told. A test opens a project, queues the answers for any
 * dialogs, calls an import or replace command, and then runs settle(), because the files load
 * after the command has returned. Whatever must happen in between, such as deleting a file or
 * swapping the project, goes between the command and settle(). ImportTest supplies the readers of
 * the resulting project and of the last open panel. ReplacePanel runs one replacement scenario
 * over a table of rows.
 */
#include "editor/SlotFixture.h"
#include "editor/state/ImportState.h"
#include "fixtures/MediaFixtures.h"
#include "media/ImportCommands.h"
#include "media/Preview.h"
#include "model/text/TimeFormat.h"
#include "render/media/MediaImporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Gives a file URL because importFiles takes URLs, while the scripted open panel is answered with
// plain paths from fixtures::media.
QUrl fixture(const char *name)
{
    return QUrl::fromLocalFile(fixtures::media(QString::fromLatin1(name)));
}

struct ImportTest : SlotTest
{
    // Deleted with its contents when the fixture is destroyed, so copies made by one test are not
    // seen by another.
    QTemporaryDir folder;

    // The names of the assets of a track's clips in order, placeholders by their names.
    QStringList namesOn(qsizetype track) const
    {
        // Titles come from clipTitle, so an imported clip reads as its file name without the
        // extension and a placeholder made without a name reads as "Slot".
        QStringList names;
        for (const Clip &clip : state.project().tracks.at(track).clips)
            names << state.clipTitle(clip);
        return names;
    }

    // The starts keep the order in which the clips are stored. The tests compare them exactly, so
    // a clip that is out of place by any fraction fails.
    QList<double> startsOn(qsizetype track) const
    {
        QList<double> starts;
        for (const Clip &clip : state.project().tracks.at(track).clips)
            starts << clip.timelineStart;
        return starts;
    }

    // Null when no open panel was asked for, so a test that may see none has to check before
    // reading it.
    const OpenPanelRequest *lastPanel() const
    {
        const OpenPanelRequest *panel = nullptr;
        // A question can be an alert as well as a panel. Walking the whole list and keeping the
        // latest match finds the panel even when an alert followed it, as it does when a
        // replacement asks about lengths.
        for (const ScriptedDialogService::Asked &question : dialogs->asked())
            panel
                = std::get_if<OpenPanelRequest>(&question) ? std::get_if<OpenPanelRequest>(&question) : panel;
        return panel;
    }

    // A fixture copied under another name, so a test may delete it.
    QUrl copied(const char *name, const QString &as)
    {
        return QUrl::fromLocalFile(fixtures::mediaCopy(QString::fromLatin1(name), folder.filePath(as)));
    }
};

} // namespace

TEST_F(ImportTest, panelFilesFollowEachOtherFromThePlayhead)
{
    Project project;
    // Each placeholder is given start 0. The magnetic track keeps its clips end to end, so they
    // stand at 0, 2 and 4 before the import.
    project.tracks = {make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                 {make::placeholder(0, 2, QStringLiteral("A")),
                                                  make::placeholder(0, 2, QStringLiteral("B")),
                                                  make::placeholder(0, 2, QStringLiteral("C"))})),
                      make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
    open(project);
    // C is selected so that the selection check below shows a real change: it has to move to the
    // last imported clip.
    state.select(project.tracks[0].clips[2].id);
    // 2.5 lies inside B, which runs from 2 to 4. The files go in at the cut before B instead of
    // splitting it.
    preview(state).seek(2.5);
    // The answer has to be queued before the command that opens the panel.
    dialogs->answerOpen({fixtures::media(QStringLiteral("portrait.mp4")),
                         fixtures::media(QStringLiteral("landscape.mp4")),
                         fixtures::media(QStringLiteral("silent.mp4"))});
    importMediaPanel(state);
    // Read before settle(), while all three files are still loading.
    EXPECT_EQ(importState(state).importsInFlight(), 3);
    settle();

    // An assertion that stops the test, since the lines below dereference the panel.
    ASSERT_NE(lastPanel(), nullptr);
    EXPECT_EQ(lastPanel()->message, QStringLiteral("Choose video or photos to add to Video 1"));
    EXPECT_TRUE(lastPanel()->allowsMultiple);
    EXPECT_TRUE(lastPanel()->extensions.contains(QStringLiteral("mp4")));
    EXPECT_TRUE(lastPanel()->extensions.contains(QStringLiteral("jpg")));
    // Sound is not offered here, because this panel fills a video track.
    EXPECT_FALSE(lastPanel()->extensions.contains(QStringLiteral("m4a")));

    EXPECT_EQ(namesOn(0),
              QStringList({QStringLiteral("A"), QStringLiteral("portrait"), QStringLiteral("landscape"),
                           QStringLiteral("silent"), QStringLiteral("B"), QStringLiteral("C")}));
    // The three files last 2 s each and take 2, 4 and 6, which pushes B from 2 to 8 and C from 4
    // to 10.
    EXPECT_EQ(startsOn(0), QList<double>({0, 2, 4, 6, 8, 10}));
    EXPECT_EQ(state.selection(), clipAt(0, 3).id);
    // The playhead stays where it was although the clips under it have moved.
    EXPECT_EQ(preview(state).currentTime(), 2.5);
    // Each file is its own undo step, even when one panel answer brought in several.
    EXPECT_EQ(steps(), QStringList(3, QStringLiteral("Import Media")));
}

TEST_F(ImportTest, photosAreThreeSecondClipsOneAfterAnother)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(7, 2)})};
    open(project);
    // The drop is at 1 s on a track that is not magnetic, so the slot at 7 keeps its place and the
    // photos have to fit around it.
    importFiles(state, {fixture("photo.png"), fixture("landscape-photo.jpg"), fixture("camera.jpg")},
                DropTarget {project.tracks[0].id, TrackKind::video, 1, std::nullopt, false});
    settle();
    // The third would overlap the slot at 7 and takes the nearest free start, after it.
    EXPECT_EQ(namesOn(0),
              QStringList({QStringLiteral("photo"), QStringLiteral("landscape-photo"), QStringLiteral("Slot"),
                           QStringLiteral("camera")}));
    // The photos cover 1 to 4 and 4 to 7. The third would cover 7 to 10, across the slot that runs
    // from 7 to 9, so it starts at 9.
    EXPECT_EQ(startsOn(0), QList<double>({1, 4, 7, 9}));
    // Index 2 is left out because it is the slot, which is 2 s long.
    for (const qsizetype index : {0, 1, 3})
        EXPECT_EQ(clipAt(0, index).length(), 3);
}

TEST_F(ImportTest, soundGoesToAnAudioTrackBesideVideoAtTheTarget)
{
    // The sound must find a place whether or not the project already has an audio track.
    for (const bool hasAudioTrack : {true, false}) {
        SCOPED_TRACE(hasAudioTrack ? "audio track" : "no audio track");
        Project project;
        project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"))};
        // The clip from 0 to 1 occupies the start of the track, so the sound has to go behind it.
        if (hasAudioTrack)
            project.tracks.append(make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(0, 1)}));
        open(project);
        // The target names the video track for both files, and the sound may not land there.
        importFiles(state, {fixture("portrait.mp4"), fixture("tone.m4a")},
                    DropTarget {project.tracks[0].id, TrackKind::video, 0.5, std::nullopt, false});
        settle();
        EXPECT_EQ(startsOn(0), QList<double>({0.5}));
        ASSERT_EQ(state.project().tracks.size(), 2);
        const Track &audio = state.project().tracks[1];
        EXPECT_EQ(audio.kind, TrackKind::audio);
        // The sound does not take the drop's 0.5. On a newly made track it starts at 0, and on
        // Music the clip that ends at 1 holds it back to 1.
        EXPECT_EQ(audio.clips.last().timelineStart, hasAudioTrack ? 1 : 0);
        // The length is read from a real encoded file, so it is only close to 2 s.
        EXPECT_NEAR(audio.clips.last().length(), 2, 0.05);
        // The newest step comes first. Making the audio track is not a step of its own, since the
        // list is the same in both rounds.
        EXPECT_EQ(steps(), QStringList({QStringLiteral("Add Audio"), QStringLiteral("Import Media")}));
    }
}

// With no video track to add to, the first file brings one in and the second must join it instead
// of making another.
TEST_F(ImportTest, aCallMakesOneTrackForAllItsFiles)
{
    Project project;
    project.tracks = {make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
    open(project);
    dialogs->answerOpen(
        {fixtures::media(QStringLiteral("portrait.mp4")), fixtures::media(QStringLiteral("photo.png"))});
    importMediaPanel(state);
    settle();
    EXPECT_EQ(lastPanel()->message, QStringLiteral("Choose video or photos to add to a new video track"));
    // Stops the test if a track is missing, because the checks below index the list.
    ASSERT_EQ(state.project().tracks.size(), 2);
    // The new video track goes in front of the audio track, which moves to index 1.
    EXPECT_EQ(state.project().tracks[0].kind, TrackKind::video);
    EXPECT_EQ(namesOn(0), QStringList({QStringLiteral("portrait"), QStringLiteral("photo")}));
    // The photo starts at 2, where the 2 s portrait clip ends.
    EXPECT_EQ(startsOn(0), QList<double>({0, 2}));
}

TEST_F(ImportTest, musicPanelAddsOneSoundAtThePlayhead)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1")),
                      make::track(TrackKind::audio, QStringLiteral("Voice"))};
    open(project);
    // The track is empty, so the sound can start exactly at the playhead and needs no search for a
    // free place.
    preview(state).seek(3);
    dialogs->answerOpen({fixtures::media(QStringLiteral("tone.mp3"))});
    addMusicPanel(state);
    settle();
    EXPECT_EQ(lastPanel()->message, QStringLiteral("Choose an audio file to add to Voice"));
    EXPECT_FALSE(lastPanel()->allowsMultiple);
    // The panel offers exactly the audio extensions the importer knows, so the two lists cannot
    // drift apart unnoticed.
    EXPECT_EQ(lastPanel()->extensions, MediaImporter::extensions(MediaKind::audio));
    EXPECT_EQ(startsOn(1), QList<double>({3}));
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Add Audio")}));
}

// The clip gets a length of exactly 0.1 s, although the sound in the file is shorter than that.
TEST_F(ImportTest, aSoundShorterThanTheShortestPieceIsRaisedToIt)
{
    open(make::project({make::track(TrackKind::audio, QStringLiteral("Audio 1"))}));
    importFiles(state, {fixture("blip.wav")});
    settle();
    ASSERT_EQ(state.project().tracks[0].clips.size(), 1);
    EXPECT_EQ(clipAt(0, 0).length(), 0.1);
}

TEST_F(ImportTest, unknownFilesAreSkippedAndFailuresDoNotStopTheRest)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    // A copy, because the test deletes it and the shared fixture has to stay.
    const QUrl vanishing = copied("landscape.mp4", QStringLiteral("gone.mp4"));
    importFiles(state,
                {fixture("notes.txt"), fixture("portrait.mp4"), vanishing, fixture("no-tracks.mp4"),
                 fixture("empty.mp4"), fixture("silent.mp4")});
    // Six files are given and five are loading: notes.txt is turned away before any loading
    // starts.
    EXPECT_EQ(importState(state).importsInFlight(), 5);
    // Deleted after the import was accepted and before settle(), so this file fails while it loads
    // and not when it is checked at the start.
    QFile::remove(vanishing.toLocalFile());
    // Several files fail and each new message replaces the one before, so the first is kept apart
    // to show that an error arrived with text.
    std::optional<QString> firstError;
    QObject::connect(&state.errorMessage, &ObservedSignals::assigned, [&] {
        if (!firstError)
            firstError = state.errorMessage();
    });
    settle();
    // The two good files land although failures lie between them, and only they leave undo steps.
    EXPECT_EQ(namesOn(0), QStringList({QStringLiteral("portrait"), QStringLiteral("silent")}));
    EXPECT_TRUE(firstError && !firstError->isEmpty());
    EXPECT_EQ(state.errorMessage().value_or(QString()).isEmpty(), false);
    EXPECT_EQ(steps(), QStringList(2, QStringLiteral("Import Media")));
}

// Either road in, a refused file's alert is headed by its name, over the importer's sentence and
// the media library's words when it has any; nothing lands.
TEST_F(ImportTest, aRefusedFileIsNamedAboveWhyItWasRefused)
{
    // The two roads differ in the entry point: one hands the URL straight to importFiles, the
    // other queues a path as the panel's answer and opens the panel.
    const auto dropped = [](ImportTest &t, const QUrl &file) { importFiles(t.state, {file}); };
    const auto typedInPanel = [](ImportTest &t, const QUrl &file) {
        t.dialogs->answerOpen({file.toLocalFile()});
        importMediaPanel(t.state);
    };
    // One refused file: how it is brought in and the three texts the alert must then hold.
    struct Row
    {
        std::function<void(ImportTest &, const QUrl &)> road;
        QUrl file;
        QString heading;
        QString message;
        QString detail;
    };
    // Only empty.mp4 carries a detail. The other refusals expect an empty one, so a detail left
    // over from an earlier row would fail the row after it.
    const Row rows[] = {
        {typedInPanel, fixture("notes.txt"), QStringLiteral("Could not import notes.txt"),
         QStringLiteral("notes.txt is not a supported video, image, or audio file."), QString()},
        {dropped, fixture("no-tracks.mp4"), QStringLiteral("Could not import no-tracks.mp4"),
         QStringLiteral("no-tracks.mp4 has no playable tracks."), QString()},
        {dropped, fixture("empty.mp4"), QStringLiteral("Could not import empty.mp4"),
         QStringLiteral("empty.mp4 is not a supported video, image, or audio file."),
         QStringLiteral("Invalid data found when processing input.")},
        {typedInPanel, QUrl::fromLocalFile(folder.filePath(QStringLiteral("Gone.mp4"))),
         QStringLiteral("Could not import Gone.mp4"),
         QStringLiteral("Could not open Gone.mp4: No such file or directory."), QString()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.file.fileName().toStdString());
        open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
        // Cleared so that the message checked below comes from this row's file.
        state.errorMessage.set(std::nullopt);
        row.road(*this, row.file);
        settle();
        EXPECT_EQ(state.errorHeading(), row.heading);
        EXPECT_EQ(state.errorMessage(), row.message);
        EXPECT_EQ(state.errorDetail(), row.detail);
        // A refused file leaves no step, so undo has nothing to take back.
        EXPECT_FALSE(undo().canUndo());
    }
}

namespace {

// One replacement: the clip to fill, the file chosen for it, the button pressed if a question
// comes, and the expected result.
struct ReplaceRow
{
    const char *name;
    const char *file;
    double clipLength;
    // Chooses the target: a placeholder titled "Hook", or a clip of the asset titled "Old".
    bool placeholder;
    // The alert button to press. When it is empty no answer is queued, because no question is
    // expected.
    QString answer;
    // The alert's first words, empty when none is asked.
    QString asked;
    // The name of the expected undo step. Empty means the replacement was called off and the
    // project must be unchanged.
    QString step;
    // The filled clip's length and the remainder slot's, 0 for none.
    double filled;
    double remainder;
};

// GoogleTest finds this function through the namespace of ReplaceRow, so it has to stay in the
// same one. With it a failing row is printed by its name instead of its raw bytes.
void PrintTo(const ReplaceRow &row, std::ostream *out)
{
    *out << row.name;
}

// Joins the import fixture with a ReplaceRow parameter, so each row runs with its own fresh
// editor.
class ReplacePanel
    : public ImportTest
    , public testing::WithParamInterface<ReplaceRow>
{
};

} // namespace

TEST_P(ReplacePanel, fillsTheChosenClipAfterTheQuestion)
{
    const ReplaceRow &row = GetParam();
    const MediaAsset old = make::asset(MediaKind::video, 90, QStringLiteral("Old"));
    // The target starts at 2 in both forms, and its id is what the command is given and what the
    // checks follow.
    Clip target = row.placeholder ? make::placeholder(2, row.clipLength, QStringLiteral("Hook"))
                                  : make::clip(old.id, 2, row.clipLength);
    Project project;
    project.assets.insert(old.id, old);
    // The placeholder at 70 lies clear of the longest target, which ends at 2 + 61 = 63, so it
    // never limits the space for a file.
    project.tracks
        = {make::track(TrackKind::video, QStringLiteral("Video 1"), {target, make::placeholder(70, 1)})};
    open(project);
    dialogs->answerOpen({fixtures::media(QString::fromLatin1(row.file))});
    if (!row.answer.isEmpty())
        dialogs->answerAlert(row.answer);
    // True does not mean that the clip was replaced: the row whose question is cancelled gets it
    // too.
    EXPECT_TRUE(replaceClipPanel(state, target.id));
    settle();

    EXPECT_EQ(lastPanel()->message,
              QStringLiteral("Choose a file to replace “") + state.clipTitle(target)
                  + QStringLiteral("”. It takes this spot and length (")
                  + TimeFormat::timecode(row.clipLength, true) + QStringLiteral(")."));
    EXPECT_EQ(alerts().isEmpty(), row.asked.isEmpty());
    if (!alerts().isEmpty()) {
        EXPECT_TRUE(alerts()[0].message.startsWith(row.asked)) << alerts()[0].message.toStdString();
    }
    // The target stays selected whether the replacement went through or was cancelled.
    EXPECT_EQ(state.selection(), target.id);
    if (row.step.isEmpty()) {
        // Cancelling must leave the whole project equal to the one opened, including its assets.
        EXPECT_EQ(state.project(), project);
        EXPECT_FALSE(undo().canUndo());
        return;
    }
    const Clip filled = clipAt(0, 0);
    // The clip keeps its id and its start and only its media changes, so whatever refers to it by
    // id, such as the selection, still holds.
    EXPECT_EQ(filled.id, target.id);
    EXPECT_EQ(filled.timelineStart, 2);
    EXPECT_NE(filled.assetID, target.assetID);
    EXPECT_NEAR(filled.length(), row.filled, 0.05);
    const bool hasRemainder = row.remainder > 0;
    // Two clips are the target and the placeholder at 70. A remainder slot between them makes
    // three.
    ASSERT_EQ(state.project().tracks[0].clips.size(), hasRemainder ? 3 : 2);
    if (hasRemainder) {
        // A 5 s slot at 2 filled with a 2 s file gives a clip from 2 to 4 and a new placeholder
        // from 4 to 7.
        EXPECT_NEAR(clipAt(0, 1).timelineStart, filled.end(), 1e-9);
        EXPECT_NEAR(clipAt(0, 1).length(), row.remainder, 0.05);
        EXPECT_TRUE(clipAt(0, 1).isPlaceholder());
    }
    EXPECT_EQ(steps(), QStringList({row.step}));
}

// A question comes only when the file is shorter than the clip: 2 s into 5 s asks, while 2 s into
// 1.5 s just uses 1.5 s of it. A photo stretches up to 60 s, so it fills a 5 s slot silently but
// asks for one of 61 s.
INSTANTIATE_TEST_SUITE_P(
    Files, ReplacePanel,
    testing::Values(
        ReplaceRow {"shorterVideoFillsTheRest", "portrait.mp4", 5, true, QStringLiteral("Fill the Rest"),
                    QStringLiteral("“Hook” runs 0:05.00; the file runs 0:02.00."),
                    QStringLiteral("Replace Placeholder"), 2, 3},
        ReplaceRow {"shorterVideoAtItsOwnLength", "portrait.mp4", 5, false, QStringLiteral("Use 0:02.00"),
                    QStringLiteral("“Old” runs 0:05.00"), QStringLiteral("Replace Clip"), 2, 0},
        ReplaceRow {"cancelledQuestion",
                    "portrait.mp4",
                    5,
                    true,
                    QStringLiteral("Cancel"),
                    QStringLiteral("“Hook” runs"),
                    {},
                    0,
                    0},
        ReplaceRow {"longerVideoNeedsNoQuestion",
                    "portrait.mp4",
                    1.5,
                    false,
                    {},
                    {},
                    QStringLiteral("Replace Clip"),
                    1.5,
                    0},
        ReplaceRow {"photoIntoASlotNeedsNoQuestion",
                    "photo.png",
                    5,
                    true,
                    {},
                    {},
                    QStringLiteral("Replace Placeholder"),
                    5,
                    0},
        ReplaceRow {"photoIntoALongSlotAsks", "photo.png", 61, true, QStringLiteral("Use 1:00.00"),
                    QStringLiteral("“Hook” runs 1:01.00; the file runs 1:00.00."),
                    QStringLiteral("Replace Placeholder"), 60, 0}));

// Only the locked clip is refused with words. The text clip and an id that belongs to no clip
// return true and do nothing. None of the three may open a dialog.
TEST_F(ImportTest, replacePanelRefusesLockedAndTextClips)
{
    Clip text = make::text(0, 2);
    Project project;
    project.tracks = {make::track(TrackKind::text, QStringLiteral("Text 1"), {text}),
                      make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 3)})};
    project.tracks[1].isLocked = true;
    open(project);
    EXPECT_TRUE(replaceClipPanel(state, text.id));
    EXPECT_EQ(
        refusalOf(replaceClipPanel(state, project.tracks[1].clips[0].id)),
        QStringLiteral("Video 1 is locked. Unlock it from its header, panel or context menu to edit it."));
    EXPECT_TRUE(replaceClipPanel(state, QUuid::createUuid()));
    EXPECT_TRUE(dialogs->asked().isEmpty());
}

TEST_F(ImportTest, soundDroppedOnAVideoSlotIsPlacedAsSound)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"), {make::placeholder(0, 5)}),
                      make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
    open(project);
    const QUuid slot = project.tracks[0].clips[0].id;
    // The target names the slot as the clip to fill, but a sound cannot fill a video slot, so it
    // goes to Audio 1.
    importFiles(state, {fixture("tone.wav")},
                DropTarget {project.tracks[0].id, TrackKind::video, 0, slot, false});
    settle();
    // The whole track is compared, so the slot must not be filled, moved or changed in any other
    // way.
    EXPECT_EQ(state.project().tracks[0], project.tracks[0]);
    EXPECT_EQ(namesOn(1), QStringList({QStringLiteral("tone")}));
    // A 2 s sound on a 5 s slot would look like a length question, but there is none because the
    // slot is not being replaced.
    EXPECT_TRUE(alerts().isEmpty());
}

TEST_F(ImportTest, onlyTheFirstFileFillsTheTargetClip)
{
    Project project;
    project.tracks = {make::magnetic(
        make::track(TrackKind::video, QStringLiteral("Video 1"),
                    {make::placeholder(0, 1), make::placeholder(0, 4, QStringLiteral("End"))}))};
    open(project);
    const QUuid slot = project.tracks[0].clips[0].id;
    // Both files share one target with a clip in it. Only the first may use that clip, or
    // landscape would replace portrait.
    importFiles(state, {fixture("portrait.mp4"), fixture("landscape.mp4")},
                DropTarget {project.tracks[0].id, TrackKind::video, 0, slot, false});
    settle();
    // The slot takes the first second of portrait; landscape follows it.
    EXPECT_EQ(namesOn(0),
              QStringList({QStringLiteral("portrait"), QStringLiteral("landscape"), QStringLiteral("End")}));
    // The slot keeps its length of 1 s, so portrait covers 0 to 1 and landscape 1 to 3, which
    // pushes End from 1 to 3.
    EXPECT_EQ(startsOn(0), QList<double>({0, 1, 3}));
    // Newest first: the slot was filled before landscape was inserted.
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Import Media"), QStringLiteral("Replace Placeholder")}));
}

TEST_F(ImportTest, theTargetTrackChangingMeanwhileIsRespected)
{
    struct Row
    {
        const char *name;
        bool removeTarget;
        // Where the file lands: the index of the track in the project afterwards, or none.
        std::optional<qsizetype> lands;
    };
    // A locked target sends the file to the next video track, at index 1. A removed target drops
    // the file, although another video track is there.
    const Row rows[]
        = {{"lockedGoesToTheNextVideoTrack", false, 1}, {"removedIsDropped", true, std::nullopt}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Project project;
        project.tracks = {make::track(TrackKind::video, QStringLiteral("Target")),
                          make::track(TrackKind::video, QStringLiteral("Other"))};
        open(project);
        state.errorMessage.set(std::nullopt);
        importFiles(state, {fixture("portrait.mp4")},
                    DropTarget {project.tracks[0].id, TrackKind::video, 0, {}, false});
        // Built from the project as it was before the import, which is right only because nothing
        // has landed before settle().
        Project changed = project;
        if (row.removeTarget)
            changed.tracks.removeFirst();
        else
            changed.tracks[0].isLocked = true;
        commit(changed);
        settle();
        // Counted over all tracks, so a file that landed on the wrong one is noticed too.
        qsizetype clips = 0;
        for (const Track &track : state.project().tracks)
            clips += track.clips.size();
        EXPECT_EQ(clips, row.lands ? 1 : 0);
        if (row.lands) {
            EXPECT_EQ(namesOn(*row.lands), QStringList({QStringLiteral("portrait")}));
        }
        // Neither outcome is reported as an error, not even the dropped file.
        EXPECT_FALSE(state.errorMessage().has_value());
    }
}

TEST_F(ImportTest, overlappingImportsBothLandAndCountDown)
{
    Project project;
    project.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1")),
                      make::track(TrackKind::audio, QStringLiteral("Audio 1"))};
    open(project);
    // The second call starts while these two files are still loading, so each call has to keep its
    // own target and its own order.
    importFiles(state, {fixture("portrait.mp4"), fixture("landscape.mp4")},
                DropTarget {project.tracks[0].id, TrackKind::video, 0, {}, false});
    importFiles(state, {fixture("tone.m4a")},
                DropTarget {project.tracks[1].id, TrackKind::audio, 10, {}, false});
    // The count covers both calls: two files and one.
    EXPECT_EQ(importState(state).importsInFlight(), 3);
    settle();
    // Landscape follows portrait at 2, undisturbed by the sound of the other call, which takes its
    // own target time of 10.
    EXPECT_EQ(startsOn(0), QList<double>({0, 2}));
    EXPECT_EQ(startsOn(1), QList<double>({10}));
    EXPECT_EQ(undo().canUndo(), true);
}

TEST_F(ImportTest, filesMeantForAProjectThatWasClosedAreDropped)
{
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"))}));
    importFiles(state, {fixture("portrait.mp4"), fixture("landscape.mp4")});
    Project other;
    other.tracks = {make::track(TrackKind::video, QStringLiteral("Video 1"))};
    // The session number tells another project from an edit of the same one. A commit alone counts
    // as an edit, and files still loading would then try to land.
    ++state.projectSession;
    commit(other);
    settle();
    // Equal to the new project as a whole, so not even an asset of the late files may have been
    // added.
    EXPECT_EQ(state.project(), other);
    EXPECT_EQ(state.errorMessage(),
              QStringLiteral(
                  "The imported media was not added: another project was opened while it was being loaded."));
    EXPECT_EQ(state.errorHeading(), QString()) << "the files of a whole call, not one file, were dropped";
}
