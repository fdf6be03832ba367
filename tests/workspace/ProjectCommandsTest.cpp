// Renaming, duplicating and trashing the projects of a workspace, the open one among them: where
// the folders go, what the open project's media and history do, and the names that are refused.
#include "OpenWorkspaceProject.h"
#include "app/Session.h"
#include "media/AssetServices.h"
#include "platform/files/FolderWatcher.h"
#include "render/media/AssetStore.h"
#include "workspace/projects/ProjectCopies.h"
#include "workspace/projects/ProjectRenaming.h"
#include "workspace/projects/ProjectWatch.h"
#include "workspace/state/WorkspaceState.h"

#include <QStandardPaths>
#include <QTest>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// Drives the rename, duplicate and trash commands on a live editor state with a workspace
// attached, then checks both sides: the folders on disk and what the state holds about the open
// project. Tests save projects with `makeProject` or open them with `openAs`, pass the listed
// entry to a command and look at the result. Entries go stale when a folder moves, so `entry`
// refreshes the list before each lookup.
struct ProjectCommandsTest : OpenWorkspaceProject
{
    Workspace::Entry entry(const QString &name)
    {
        refreshWorkspace(state);
        for (const Workspace::Entry &listed : workspaceState(state).workspaceProjects()) {
            if (listed.folder.fileName() == name)
                return listed;
        }
        ADD_FAILURE() << "no project " << name.toStdString();
        return {};
    }
    // A saved project of one track, not opened.
    void makeProject(const QString &name)
    {
        writeAll(document(name), bytesOf(make::project({make::track(TrackKind::video)}), name));
    }
    QString mediaPath(const MediaAsset &asset) const { return asset.url.toLocalFile(); }
};

TEST_F(ProjectCommandsTest, renamingTheOpenProjectTakesItsOwnMediaAlongAndNothingElse)
{
    const MediaAsset own = projectMedia(QStringLiteral("portrait.mp4"), QStringLiteral("Old"));
    // `Old 2` begins with the name of the renamed project. Moving asset paths by comparing bare
    // text would wrongly drag this neighbour's file along.
    const MediaAsset neighbour = projectMedia(QStringLiteral("portrait.mp4"), QStringLiteral("Old 2"));
    const MediaAsset outside = importFile(state, fixtures::media(QStringLiteral("portrait.mp4")));
    makeProject(QStringLiteral("Old 2"));
    // The project holds all three assets though only `own` is used by a clip, so the rename has to
    // decide about each one by where its file lies.
    const Project old = withAssets(make::project({make::track(TrackKind::video, {make::clip(own.id, 0, 1)})}),
                                   {own, neighbour, outside});
    openAs(old, QStringLiteral("Old"));
    // An edit and its undo leave a step to redo, so the history is not empty when the project is
    // renamed. The flag is then cleared by hand so that the later check shows the rename itself
    // does not make the project dirty.
    state.commitEdit(make::project({make::track(TrackKind::audio)}), QStringLiteral("Edit"));
    state.undoManager().undo();
    ASSERT_TRUE(state.undoManager().canRedo());
    state.isDirty.set(false);
    refreshWorkspace(state);

    EXPECT_TRUE(WorkspaceProject::renameCurrent(state, QStringLiteral("New")));

    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("Old"))));
    EXPECT_TRUE(QFileInfo::exists(document(QStringLiteral("New"))));
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(document(QStringLiteral("New"))));
    EXPECT_EQ(mediaPath(state.project().assets.value(own.id)),
              folder(QStringLiteral("New")) + QStringLiteral("/media/portrait.mp4"));
    EXPECT_EQ(state.project().assets.value(neighbour.id).url, neighbour.url);
    EXPECT_EQ(state.project().assets.value(outside.id).url, outside.url);
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(state.undoManager().canUndo());
    EXPECT_FALSE(state.undoManager().canRedo()) << "steps into the old folder are gone";
    ASSERT_TRUE(projectWatch(state).watcher);
    // The watcher must follow to the new folder, or changes made on disk after the rename would go
    // unnoticed.
    EXPECT_EQ(projectWatch(state).watcher->folder(), folder(QStringLiteral("New")));
    // The file must equal the project written afresh for the new folder, so the document and the
    // state agree after the move.
    EXPECT_EQ(readAll(document(QStringLiteral("New"))), bytesOf(state.project(), QStringLiteral("New")))
        << "the saved references stay relative";
    EXPECT_EQ(entry(QStringLiteral("New")).folder.fileName(), QStringLiteral("New"));

    // The loaded media is kept apart from the project's assets and catches up later, so this is
    // polled instead of checked once.
    const auto reimported = [&] {
        const LoadedAsset *loaded = assets(state).find(own.id);
        return loaded && loaded->media.url == state.project().assets.value(own.id).url;
    };
    EXPECT_TRUE(QTest::qWaitFor(reimported, 60000)) << "the moved file is loaded from its new place";
}

TEST_F(ProjectCommandsTest, takenNamesAreRefusedInAnyCaseAndTheOwnNameChangesNothing)
{
    makeProject(QStringLiteral("Hook"));
    makeProject(QStringLiteral("Other"));
    // A plain folder without a project.json. It is no project, but its name is taken all the same.
    QDir().mkpath(folder(QStringLiteral("Drafts")));
    // The rows build on each other. Refused names leave the folder `Hook`; the padded name is
    // trimmed to the own name and succeeds without a move; `hook` changes only the case, which the
    // project's own folder must not block; and the slash in `a/b` becomes a dash, as a folder name
    // cannot hold one.
    const struct
    {
        QString name;
        bool renamed;
        QString folder;
    } rows[] = {
        {QStringLiteral("Other"), false, QStringLiteral("Hook")},
        {QStringLiteral("OTHER"), false, QStringLiteral("Hook")},
        {QStringLiteral("drafts"), false, QStringLiteral("Hook")},
        {QStringLiteral(" Hook \n"), true, QStringLiteral("Hook")},
        {QStringLiteral("hook"), true, QStringLiteral("hook")},
        {QStringLiteral("a/b"), true, QStringLiteral("a-b")},
    };
    QString current = QStringLiteral("Hook");
    for (const auto &row : rows) {
        // The result has two layers: an error means the name was refused, while a value of true
        // means the project now has the wanted name. The message repeats the name as typed, such
        // as `OTHER`, not the existing folder's spelling.
        const Result<bool> renamed = renameProject(state, entry(current), row.name);
        EXPECT_EQ(renamed.ok(), row.renamed) << row.name.toStdString();
        EXPECT_TRUE(QFileInfo::exists(document(row.folder))) << row.name.toStdString();
        if (renamed)
            EXPECT_TRUE(*renamed);
        else
            EXPECT_EQ(renamed.error().message,
                      QStringLiteral("There is already a project called %1.").arg(row.name));
        // The next row renames the folder this one left behind, so the order of the rows matters.
        current = row.folder;
    }
    EXPECT_EQ(state.projectURL(), std::nullopt) << "a project that is not open stays closed";

    // A session without a workspace gives a value of false and no error: nothing was refused, but
    // nothing was renamed either.
    Session detachedSession;
    AppState &detached = detachedSession.state();
    EXPECT_FALSE(*renameProject(detached, entry(current), QStringLiteral("Elsewhere")));
}

TEST_F(ProjectCommandsTest, onlyAnOpenWorkspaceProjectIsRenamedAsTheCurrentOne)
{
    makeProject(QStringLiteral("Hook"));
    // No project is open yet. The call reports success but must not touch `Hook`, the only project
    // in the workspace.
    EXPECT_TRUE(WorkspaceProject::renameCurrent(state, QStringLiteral("Untitled project")));
    // Lies beside the workspace's projects and not in a project folder, so renaming the current
    // project has to leave the file where it is.
    const QString loose = workspace.temporary.filePath(QStringLiteral("Loose.vsl"));
    writeAll(loose, bytesOf(make::project({make::track(TrackKind::video)}), QStringLiteral("Loose")));
    ASSERT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(loose))));
    EXPECT_TRUE(WorkspaceProject::renameCurrent(state, QStringLiteral("Hook 2")));
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(loose));
    EXPECT_EQ(QDir(workspace.file(QStringLiteral("projects"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Hook")});
}

TEST_F(ProjectCommandsTest, duplicatesAreNumberedCarryEverythingButExportsAndStayClosed)
{
    const MediaAsset own = projectMedia(QStringLiteral("portrait.mp4"), QStringLiteral("Hook"));
    openAs(withAssets(make::project({make::track(TrackKind::video, {make::clip(own.id, 0, 1)})}), {own}),
           QStringLiteral("Hook"));
    // The export must stay out of the copies, while the hidden file and the link below must be in
    // them.
    writeAll(folder(QStringLiteral("Hook")) + QStringLiteral("/exports/hook.mp4"), "an export");
    writeAll(folder(QStringLiteral("Hook")) + QStringLiteral("/notes/.hidden"), "kept");
    // The link target is relative. In the copy it has to resolve to the copy's own media file, not
    // back into `Hook`.
    QFile::link(QStringLiteral("media/portrait.mp4"),
                folder(QStringLiteral("Hook")) + QStringLiteral("/link"));
    // Left unsaved on purpose: the copies can only match if the open project is saved first.
    state.commitEdit(make::project({make::track(TrackKind::audio)}), QStringLiteral("Edit"));

    const std::optional<Workspace::Entry> first
        = *fixtures::await(duplicateProject(state, entry(QStringLiteral("Hook"))));
    const std::optional<Workspace::Entry> second
        = *fixtures::await(duplicateProject(state, entry(QStringLiteral("Hook"))));

    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->folder, QUrl::fromLocalFile(folder(QStringLiteral("Hook Copy"))));
    EXPECT_EQ(second->folder, QUrl::fromLocalFile(folder(QStringLiteral("Hook Copy 2"))));
    for (const QString &name : {QStringLiteral("Hook Copy"), QStringLiteral("Hook Copy 2")}) {
        // Both documents are compared with the one on disk now, which already contains the audio
        // edit.
        EXPECT_EQ(readAll(document(name)), readAll(document(QStringLiteral("Hook")))) << name.toStdString();
        EXPECT_FALSE(QFileInfo::exists(folder(name) + QStringLiteral("/exports")));
        EXPECT_EQ(readAll(folder(name) + QStringLiteral("/media/portrait.mp4")),
                  readAll(folder(QStringLiteral("Hook")) + QStringLiteral("/media/portrait.mp4")));
        EXPECT_EQ(readAll(folder(name) + QStringLiteral("/notes/.hidden")), "kept");
        EXPECT_EQ(QFileInfo(folder(name) + QStringLiteral("/link")).symLinkTarget(),
                  folder(name) + QStringLiteral("/media/portrait.mp4"));
    }
    EXPECT_EQ(ProjectDocument::read(readAll(document(QStringLiteral("Hook"))))->project.tracks.first().kind,
              TrackKind::audio)
        << "the open project was saved before it was copied";
    EXPECT_EQ(state.projectURL(), QUrl::fromLocalFile(document(QStringLiteral("Hook"))));
    // `Hook` and its two copies, without a further refresh by the test.
    EXPECT_EQ(workspaceState(state).workspaceProjects().size(), 3);
}

TEST_F(ProjectCommandsTest, aCopyThatFailsHalfWayLeavesNothingBehind)
{
    makeProject(QStringLiteral("Deep"));
    // A tree whose copy, under its longer temporary name, passes the longest path the system takes.
    QString path = folder(QStringLiteral("Deep"));
    // Adds 201 characters per round, a slash and 200 letters, and stops once another round would
    // reach 4090. From 100 characters, 19 rounds give 3919.
    while (path.size() + 201 < 4090)
        path += QLatin1Char('/') + QString(200, QLatin1Char('d'));
    // Fills the path up to exactly 4090 characters: from 3919, a slash and 170 letters. Linux
    // allows 4095, so the original can be created, but a copy whose name is more than five
    // characters longer cannot.
    path += QLatin1Char('/') + QString(4089 - path.size(), QLatin1Char('e'));
    ASSERT_TRUE(QDir().mkpath(path));

    const Result<std::optional<Workspace::Entry>> failed
        = fixtures::await(duplicateProject(state, entry(QStringLiteral("Deep"))));
    ASSERT_FALSE(failed);
    EXPECT_TRUE(failed.error().message.startsWith(QStringLiteral("Could not copy ")))
        << failed.error().message.toStdString();
    // Hidden folders are listed too, so a half-made copy under a dot name would show up here.
    EXPECT_EQ(QDir(workspace.file(QStringLiteral("projects")))
                  .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList {QStringLiteral("Deep")});
}

TEST_F(ProjectCommandsTest, trashingTheOpenProjectLeavesTheUntitledProjectAndTheFolderInTheTrash)
{
    openAs(make::project({make::track(TrackKind::video)}), QStringLiteral("Hook"));
    // The project has unsaved changes when it is trashed, so the state must also drop these to end
    // up clean.
    state.commitEdit(make::project({make::track(TrackKind::audio)}), QStringLiteral("Edit"));
    // The place where the desktop trash keeps files on Linux, under the user's data folder.
    const QString trashed = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
        + QStringLiteral("/Trash/files/Hook/project.json");

    ASSERT_TRUE(trashProject(state, entry(QStringLiteral("Hook"))));
    EXPECT_EQ(state.projectURL(), std::nullopt);
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(QFileInfo::exists(folder(QStringLiteral("Hook"))));
    EXPECT_TRUE(QFileInfo::exists(trashed));
    EXPECT_TRUE(workspaceState(state).workspaceProjects().isEmpty());
    // The folder is gone, so nothing may go on watching it.
    EXPECT_FALSE(projectWatch(state).watcher);

    // Built by hand, because the list has no entry for a folder that was never there. The error
    // has to name the project by its folder.
    Workspace::Entry gone;
    gone.folder = QUrl::fromLocalFile(folder(QStringLiteral("Gone")));
    const Result<void> refused = trashProject(state, gone);
    ASSERT_FALSE(refused);
    EXPECT_TRUE(refused.error().message.startsWith(QStringLiteral("Could not move Gone to the Trash: ")))
        << refused.error().message.toStdString();
}

} // namespace
