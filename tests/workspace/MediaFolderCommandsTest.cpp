// The editor's media folder commands and the import road's copy into the project, on editor states
// of a wired program with a workspace in a temporary home, real fixture movies and scripted answers.
#include "workspace/media/MediaFolderCommands.h"
#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/AppState.h"
#include "editor/state/ImportState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "media/ImportCommands.h"
#include "media/ImportMediaCommand.h"
#include "model/project/ProjectDocument.h"
#include "platform/UndoManager.h"
#include "platform/dialogs/ScriptedDialogService.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceState.h"

#include <QTest>
#include <QTimer>

namespace {

using fixtures::fileURL;
using fixtures::readAll;
using fixtures::TemporaryWorkspace;
using fixtures::writeAll;

// Each test runs a full session against a temporary workspace, with a second temporary folder
// standing for the rest of the disk. The usual course is to put fixture movies into the footage
// folder, attach the workspace, write or open projects in it, queue an alert or panel answer and
// run the command. The tests then compare the open project, the media folders on disk, the
// workspace marker and the saved documents.
struct MediaFoldersTest : testing::Test
{
    Session session;
    AppState &state = session.state();
    ScriptedDialogService *dialogs = nullptr;
    TemporaryWorkspace workspace;
    QTemporaryDir outside;
    // Built from `outside`, so it must stay declared after it. This is only a path: the folder
    // appears once `movie` or a test creates it.
    QString footage = outside.filePath(QStringLiteral("Footage"));

    MediaFoldersTest()
    {
        auto scripted = std::make_unique<ScriptedDialogService>();
        dialogs = scripted.get();
        state.setDialogService(std::move(scripted));
    }
    // Runs before the members are destroyed, so the state and the workspace folder are both still
    // there when the settings are detached.
    void TearDown() override { detachSettings(state); }

    // Opens the workspace in the state and then adds the given media folders in order. An ASSERT
    // that fails in a helper like this ends only the helper, and the test that called it goes on.
    void attach(const QStringList &mediaFolders = {})
    {
        ASSERT_TRUE(useWorkspace(state, workspace.url, false));
        for (const QString &folder : mediaFolders)
            EXPECT_TRUE(addMediaFolder(state, fileURL(folder)));
    }
    QString project(const QString &name) const { return workspace.file(QStringLiteral("projects/") + name); }
    QString document(const QString &name) const { return project(name) + QStringLiteral("/project.json"); }
    // A fixture movie copied to `name` in the footage folder.
    QString movie(const QString &name, const char *fixture = "portrait.mp4")
    {
        EXPECT_TRUE(QDir().mkpath(footage));
        return fixtures::mediaCopy(QString::fromLatin1(fixture), QDir(footage).filePath(name));
    }
    // Writes a project's document straight to disk without opening it, one reference with a fresh
    // id for each file. The paths are stored as given, absolute in these tests, so a later change
    // to relative ones can be seen.
    void writeProject(const QString &name, const QStringList &files)
    {
        ProjectDocument written;
        for (const QString &file : files)
            written.assetRefs.append({QUuid::createUuid(), file, std::nullopt});
        writeAll(document(name), written.data().value());
    }
    // Goes through the editor's real open command. The size check makes sure that each reference
    // became an asset before the test builds on it.
    void openProject(const QString &name, const QStringList &files)
    {
        writeProject(name, files);
        ASSERT_TRUE(fixtures::await(openDocument(state, fileURL(document(name)))));
        ASSERT_EQ(state.project().assets.size(), files.size());
    }
    QList<AlertRequest> alerts() const { return dialogs->alerts(); }
    // Waits for `localize` and keeps only the URL of its answer, or its error, so that tests can
    // compare the result directly with the original or the copy.
    Result<QUrl> localized(const QString &file)
    {
        const Result<LocalFile> local = fixtures::await(localize(state, fileURL(file)));
        return local ? Result<QUrl>(local->url) : Result<QUrl>(local.error());
    }
    // Imports the file as the window's import and drops do, until it has landed or failed.
    void importByWindow(const QString &file)
    {
        importFiles(state, {fileURL(file)});
        ASSERT_TRUE(QTest::qWaitFor([this] { return importState(state).importsInFlight() == 0; }, 60000));
    }
    // Includes hidden files, so partial copies with a leading dot are seen as well. A project
    // without a media folder gives an empty list.
    QStringList mediaOf(const QString &name) const
    {
        return QDir(project(name) + QStringLiteral("/media"))
            .entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
    // Sorted, so that the comparisons do not depend on the order in which the project keeps its
    // assets.
    QStringList assetPaths() const
    {
        QStringList paths;
        for (const MediaAsset &asset : state.project().assets)
            paths << asset.url.toLocalFile();
        paths.sort();
        return paths;
    }
};

TEST_F(MediaFoldersTest, onlyAWorkspaceProjectCopiesFilesFromOutside)
{
    // One file in each kind of place: outside everything, in a folder that is later added as a
    // media folder, and in another project of the same workspace.
    const QString outsideFile
        = fixtures::mediaCopy(QStringLiteral("portrait.mp4"), outside.filePath(QStringLiteral("talk.mov")));
    const QString inFolder = movie(QStringLiteral("a.mov"));
    const QString otherProjects
        = fixtures::mediaCopy(QStringLiteral("portrait.mp4"), project(QStringLiteral("Other/media/b.mov")));

    // The same outside file is asked for in three states that must leave it where it is, before a
    // workspace project is opened and the answer changes to a copy.
    EXPECT_EQ(localized(outsideFile).value(), fileURL(outsideFile)) << "no workspace";
    attach({footage});
    EXPECT_EQ(localized(outsideFile).value(), fileURL(outsideFile)) << "untitled project";
    state.projectURL.set(fileURL(outside.filePath(QStringLiteral("Loose.vsl"))));
    EXPECT_EQ(localized(outsideFile).value(), fileURL(outsideFile)) << "single-file document";

    openProject(QStringLiteral("Reel"), {});
    // A file in an added media folder or in another project's media is used in place. Only
    // talk.mov is copied, as the listing of Reel's media confirms.
    EXPECT_EQ(localized(inFolder).value(), fileURL(inFolder));
    EXPECT_EQ(localized(otherProjects).value(), fileURL(otherProjects));
    EXPECT_EQ(localized(outsideFile).value(), fileURL(project(QStringLiteral("Reel/media/talk.mov"))));
    EXPECT_EQ(mediaOf(QStringLiteral("Reel")), QStringList {"talk.mov"});
}

TEST_F(MediaFoldersTest, anOutsideFileImportedTwiceRefersToOneCopy)
{
    attach();
    openProject(QStringLiteral("Reel"), {});
    const QString file
        = fixtures::mediaCopy(QStringLiteral("portrait.mp4"), outside.filePath(QStringLiteral("talk.mp4")));
    importFiles(state, {fileURL(file)});
    // Started without waiting for the first import, so the two can overlap. Both assets must still
    // end up on the one talk.mp4, with no second copy under a numbered name.
    importFiles(state, {fileURL(file)});
    ASSERT_TRUE(QTest::qWaitFor([this] { return importState(state).importsInFlight() == 0; }, 60000));

    const QString copy = project(QStringLiteral("Reel/media/talk.mp4"));
    EXPECT_EQ(assetPaths(), (QStringList {copy, copy}));
    EXPECT_EQ(mediaOf(QStringLiteral("Reel")), QStringList {"talk.mp4"});
}

TEST_F(MediaFoldersTest, aCopyThatFailsFailsTheImportWithItsError)
{
    attach();
    openProject(QStringLiteral("Reel"), {});
    // A plain file now occupies the path of the media folder, so the folder cannot be created. The
    // movie lies in the footage folder, which `attach` was not given here, so the import does need
    // a copy.
    writeAll(project(QStringLiteral("Reel/media")), "a file where the folder belongs");
    importFiles(state, {fileURL(movie(QStringLiteral("talk.mp4")))});
    ASSERT_TRUE(QTest::qWaitFor([this] { return importState(state).importsInFlight() == 0; }, 60000));

    ASSERT_TRUE(state.errorMessage());
    EXPECT_TRUE(state.errorMessage()->startsWith(QStringLiteral("Could not create the folder ")))
        << state.errorMessage()->toStdString();
    EXPECT_TRUE(state.project().assets.isEmpty());
}

// A file named like media that the importer then refuses leaves no copy in the project, by the
// window's import and drops and by the command line's (importMedia, as clip-add --path does); a
// copy that was there before stays, and so does the copy the project uses under the same name.
TEST_F(MediaFoldersTest, aRefusedFileLeavesNoCopyBehind)
{
    attach();
    openProject(QStringLiteral("Reel"), {});
    // A good talk.mp4 is imported first: the refusals below must leave this copy and its asset
    // alone.
    importByWindow(movie(QStringLiteral("talk.mp4")));
    ASSERT_EQ(mediaOf(QStringLiteral("Reel")), QStringList {"talk.mp4"});
    ASSERT_TRUE(QDir().mkpath(outside.filePath(QStringLiteral("other"))));
    const QStringList refused {"garbage.mp4", "empty.mp4", "huge.png", "talk.mp4"};
    for (const QString &name : refused) {
        // The last round brings garbage bytes under the name talk.mp4, the name of the copy the
        // project already uses. Cleaning up by name alone would delete the good file.
        const QString fixture = name == QLatin1String("talk.mp4") ? QStringLiteral("garbage.mp4") : name;
        const QString file = fixtures::mediaCopy(fixture, outside.filePath(QStringLiteral("other/") + name));
        // Cleared in each round, so the message read below belongs to this file and not to the one
        // before.
        state.errorMessage.set(std::nullopt);
        importByWindow(file);
        // The importer's refusal, which comes only once the copy was made.
        const QString alert = state.errorMessage().value_or(QString());
        EXPECT_TRUE(alert.startsWith(QStringLiteral("Could not prepare "))
                    || alert.endsWith(QStringLiteral(" is not a supported video, image, or audio file.")))
            << alert.toStdString();
        // The same file again by the other road, which returns the refusal to its caller. The
        // message has to match the one the window showed, and this road must leave no copy either.
        const Result<MediaAsset> byTool = fixtures::await(importMedia(state, fileURL(file)));
        ASSERT_FALSE(byTool) << name.toStdString();
        EXPECT_EQ(byTool.error().message, alert);
        EXPECT_EQ(mediaOf(QStringLiteral("Reel")), QStringList {"talk.mp4"}) << name.toStdString();
    }
    EXPECT_EQ(assetPaths(), QStringList {project(QStringLiteral("Reel/media/talk.mp4"))});

    const QString junk
        = fixtures::mediaCopy(QStringLiteral("garbage.mp4"), outside.filePath(QStringLiteral("junk.mp4")));
    // The same garbage is put into the project's media by hand before either import. No asset uses
    // it, yet a refused import may only remove a copy that it made itself, so junk.mp4 has to
    // stay.
    fixtures::mediaCopy(QStringLiteral("garbage.mp4"), project(QStringLiteral("Reel/media/junk.mp4")));
    EXPECT_FALSE(fixtures::await(importMedia(state, fileURL(junk))));
    importByWindow(junk);
    EXPECT_EQ(mediaOf(QStringLiteral("Reel")), (QStringList {"junk.mp4", "talk.mp4"}));
}

TEST_F(MediaFoldersTest, theEventLoopKeepsTurningWhileALargeFileIsCopied)
{
    attach();
    openProject(QStringLiteral("Reel"), {});
    // A real movie, lengthened with nothing after its end: the import takes it, and copies it all.
    const QString large = fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"),
                                              outside.filePath(QStringLiteral("large.mp4")));
    {
        QFile file(large);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        // 1 << 28 is 268,435,456 bytes, or 256 MiB. The enclosing block ends the life of `file`
        // and so closes it before the import reads the movie.
        ASSERT_TRUE(file.resize(qint64(1) << 28));
    }
    int turns = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++turns; });
    // A timer with an interval of 0 fires whenever the event loop comes round, so `turns` counts
    // the rounds made during the copy. A copy that blocked this thread would leave the count close
    // to zero.
    ticker.start(0);
    const Result<QUrl> copied = localized(large);
    ticker.stop();

    ASSERT_TRUE(copied);
    EXPECT_EQ(QFileInfo(copied->toLocalFile()).size(), qint64(1) << 28);
    EXPECT_GT(turns, 10);
    QFile::remove(copied->toLocalFile());
}

TEST_F(MediaFoldersTest, aFolderIsAddedOnceAndALibraryByItsRoot)
{
    attach();
    const QString library = outside.filePath(QStringLiteral("Clips"));
    // These two entries, library.db and originals, are what make Clips a library here. Adding the
    // originals folder inside it must record Clips itself, so adding Clips afterwards changes
    // nothing.
    writeAll(library + QStringLiteral("/library.db"), "");
    ASSERT_TRUE(QDir().mkpath(library + QStringLiteral("/originals")));
    ASSERT_TRUE(QDir().mkpath(footage));

    EXPECT_TRUE(addMediaFolder(state, fileURL(footage)));
    const QByteArray marker = readAll(workspace.marker());
    // The same folder spelled with ".." and a trailing slash. The command still reports success,
    // but the marker must keep exactly the bytes it had.
    EXPECT_TRUE(addMediaFolder(state, fileURL(footage + QStringLiteral("/../Footage/"))));
    EXPECT_EQ(readAll(workspace.marker()), marker);
    EXPECT_TRUE(addMediaFolder(state, fileURL(library + QStringLiteral("/originals"))));
    EXPECT_TRUE(addMediaFolder(state, fileURL(library)));

    // Four additions leave two entries, in the order they were first added. The list is checked
    // both in the running state and in the marker on disk, which have to agree.
    const QList<QUrl> expected {fileURL(footage), fileURL(library)};
    EXPECT_EQ(workspaceState(state).mediaFolders(), expected);
    EXPECT_EQ(Workspace::mediaFolders(workspace.url), expected);

    // Removal must also see through a different spelling, here "/./", and write the shorter list
    // to the marker.
    EXPECT_TRUE(removeMediaFolder(state, fileURL(library + QStringLiteral("/./"))));
    EXPECT_EQ(workspaceState(state).mediaFolders(), QList<QUrl> {fileURL(footage)});
    EXPECT_EQ(Workspace::mediaFolders(workspace.url), QList<QUrl> {fileURL(footage)});
}

TEST_F(MediaFoldersTest, thePanelAddsEveryChosenFolderInOrder)
{
    attach();
    // B stands before A, so a list that was sorted on the way would not match. One panel request
    // has to cover both folders.
    const QStringList chosen {outside.filePath(QStringLiteral("B")), outside.filePath(QStringLiteral("A"))};
    dialogs->answerOpen(chosen);
    QCoro::waitFor(addMediaFolderPanel(state));

    EXPECT_EQ(workspaceState(state).mediaFolders(), (QList<QUrl> {fileURL(chosen[0]), fileURL(chosen[1])}));
    ASSERT_EQ(dialogs->asked().size(), 1);
    const auto &panel = std::get<OpenPanelRequest>(dialogs->asked().first());
    EXPECT_EQ(panel.prompt, QStringLiteral("Use in Place"));
    EXPECT_TRUE(panel.allowsMultiple);
    EXPECT_TRUE(panel.choosesDirectories);
}

TEST_F(MediaFoldersTest, theQuestionCountsVideosAndFilesAndCancelKeepsEverything)
{
    const QStringList files {movie(QStringLiteral("a.mp4")), movie(QStringLiteral("b.mp4")),
                             movie(QStringLiteral("c.mp4")), movie(QStringLiteral("d.mp4")),
                             movie(QStringLiteral("e.mp4"))};
    attach({footage});
    // Saved holds c, d and e and is only on disk, while Reel holds a and b and is open in the
    // editor. The count of 2 videos and 5 files therefore needs both the open project and the
    // saved documents.
    writeProject(QStringLiteral("Saved"), files.mid(2));
    openProject(QStringLiteral("Reel"), files.mid(0, 2));

    EXPECT_EQ(usage(state, fileURL(footage)), (MediaFolderUsage {2, 5}));
    // No answer is queued, and the scripted service treats that as Cancel: the folder stays in the
    // list and nothing is copied into Reel.
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(footage)));
    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, QStringLiteral("2 videos use 5 files from \"Footage\""));
    EXPECT_EQ(alerts()[0].buttons, (QStringList {"Consolidate into Videos", "Remove Anyway", "Cancel"}));
    EXPECT_EQ(workspaceState(state).mediaFolders(), QList<QUrl> {fileURL(footage)});
    EXPECT_TRUE(mediaOf(QStringLiteral("Reel")).isEmpty());
}

TEST_F(MediaFoldersTest, oneFileOfOneVideoIsSingularAndRemoveAnywayLeavesTheVideoAsItIs)
{
    const QString file = movie(QStringLiteral("a.mp4"));
    attach({footage, outside.filePath(QStringLiteral("Unused"))});
    writeProject(QStringLiteral("Saved"), {file});
    const QByteArray saved = readAll(document(QStringLiteral("Saved")));

    // No video uses this folder, so it is removed without a question. The answer for the second
    // folder is queued only after this call.
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(outside.filePath(QStringLiteral("Unused")))));
    EXPECT_TRUE(alerts().isEmpty());
    dialogs->answerAlert(QStringLiteral("Remove Anyway"));
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(footage)));

    ASSERT_EQ(alerts().size(), 1);
    EXPECT_EQ(alerts()[0].title, QStringLiteral("1 video uses 1 file from \"Footage\""));
    EXPECT_TRUE(workspaceState(state).mediaFolders().isEmpty());
    // The document still refers to the file in the footage folder: removing the folder from the
    // list does not touch the videos that use it.
    EXPECT_EQ(readAll(document(QStringLiteral("Saved"))), saved);
}

TEST_F(MediaFoldersTest, consolidatingCopiesIntoEveryVideoAndThenRemovesTheFolder)
{
    const QStringList files {movie(QStringLiteral("a.mp4")), movie(QStringLiteral("b.mp4"), "landscape.mp4"),
                             movie(QStringLiteral("c.mp4"))};
    attach({footage});
    // a.mp4 is used by both videos, so each must get its own copy. Saved lists c before a, which
    // lets the check below see whether the order of its references survives.
    writeProject(QStringLiteral("Saved"), {files[2], files[0]});
    openProject(QStringLiteral("Reel"), files.mid(0, 2));
    state.isDirty.set(false);
    dialogs->answerAlert(QStringLiteral("Consolidate into Videos"));
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(footage)));

    // The streamed part is evaluated only if the check fails, which is when an error exists, so
    // the empty optional is not dereferenced on success.
    EXPECT_FALSE(state.errorMessage()) << state.errorMessage()->toStdString();
    const QString media = project(QStringLiteral("Reel/media/"));
    EXPECT_EQ(assetPaths(), (QStringList {media + "a.mp4", media + "b.mp4"}));
    // Playback has to move along with the asset's URL, or the editor would go on reading the file
    // in the removed folder.
    for (const MediaAsset &asset : state.project().assets)
        EXPECT_EQ(asset.playbackURL, asset.url);
    // Consolidating is no undo step of its own: going back would point the assets at a folder the
    // workspace no longer lists.
    EXPECT_FALSE(state.undoManager().canUndo());
    EXPECT_FALSE(workspaceState(state).consolidating());
    EXPECT_TRUE(workspaceState(state).mediaFolders().isEmpty());
    EXPECT_TRUE(Workspace::mediaFolders(workspace.url).isEmpty());
    const ProjectDocument saved = ProjectDocument::read(readAll(document(QStringLiteral("Saved")))).value();
    QStringList savedPaths;
    for (const ProjectDocument::AssetRef &ref : saved.assetRefs)
        savedPaths << ref.path;
    // The references are now relative to the project's folder, in their old order, though this
    // video was never opened.
    EXPECT_EQ(savedPaths, (QStringList {"media/c.mp4", "media/a.mp4"}));
    const ProjectDocument open = ProjectDocument::read(readAll(document(QStringLiteral("Reel")))).value();
    QStringList openPaths;
    for (const ProjectDocument::AssetRef &ref : open.assetRefs)
        openPaths << ref.path;
    openPaths.sort();
    EXPECT_EQ(openPaths, (QStringList {"media/a.mp4", "media/b.mp4"}));
    // The originals are copied, not moved, so the user's own folder keeps its files.
    for (const QString &file : files)
        EXPECT_TRUE(QFileInfo::exists(file));
}

// The copies replace the folder's files in the undo steps too: an edit made before the
// consolidation is undone with the media left in the project, and the save after it says so.
TEST_F(MediaFoldersTest, undoingAnEditMadeBeforeConsolidatingKeepsTheCopies)
{
    attach({footage});
    openProject(QStringLiteral("Reel"), {movie(QStringLiteral("a.mp4")), movie(QStringLiteral("b.mp4"))});
    Project briefed = state.project();
    briefed.brief = QStringLiteral("Before");
    // This undo step is recorded while the assets still point into the footage folder. Putting it
    // back unchanged after the consolidation would bring those paths back with it.
    state.commitEdit(briefed, QStringLiteral("Brief"));
    dialogs->answerAlert(QStringLiteral("Consolidate into Videos"));
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(footage)));
    ASSERT_FALSE(state.errorMessage()) << state.errorMessage()->toStdString();

    state.undo();
    EXPECT_EQ(state.project().brief, std::nullopt);
    const QString media = project(QStringLiteral("Reel/media/"));
    EXPECT_EQ(assetPaths(), (QStringList {media + "a.mp4", media + "b.mp4"}));
    // The save after the undo comes with a delay, so the test waits up to 10 seconds for the state
    // to be clean. Reading the document earlier could find an older save.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !state.isDirty(); }, 10000)) << "the debounced save";
    const ProjectDocument saved = ProjectDocument::read(readAll(document(QStringLiteral("Reel")))).value();
    QStringList savedPaths;
    for (const ProjectDocument::AssetRef &ref : saved.assetRefs)
        savedPaths << ref.path;
    savedPaths.sort();
    EXPECT_EQ(savedPaths, (QStringList {"media/a.mp4", "media/b.mp4"}));
}

TEST_F(MediaFoldersTest, aCopyFailingOnTheSecondFileChangesNoAssetAndKeepsTheFolder)
{
    const QStringList files {movie(QStringLiteral("a.mp4")), movie(QStringLiteral("b.mp4")),
                             movie(QStringLiteral("c.mp4"))};
    attach({footage});
    openProject(QStringLiteral("Reel"), files);
    // A copy by value, so the whole project can be compared afterwards and a change to even one
    // asset would show.
    const Project before = state.project();
    // The test expects the files to be copied in this same order: the failure has to hit order[1]
    // after order[0] has been copied.
    const QList<MediaAsset> order = before.assets.values();
    const QString second = order[1].url.toLocalFile();
    ASSERT_TRUE(QFile::remove(second));
    // A folder takes the place of the second movie. The path still exists but cannot be copied as
    // a file, so the failure comes in the middle of the work.
    ASSERT_TRUE(QDir().mkpath(second));
    dialogs->answerAlert(QStringLiteral("Consolidate into Videos"));
    QCoro::waitFor(removeMediaFolderChecked(state, fileURL(footage)));

    ASSERT_TRUE(state.errorMessage());
    EXPECT_TRUE(
        state.errorMessage()->startsWith(QStringLiteral("Could not copy %1: ").arg(order[1].displayName)))
        << state.errorMessage()->toStdString();
    EXPECT_EQ(state.project(), before);
    // The first copy stays in the project's media although no asset was switched to it. The assets
    // must change together or not at all.
    EXPECT_EQ(mediaOf(QStringLiteral("Reel")), QStringList {order[0].url.fileName()});
    EXPECT_EQ(workspaceState(state).mediaFolders(), QList<QUrl> {fileURL(footage)});
    // The flag has to come down on the failing road too, and the folder stays listed because the
    // video still uses its files.
    EXPECT_FALSE(workspaceState(state).consolidating());
}

} // namespace
