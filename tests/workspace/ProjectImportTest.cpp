// Importing a project document into the workspace: the name it takes, the copy it writes, the
// files that are no project, and the opening of the copy with its media.
#include "workspace/projects/ProjectImport.h"
#include "OpenWorkspaceProject.h"
#include "app/Session.h"
#include "fixtures/LoopTurns.h"
#include "fixtures/RecordingShell.h"
#include "model/json/JSONValue.h"
#include "platform/process/Async.h"
#include "workspace/state/WorkspaceState.h"

#include <QTest>

namespace {

using fixtures::readAll;
using fixtures::writeAll;

// The import, left to run to its end on the loop.
QCoro::Task<> importAndForget(AppState &state, QUrl file)
{
    (void)co_await WorkspaceProject::importFile(state, std::move(file));
}

// Imports documents that lie outside the projects folder. An import gives the URL of its copy,
// while the opening of that copy may still be going on, so tests that need the project open wait
// for it separately.
struct ProjectImportTest : OpenWorkspaceProject
{
    QString outside(const QString &name) const { return workspace.temporary.filePath(name); }
    // A failed import returns no URL. The reason, if there is one, is in the state's errorMessage.
    std::optional<QUrl> import(const QString &path)
    {
        return fixtures::await(WorkspaceProject::importFile(state, QUrl::fromLocalFile(path)));
    }
    // Turns the event loop until the state shows the project, for at most a minute, and returns as
    // soon as it does.
    bool opened(const QString &name)
    {
        return QTest::qWaitFor([&] { return state.projectURL() == QUrl::fromLocalFile(document(name)); },
                               60000);
    }
    // Hidden folders are included, so that a leftover whose name starts with a dot would be seen
    // too.
    QStringList projectFolders() const
    {
        return QDir(workspace.file(QStringLiteral("projects")))
            .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(ProjectImportTest, aDocumentBesideAProjectOfItsNameInAnyCaseBecomesItsNumberedCopy)
{
    writeAll(document(QStringLiteral("launch")), bytesOf(make::project({make::track(TrackKind::video)}), {}));
    // The project "launch" was written straight to disk, so the state has to list it again before
    // the import.
    refreshWorkspace(state);
    const QString source = outside(QStringLiteral("Launch.vsl"));
    // Compact, keys unsorted and a relative reference: the copy is pretty and sorted, and keeps it.
    const QByteArray compact = "{\"version\":5,\"project\":"
        + JsonCodec<Project>::encode(make::project({make::track(TrackKind::video)})).text().toUtf8()
        + ",\"assetRefs\":[{\"path\":\"media/a.mov\",\"id\":\""
        + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toUtf8() + "\"}]}";
    writeAll(source, compact);
    std::optional<fixtures::RecordingShell> shell(std::in_place, state);

    const std::optional<QUrl> imported = import(source);
    ASSERT_EQ(imported, QUrl::fromLocalFile(document(QStringLiteral("Launch 2"))));
    const QByteArray copy = readAll(document(QStringLiteral("Launch 2")));
    // The expected bytes are the same document decoded and encoded again, which is the form the
    // app writes itself.
    EXPECT_EQ(copy, *ProjectDocument::read(compact)->data());
    EXPECT_EQ(ProjectDocument::read(copy)->assetRefs.first().path, QStringLiteral("media/a.mov"));
    EXPECT_EQ(readAll(source), compact) << "the original stays as it was";
    EXPECT_TRUE(workspaceState(state).workspaceProjects().size() == 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000))
        << "the relative reference finds no media in the new folder";
    EXPECT_TRUE(shell->shownAttempts.isEmpty());
}

// A document near the read limit takes tens of seconds to read, decode and write again: the event
// loop keeps turning while it is copied in.
TEST_F(ProjectImportTest, theEventLoopTurnsWhileADocumentIsCopiedIn)
{
    // Ten thousand placeholders of one second, laid end to end, make the document big enough for
    // the copying to take a while.
    ClipList placeholders;
    for (int i = 0; i < 10000; ++i)
        placeholders.append(make::placeholder(i, 1));
    const QString source = outside(QStringLiteral("Big.vsl"));
    writeAll(source,
             bytesOf(make::project({make::magnetic(make::track(TrackKind::video, placeholders))}), {}));
    // The import is detached, so the starting function returns at once and the turns are counted
    // while the copy is made. Counting ends when project.json exists.
    const int turns = fixtures::loopTurnsUntil(
        [&] { Async::detach(importAndForget(state, QUrl::fromLocalFile(source))); },
        [&] { return QFileInfo::exists(document(QStringLiteral("Big"))); });
    EXPECT_GE(turns, 3);
    // The detached import still holds a reference to the state, so the test waits for the project
    // to open before the fixture goes away.
    EXPECT_TRUE(opened(QStringLiteral("Big")));
}

TEST_F(ProjectImportTest, aSingleFileDocumentWithAbsolutePathsOpensWithAllItsMedia)
{
    const MediaAsset movie = importFile(state, fixtures::media(QStringLiteral("portrait.mp4")));
    const MediaAsset sound = importFile(state, fixtures::media(QStringLiteral("tone.m4a")));
    const Project project
        = withAssets(make::project({make::track(TrackKind::video, {make::clip(movie.id, 0, 1)}),
                                    make::track(TrackKind::audio, {make::clip(sound.id, 0, 1)})}),
                     {movie, sound});
    const QString source = outside(QStringLiteral("Trailer.vsl"));
    // Without a folder to relate them to, the references are written as absolute paths.
    writeAll(source, *ProjectDocument(project, std::nullopt).data());
    std::optional<fixtures::RecordingShell> shell(std::in_place, state);

    ASSERT_TRUE(import(source));
    ASSERT_TRUE(opened(QStringLiteral("Trailer"))) << state.errorMessage().value_or(QString()).toStdString();
    EXPECT_EQ(state.project().assets.size(), 2);
    // The assets keep their ids and still point at the original files: the import copies the
    // document, not its media.
    EXPECT_EQ(state.project().assets.value(movie.id).url, movie.url);
    EXPECT_EQ(state.project().assets.value(sound.id).url, sound.url);
    EXPECT_EQ(shell->shownAttempts, QList<int>({0}));
}

TEST_F(ProjectImportTest, filesThatAreNoProjectSayWhyAndLeaveNoFolder)
{
    // Three kinds of wrong contents: JSON that lacks what a project needs, binary data, and
    // nothing at all. The binary row gives its length of 16, because it contains zero bytes, at
    // which a plain literal would be cut off.
    const struct
    {
        QString name;
        QByteArray bytes;
    } rows[] = {
        {QStringLiteral("notes.json"), "{\"version\": 5, \"project\": {}}"},
        {QStringLiteral("picture.vsl"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {QStringLiteral("empty.vsl"), ""},
    };
    for (const auto &row : rows) {
        writeAll(outside(row.name), row.bytes);
        // Cleared for each row, so that the message of the row before cannot pass for this one's.
        state.errorMessage.set(std::nullopt);
        EXPECT_EQ(import(outside(row.name)), std::nullopt);
        ASSERT_TRUE(state.errorMessage());
        EXPECT_TRUE(state.errorMessage()->startsWith(QStringLiteral("Could not import %1: ").arg(row.name)))
            << state.errorMessage()->toStdString();
    }
    EXPECT_EQ(import(outside(QStringLiteral("missing.vsl"))), std::nullopt);
    // After four failed imports not even an empty folder may remain.
    EXPECT_TRUE(projectFolders().isEmpty());

    // Without a workspace the import ends silently, with neither a URL nor a message, unlike the
    // creation of a project, which returns an error.
    Session detachedSession;
    AppState &detached = detachedSession.state();
    EXPECT_EQ(fixtures::await(WorkspaceProject::importFile(
                  detached, QUrl::fromLocalFile(outside(QStringLiteral("notes.json"))))),
              std::nullopt);
    EXPECT_EQ(detached.errorMessage(), std::nullopt);
}

TEST_F(ProjectImportTest, aNameOfOnlyAnExtensionBecomesUntitledAndASecondImportTakesANumber)
{
    // Taking the extension off ".vsl" leaves an empty name, which falls back to "Untitled".
    const QString source = outside(QStringLiteral(".vsl"));
    writeAll(source, bytesOf(make::project({make::track(TrackKind::video)}), {}));
    EXPECT_EQ(import(source), QUrl::fromLocalFile(document(QStringLiteral("Untitled"))));
    // The first copy has to be open before the second import starts, so that the two openings do
    // not overlap.
    ASSERT_TRUE(opened(QStringLiteral("Untitled")));
    EXPECT_EQ(import(source), QUrl::fromLocalFile(document(QStringLiteral("Untitled 2"))));
    EXPECT_TRUE(opened(QStringLiteral("Untitled 2")));
    EXPECT_EQ(projectFolders(), QStringList({QStringLiteral("Untitled"), QStringLiteral("Untitled 2")}));
}

TEST_F(ProjectImportTest, aProjectsFolderThatCannotHoldTheCopySaysWhy)
{
    const QString projects = workspace.file(QStringLiteral("projects"));
    // The folder has to go first, because a file then takes its path and makes it impossible to
    // create a project folder below it.
    ASSERT_TRUE(QDir(projects).removeRecursively());
    writeAll(projects, "a file where the projects belong");
    const QString source = outside(QStringLiteral("Launch.vsl"));
    writeAll(source, bytesOf(make::project({make::track(TrackKind::video)}), {}));
    EXPECT_EQ(import(source), std::nullopt);
    ASSERT_TRUE(state.errorMessage());
    // Only the start is compared: the name of the imported file, then the step that failed. What
    // follows depends on the temporary path and the system.
    EXPECT_TRUE(state.errorMessage()->startsWith(
        QStringLiteral("Could not import Launch.vsl: Could not create the folder ")))
        << state.errorMessage()->toStdString();
}

} // namespace
