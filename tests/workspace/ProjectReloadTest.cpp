// Reading back the open workspace project's project.json after someone else changed it: the
// editor's own writes, one undoable step for an outside edit, the media the file brings, takes
// over or lost, invalid and unreadable files, the same project reformatted, and read-backs that
// lost their race to a newer one or to another project.
#include "workspace/projects/ProjectReload.h"
#include "OpenWorkspaceProject.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/ProjectFileState.h"
#include "fixtures/EditorFixture.h"
#include "fixtures/LoopTurns.h"
#include "fixtures/PermissionsBind.h"
#include "media/AssetServices.h"
#include "media/Preview.h"
#include "model/json/JsonWriter.h"
#include "platform/files/FolderWatcher.h"
#include "platform/process/DocumentPool.h"
#include "render/media/AssetStore.h"
#include "viewer/PlayerController.h"
#include "workspace/projects/ProjectWatch.h"

#include <QDir>
#include <QSignalSpy>
#include <QTest>

namespace {

using fixtures::readAll;
using fixtures::replaceAtomically;

const QString kEditOnDisk = QStringLiteral("Edit on Disk");
const QString kInvalid
    = QStringLiteral("Trip's project.json on disk is not a valid project; the app keeps its own copy.");

struct ProjectReloadTest : OpenWorkspaceProject
{
    MediaAsset movie;

    // Trip: a two-second clip of a movie in its media/ folder on a magnetic track, and a text above.
    void openTrip()
    {
        movie = projectMedia(QStringLiteral("portrait.mp4"));
        openAs(withAssets(
            make::project({make::magnetic(make::track(TrackKind::video, {make::clip(movie.id, 0, 2)})),
                           make::track(TrackKind::text, {make::text(0, 1, QStringLiteral("Hi"))})}),
            {movie}));
    }

    ProjectDocument onDisk() const { return *ProjectDocument::read(readAll(document())); }
    void putOnDisk(const ProjectDocument &changed) const { replaceAtomically(document(), *changed.data()); }

    QStringList steps() { return undoSteps(state); }

    const Clip &videoClip(qsizetype index) const { return state.project().tracks.at(0).clips.at(index); }
};

TEST_F(ProjectReloadTest, anOutsideEditIsOneUndoableStepThatIsNotWrittenBack)
{
    openTrip();
    setVolume(0.5f);
    ASSERT_TRUE(*state.ports().workspace.saveProject(state));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return QFile::exists(folder() + QStringLiteral("/thumbnail.png")); }, 60000));

    ProjectDocument edited = onDisk();
    edited.project.tracks[0].clips[0].volume = 0.25f;
    putOnDisk(edited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return videoClip(0).volume == 0.25f; }, 60000));
    EXPECT_FALSE(state.isDirty());
    EXPECT_FALSE(state.workspaceSaveTimer().isActive());
    EXPECT_EQ(readAll(document()), *edited.data());
    EXPECT_FALSE(state.errorMessage());
    EXPECT_EQ(state.undoManager().undoActionName(), kEditOnDisk);

    state.undo();
    EXPECT_EQ(videoClip(0).volume, 0.5f);
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Volume")})) << "the own save and thumbnail added none";
}

// New media is imported, a known file keeps its record, a known id pointing at another file takes
// that file, and a file that is gone takes its clips with it and is named; a magnetic track is
// packed again and the playhead comes back to the new end.
TEST_F(ProjectReloadTest, theFileBringsTakesOverOrLosesMedia)
{
    openTrip();
    const MediaAsset sound = projectMedia(QStringLiteral("tone.m4a"));
    Project withSound = state.project();
    withSound.assets.insert(sound.id, sound);
    withSound.tracks.append(make::track(TrackKind::audio, {make::clip(sound.id, 20, 2)}));
    state.commitEdit(withSound, QStringLiteral("Add Sound"));
    ASSERT_TRUE(*state.ports().workspace.saveProject(state));
    preview(state).seek(21);

    fixtures::mediaCopy(QStringLiteral("landscape.mp4"), folder() + QStringLiteral("/media/landscape.mp4"));
    fixtures::mediaCopy(QStringLiteral("tone.wav"), folder() + QStringLiteral("/media/tone.wav"));
    ProjectDocument edited = onDisk();
    const QUuid added = QUuid::createUuid(), gone = QUuid::createUuid();
    edited.assetRefs.append({added, QStringLiteral("media/landscape.mp4"), std::nullopt});
    edited.assetRefs.append({gone, QStringLiteral("/nowhere/gone.mp4"), std::nullopt});
    for (ProjectDocument::AssetRef &ref : edited.assetRefs) {
        if (ref.id == sound.id)
            ref.path = QStringLiteral("media/tone.wav");
    }
    ClipList &video = edited.project.tracks[0].clips;
    video.append(make::clip(added, 30, 2));
    video.append(make::placeholder(50, 3));
    edited.project.tracks[2].clips[0].timelineStart = 0;
    edited.project.tracks[2].clips.append(make::clip(gone, 4, 2));
    putOnDisk(edited);

    ASSERT_TRUE(QTest::qWaitFor([&] { return state.project().tracks.at(0).clips.size() == 3; }, 60000));
    EXPECT_EQ(videoClip(1).assetID, added);
    EXPECT_EQ(videoClip(1).timelineStart, 2) << "packed after the first clip";
    EXPECT_EQ(videoClip(2).timelineStart, 4);
    EXPECT_TRUE(assets(state).find(added));
    EXPECT_EQ(state.project().assets.value(movie.id), movie);
    EXPECT_EQ(localPath(state.project().assets.value(sound.id).url),
              folder() + QStringLiteral("/media/tone.wav"));
    EXPECT_FALSE(state.project().assets.contains(gone));
    EXPECT_EQ(state.project().tracks.at(2).clips.size(), 1) << "the clip of the lost file went";
    EXPECT_EQ(state.project().tracks.at(1).clips.size(), 1) << "the text stays";
    EXPECT_EQ(preview(state).player.currentTime(), 7);
    ASSERT_TRUE(state.errorMessage());
    EXPECT_TRUE(state.errorMessage()->startsWith(QStringLiteral("Trip's project.json")));
    EXPECT_TRUE(state.errorMessage()->contains(QStringLiteral("/nowhere/gone.mp4")));
    EXPECT_FALSE(state.isDirty());
}

TEST_F(ProjectReloadTest, anInvalidFileIsReportedOnceAndTheNextEditWritesOverIt)
{
    openTrip();
    const QByteArray valid = readAll(document());
    QByteArray withoutRefs = valid;
    withoutRefs.replace("\"assetRefs\"", "\"assetRef\"");
    const QByteArray huge = "{\"version\": 5, \"pad\": \"" + QByteArray(16 * 1024 * 1024, 'x') + "\"}";
    const QList<std::pair<const char *, QByteArray>> cases {
        {"half written", valid.first(valid.size() / 2)},
        {"no assetRefs", withoutRefs},
        {"a number beyond any double", QByteArray(valid).replace("\"volume\" : 1", "\"volume\" : 1e999")},
        {"16 MB", huge},
    };
    float volume = 0.5f;
    for (const auto &[name, bytes] : cases) {
        SCOPED_TRACE(name);
        state.errorMessage.set(std::nullopt);
        QSignalSpy messages(&state.errorMessage, &ObservedSignals::assigned);
        const Project before = state.project();
        replaceAtomically(document(), bytes);
        ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 300000));
        EXPECT_EQ(*state.errorMessage(), kInvalid);
        EXPECT_EQ(state.project(), before);
        replaceAtomically(document(), bytes);

        setVolume(volume += 0.1f);
        const QByteArray edited = bytesOf(state.project());
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return projectFileState(state).lastWrittenProject == edited; }, 300000));
        EXPECT_EQ(readAll(document()), edited);
        EXPECT_EQ(messages.size(), 1) << "the same bytes again bring no second message";
    }
}

TEST_F(ProjectReloadTest, theSameProjectReformattedCleansUpWithoutAStep)
{
    openTrip();
    setVolume(0.5f);
    ASSERT_TRUE(state.workspaceSaveTimer().isActive());
    const QByteArray compact = QByteArray::fromStdString(
        *writeJson(toJson(ProjectDocument(state.project(), folderURL())), {.pretty = false}));
    replaceAtomically(document(), compact);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isDirty(); }, 60000));
    EXPECT_FALSE(state.workspaceSaveTimer().isActive());
    EXPECT_EQ(steps(), QStringList({QStringLiteral("Volume")}));
    EXPECT_EQ(readAll(document()), compact);
}

// A read-back commits only as the newest read of the file of the project still open: the slower
// read-back, still importing its new movie, must not put its older document over what came after.
TEST_F(ProjectReloadTest, aReadBackThatLostItsRaceIsDropped)
{
    const struct
    {
        const char *name;
        std::function<void(ProjectReloadTest &)> meanwhile;
        std::function<void(ProjectReloadTest &)> check;
        bool takesTheSlowChange = false;
    } cases[] = {
        {"a newer read",
         [](ProjectReloadTest &test) {
             ProjectDocument newer = test.onDisk();
             newer.assetRefs.removeLast();
             newer.project.tracks[0].clips.removeLast();
             newer.project.tracks[0].clips[0].volume = 0.25f;
             fixtures::writeAll(test.document(), *newer.data());
             WorkspaceProject::reloadFromDisk(test.state);
         },
         [](ProjectReloadTest &test) {
             EXPECT_TRUE(QTest::qWaitFor([&] { return test.videoClip(0).volume == 0.25f; }, 60000));
             EXPECT_EQ(test.state.undoManager().undoActionName(), kEditOnDisk);
         }},
        // The save takes the read change itself, joined with its edits; the read-back then has
        // nothing left to put in place.
        {"a save of edits",
         [](ProjectReloadTest &test) {
             test.setVolume(0.75f);
             ASSERT_TRUE(*test.state.ports().workspace.saveProject(test.state));
         },
         [](ProjectReloadTest &test) {
             EXPECT_EQ(test.videoClip(0).volume, 0.75f);
             EXPECT_EQ(test.state.project().tracks[0].clips.size(), 2);
             EXPECT_EQ(test.steps().count(kEditOnDisk), 1);
             EXPECT_EQ(projectFileState(test.state).lastWrittenProject, readAll(test.document()));
             EXPECT_EQ(test.onDisk().project.tracks[0].clips.size(), 2);
             EXPECT_EQ(test.onDisk().project.tracks[0].clips[0].volume, 0.75f);
             EXPECT_TRUE(QDir(test.folder()).entryList({QStringLiteral("project on disk *.json")}).isEmpty());
         },
         true},
        // The file no longer holds the change being read (a half-written file took its place): the
        // save joins the change it was reading, and keeps the half-written file aside.
        {"a half-written file, then a save of edits",
         [](ProjectReloadTest &test) {
             fixtures::writeAll(test.document(), QByteArrayLiteral("{\"tracks\": ["));
             test.setVolume(0.75f);
             ASSERT_TRUE(*test.state.ports().workspace.saveProject(test.state));
         },
         [](ProjectReloadTest &test) {
             EXPECT_EQ(test.videoClip(0).volume, 0.75f);
             EXPECT_EQ(test.state.project().tracks[0].clips.size(), 2);
             EXPECT_EQ(test.onDisk().project.tracks[0].clips.size(), 2);
             const QStringList aside
                 = QDir(test.folder()).entryList({QStringLiteral("project on disk *.json")});
             ASSERT_EQ(aside.size(), 1);
             EXPECT_EQ(readAll(test.folder() + QStringLiteral("/") + aside[0]),
                       QByteArrayLiteral("{\"tracks\": ["));
         },
         true},
        {"the project reset", [](ProjectReloadTest &test) { resetToUntitled(test.state); },
         [](ProjectReloadTest &test) {
             EXPECT_FALSE(test.state.projectURL());
             EXPECT_TRUE(test.steps().isEmpty());
         }},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        openTrip();
        fixtures::mediaCopy(QStringLiteral("landscape.mp4"),
                            folder() + QStringLiteral("/media/landscape.mp4"));
        ProjectDocument slow = onDisk();
        const QUuid added = QUuid::createUuid();
        slow.assetRefs.append({added, QStringLiteral("media/landscape.mp4"), std::nullopt});
        slow.project.tracks[0].clips.append(make::clip(added, 2, 2));
        fixtures::writeAll(document(), *slow.data());
        const quint64 reads = projectWatch(state).reads;
        WorkspaceProject::reloadFromDisk(state);
        // The slower read-back has read its file, and imports its movie, when the rest comes.
        ASSERT_TRUE(QTest::qWaitFor([&] { return projectWatch(state).reads > reads; }, 60000));
        row.meanwhile(*this);
        ASSERT_TRUE(QTest::qWaitFor([&] { return assets(state).find(added) != nullptr; }, 60000));
        QCoreApplication::processEvents();
        row.check(*this);
        if (row.takesTheSlowChange)
            continue;
        for (const Track &track : state.project().tracks) {
            for (const Clip &clip : track.clips)
                EXPECT_NE(clip.assetID, added);
        }
    }
}

// A file that is gone, a folder in its place or a file that cannot be read is passed over.
TEST_F(ProjectReloadTest, aFileThatCannotBeReadIsPassedOverSilently)
{
    openTrip();
    const QByteArray valid = readAll(document());
    const auto restore = [&] {
        QDir(document()).removeRecursively();
        QFile::setPermissions(folder(), QFile::permissions(workspace.path));
        fixtures::writeAll(document(), valid);
    };
    const QList<std::pair<const char *, std::function<void()>>> cases {
        {"deleted", [&] { QFile::remove(document()); }},
        {"a folder in its place",
         [&] {
             QFile::remove(document());
             QDir().mkpath(document());
         }},
        {"unreadable", [&] { QFile::setPermissions(document(), QFileDevice::WriteOwner); }}};
    // The read-back reads on the document thread.
    const fixtures::PermissionsBind bound({&documentPool()});
    for (const auto &[name, damage] : cases) {
        SCOPED_TRACE(name);
        damage();
        WorkspaceProject::reloadFromDisk(state);
        EXPECT_FALSE(state.errorMessage());
        EXPECT_EQ(projectFileState(state).lastWrittenProject, valid);
        EXPECT_TRUE(steps().isEmpty());
        restore();
    }
}

TEST_F(ProjectReloadTest, onlyAnOpenWorkspaceProjectIsWatched)
{
    openTrip();
    ASSERT_TRUE(projectWatch(state).watcher);
    EXPECT_EQ(projectWatch(state).watcher->folder(), folder());
    // An open that fails leaves the project open, and so still watched.
    const QString broken = workspace.temporary.filePath(QStringLiteral("Broken.vsl"));
    fixtures::writeAll(broken, QByteArrayLiteral("{"));
    EXPECT_FALSE(fixtures::await(openDocument(state, QUrl::fromLocalFile(broken))));
    ASSERT_TRUE(projectWatch(state).watcher);
    EXPECT_EQ(projectWatch(state).watcher->folder(), folder());
    resetToUntitled(state);
    EXPECT_FALSE(projectWatch(state).watcher);
    const QString loose = workspace.temporary.filePath(QStringLiteral("Loose.vsl"));
    fixtures::writeAll(loose, *ProjectDocument(make::project({}), std::nullopt).data());
    ASSERT_TRUE(fixtures::await(openDocument(state, QUrl::fromLocalFile(loose))));
    EXPECT_FALSE(projectWatch(state).watcher);
}

// Lengths no person makes still read back, and the project they make saves again.
// A project.json near the read limit takes tens of seconds to read and decode: the event loop keeps
// turning while a changed one is read back.
TEST_F(ProjectReloadTest, theEventLoopTurnsWhileAChangedFileIsRead)
{
    openTrip();
    ProjectDocument big = onDisk();
    for (int i = 0; i < 10000; ++i)
        big.project.tracks[1].clips.append(make::placeholder(i + 1, 1));
    const int turns = fixtures::loopTurnsUntil(
        [&] {
            putOnDisk(big);
            WorkspaceProject::reloadFromDisk(state);
        },
        [&] { return state.project().tracks.at(1).clips.size() == 10001; });
    EXPECT_GE(turns, 3);
}

TEST_F(ProjectReloadTest, absurdLengthsInTheFileReadBackWithoutHarm)
{
    openTrip();
    ProjectDocument edited = onDisk();
    edited.project.tracks[0].clips[0].sourceEnd = 1e300;
    edited.project.tracks[1].clips[0].timelineStart = 1e300;
    putOnDisk(edited);
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.undoManager().canUndo(); }, 60000));
    EXPECT_EQ(videoClip(0).sourceEnd, 1e300);
    EXPECT_FALSE(state.errorMessage());
    setVolume(0.5f);
    EXPECT_TRUE(*state.ports().workspace.saveProject(state));
}

} // namespace
