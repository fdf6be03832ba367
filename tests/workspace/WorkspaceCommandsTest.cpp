// Attaching workspaces to editor states, at launch and by command; the state's copy of the
// workspace and its one-time hints; outside edits of the settings files.
#include "workspace/state/WorkspaceCommands.h"
#include "WorkspaceFiles.h"
#include "app/Session.h"
#include "editor/state/AppState.h"
#include "media/StyleStores.h"
#include "platform/UndoManager.h"
#include "platform/files/FolderWatcher.h"
#include "platform/preferences/AppDefaults.h"
#include "platform/preferences/RecentWorkspaces.h"
#include "styles/StyleFile.h"
#include "styles/StyleStore.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/TranscriptCache.h"
#include "subtitles/TranscriptionSettings.h"
#include "subtitles/WorkspaceSettings.h"
#include "workspace/folder/RememberedWorkspace.h"
#include "workspace/folder/WorkspaceMarker.h"
#include "workspace/state/WorkspaceState.h"

#include <QTest>

namespace {

using fixtures::readAll;
using fixtures::replaceAtomically;
using fixtures::TemporaryWorkspace;
using fixtures::writeAll;

// Every test starts with nothing remembered and leaves the process's transcript cache where it
// found it.
struct WorkspaceCommandsTest : testing::Test
{
    // The session comes first because state refers into it. Members are destroyed in reverse
    // order, so the workspace folder goes before the session; TearDown has already detached the
    // settings by then.
    Session session;
    AppState &state = session.state();
    TemporaryWorkspace workspace;

    void SetUp() override
    {
        // The defaults outlive a single test, so a path or recent list left by an earlier one
        // would leak into the next. Each key is cleared in both stores.
        for (const char *key : {"workspace.path", "library.path", "workspace.recent", "library.recent"}) {
            AppDefaults::store().remove(QString::fromLatin1(key));
            AppDefaults::standard().remove(QString::fromLatin1(key));
        }
    }
    // GoogleTest runs this even after a failed ASSERT in the body, so the transcript cache is
    // restored in that case too.
    void TearDown() override { detachSettings(state); }

    QString settingsFile(const char *name) const
    {
        return workspace.file(QStringLiteral("settings/") + QString::fromLatin1(name));
    }
};

TEST_F(WorkspaceCommandsTest, attachingSetsUpBindsTheSettingsAndRemembersTheFolder)
{
    // The project and the marker are put in place before attaching, because attaching is what
    // reads them into the state. A document of "{}" is enough for the project to be listed.
    writeAll(workspace.file(QStringLiteral("projects/Trip/project.json")), "{}");
    workspace.writeMarker(
        "{\"about\": \"Travel vlogs on YouTube\", \"canvas\": \"landscape\", "
        "\"hadVideos\": true, \"seen\": [\"exportDone\"], \"mediaFolders\": [\"/Footage\"]}");
    ASSERT_TRUE(useWorkspace(state, workspace.url, true));

    EXPECT_EQ(workspaceState(state).workspaceURL(), workspace.url);
    EXPECT_EQ(captionStyles(state).fileURL(), settingsFile("caption-styles.json"));
    EXPECT_EQ(textStyles(state).fileURL(), settingsFile("text-styles.json"));
    EXPECT_EQ(transcription(state).fileURL(), settingsFile("transcription.json"));
    // The test has not written this file, so its presence shows that attaching created it.
    EXPECT_TRUE(QFileInfo::exists(settingsFile("transcription.json")));
    EXPECT_EQ(TranscriptCache::directory(), workspace.file(QStringLiteral("cache/transcripts")));
    ASSERT_TRUE(workspaceState(state).settingsWatcher);
    EXPECT_EQ(workspaceState(state).settingsWatcher->folder(), workspace.file(QStringLiteral("settings")));

    // From here the remembered side is checked: the folder for the next launch, and the recent
    // list both in the state's copy and in the stored defaults.
    EXPECT_EQ(Workspace::url(), workspace.url);
    EXPECT_EQ(workspaceState(state).recentWorkspaces(), QList<QUrl> {workspace.url});
    EXPECT_EQ(Workspace::recent(AppDefaults::standard()), QList<QUrl> {workspace.url});

    ASSERT_EQ(workspaceState(state).workspaceProjects().size(), 1);
    EXPECT_EQ(workspaceState(state).workspaceProjects().first().folder.fileName(), QStringLiteral("Trip"));
    EXPECT_EQ(workspaceState(state).mediaFolders(),
              QList<QUrl> {QUrl::fromLocalFile(QStringLiteral("/Footage"))});
    EXPECT_EQ(workspaceState(state).workspaceAbout(), QStringLiteral("Travel vlogs on YouTube"));
    EXPECT_EQ(workspaceState(state).workspaceCanvas(), AspectPreset::landscape);
    EXPECT_EQ(workspaceState(state).seenHints(), QSet<QString> {QStringLiteral("exportDone")});
    EXPECT_TRUE(workspaceState(state).hadVideos());
}

TEST_F(WorkspaceCommandsTest, aFailedSetUpChangesNothing)
{
    ASSERT_TRUE(useWorkspace(state, workspace.url, true));
    // The address is kept to show later that the very same watcher is still in place, not a new
    // one on the same folder.
    const FolderWatcher *watcher = workspaceState(state).settingsWatcher.get();
    TemporaryWorkspace broken;
    // A plain file called "cache" makes it impossible to create cache/frames below it, so the
    // set-up fails partway and every earlier binding must survive.
    writeAll(broken.file(QStringLiteral("cache")), "a file where a folder belongs");

    const Result<void> attached = useWorkspace(state, broken.url, true);
    ASSERT_FALSE(attached);
    EXPECT_TRUE(attached.error().message.contains(broken.file(QStringLiteral("cache/frames"))))
        << attached.error().message.toStdString();
    EXPECT_EQ(workspaceState(state).workspaceURL(), workspace.url);
    EXPECT_EQ(captionStyles(state).fileURL(), settingsFile("caption-styles.json"));
    EXPECT_EQ(TranscriptCache::directory(), workspace.file(QStringLiteral("cache/transcripts")));
    EXPECT_EQ(workspaceState(state).settingsWatcher.get(), watcher);
    EXPECT_EQ(Workspace::url(), workspace.url);
    EXPECT_EQ(workspaceState(state).recentWorkspaces(), QList<QUrl> {workspace.url});
}

TEST_F(WorkspaceCommandsTest, anOutsideEditOfTheSettingsReloadsAllThreeAndTheCaptionsTakeTheStyle)
{
    ASSERT_TRUE(useWorkspace(state, workspace.url, true));
    const CaptionStyle before = captionStyles(state).defaultStyle();
    // The track carries its own copy of the style, tied to the favourite by styleID. That link is
    // what lets a reloaded favourite reach the captions.
    SubtitleData subtitles;
    subtitles.styleID = before.id;
    subtitles.style = before;
    Project project = state.project();
    project.addSubtitleTrack(subtitles);
    state.commitEdit(project, QStringLiteral("Edit"), std::nullopt, false);

    StyleFile captions = StyleFile::decoded(readAll(settingsFile("caption-styles.json"))).value();
    for (CaptionStyle &style : captions.styles) {
        if (style.id == before.id)
            style.fontSize = 77;
    }
    StyleFile texts = StyleFile::decoded(readAll(settingsFile("text-styles.json"))).value();
    texts.styles.first().name = QStringLiteral("Edited elsewhere");
    TranscriptionSettings::Values values = transcription(state).values();
    values.maxWordsPerBar = 7;
    // All three files are replaced before the event loop runs again, so the edits are picked up
    // only during the wait below. Replacing a file rather than writing into it means the watcher
    // must cope with a new file at the old path.
    replaceAtomically(settingsFile("caption-styles.json"), *captions.encoded());
    replaceAtomically(settingsFile("text-styles.json"), *texts.encoded());
    replaceAtomically(settingsFile("transcription.json"), *values.encoded());

    // The three reloads are tested together, so a single settings file that is not picked up makes
    // the wait time out.
    const auto reloaded = [&] {
        return captionStyles(state).defaultStyle().fontSize == 77
            && textStyles(state).styles().first().name == QLatin1String("Edited elsewhere")
            && transcription(state).maxWordsPerBar() == 7;
    };
    ASSERT_TRUE(QTest::qWaitFor(reloaded, 10000));
    EXPECT_EQ(state.project().subtitleTracks().first().subtitles->style.fontSize, 77);
    // The project took the new size without a new undo step, so undoing still takes back the
    // user's last edit.
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Edit")) << "the copy is no edit";
}

TEST_F(WorkspaceCommandsTest, atLaunchARememberedFolderIsAttachedAGoneOneIgnoredAndAFileReported)
{
    // Only the bare folder is made here; the marker checked below must come from attaching.
    ASSERT_TRUE(QDir().mkpath(workspace.path));
    Workspace::setUrl(workspace.url);
    attachWorkspaceAtLaunch(state);
    EXPECT_EQ(workspaceState(state).workspaceURL(), workspace.url);
    EXPECT_TRUE(QFileInfo::exists(workspace.marker()));
    EXPECT_EQ(workspaceState(state).recentWorkspaces().first(), workspace.url);

    const QUrl gone = QUrl::fromLocalFile(workspace.temporary.filePath(QStringLiteral("Gone")));
    // A remembered folder that does not exist is passed over without a message, is not created,
    // and stays remembered.
    Workspace::setUrl(gone);
    Session laterSession;
    AppState &later = laterSession.state();
    attachWorkspaceAtLaunch(later);
    EXPECT_EQ(workspaceState(later).workspaceURL(), std::nullopt);
    EXPECT_EQ(later.errorMessage(), std::nullopt);
    EXPECT_EQ(Workspace::url(), gone) << "still remembered";
    EXPECT_FALSE(QFileInfo::exists(gone.toLocalFile()));

    // A path that exists but is a file is not treated as gone. It fails when the projects folder
    // is to be created inside it, and the message ends with the system's reason, so only its start
    // is compared. The session can be reused because the previous attempt attached nothing.
    const QString file = workspace.temporary.filePath(QStringLiteral("Plain File"));
    writeAll(file, "not a folder");
    Workspace::setUrl(QUrl::fromLocalFile(file));
    attachWorkspaceAtLaunch(later);
    EXPECT_EQ(workspaceState(later).workspaceURL(), std::nullopt);
    ASSERT_TRUE(later.errorMessage());
    EXPECT_TRUE(
        later.errorMessage()->startsWith(QStringLiteral("The workspace at %1 could not be opened: Could "
                                                        "not create the folder %1/projects: ")
                                             .arg(file)))
        << later.errorMessage()->toStdString();
}

TEST_F(WorkspaceCommandsTest, withoutAWorkspaceARefreshEmptiesTheCopy)
{
    // Every copied value is first set to something other than its empty state, so a refresh that
    // forgot one would be caught. The canvas has no empty state and goes back to portrait.
    workspaceState(state).workspaceProjects.set({Workspace::Entry {}});
    workspaceState(state).mediaFolders.set({QUrl::fromLocalFile(QStringLiteral("/Footage"))});
    workspaceState(state).workspaceAbout.set(QStringLiteral("Recipes"));
    workspaceState(state).workspaceCanvas.set(AspectPreset::square);
    workspaceState(state).seenHints.set({QStringLiteral("exportDone")});
    workspaceState(state).hadVideos.set(true);
    refreshWorkspace(state);
    EXPECT_TRUE(workspaceState(state).workspaceProjects().isEmpty());
    EXPECT_TRUE(workspaceState(state).mediaFolders().isEmpty());
    EXPECT_EQ(workspaceState(state).workspaceAbout(), std::nullopt);
    EXPECT_EQ(workspaceState(state).workspaceCanvas(), AspectPreset::portrait);
    EXPECT_TRUE(workspaceState(state).seenHints().isEmpty());
    EXPECT_FALSE(workspaceState(state).hadVideos());
}

TEST_F(WorkspaceCommandsTest, aHintIsWrittenOnceSortedAmongTheOthers)
{
    // The marker starts with another hint and a key of its own. The new hint has to be sorted in
    // before "zebra", and the custom key must survive the rewrite.
    workspace.writeMarker("{\"seen\": [\"zebra\"], \"custom\": 1}");
    ASSERT_TRUE(useWorkspace(state, workspace.url, true));
    markSeen(state, QStringLiteral("exportDone"));
    EXPECT_EQ(workspace.markerValue()[QStringLiteral("seen")], JSONValue::array({"exportDone", "zebra"}));
    EXPECT_EQ(workspace.markerValue()[QStringLiteral("custom")], JSONValue(1));

    // The file is changed behind the state's back, while the state still counts the hint as seen.
    // A second call that wrote anything would alter these exact bytes.
    workspace.writeMarker("{\"changed\": \"elsewhere\"}");
    markSeen(state, QStringLiteral("exportDone"));
    EXPECT_EQ(readAll(workspace.marker()), "{\"changed\": \"elsewhere\"}")
        << "a hint already seen writes nothing";
}

TEST_F(WorkspaceCommandsTest, aHintThatCannotBeWrittenIsKeptInMemoryUntilTheNextRefresh)
{
    ASSERT_TRUE(useWorkspace(state, workspace.url, true));
    // A folder in place of the marker makes the write fail whatever the user's permissions are.
    ASSERT_TRUE(QFile::remove(workspace.marker()));
    ASSERT_TRUE(QDir().mkpath(workspace.marker()));
    markSeen(state, QStringLiteral("exportDone"));
    EXPECT_TRUE(workspaceState(state).seenHints().contains(QStringLiteral("exportDone")));
    EXPECT_TRUE(QFileInfo(workspace.marker()).isDir());
    // The refresh takes the hints from the marker again. It cannot be read as a file, so the hint
    // held only in memory is lost.
    refreshWorkspace(state);
    EXPECT_TRUE(workspaceState(state).seenHints().isEmpty());
}

} // namespace
