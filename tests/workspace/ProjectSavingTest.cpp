// Saving the open workspace project: the debounced write, a save that finds nothing changed, the
// projects that are not the workspace's to save, a folder that cannot be written, the references
// of the document and of a copy, the thumbnail, and opening another project card.
#include "workspace/projects/ProjectSaving.h"
#include "OpenWorkspaceProject.h"
#include "app/Termination.h"
#include "editor/files/Autosave.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/AppState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/SessionHistory.h"
#include "export/FrameRenderer.h"
#include "fixtures/LoopTurns.h"
#include "fixtures/PermissionsBind.h"
#include "fixtures/RecordingShell.h"
#include "model/json/JSONValue.h"
#include "model/project/ProjectDocument.h"
#include "model/workspace/CanonicalPath.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "texts/CanvasContent.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QTest>

#include <csignal>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

using fixtures::readAll;

// Each atomic write puts a new file in place, so the file's inode tells one write from the next.
ino_t inode(const QString &path)
{
    struct stat status {};
    // A path that can't be read gives 0, so a missing file also differs from an inode taken
    // earlier.
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_ino : 0;
}

JSONValue parsed(const QByteArray &bytes)
{
    // The result is dereferenced unchecked, so the bytes must be valid JSON. The view borrows them
    // for the length of the call.
    return *JSONValue::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
}

// Adds to the open workspace project the one movie asset that most tests build their clips on.
struct ProjectSavingTest : OpenWorkspaceProject
{
    // Clips point at the asset by its id, so this must be set before a test calls make::clip with
    // movie.id.
    MediaAsset movie;

    // Trip with one two-second clip of a movie in its media/ folder.
    void openTrip()
    {
        movie = projectMedia(QStringLiteral("portrait.mp4"));
        openAs(withAssets(
            make::project({make::magnetic(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)}))}),
            {movie}));
    }

    QString thumbnail() const { return folder() + QStringLiteral("/thumbnail.png"); }
};

// Ten edits 300 ms apart span 2.7 seconds, well over the one-second delay. A timer that did not
// start afresh with each change would write about 1300 ms in, between the fourth and fifth edits,
// and the next tick would notice.
TEST_F(ProjectSavingTest, tenChangesAFractionOfASecondApartGiveOneWriteASecondAfterTheLast)
{
    openTrip();
    const ino_t opened = inode(document());
    int changes = 0;
    bool writtenEarly = false;
    QElapsedTimer sinceLast;
    QTimer pace;
    pace.setInterval(300);
    QObject::connect(&pace, &QTimer::timeout, [&] {
        // Looks at the file before making this tick's change, and once true it stays true, so a
        // write between two changes is caught even if later ticks see the same inode.
        writtenEarly = writtenEarly || inode(document()) != opened;
        // Timed from before the change: the commit that starts the save timer also rebuilds the
        // player's item, which takes a while on a loaded machine.
        sinceLast.start();
        // Volumes run from 0.05 to 0.5 and no two are alike, so each tick is a real change to the
        // project.
        setVolume(0.05f * float(++changes));
        if (changes == 10)
            pace.stop();
    });
    pace.start();
    // Waiting runs the event loop, which both the pacing timer and the save timer need in order to
    // fire.
    ASSERT_TRUE(QTest::qWaitFor([&] { return inode(document()) != opened; }, 60000));
    EXPECT_EQ(changes, 10);
    EXPECT_FALSE(writtenEarly);
    // The 50 ms below a full second allow for a timer that fires slightly early. A late one does
    // no harm, as there is no upper bound here.
    EXPECT_GE(sinceLast.elapsed(), 950);
    // Equality with the project as it stands now shows that the single write holds the tenth
    // change and not an earlier one.
    EXPECT_EQ(readAll(document()), bytesOf(state.project()));
    EXPECT_EQ(projectFileState(state).lastWrittenProject, readAll(document()));
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(state.workspaceSaveTimer().isActive()) << "nothing is left to write";
}

TEST_F(ProjectSavingTest, aSaveWithNothingChangedWritesNothingYetCleansUpAndRendersTheThumbnail)
{
    openTrip();
    // Any write would stamp the file with the present time, so a modification time still a day old
    // proves that none happened.
    const QDateTime past = QDateTime::currentDateTime().addDays(-1);
    {
        // The block closes the file before the save runs.
        QFile file(document());
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(past, QFileDevice::FileModificationTime));
    }
    const QString recovery = localPath(recoveryURL());
    fixtures::writeAll(recovery, "unsaved work");
    // The flag is raised by hand with no edit behind it, so the project still matches its file:
    // the case of a save that finds nothing changed.
    state.isDirty.set(true);
    // Emptied so that the one entry expected below can only come from the save's own refresh.
    workspaceState(state).workspaceProjects.set({});

    EXPECT_TRUE(*state.ports().workspace.saveProject(state));
    EXPECT_EQ(QFileInfo(document()).lastModified(), past);
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(state.workspaceSaveTimer().isActive());
    EXPECT_FALSE(QFile::exists(recovery));
    ASSERT_EQ(workspaceState(state).workspaceProjects().size(), 1) << "the list was read again";
    EXPECT_EQ(workspaceState(state).workspaceProjects().first().folder, folderURL());
    // The picture may arrive after saveProject has returned, so it is waited for with the event
    // loop running.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(thumbnail()); }, 60000));
}

TEST_F(ProjectSavingTest, projectsOutsideAWorkspaceAreNotItsToSave)
{
    const QString loose = workspace.temporary.filePath(QStringLiteral("Loose.vsl"));
    fixtures::writeAll(loose, *ProjectDocument(make::project({}), std::nullopt).data());
    // No location stands for an untitled project, the other for a document outside the workspace.
    const QList<std::optional<QUrl>> locations {std::nullopt, QUrl::fromLocalFile(loose)};
    for (const std::optional<QUrl> &location : locations) {
        SCOPED_TRACE(location ? "a single-file document" : "untitled");
        if (location)
            ASSERT_TRUE(fixtures::await(openDocument(state, *location)));
        else
            resetToUntitled(state);
        // Read in both rounds, so the untitled round also shows that the loose document is left
        // alone.
        const QByteArray before = readAll(loose);
        state.isDirty.set(true);
        EXPECT_FALSE(state.workspaceSaveTimer().isActive());
        const Result<bool> saved = state.ports().workspace.saveProject(state);
        ASSERT_TRUE(saved);
        // False without an error: the workspace declines the project, which differs from failing
        // to save it. The project therefore stays dirty.
        EXPECT_FALSE(*saved);
        EXPECT_TRUE(state.isDirty());
        EXPECT_EQ(readAll(loose), before);
        // Declining must not create a project folder as a side effect either.
        EXPECT_FALSE(QFile::exists(folder()));
    }
}

// A folder that cannot be written, and a disk that fills up, imitated by a limit on the size of
// the process's files.
TEST_F(ProjectSavingTest, aSaveThatCannotWriteSaysSoKeepsTheOldFileAndTheNextSaveWrites)
{
    openTrip();
    // Each obstacle is a pair, so it can be put up and taken down around a single save.
    struct Obstacle
    {
        const char *name;
        std::function<void()> raise;
        std::function<void()> remove;
    };
    rlimit ordinary {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &ordinary), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default. Ignored, the
    // write fails with an error instead, which is what the save has to report.
    const auto oldSignal = std::signal(SIGXFSZ, SIG_IGN);
    // Optional so that one lambda can start the bind and another end it.
    std::optional<fixtures::PermissionsBind> bound;
    const Obstacle obstacles[] {{"full disk",
                                 [&] {
                                     // Only the soft limit drops, to 64 bytes. The hard limit
                                     // stays, because an unprivileged process could not raise it
                                     // again afterwards.
                                     const rlimit tight {64, ordinary.rlim_max};
                                     ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
                                 },
                                 [&] { setrlimit(RLIMIT_FSIZE, &ordinary); }},
                                {"read-only folder",
                                 [&] {
                                     // The folder can still be entered and read, but no new file
                                     // can be created in it, and an atomic write needs one.
                                     QFile::setPermissions(folder(),
                                                           QFileDevice::ReadOwner | QFileDevice::ExeOwner);
                                     bound.emplace();
                                 },
                                 [&] {
                                     // Undone in the reverse order of raising: the bind ends
                                     // first, then the folder takes the permissions of the
                                     // workspace folder.
                                     bound.reset();
                                     QFile::setPermissions(folder(), QFile::permissions(workspace.path));
                                 }}};
    float volume = 0.5f;
    for (const Obstacle &obstacle : obstacles) {
        SCOPED_TRACE(obstacle.name);
        // Read anew each round, since the retry at the end of the first round has already replaced
        // the file.
        const QByteArray old = readAll(document());
        // The rounds use about 0.6 and 0.7, so each has a change to write.
        setVolume(volume += 0.1f);
        obstacle.raise();
        const Result<bool> saved = state.ports().workspace.saveProject(state);
        // Taken down before any assertion, because a failing ASSERT returns from the test and
        // would leave the limit on the whole process.
        obstacle.remove();
        ASSERT_FALSE(saved);
        EXPECT_TRUE(saved.error().message.startsWith(QStringLiteral("Could not save Trip: ")))
            << saved.error().message.toStdString();
        // The message must go on past the prefix, so that the user also reads a reason.
        EXPECT_GT(saved.error().message.size(), QStringLiteral("Could not save Trip: ").size());
        EXPECT_TRUE(state.isDirty());
        EXPECT_EQ(readAll(document()), old);
        // The remembered bytes must stay those on disk. Had they moved on to the failed version,
        // they would no longer tell what the file holds.
        EXPECT_EQ(projectFileState(state).lastWrittenProject, old);

        // No new edit comes first: the change that failed to save is still pending and is written
        // now.
        EXPECT_TRUE(*state.ports().workspace.saveProject(state));
        EXPECT_EQ(readAll(document()), bytesOf(state.project()));
        EXPECT_FALSE(state.isDirty());
    }
    std::signal(SIGXFSZ, oldSignal);
}

// A link put in place of the project's files is replaced by the save; what it points at, outside
// the workspace, is never written.
// The project list's lengths come from the documents, which may be near the read limit: the event
// loop turns while another project's document is read, and a save lists its own project at once
// from what it wrote.
TEST_F(ProjectSavingTest, theProjectListReadsDocumentsOffTheMainThread)
{
    // Ten thousand placeholders of one second each make a large document whose length, 10000, is
    // easy to recognise in the list.
    ClipList placeholders;
    for (int i = 0; i < 10000; ++i)
        placeholders.append(make::placeholder(i, 1));
    fixtures::writeAll(document(QStringLiteral("Big")),
                       bytesOf(make::project({make::magnetic(make::track(TrackKind::video, placeholders))}),
                               QStringLiteral("Big")));
    const auto lengthOf = [&](const QString &name) {
        for (const Workspace::Entry &entry : workspaceState(state).workspaceProjects()) {
            if (entry.folder == folderURL(name))
                return entry.duration;
        }
        // A project that isn't listed gives -1, which no real length can equal.
        return -1.0;
    };
    // Counts how often the event loop turns between the start of the refresh and the arrival of
    // Big's length. A read that blocked the main thread would hold the loop still.
    const int turns = fixtures::loopTurnsUntil([&] { refreshWorkspace(state); },
                                               [&] { return lengthOf(QStringLiteral("Big")) == 10000; });
    EXPECT_GE(turns, 3);

    openAs(make::project({make::track(TrackKind::video, {make::placeholder(0, 2)})}));
    setVolume(0.5f);
    Project longer = state.project();
    // The clip grows from 2 to 7 seconds, so a list still showing the earlier length is told apart
    // from an updated one.
    longer.tracks[0].clips[0].sourceEnd = 7;
    state.commitEdit(longer, QStringLiteral("Trim"));
    ASSERT_TRUE(*WorkspaceProject::save(state));
    // Checked straight after the save with no wait, so the entry must have been updated before
    // save returned. Big's entry has to survive that update.
    EXPECT_EQ(lengthOf(QStringLiteral("Trip")), 7);
    EXPECT_EQ(lengthOf(QStringLiteral("Big")), 10000);
}

TEST_F(ProjectSavingTest, aLinkInPlaceOfTheProjectsFilesIsReplacedNotWrittenThrough)
{
    openTrip();
    const QString outside = workspace.temporary.filePath(QStringLiteral("victim"));
    fixtures::writeAll(outside, "not the editor's");
    for (const QString &file : {document(), thumbnail()}) {
        // Whatever stands at the path goes first, since a link can't be made over an existing
        // file.
        QFile::remove(file);
        ASSERT_TRUE(QFile::link(outside, file));
    }
    // Without a change the save could find nothing to write and leave the document's link in
    // place.
    setVolume(0.3f);
    const Result<bool> saved = state.ports().workspace.saveProject(state);
    ASSERT_TRUE(saved) << saved.error().message.toStdString();
    ASSERT_TRUE(*saved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !QFileInfo(thumbnail()).isSymLink(); }, 60000));
    EXPECT_FALSE(QFileInfo(document()).isSymLink());
    EXPECT_EQ(readAll(document()), bytesOf(state.project()));
    EXPECT_EQ(readAll(outside), "not the editor's");
}

// A project.json that a newer version wrote is read as this version reads it; its edits are not
// saved over it without a yes, and a save with nothing changed says nothing.
TEST_F(ProjectSavingTest, aNewerVersionsProjectIsNotSavedOverWithoutAYes)
{
    movie = projectMedia(QStringLiteral("portrait.mp4"));
    QByteArray newer = bytesOf(withAssets(
        make::project({make::magnetic(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)}))}),
        {movie}));
    // This is a plain text replacement, so the spacing must match the written JSON exactly. The
    // added storyboard key lets the later byte comparison show that a refused save drops nothing
    // from the file.
    newer.replace("\"version\" : 5", "\"version\" : 99, \"storyboard\" : {\"frames\" : 3}");
    ASSERT_TRUE(newer.contains("99"));
    fixtures::writeAll(document(), newer);
    ASSERT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(document()))));

    const Result<bool> unchanged = state.ports().workspace.saveProject(state);
    ASSERT_TRUE(unchanged) << "nothing changed, so nothing to say";
    // With no edit the newer format raises no error, and false tells that nothing was saved.
    EXPECT_FALSE(*unchanged);
    setVolume(0.3f);
    // The port itself asks nothing: it returns the refusal as an error. The question comes from
    // the editor's saveProject further down.
    const Result<bool> refused = state.ports().workspace.saveProject(state);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.startsWith(
        QStringLiteral("Trip was saved by a newer version of Vistrel (format 99)")));
    EXPECT_EQ(readAll(document()), newer);
    EXPECT_TRUE(state.isDirty());

    auto dialogs = std::make_unique<ScriptedDialogService>();
    // The answer is scripted before the service is handed over, because the move below empties
    // this pointer.
    dialogs->answerAlert(QStringLiteral("Save Anyway"));
    state.setDialogService(std::move(dialogs));
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    // After the yes, the file holds exactly what this version writes for the project.
    EXPECT_EQ(readAll(document()), bytesOf(state.project()));
    EXPECT_FALSE(state.isDirty());
}

// A signal's stop whose save of the workspace project fails keeps the changes in the recovery copy,
// which the next start offers to restore into that project.
TEST_F(ProjectSavingTest, aSignalsStopKeepsTheChangesItCouldNotSave)
{
    movie = projectMedia(QStringLiteral("portrait.mp4"));
    QByteArray newer = bytesOf(withAssets(
        make::project({make::magnetic(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)}))}),
        {movie}));
    // Format 99 makes the coming save fail without any change to permissions or limits.
    newer.replace("\"version\" : 5", "\"version\" : 99");
    fixtures::writeAll(document(), newer);
    ASSERT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(document()))));
    // Cleared before the edit, so a recovery copy found after the stop holds this test's work.
    clearRecovery();
    setVolume(0.3f);

    // Called directly, so no signal has to be sent to the test process.
    Termination::keepUnsavedWork(&state);
    EXPECT_EQ(readAll(document()), newer);
    ASSERT_TRUE(QFileInfo::exists(localPath(recoveryURL())));
    EXPECT_EQ(readAll(localPath(recoveryURL())),
              ProjectDocument(state.project(), std::nullopt).data().value());
    // Plays the part of the next start, using the same state.
    restoreSession(state);
    EXPECT_TRUE(sessionHistory(state).recoveryPending());
    clearRecovery();
}

TEST_F(ProjectSavingTest, mediaInTheProjectIsReferencedRelativelyAndACopyOnlyAbsolutely)
{
    movie = projectMedia(QStringLiteral("portrait.mp4"));
    const MediaAsset outside = importFixture(state, QStringLiteral("tone.m4a"));
    openAs(withAssets(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 2)}),
                                     make::track(TrackKind::audio, {make::clip(outside.id, 0, 2)})}),
                      {movie, outside}));
    setVolume(0.5f);
    // Maps each asset id to its stored path, so the checks don't depend on the order of the
    // references.
    const auto paths = [](const QByteArray &bytes) {
        QHash<QString, QString> byID;
        const JSONValue document = parsed(bytes);
        for (const JSONValue &ref : *document[QStringLiteral("assetRefs")].elements())
            byID.insert(*ref[QStringLiteral("id")].string(), *ref[QStringLiteral("path")].string());
        return byID;
    };
    // QUuid prints lower case, while the ids in the document are looked up in upper case.
    const auto id = [](const MediaAsset &asset) { return asset.id.toString(QUuid::WithoutBraces).toUpper(); };
    ASSERT_TRUE(*state.ports().workspace.saveProject(state));
    const QHash<QString, QString> saved = paths(readAll(document()));
    EXPECT_EQ(saved.value(id(movie)), QStringLiteral("media/portrait.mp4"));
    EXPECT_EQ(saved.value(id(outside)), fixtures::media(QStringLiteral("tone.m4a")));

    // Leaves a change unsaved, so the checks after the export can tell that a copy neither clears
    // the dirty flag, nor stops the save timer, nor moves the project to the copy's location.
    setVolume(0.25f);
    const std::optional<QByteArray> lastWritten = projectFileState(state).lastWrittenProject;
    const QString copy = workspace.temporary.filePath(QStringLiteral("Trip copy.vsl"));
    EXPECT_TRUE(*state.ports().workspace.exportProjectCopy(state, QUrl::fromLocalFile(copy)));
    const QHash<QString, QString> copied = paths(readAll(copy));
    EXPECT_EQ(copied.value(id(movie)),
              canonicalPath(QUrl::fromLocalFile(folder() + QStringLiteral("/media/portrait.mp4"))));
    EXPECT_EQ(copied.value(id(outside)), fixtures::media(QStringLiteral("tone.m4a")));
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(document()));
    EXPECT_TRUE(state.isDirty());
    EXPECT_TRUE(state.workspaceSaveTimer().isActive());
    EXPECT_EQ(projectFileState(state).lastWrittenProject, lastWritten);

    // The folder gone does not exist, so the copy can't be written.
    const Result<bool> failed = state.ports().workspace.exportProjectCopy(
        state, QUrl::fromLocalFile(workspace.temporary.filePath(QStringLiteral("gone/Trip.vsl"))));
    ASSERT_FALSE(failed);
    EXPECT_FALSE(failed.error().message.startsWith(QStringLiteral("Could not save"))) << "the reason alone";
}

// The thumbnail is the frame of the middle of a short project and of the first second of a longer
// one, 270 pixels wide and as high as the canvas asks.
TEST_F(ProjectSavingTest, theThumbnailShowsTheFrameAtOneSecondOrHalfwayThroughAShortProject)
{
    movie = projectMedia(QStringLiteral("ten-seconds.mp4"));
    const struct
    {
        // Half of 1.5 is 0.75, below one second, so the middle is used. Half of 10 is 5, so the
        // one-second cap applies.
        double length;
        double time;
    } cases[] = {{1.5, 0.75}, {10, 1.0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.length);
        // The first round's picture must go, or the wait below would end at once on the old file.
        QFile::remove(thumbnail());
        openAs(withAssets(make::project({make::magnetic(
                              make::track(TrackKind::video, {make::clip(movie.id, 0, row.length)}))}),
                          {movie}));
        state.ports().media.rebuildPreview(state);
        ASSERT_TRUE(*state.ports().workspace.saveProject(state));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(thumbnail()); }, 60000));
        const QImage written(thumbnail());
        // A 9:16 canvas 270 wide is 270 × 16 / 9 = 480 high.
        EXPECT_EQ(written.size(), QSize(WorkspaceProject::thumbnailWidth, 480));
        const auto items = [&](double time) { return canvasItems(state, time); };
        const auto frameAt = [&](double time) {
            // Brought to the format of the loaded PNG, so that the comparison is about pixels and
            // not about how they are stored.
            return fixtures::await(FrameRenderer::frame(state, time, WorkspaceProject::thumbnailWidth, items))
                ->convertToFormat(written.format());
        };
        EXPECT_EQ(written, frameAt(row.time));
        // Guards the check above: if the movie's frames all looked alike, a thumbnail from the
        // wrong time would pass too.
        EXPECT_NE(written, frameAt(0.25)) << "the frames of the movie differ";
    }
}

// The texts on a thumbnail are those of the project it was taken of, whatever is open or edited
// by the time its picture is composed.
TEST_F(ProjectSavingTest, theThumbnailKeepsTheTextsOfTheProjectItWasTakenOf)
{
    movie = projectMedia(QStringLiteral("ten-seconds.mp4"));
    // Both projects share the same clip and differ in the title alone, so a mismatch points to the
    // text.
    const auto titled = [&](const QString &title) {
        return withAssets(
            make::project({make::magnetic(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)})),
                           make::track(TrackKind::text, {make::text(0, 2, title)})}),
            {movie});
    };
    openAs(titled(QStringLiteral("Trams at dawn")));
    state.ports().media.rebuildPreview(state);
    const auto items = [&](double time) { return canvasItems(state, time); };
    // The expected picture is rendered while the first title is still open. For a two-second
    // project, halfway and one second are the same moment.
    const QImage taken
        = *fixtures::await(FrameRenderer::frame(state, 1, WorkspaceProject::thumbnailWidth, items));
    QFile::remove(thumbnail());

    // A QCoro task starts running at the call and is finished by waitFor, so the edit on the next
    // line lands while the thumbnail may still be in progress.
    QCoro::Task<> writing = WorkspaceProject::writeThumbnail(&state);
    state.commitEdit(titled(QStringLiteral("Tiles at dusk")), QStringLiteral("Edit"));
    QCoro::waitFor(std::move(writing));
    const QImage written(thumbnail());
    EXPECT_EQ(written, taken.convertToFormat(written.format()));
}

TEST_F(ProjectSavingTest, theThumbnailGoesWhenNothingIsLeftToShow)
{
    openTrip();
    const QList<std::pair<const char *, Project>> cases {
        {"no clip", make::project({make::track(TrackKind::video)})},
        {"texts only",
         make::project({make::track(TrackKind::text, {make::text(0, 2, QStringLiteral("Hello"))})})},
    };
    for (const auto &[name, project] : cases) {
        SCOPED_TRACE(name);
        // An old picture is put back for each case, so that its removal can be seen.
        fixtures::writeAll(thumbnail(), "an old picture");
        state.commitEdit(project, QStringLiteral("Edit"));
        ASSERT_TRUE(*state.ports().workspace.saveProject(state));
        // Texts alone don't count as something to show: the two-second text project loses its
        // thumbnail just as the empty one does.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !QFile::exists(thumbnail()); }, 60000));
    }
}

TEST_F(ProjectSavingTest, openingACardSavesTheOpenProjectWithoutAskingAndShowsTheProjectWindow)
{
    // Opened first so that it exists in the workspace. Trip then takes its place as the open
    // project.
    openAs(make::project({make::track(TrackKind::video)}), QStringLiteral("Other"));
    openTrip();
    setVolume(0.5f);
    refreshWorkspace(state);
    // A copy of the list, so the iterator found below stays valid when opening a project refreshes
    // the original.
    const QList<Workspace::Entry> entries = workspaceState(state).workspaceProjects();
    const auto other = std::find_if(entries.begin(), entries.end(), [&](const Workspace::Entry &entry) {
        return entry.folder == folderURL(QStringLiteral("Other"));
    });
    ASSERT_NE(other, entries.end());
    auto dialogs = std::make_unique<ScriptedDialogService>();
    // Ownership passes to the state on the next line, and this reference is kept to ask later
    // which questions were put.
    const ScriptedDialogService &asked = *dialogs;
    state.setDialogService(std::move(dialogs));
    std::optional<fixtures::RecordingShell> delegate(std::in_place, state);

    EXPECT_TRUE(fixtures::await(openWorkspaceProject(state, *other)));
    // Copied out before the shell that recorded it is destroyed.
    const QList<int> shownAttempts = delegate->shownAttempts;
    delegate.reset();
    EXPECT_TRUE(asked.asked().isEmpty()) << "no question";
    const ProjectDocument saved = *ProjectDocument::read(readAll(document()));
    // Read back from Trip's file, as the state now holds Other. 0.5 is exact in binary, so plain
    // equality works.
    EXPECT_EQ(saved.project.tracks.first().clips.first().volume, 0.5f);
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(document(QStringLiteral("Other"))));
    EXPECT_EQ(shownAttempts, QList<int>({0}));

    EXPECT_TRUE(fixtures::await(openWorkspaceProject(state, entries.first()))) << "no delegate, no window";
}

// Opened through the open panel, a workspace project's project.json is saved by Save, by the
// debounced save and before another project opens, and Save As writes a copy.
TEST_F(ProjectSavingTest, aProjectOpenedThroughTheOpenPanelSavesItself)
{
    movie = projectMedia(QStringLiteral("portrait.mp4"));
    const Project trip
        = withAssets(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 2)})}), {movie});
    fixtures::writeAll(document(), bytesOf(trip));
    auto scripted = std::make_unique<ScriptedDialogService>();
    ScriptedDialogService &dialogs = *scripted;
    state.setDialogService(std::move(scripted));
    // The answer has to be in place before the panel opens.
    dialogs.answerOpen({document()});
    QCoro::waitFor(openProjectPanel(state));
    // The panel's task may end before the project is open, so the test waits for the location to
    // change.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return state.projectURL() == QUrl::fromLocalFile(document()); }, 60000));

    // The volumes 0.5, 0.25 and 0.75 mark the three ways of saving: Save, the debounced save, and
    // opening another project.
    setVolume(0.5f);
    EXPECT_TRUE(fixtures::await(saveProject(state)));
    EXPECT_EQ(readAll(document()), bytesOf(state.project()));

    setVolume(0.25f);
    // No save is called here. The event loop runs until the timer has written the change.
    EXPECT_TRUE(QTest::qWaitFor([&] { return readAll(document()) == bytesOf(state.project()); }, 60000));

    const QString copy = workspace.temporary.filePath(QStringLiteral("Copy.vsl"));
    dialogs.answerSave(copy);
    EXPECT_TRUE(fixtures::await(saveProjectAs(state)));
    EXPECT_TRUE(QFile::exists(copy));

    // Made after Save As, this edit must still reach Trip's own file, which shows that the copy
    // did not become the open project.
    setVolume(0.75f);
    fixtures::writeAll(document(QStringLiteral("Other")),
                       bytesOf(make::project({}), QStringLiteral("Other")));
    dialogs.answerOpen({document(QStringLiteral("Other"))});
    QCoro::waitFor(openProjectPanel(state));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return state.projectURL() == QUrl::fromLocalFile(document(QStringLiteral("Other"))); }, 60000));
    EXPECT_EQ(ProjectDocument::read(readAll(document()))->project.tracks.first().clips.first().volume, 0.75f);
}

} // namespace
