/*
 * Exercises the saving, opening, resetting and naming of project documents, mostly against real
 * files in a temporary folder. A typical test commits a project built over copied media, writes
 * it, then alters the state or the bytes on disk and saves or opens again, checking project,
 * location, dirty flag, history and message together. Answers for dialogs are queued before the
 * call that asks, and a question with no queued answer counts as cancelled. Awaited opens and
 * saves return their result through `fixtures::await`; `openProject` hands back no task, so its
 * tests turn the event loop until an effect shows in the state.
 */
#include "ProjectFileFixture.h"

#include "editor/files/Autosave.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/TestRun.h"
#include "editor/state/ViewerState.h"
#include "fixtures/HeldPool.h"
#include "fixtures/LoopTurns.h"
#include "media/MediaServices.h"
#include "media/MediaSession.h"
#include "model/project/ProjectDocument.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentDocuments.h"
#include "platform/process/Async.h"
#include "platform/process/DocumentPool.h"
#include "render/media/AssetStore.h"

#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <sys/stat.h>

namespace {

// `open`, noting `name` in `ended` as it ends.
QCoro::Task<Result<void>> noteEnd(QCoro::Task<Result<void>> open, QStringList *ended, QString name)
{
    // The name is appended after the inner task has ended, so `ended` records the order of
    // finishing, not of starting or awaiting. `open` and `name` are taken by value and live in the
    // coroutine's frame; `ended` is a bare pointer, so the list must outlive the task.
    const Result<void> opened = co_await std::move(open);
    ended->append(name);
    co_return opened;
}

// The awaited open, left to run to its end on the loop.
QCoro::Task<> openAndForget(AppState &state, QUrl url)
{
    (void)co_await openDocument(state, std::move(url));
}

QList<QUuid> clipIDs(const Project &project)
{
    // The ids keep the order of `allClips`, so comparing two of these lists checks the order of
    // the clips as well as which ones are there.
    QList<QUuid> ids;
    for (const Clip &clip : project.allClips())
        ids.append(clip.id);
    return ids;
}

using ProjectFiles = ProjectFileTest;

TEST_F(ProjectFiles, aDocumentRoundTripsWithAbsoluteMediaPaths)
{
    // The file name with a space shows that paths are stored as they are, without percent
    // encoding; the search of the written text below looks for that space.
    Project project
        = projectWith({mediaCopy("portrait.mp4", "first clip.mp4"), mediaCopy("landscape.mp4", "b.mp4")});
    project.tracks[0].clips.append(make::placeholder(4, 2, "Hook"));
    project.tracks.append(make::track(TrackKind::text, "Text 1", {make::text(1, 2, "Hello")}));
    project.brief = "A reel";
    commit(project);

    ASSERT_TRUE(write(state, url("Reel.vsl")));
    EXPECT_EQ(state.projectURL(), url("Reel.vsl"));
    EXPECT_FALSE(state.isDirty());
    EXPECT_EQ(projectName(state), "Reel");
    EXPECT_TRUE(undo().canUndo()) << "saving keeps the history";
    const QByteArray text = readAll(path("Reel.vsl"));
    // Slashes are escaped in the JSON the document is written as, so the path is searched for in
    // that form: /tmp/x/first clip.mp4 is looked for as \/tmp\/x\/first clip.mp4. A search for the
    // plain path would find nothing.
    EXPECT_TRUE(text.contains(QString(path("first clip.mp4")).replace("/", "\\/").toUtf8()))
        << text.constData();

    // A second session shares no project with the first, so whatever matches below must have come
    // through the file.
    MediaSession otherSession;
    AppState &other = otherSession.state();
    ASSERT_TRUE(fixtures::await(openDocument(other, url("Reel.vsl"))))
        << qPrintable(other.errorMessage().value_or(""));
    EXPECT_EQ(other.project(), state.project());
    EXPECT_EQ(other.projectURL(), url("Reel.vsl"));
    EXPECT_FALSE(other.isDirty());
    EXPECT_EQ(other.activeTrack(), other.project().tracks.first().id);
    // Written bytes are remembered for a project at a workspace location, not for a loose document
    // like this one; openingAWorkspaceProjectKeepsTheBytesItRead checks both sides.
    EXPECT_FALSE(projectFileState(other).lastWrittenProject.has_value());
}

TEST_F(ProjectFiles, theSavePanelsNameGetsTheDocumentExtensionUnlessItHasIt)
{
    // The extension is matched without regard to case, so Reel.VSL stays as typed. Any other
    // ending counts as part of the name and is kept: Reel.json becomes Reel.json.vsl, not
    // Reel.vsl.
    const struct
    {
        QString chosen;
        QString written;
    } cases[] = {
        {"Reel", "Reel.vsl"}, {"Reel.VSL", "Reel.VSL"}, {"Reel.json", "Reel.json.vsl"}, {"a.b", "a.b.vsl"}};
    for (const auto &c : cases) {
        dialogs->answerSave(path(c.chosen));
        EXPECT_TRUE(fixtures::await(saveProjectAs(state))) << qPrintable(c.chosen);
        EXPECT_EQ(state.projectURL(), url(c.written)) << qPrintable(c.chosen);
        EXPECT_TRUE(QFileInfo::exists(path(c.written))) << qPrintable(c.chosen);
        // Where the extension was added, nothing may be left under the bare name. The row whose
        // name is unchanged is skipped, since there both names are the same file.
        if (c.written != c.chosen)
            EXPECT_FALSE(QFileInfo::exists(path(c.chosen))) << qPrintable(c.chosen);
    }
    // The first panel was asked while the project had no location, hence the name it offers. Later
    // panels in the loop were asked from a project already saved.
    const auto &first = std::get<SavePanelRequest>(dialogs->asked().first());
    EXPECT_EQ(first.fileName, "Untitled.vsl");
    EXPECT_EQ(first.extensions, QStringList {"vsl"});

    // The loop used up one queued answer per row, so this panel finds none and is cancelled. The
    // location must still be that of the last row.
    EXPECT_FALSE(fixtures::await(saveProjectAs(state))) << "a cancelled panel saves nothing";
    EXPECT_EQ(state.projectURL(), url("a.b.vsl"));
}

TEST_F(ProjectFiles, saveWritesADocumentInPlaceAndAsksForAPlaceWhenUntitled)
{
    commit(projectWith({mediaCopy("portrait.mp4", "clip.mp4")}));
    EXPECT_FALSE(fixtures::await(saveProject(state))) << "untitled, and the panel is cancelled";
    EXPECT_TRUE(state.isDirty());
    // The one request so far is the save panel itself. Cancelling it leaves the project dirty and
    // untitled, so the next save has to ask again.
    ASSERT_EQ(dialogs->asked().size(), 1);

    dialogs->answerSave(path("Trip"));
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    EXPECT_EQ(state.projectURL(), url("Trip.vsl"));

    commit(renamed(state.project(), 0, "Changed"));
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    // The two requests are the cancelled panel and the one answered with Trip. A third would mean
    // that the save of a project with a location had asked for a place.
    EXPECT_EQ(dialogs->asked().size(), 2) << "a document saves where it is, without a panel";
    EXPECT_FALSE(state.isDirty());
    EXPECT_TRUE(readAll(path("Trip.vsl")).contains("Changed"));
}

TEST_F(ProjectFiles, theUnsavedChangesQuestion)
{
    // Choosing Save is not enough to allow discarding: the save must also succeed. With Save and
    // no `saveTo` the panel that follows is cancelled, so `mayDiscard` is false and the recovery
    // copy stays. No answer to the alert counts as Cancel.
    const struct
    {
        bool dirty;
        std::optional<QString> answer;
        std::optional<QString> saveTo;
        bool mayDiscard;
        bool asked;
        bool recoveryRemoved;
    } cases[] = {
        {false, std::nullopt, std::nullopt, true, false, false},
        {true, "Cancel", std::nullopt, false, true, false},
        {true, std::nullopt, std::nullopt, false, true, false},
        {true, "Don’t Save", std::nullopt, true, true, true},
        {true, "Save", std::nullopt, false, true, false},
        {true, "Save", "Kept", true, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.answer.value_or("(no answer)") + (c.dirty ? " dirty" : " clean")));
        // Each row starts untitled, because the expected title names “Untitled” and because a Save
        // must lead to the panel rather than write to an earlier location.
        resetToUntitled(state);
        commit(projectWith({fixtures::media("portrait.mp4")}));
        // The flag is set before the autosave because a clean state is to end up without a
        // recovery copy, and set again afterwards so that the question meets the value the row
        // names, whatever the autosave did to it.
        state.isDirty.set(c.dirty);
        autosave(state);
        state.isDirty.set(c.dirty);
        if (c.answer)
            dialogs->answerAlert(*c.answer);
        if (c.saveTo)
            dialogs->answerSave(path(*c.saveTo));
        const qsizetype askedBefore = dialogs->asked().size();

        EXPECT_EQ(fixtures::await(confirmDiscardingChanges(state)), c.mayDiscard);
        EXPECT_EQ(dialogs->asked().size() > askedBefore, c.asked);
        // True on the left means that no recovery copy exists. In the clean row none was there to
        // remove, so `!c.dirty` makes the right side true as well; in a dirty row that was
        // cancelled both sides are false, and the copy must have survived.
        EXPECT_EQ(!exists(recoveryURL()), c.recoveryRemoved || !c.dirty);
        if (c.asked) {
            // `askedBefore` is the index of the first request made in this row. The last request
            // would be the wrong one for the Save rows, where a save panel follows the alert.
            const auto &question = std::get<AlertRequest>(dialogs->asked()[askedBefore]);
            EXPECT_EQ(question.title, "Do you want to save the changes made to “Untitled”?");
            EXPECT_EQ(question.message, "Your changes will be lost if you don’t save them.");
            EXPECT_EQ(question.buttons, (QStringList {"Save", "Don’t Save", "Cancel"}));
        }
    }
}

TEST_F(ProjectFiles, aFailedOpenKeepsTheProjectItsHistoryAndLocationAndSaysWhy)
{
    const QString kept = mediaCopy("portrait.mp4", "kept.mp4");
    const QString first = mediaCopy("portrait.mp4", "one.mp4");
    const QString second = mediaCopy("landscape.mp4", "two.mp4");
    const QString third = mediaCopy("silent.mp4", "three.mp4");
    commit(projectWith({first, second, third}));
    ASSERT_TRUE(write(state, url("Three.vsl")));
    // The imports run at once: here the last file (a pipe) is refused before the probe of the
    // missing one fails, and still the missing one, before it in the document, is the one named.
    const QString piped = mediaCopy("silent.mp4", "four.mp4");
    commit(projectWith({first, second, piped}));
    ProjectDocument document(state.project(), std::nullopt);
    // Refs to other files move to the front and the piped one ends up last, whatever order the
    // constructor left them in. The missing file therefore stands before the pipe in the document,
    // which the expected message depends on.
    std::stable_partition(document.assetRefs.begin(), document.assetRefs.end(),
                          [&](const ProjectDocument::AssetRef &ref) { return ref.path != piped; });
    writeAll(path("Piped.vsl"), *document.data());
    QFile::remove(piped);
    // The path had to be a real video while it was imported and the document was built. It is
    // removed first because `mkfifo` fails if the name already exists.
    ASSERT_EQ(::mkfifo(QFile::encodeName(piped).constData(), 0600), 0);
    // Both Three.vsl and Piped.vsl refer to this file, so its removal is what makes each of them
    // fail with the same sentence about two.mp4.
    QFile::remove(second);
    const QByteArray good = readAll(path("Three.vsl"));
    // The damaged documents start from bytes that are otherwise well formed, so each is refused
    // for its one change: a bookmark holding `*`, which is not a base64 character, a misspelt
    // version key, or a text cut off halfway.
    QByteArray badBookmark = good;
    badBookmark.replace("\"id\"", "\"bookmark\" : \"not*base64\", \"id\"");
    QByteArray noVersion = good;
    noVersion.replace("\"version\"", "\"versio\"");
    writeAll(path("bookmark.vsl"), badBookmark);
    writeAll(path("noversion.vsl"), noVersion);
    writeAll(path("broken.vsl"), good.left(good.size() / 2));
    QDir().mkpath(path("folder.vsl"));
    // Kinds of file that must not be read whole: they would block or grow the editor for ever.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path("pipe.vsl")).constData(), 0600), 0);
    // The link has an ordinary name but leads to a device, so the refusal has to rest on what the
    // link points to. Reading until the end would never finish, as /dev/zero has none.
    ASSERT_TRUE(QFile::link("/dev/zero", path("zero.vsl")));
    QFile huge(path("huge.vsl"));
    // `resize` sets the length without the test having to write a gigabyte of content. One byte
    // over `maxBytes` is the smallest size that must be refused.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize(ProjectDocument::maxBytes + 1));
    huge.close();

    const struct
    {
        QString document;
        QString message;
    } cases[] = {
        {"Three.vsl", "Could not open two.mp4: No such file or directory."},
        {"Piped.vsl", "Could not open two.mp4: No such file or directory."},
        {"missing.vsl", "Could not open missing.vsl: No such file or directory."},
        {"folder.vsl", "Could not open folder.vsl: Is a directory."},
        {"pipe.vsl", "Could not open pipe.vsl: it is not a regular file."},
        {"zero.vsl", "Could not open zero.vsl: it is not a regular file."},
        {"huge.vsl", "Could not open huge.vsl: it is larger than 1 GB, too large for a project."},
        {"broken.vsl", "Could not open broken.vsl: it is not a readable project. The data is not valid JSON"},
        {"bookmark.vsl", "Could not open bookmark.vsl: it is not a readable project. "},
        {"noversion.vsl", "Could not open noversion.vsl: it is not a readable project. "},
    };
    resetToUntitled(state);
    commit(projectWith({kept}));
    ASSERT_TRUE(write(state, url("Kept.vsl")));
    // The edit is left unsaved on purpose: it makes the project differ from Kept.vsl, sets the
    // dirty flag and puts "Edit" on the undo history, so a failed open that touched any of these
    // would show.
    commit(renamed(state.project(), 0, "Edited"));
    const Project before = state.project();
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.document));
        const Result<void> opened = open(url(c.document));
        ASSERT_FALSE(opened);
        // The reader's own words follow the sentence that names the file.
        EXPECT_TRUE(opened.error().message.startsWith(c.message)) << qPrintable(opened.error().message);
        EXPECT_EQ(state.project(), before);
        EXPECT_EQ(state.projectURL(), url("Kept.vsl"));
        EXPECT_TRUE(state.isDirty());
        EXPECT_EQ(undo().undoActionName(), "Edit");
    }
    // The message is cleared and a good document opened last, to show that ten failures in a row
    // leave nothing behind that blocks an open.
    state.errorMessage.set(std::nullopt);
    EXPECT_TRUE(open(url("Kept.vsl"))) << "the good document still opens";
}

// A file from a newer version opens as this version reads it, but is never saved over without the
// person's yes: the save the command line makes refuses, the window asks, a copy elsewhere just
// writes.
TEST_F(ProjectFiles, aNewerVersionsFileIsNotSavedOverWithoutAYes)
{
    commit(projectWith({mediaCopy("portrait.mp4", "clip.mp4")}));
    ASSERT_TRUE(write(state, url("Future.vsl")));
    // The file is changed as plain JSON, since the editor's own writer would not produce version
    // 99 or the unknown `storyboard` key. Comparing with `newer` later proves that a refused save
    // left every byte alone.
    QJsonObject future = QJsonDocument::fromJson(readAll(path("Future.vsl"))).object();
    future["version"] = 99;
    future["storyboard"] = QJsonObject {{"frames", 3}};
    const QByteArray newer = QJsonDocument(future).toJson();
    writeAll(path("Future.vsl"), newer);
    resetToUntitled(state);
    ASSERT_TRUE(open(url("Future.vsl")));
    commit(renamed(state.project(), 0, "Edited"));

    EXPECT_EQ(refusalOf(write(state, url("Future.vsl"))),
              "Future was saved by a newer version of Vistrel (format 99); saving over it with this version "
              "would drop what only that version knows. Save a copy under another name, or confirm the save "
              "in the window.");
    // The same file written another way is still the newer file.
    QDir(folder.path()).mkdir("inner");
    QFile::link(folder.path(), path("linked"));
    // The four spellings differ as text but reach one file: a dot segment, a doubled slash, a step
    // into a folder and out again, and a link to the folder itself. Comparing URLs alone would
    // miss them and let the newer file be overwritten.
    for (const QString &spelling : {path("./Future.vsl"), folder.path() + "//Future.vsl",
                                    path("inner/../Future.vsl"), path("linked/Future.vsl")}) {
        EXPECT_TRUE(refusalOf(write(state, QUrl::fromLocalFile(spelling)))
                        .value_or("")
                        .startsWith("Future was saved by a newer"))
            << spelling.toStdString();
    }
    EXPECT_EQ(readAll(path("Future.vsl")), newer);
    // `write` refused outright because it has nobody to ask, while `saveProject` raises the alert.
    // Cancelling must leave the file as it was and the project dirty, so the edit is not taken for
    // saved.
    dialogs->answerAlert("Cancel");
    EXPECT_FALSE(fixtures::await(saveProject(state)));
    ASSERT_EQ(dialogs->alerts().size(), 1);
    EXPECT_EQ(dialogs->alerts().first().title, "“Future” was saved by a newer version of Vistrel.");
    EXPECT_EQ(dialogs->alerts().first().buttons, (QStringList {"Save Anyway", "Cancel"}));
    EXPECT_EQ(readAll(path("Future.vsl")), newer);
    EXPECT_TRUE(state.isDirty());
    EXPECT_TRUE(writeCopy(state, url("Copy.vsl"))) << "a copy elsewhere needs no yes";

    dialogs->answerAlert("Save Anyway");
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    // 5 is the format this version writes, so the number falling from 99 to 5 shows that the
    // confirmed save replaced the file.
    EXPECT_EQ(QJsonDocument::fromJson(readAll(path("Future.vsl")))["version"].toInt(), 5);
    commit(renamed(state.project(), 0, "Again"));
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    // The two alerts are the cancelled one and the one answered Save Anyway. The third save must
    // add none, so the memory of a newer format has to be cleared by a successful save.
    EXPECT_EQ(dialogs->alerts().size(), 2) << "once saved by this version, the file is its own";
}

// A loose file another writer saved since this editor opened or saved it is not saved over without
// the person's yes, whether it was opened or saved here last; the editor's own saves never ask.
TEST_F(ProjectFiles, aFileChangedOnDiskIsNotSavedOverWithoutAYes)
{
    const QString kRefusal
        = "Reel changed on disk since this editor opened or saved it; saving over it would "
          "drop those changes. Save a copy under another name, or confirm the save in the "
          "window.";
    for (const bool opened : {false, true}) {
        SCOPED_TRACE(opened ? "opened here" : "saved here");
        resetToUntitled(state);
        // The scripted service keeps its record across both rounds of the loop, so alerts are
        // counted from this point rather than from zero.
        const qsizetype asked = dialogs->alerts().size();
        commit(projectWith({mediaCopy("portrait.mp4", "clip.mp4")}));
        ASSERT_TRUE(write(state, url("Reel.vsl")));
        if (opened)
            ASSERT_TRUE(open(url("Reel.vsl")));
        // A first save after the write or the open must pass without a question. The editor
        // therefore has to renew what it knows of the file at its own saves as well as at opens,
        // or it would take its own bytes for somebody else's.
        commit(renamed(state.project(), 0, "Mine"));
        EXPECT_TRUE(fixtures::await(saveProject(state))) << "the editor's own file";
        EXPECT_EQ(dialogs->alerts().size(), asked);

        // Another writer is imitated by changing the clip's name directly in the file. With
        // “Theirs” on disk and “Mine again” in the editor, the bytes show at each step whose
        // version is there.
        const QByteArray theirs = readAll(path("Reel.vsl")).replace("Mine", "Theirs");
        writeAll(path("Reel.vsl"), theirs);
        commit(renamed(state.project(), 0, "Mine again"));
        EXPECT_EQ(refusalOf(write(state, url("Reel.vsl"))), kRefusal);
        dialogs->answerAlert("Cancel");
        EXPECT_FALSE(fixtures::await(saveProject(state)));
        ASSERT_EQ(dialogs->alerts().size(), asked + 1);
        EXPECT_EQ(dialogs->alerts().last().title, "“Reel” changed on disk since you opened it.");
        EXPECT_EQ(readAll(path("Reel.vsl")), theirs);
        EXPECT_TRUE(state.isDirty());
        EXPECT_TRUE(writeCopy(state, url("Copy.vsl"))) << "a copy elsewhere needs no yes";

        dialogs->answerAlert("Save Anyway");
        EXPECT_TRUE(fixtures::await(saveProject(state)));
        EXPECT_TRUE(readAll(path("Reel.vsl")).contains("Mine again"));
    }
}

TEST_F(ProjectFiles, openingDropsMediaClipsWithoutAReferenceButKeepsSlotsAndTexts)
{
    Project project = projectWith({mediaCopy("portrait.mp4", "a.mp4")});
    // The clip carries the id of an asset the project does not hold, so the document is written
    // with the clip but without a reference to resolve it by.
    const Clip orphan = make::clip(QUuid::createUuid(), 3, 1);
    project.tracks[0].clips.append(orphan);
    project.tracks[0].clips.append(make::placeholder(5, 2, "Hook"));
    project.tracks.append(make::track(TrackKind::text, "Text 1", {make::text(0, 2, "Hi")}));
    commit(project);
    ASSERT_TRUE(write(state, url("Orphans.vsl")));
    QList<QUuid> expected = clipIDs(project);
    expected.removeAll(orphan.id);

    // The open goes ahead over an unsaved edit without any answer having been queued.
    // `openDocument` does not protect earlier changes; a caller that wants the person asked has to
    // go through `confirmDiscardingChanges` first.
    commit(renamed(state.project(), 0, "Unsaved"));
    EXPECT_TRUE(open(url("Orphans.vsl")));
    EXPECT_EQ(clipIDs(state.project()), expected);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_EQ(state.selection(), std::nullopt);

    // A default-built `Project` has no tracks at all, unlike the one a reset gives. Opening it
    // leaves no first track to make active, so `activeTrack` must be empty rather than name a
    // track of the project before.
    Project empty;
    ASSERT_TRUE(write(state, url("Empty.vsl")));
    writeAll(path("Empty.vsl"), *ProjectDocument(empty, std::nullopt).data());
    EXPECT_TRUE(open(url("Empty.vsl")));
    EXPECT_TRUE(state.project().tracks.isEmpty());
    EXPECT_EQ(state.activeTrack(), std::nullopt);
}

// A document holding values no edit could make opens with them brought within range, and says so:
// the window's open raises it as the alert, and the awaited open leaves the sentence to its caller.
TEST_F(ProjectFiles, aDocumentOutOfRangeOpensWithinItAndSaysSo)
{
    Project project = projectWith({mediaCopy("portrait.mp4", "a.mp4")});
    commit(project);
    ASSERT_TRUE(write(state, url("Near.vsl")));
    // 1e306 is still a finite double, so it can be written to JSON as a number and reaches the
    // reader. The write stores it unchanged; it is the open that brings it down to `maxOffset`.
    project.tracks[0].clips[0].transform.offsetX = 1e306;
    commit(project);
    ASSERT_TRUE(write(state, url("Far.vsl")));
    const QString note = QStringLiteral("Some values in Far were out of range and were brought within it "
                                        "(clip framing). Saving keeps them so.");

    EXPECT_TRUE(open(url("Far.vsl")));
    EXPECT_EQ(state.project().tracks[0].clips[0].transform.offsetX, ClipTransform::maxOffset);
    EXPECT_EQ(heldOnOpeningNote(state), note);
    EXPECT_FALSE(state.errorMessage().has_value());
    // The note belongs to the latest open. A document with nothing to correct must clear it, or
    // the sentence about Far would be reported for Near.
    EXPECT_TRUE(open(url("Near.vsl")));
    EXPECT_EQ(heldOnOpeningNote(state), std::nullopt);

    // `errorMessage` was checked to be empty after the awaited open of the same file, so the note
    // appearing there now can only come from the window's open.
    openProject(state, url("Far.vsl"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.errorMessage() == note; }, 60000));
    EXPECT_EQ(state.project().tracks[0].clips[0].transform.offsetX, ClipTransform::maxOffset);
}

TEST_F(ProjectFiles, anUnwritableDestinationLeavesTheOldFileAndTheStateAsTheyWere)
{
    commit(projectWith({fixtures::media("portrait.mp4")}));
    // A successful save may drop the recovery copy, but a failed one must not, as the copy is then
    // the only one on disk. It has to exist beforehand for the loop to prove that.
    autosave(state);
    ASSERT_TRUE(exists(recoveryURL()));
    writeAll(path("notafolder"), "plain file");
    QDir().mkpath(path("taken.vsl"));
    // The two targets fail in different ways: the first has a plain file where its folder should
    // be, the second is the name of an existing folder.
    for (const QString &target : {path("notafolder/Reel.vsl"), path("taken.vsl")}) {
        SCOPED_TRACE(qPrintable(target));
        EXPECT_FALSE(write(state, QUrl::fromLocalFile(target)));
        EXPECT_EQ(state.projectURL(), std::nullopt);
        EXPECT_TRUE(state.isDirty());
        EXPECT_TRUE(exists(recoveryURL()));
    }
    EXPECT_EQ(readAll(path("notafolder")), "plain file");
    EXPECT_TRUE(QFileInfo(path("taken.vsl")).isDir());
}

TEST_F(ProjectFiles, theDisplayNameFollowsTheKindOfLocation)
{
    // The name comes from the location alone; none of these paths is created. A project.json
    // directly inside projects/Trip takes the folder's name, but without the `projects` folder
    // above it stays “project”. Otherwise just the last extension goes, so a.b.vsl gives a.b.
    const struct
    {
        std::optional<QString> location;
        QString name;
    } cases[] = {
        {std::nullopt, "Untitled"},
        {"/home/me/Work/projects/Trip/project.json", "Trip"},
        {"/home/me/a.b.vsl", "a.b"},
        {"/home/me/Reel.VSL", "Reel"},
        {"/home/me/Trip/project.json", "project"},
    };
    for (const auto &c : cases) {
        state.projectURL.set(c.location ? std::optional<QUrl>(QUrl::fromLocalFile(*c.location))
                                        : std::nullopt);
        EXPECT_EQ(projectName(state), c.name) << qPrintable(c.location.value_or("untitled"));
    }
}

TEST_F(ProjectFiles, resetGivesAnEmptyCleanUntitledProjectAndDropsTheRecoveryCopy)
{
    commit(projectWith({fixtures::media("portrait.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    commit(renamed(state.project(), 0, "More"));
    autosave(state);
    // A selection and crop mode are set so that the reset has something to clear; both refer to a
    // project that is about to go away.
    state.select(state.project().tracks[0].clips[0].id);
    viewerState(state).cropMode.set(true);
    const quint64 session = state.projectSession;

    resetToUntitled(state);
    Project expected;
    expected.tracks = Project::defaultTracks();
    ASSERT_EQ(state.project().tracks.size(), 2);
    EXPECT_TRUE(state.project().allClips().isEmpty());
    EXPECT_EQ(state.project().tracks[0].name, "Video 1");
    EXPECT_EQ(state.activeTrack(), state.project().tracks[0].id);
    EXPECT_EQ(state.projectURL(), std::nullopt);
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(viewerState(state).cropMode());
    EXPECT_EQ(state.selection(), std::nullopt);
    EXPECT_FALSE(undo().canUndo());
    EXPECT_FALSE(exists(recoveryURL()));
    // The session number tells one open project from the next. It must change here, and must stay
    // the same when an open is given up, as anEditMadeWhileADocumentOpensKeepsItsProjectOpen
    // checks.
    EXPECT_NE(state.projectSession, session);
}

TEST_F(ProjectFiles, aGestureUnderWayDoesNotReachIntoTheOpenedProject)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    resetToUntitled(state);
    // The live edit is left without its end, as in a drag still under way when the document opens.
    state.liveEdit(renamed(state.project(), 0, "Dragging"), "Move", true);

    ASSERT_TRUE(open(url("Reel.vsl")));
    const Project opened = state.project();
    EXPECT_FALSE(state.endLiveEdit("Move", true)) << "the gesture ended with the project it changed";
    // A history entry left by the gesture would put the dragged project back in place of the
    // opened one. The undo must find nothing to do and must not mark the document dirty.
    state.undo();
    EXPECT_EQ(state.project(), opened);
    EXPECT_FALSE(state.isDirty());
}

// An edit made in the window while a document is read lands on the project still open; that
// project, loose and unsaved, then stays open with it, by either road of the open.
TEST_F(ProjectFiles, anEditMadeWhileADocumentOpensKeepsItsProjectOpen)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    const QString kept
        = "Untitled was edited while Reel was opening, so it stays open with those edits. Save "
          "them, then open Reel again.";
    for (const bool window : {false, true}) {
        SCOPED_TRACE(window ? "the window's open" : "the awaited open");
        resetToUntitled(state);
        const quint64 session = state.projectSession;
        std::optional<QCoro::Task<Result<void>>> awaited;
        // Holding the document pool before the open starts keeps the read from getting anywhere
        // until `reading.reset()`. The edit in between therefore falls within the open on any
        // machine, however fast.
        std::optional<HeldPool> reading(std::in_place, documentPool());
        if (window)
            openProject(state, url("Reel.vsl"));
        else
            awaited = openDocument(state, url("Reel.vsl"));
        commit(renamed(state.project(), 0, "Edited meanwhile"));
        const Project edited = state.project();
        reading.reset();
        if (awaited) {
            const Result<void> opened = fixtures::await(std::move(*awaited));
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.error().message, kept);
        } else {
            // The window's open gives no task to await, so its end is seen by the count of opens
            // in flight falling to zero. Its refusal arrives in `errorMessage` instead of in a
            // result.
            EXPECT_TRUE(QTest::qWaitFor([&] { return state.opensInFlight == 0; }, 60000));
            EXPECT_EQ(state.errorMessage(), kept);
        }
        EXPECT_EQ(state.project(), edited);
        EXPECT_TRUE(state.isDirty());
        EXPECT_EQ(state.projectSession, session);
    }
}

TEST_F(ProjectFiles, twoOpensAtOnceLeaveTheLastToFinishOpen)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4"), mediaCopy("landscape.mp4", "b.mp4")}));
    ASSERT_TRUE(write(state, url("Long.vsl")));
    const Project longer = state.project();
    resetToUntitled(state);
    commit(renamed(state.project(), 0, "Short"));
    ASSERT_TRUE(write(state, url("Short.vsl")));
    const Project shorter = state.project();
    resetToUntitled(state);

    // Which one ends last is the machine's to decide; the one that does must be what stays open.
    QStringList ended;
    // A QCoro task starts running when it is created, so both opens are under way before the first
    // await. Awaiting the short one first does not decide which finishes first.
    QCoro::Task<Result<void>> slow
        = noteEnd(openDocument(state, url("Long.vsl")), &ended, QStringLiteral("Long"));
    QCoro::Task<Result<void>> quick
        = noteEnd(openDocument(state, url("Short.vsl")), &ended, QStringLiteral("Short"));
    EXPECT_TRUE(fixtures::await(std::move(quick)));
    EXPECT_TRUE(fixtures::await(std::move(slow)));
    ASSERT_EQ(ended.size(), 2);
    const bool longEndedLast = ended.last() == QStringLiteral("Long");
    // Project and location are both checked against the same winner, so a mixture, such as the
    // long project under Short.vsl, fails.
    EXPECT_EQ(state.project(), longEndedLast ? longer : shorter);
    EXPECT_EQ(state.projectURL(), url(longEndedLast ? "Long.vsl" : "Short.vsl"));
}

TEST_F(ProjectFiles, openingAWorkspaceProjectKeepsTheBytesItRead)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    const QUrl workspaceProject = url("Work/projects/Trip/project.json");
    QDir().mkpath(path("Work/projects/Trip"));
    ASSERT_TRUE(write(state, workspaceProject));
    ASSERT_TRUE(write(state, url("Trip.vsl")));

    ASSERT_TRUE(open(workspaceProject));
    // The bytes kept must equal the file exactly, not merely describe the same project. Opening
    // the loose document next must drop them, or they would be held against a file they did not
    // come from.
    EXPECT_EQ(projectFileState(state).lastWrittenProject, readAll(localPath(workspaceProject)));
    EXPECT_EQ(projectName(state), "Trip");
    ASSERT_TRUE(open(url("Trip.vsl")));
    EXPECT_FALSE(projectFileState(state).lastWrittenProject.has_value());
}

TEST_F(ProjectFiles, theOpenCallbackRunsOnlyAfterASuccessfulOpen)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    // The callbacks add different amounts, so the total tells which ran: 10 means the good open
    // alone, 11 that the failed one ran its callback too.
    int called = 0;
    // The failed open ends by saying why; its callback would have run right after.
    bool failed = false;
    // The failure is latched as the message is assigned, because the other open runs at the same
    // time and a later assignment could clear the message before the wait looks at it.
    QObject::connect(&state.errorMessage, &ObservedSignals::assigned,
                     [&] { failed = failed || state.errorMessage().has_value(); });
    openProject(state, url("missing.vsl"), [&] { ++called; });
    openProject(state, url("Reel.vsl"), [&] { called += 10; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return called >= 10 && failed; }, 60000));
    EXPECT_EQ(called, 10);
}

// The window's open shows the document before its media are probed, and builds the preview once,
// over the probed media: a build over the media as their names tell them would be made again.
TEST_F(ProjectFiles, theWindowsOpenBuildsThePreviewOnceOverTheProbedMedia)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    // The media library's port, noting the duration of the media each build was made over.
    struct NotedBuilds : MediaServices
    {
        QList<double> builds;
        void rebuildPreview(AppState &built, std::optional<double> seekTo) override
        {
            const IDHash<MediaAsset> &assets = built.project().assets;
            // The document has a single asset, so the first in the hash is the one of interest. -1
            // marks a build over a project without media, which keeps it apart from a build over a
            // real duration.
            builds.append(assets.isEmpty() ? -1 : assets.cbegin()->duration);
            // The call is passed on, so the preview is still built and the open runs its normal
            // course while being counted.
            MediaServices::rebuildPreview(built, seekTo);
        }
    } media;
    // `media` is declared before the state that uses it, so it is destroyed after it.
    StateWith<EditorUnits, MediaUnits> owned(
        EditorPorts {media, EditorPorts::none().workspace, EditorPorts::none().program});
    AppState &opener = owned.state();
    // The filler builds a project with clips again once it has loaded; it loads before the open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return assets(opener).filler().has_value(); }, 60000));
    const QList<double> &builds = media.builds;
    bool shown = false;
    openProject(opener, url("Reel.vsl"), [&] { shown = true; });
    // Waiting for a positive duration waits for the build over probed media. The count of 1 then
    // shows that no earlier build came before it, and a failure prints the duration that build
    // saw.
    const bool built = QTest::qWaitFor([&] { return !builds.isEmpty() && builds.last() > 0; }, 60000);
    ASSERT_TRUE(built);
    EXPECT_TRUE(shown);
    EXPECT_EQ(builds.size(), 1) << "the first build was over a duration of " << builds.first();
}

// A document near the read limit takes tens of seconds to read and decode. On both roads of an
// open the event loop keeps turning meanwhile: a timer ticks before the document is in place.
TEST_F(ProjectFiles, theEventLoopTurnsWhileADocumentIsRead)
{
    // Placeholders need no media files, so the time goes into reading and decoding the document
    // rather than into probing.
    Project big = state.project();
    for (int i = 0; i < 10000; ++i)
        big.tracks[0].clips.append(make::placeholder(i, 1));
    commit(big);
    ASSERT_TRUE(write(state, url("Big.vsl")));
    const struct
    {
        const char *road;
        std::function<void()> open;
    } roads[] = {
        {"the window's open", [&] { openProject(state, url("Big.vsl")); }},
        {"an awaited open", [&] { Async::detach(openAndForget(state, url("Big.vsl"))); }},
    };
    for (const auto &row : roads) {
        SCOPED_TRACE(row.road);
        resetToUntitled(state);
        // The end is reached when the location and all 10000 clips are in place; either alone
        // could be seen before the open is complete. Turns counted up to then happened while the
        // document was being read.
        const int turns = fixtures::loopTurnsUntil(row.open, [&] {
            return state.projectURL() == url("Big.vsl") && state.project().tracks[0].clips.size() == 10000;
        });
        EXPECT_GE(turns, 3);
    }
}

TEST_F(ProjectFiles, underTheTestRunnerNothingTouchesTheRecentDocumentsOrTheLastProject)
{
    ASSERT_TRUE(isTesting());
    // A made-up path stands in the setting beforehand, so any write by the save, the open or the
    // reset would replace it and be noticed.
    AppDefaults::store().setValue("lastProjectPath", "/somewhere/else.vsl");
    const QList<QUrl> recent = RecentDocuments::urls();
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    ASSERT_TRUE(open(url("Reel.vsl")));
    resetToUntitled(state);
    EXPECT_EQ(AppDefaults::store().value("lastProjectPath").toString(), "/somewhere/else.vsl");
    EXPECT_EQ(RecentDocuments::urls(), recent);
    // The store is reached through a static call and outlives this test, so the value is taken out
    // again to keep it from later ones.
    AppDefaults::store().remove("lastProjectPath");
}

TEST_F(ProjectFiles, theOpenPanelOffersDocumentsAndJsonAndOpensTheChoice)
{
    commit(projectWith({mediaCopy("portrait.mp4", "a.mp4")}));
    ASSERT_TRUE(write(state, url("Reel.vsl")));
    resetToUntitled(state);
    dialogs->answerOpen({path("Reel.vsl")});
    QCoro::waitFor(openProjectPanel(state));
    const auto &panel = std::get<OpenPanelRequest>(dialogs->asked().first());
    EXPECT_EQ(panel.extensions, (QStringList {"vsl", "json"}));
    EXPECT_FALSE(panel.allowsMultiple);
    // The document being in place is waited for separately, so the test does not depend on whether
    // the panel's task ends before or after the open does.
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.projectURL() == url("Reel.vsl"); }, 60000));
}

TEST_F(ProjectFiles, aNewProjectWithoutAWorkspaceAsksFirstAndThenResets)
{
    const struct
    {
        bool video;
        QString answer;
        bool reset;
    } cases[] = {{false, "Cancel", false},
                 {false, "Don’t Save", true},
                 {true, "Cancel", false},
                 {true, "Don’t Save", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(qPrintable(c.answer));
        // No reset is needed between rows. `projectWith` adds to the current project, so after a
        // Cancel the next row starts with the clip that was kept and adds another; the checks ask
        // just whether any clips remain.
        commit(projectWith({fixtures::media("portrait.mp4")}));
        dialogs->answerAlert(c.answer);
        // Both commands must behave alike here: Cancel returns false and keeps the dirty project,
        // Don’t Save returns true and leaves a clean one without clips.
        EXPECT_EQ(fixtures::await(c.video ? newVideo(state) : newProject(state)), c.reset);
        EXPECT_EQ(state.project().allClips().isEmpty(), c.reset);
        EXPECT_EQ(state.isDirty(), !c.reset);
    }
}

} // namespace
