// A workspace project's file changed elsewhere while the editor holds unsaved edits: the two are
// joined where they touched different things, whether the read-back or a save finds the change;
// where both changed one thing, the editor keeps its project and the disk's version is kept aside.
#include "OpenWorkspaceProject.h"
#include "editor/ports/EditorPorts.h"
#include "editor/state/ProjectFileState.h"
#include "platform/process/DocumentPool.h"
#include "workspace/projects/ProjectReload.h"
#include "workspace/projects/ProjectSaving.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QTest>
#include <QThreadPool>

namespace {

using fixtures::readAll;
using fixtures::replaceAtomically;

struct DiskChange : OpenWorkspaceProject
{
    // Trip: a two-second slot on a magnetic track, and the text "Hi" above.
    void openTrip()
    {
        openAs(make::project(
            {make::magnetic(make::track(TrackKind::video, "Video 1", {make::placeholder(0, 2)})),
             make::track(TrackKind::text, "Text 1", {make::text(0, 1, QStringLiteral("Hi"))})}));
    }

    ProjectDocument onDisk() const { return *ProjectDocument::read(readAll(document())); }
    void putOnDisk(const ProjectDocument &changed) const { replaceAtomically(document(), *changed.data()); }

    // The disk's document with its first clip's level changed, or a text added at 2 s.
    ProjectDocument withVolume(float volume) const
    {
        ProjectDocument changed = onDisk();
        changed.project.tracks[0].clips[0].volume = volume;
        return changed;
    }
    ProjectDocument withText(const QString &words) const
    {
        ProjectDocument changed = onDisk();
        changed.project.tracks[1].clips.append(make::text(2, 1, words));
        return changed;
    }

    QStringList asideFiles() const
    {
        return QDir(folder()).entryList({QStringLiteral("project on disk *.json")}, QDir::Files);
    }
    ProjectDocument aside() const
    {
        return *ProjectDocument::read(readAll(folder() + QStringLiteral("/") + asideFiles().value(0)));
    }

    static qsizetype texts(const Project &project) { return project.tracks[1].clips.size(); }
};

TEST_F(DiskChange, unsavedEditsAreJoinedWithAChangeOnDiskAndSavedWithIt)
{
    openTrip();
    setVolume(0.5f);
    putOnDisk(withText(QStringLiteral("Theirs")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(state.project()) == 2; }, 60000));
    EXPECT_FLOAT_EQ(state.project().tracks[0].clips[0].volume, 0.5f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isDirty(); }, 60000));
    EXPECT_EQ(texts(onDisk().project), 2);
    EXPECT_FLOAT_EQ(onDisk().project.tracks[0].clips[0].volume, 0.5f);
    EXPECT_FALSE(state.errorMessage().has_value());
    EXPECT_TRUE(asideFiles().isEmpty());
    ASSERT_TRUE(projectFileState(state).notice);
    EXPECT_TRUE(projectFileState(state).notice->contains("joined that change with its own edits"));
}

TEST_F(DiskChange, oneThingChangedApartKeepsTheEditorsAndPutsTheDisksAside)
{
    openTrip();
    setVolume(0.5f);
    putOnDisk(withVolume(0.25f));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000));
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(
        *state.errorMessage(),
        "Trip's project.json changed on disk while it had unsaved changes here, and both changed a clip "
        "on Video 1. The editor kept its own project and saves it. The version from disk is kept beside "
        "it as “"
            + asideFiles().first() + "”.");
    EXPECT_EQ(projectFileState(state).notice, state.errorMessage());
    EXPECT_FLOAT_EQ(aside().project.tracks[0].clips[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(state.project().tracks[0].clips[0].volume, 0.5f);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !state.isDirty(); }, 60000));
    EXPECT_FLOAT_EQ(onDisk().project.tracks[0].clips[0].volume, 0.5f);
}

// A newer version's file joined with the edits is still that version's: the timed save does not
// write over it, and the edits stay unsaved, with the alert saying why.
TEST_F(DiskChange, aNewerVersionsFileJoinedIsNotSavedOverWithoutAYes)
{
    openTrip();
    setVolume(0.5f);
    QJsonObject newer = QJsonDocument::fromJson(*withText(QStringLiteral("Theirs")).data()).object();
    newer[QStringLiteral("version")] = 99;
    const QByteArray written = QJsonDocument(newer).toJson();
    replaceAtomically(document(), written);
    ASSERT_TRUE(QTest::qWaitFor([&] { return texts(state.project()) == 2; }, 60000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 60000));
    EXPECT_TRUE(state.errorMessage()->startsWith("Trip was saved by a newer version of Vistrel (format 99)"))
        << state.errorMessage()->toStdString();
    EXPECT_TRUE(state.isDirty());
    EXPECT_FLOAT_EQ(state.project().tracks[0].clips[0].volume, 0.5f);
    EXPECT_EQ(readAll(document()), written);
}

// A save that finds a change it has not read: with nothing of its own it leaves the file to the
// read-back; with edits it joins the change into the project and writes both, or, where both
// changed one thing, keeps the disk's version aside before writing its own.
TEST_F(DiskChange, aSaveNeverWritesOverAChangeItHasNotRead)
{
    struct Case
    {
        const char *name;
        bool edited;
        bool conflicting;
    };
    for (const Case &row :
         {Case {"clean", false, false}, Case {"clean, their level", false, true},
          Case {"edits and their text", true, false}, Case {"edits and their level", true, true}}) {
        SCOPED_TRACE(row.name);
        openTrip();
        state.ports().workspace.stopProjectWatcher(state);
        for (const QString &file : asideFiles())
            QFile::remove(folder() + QStringLiteral("/") + file);
        if (row.edited)
            setVolume(0.5f);
        const ProjectDocument theirs
            = row.conflicting ? withVolume(0.25f) : withText(QStringLiteral("Theirs"));
        putOnDisk(theirs);

        const Result<bool> saved = state.ports().workspace.saveProject(state);
        ASSERT_TRUE(saved);
        EXPECT_EQ(*saved, row.edited);
        if (!row.edited) {
            EXPECT_EQ(readAll(document()), *theirs.data());
            EXPECT_TRUE(asideFiles().isEmpty());
            continue;
        }
        EXPECT_FALSE(state.isDirty());
        EXPECT_FLOAT_EQ(onDisk().project.tracks[0].clips[0].volume, 0.5f);
        EXPECT_EQ(projectFileState(state).lastWrittenProject, readAll(document()));
        if (row.conflicting) {
            ASSERT_EQ(asideFiles().size(), 1);
            EXPECT_EQ(*aside().data(), *theirs.data());
            EXPECT_TRUE(projectFileState(state).notice->contains(asideFiles().first()));
        } else {
            EXPECT_TRUE(asideFiles().isEmpty());
            EXPECT_EQ(texts(onDisk().project), 2);
            EXPECT_EQ(texts(state.project()), 2);
            EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Edit on Disk"));
            EXPECT_EQ(projectFileState(state).notice,
                      "Trip's project.json changed on disk while it had unsaved changes here. The editor "
                      "joined that change with its own edits and saves both.");
        }
    }
}

// A project whose file the editor never read, as one restored from its recovery copy: whatever
// the file holds that the editor's project does not is kept aside before the save writes.
TEST_F(DiskChange, aSaveOfAProjectWhoseFileItNeverReadKeepsTheFileAside)
{
    openTrip();
    state.ports().workspace.stopProjectWatcher(state);
    setVolume(0.5f);
    const ProjectDocument theirs = withText(QStringLiteral("Theirs"));
    putOnDisk(theirs);
    projectFileState(state).lastWrittenProject.reset();
    projectFileState(state).lastWrittenValue.reset();

    ASSERT_TRUE(*state.ports().workspace.saveProject(state));
    ASSERT_EQ(asideFiles().size(), 1);
    EXPECT_EQ(*aside().data(), *theirs.data());
    EXPECT_FLOAT_EQ(onDisk().project.tracks[0].clips[0].volume, 0.5f);

    // The next save knows the file it wrote: nothing more is kept aside.
    setVolume(0.75f);
    ASSERT_TRUE(*state.ports().workspace.saveProject(state));
    EXPECT_EQ(asideFiles().size(), 1);
}

// A read-back that read the file before the editor's save comes back after it: what it read is
// older than the file, and the save kept it aside. The editor's project, clean or edited again
// since, and what it knows of its file stay as the save left them.
TEST_F(DiskChange, aReadOlderThanTheEditorsSaveIsDropped)
{
    for (const float editedAfter : {0.f, 0.75f}) {
        SCOPED_TRACE(editedAfter > 0 ? "edited again" : "clean");
        openTrip();
        state.ports().workspace.stopProjectWatcher(state);
        for (const QString &file : asideFiles())
            QFile::remove(folder() + QStringLiteral("/") + file);
        const ProjectDocument theirs = withVolume(0.25f);
        putOnDisk(theirs);
        // The document thread is held until the read-back waits for its read, so the read cannot
        // be done before the wait begins and go on at once; then the read is done, and its result
        // waits for the main thread, which has not turned since.
        QSemaphore held;
        documentPool().start([&held] { held.acquire(); });
        WorkspaceProject::reloadFromDisk(state);
        held.release();
        documentPool().waitForDone();
        setVolume(0.5f);
        ASSERT_TRUE(*state.ports().workspace.saveProject(state));
        const QByteArray saved = readAll(document());
        if (editedAfter > 0)
            setVolume(editedAfter);
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(projectFileState(state).lastWrittenProject, saved);
        EXPECT_FLOAT_EQ(state.project().tracks[0].clips[0].volume, editedAfter > 0 ? editedAfter : 0.5f);
        EXPECT_NE(state.undoManager().undoActionName(), QStringLiteral("Edit on Disk"));
        EXPECT_EQ(state.isDirty(), editedAfter > 0);
        ASSERT_EQ(asideFiles().size(), 1);
        EXPECT_EQ(*aside().data(), *theirs.data());
    }
}

// The timed save of edits reads an unread change first, and writes the two joined.
TEST_F(DiskChange, theTimedSaveReadsAnUnreadChangeFirst)
{
    openTrip();
    state.ports().workspace.stopProjectWatcher(state);
    putOnDisk(withText(QStringLiteral("Theirs")));
    setVolume(0.5f);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return texts(onDisk().project) == 2 && onDisk().project.tracks[0].clips[0].volume == 0.5f; },
        60000));
    EXPECT_EQ(texts(state.project()), 2);
    EXPECT_TRUE(asideFiles().isEmpty());
}

} // namespace
