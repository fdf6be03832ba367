// The application's menus in the launched shell: every item's title and keys, titles and enabling
// that follow the editor state, the recent documents, and what the keys do while the welcome
// window or the project window is in front. The editor state is a real one.
#include "ShellFixture.h"
#include "app/Session.h"
#include "editor/commands/TrackCommands.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/ViewerState.h"
#include "export/ExportState.h"
#include "fixtures/Builders.h"
#include "media/Preview.h"
#include "platform/UndoManager.h"
#include "platform/preferences/RecentDocuments.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleState.h"
#include "viewer/PlayerController.h"
#include "workspace/state/WorkspaceState.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Drives the menus of a launched shell and reads the results from the editor state behind them.
// Items are looked up by their current title, so a test that expects "Pause" also checks that the
// title has changed.
class MenusTest : public ShellFixture
{
protected:
    // The recent documents are stored outside the fixture's state, so a test that notes some would
    // otherwise hand them to the next one.
    ~MenusTest() override { RecentDocuments::clear(); }

    // Every item of the menu as "title | keys", separators as "-", hidden items left out.
    QStringList listing(const QString &menuTitle) const
    {
        QStringList lines;
        for (const QAction *action : menu(menuTitle)->actions()) {
            if (!action->isVisible())
                continue;
            // An item may have several keys, joined by a space as in "Backspace Del". One without
            // keys ends after the bar, which is why some expected lines stop at " | ".
            QStringList keys;
            for (const QKeySequence &key : action->shortcuts())
                keys.append(key.toString(QKeySequence::NativeText));
            lines.append(action->isSeparator()
                             ? QStringLiteral("-")
                             : action->text() + QStringLiteral(" | ") + keys.join(QLatin1Char(' ')));
        }
        return lines;
    }

    void open(const Project &project)
    {
        state.commitEdit(project, QStringLiteral("Setup"), std::nullopt, true);
    }

    // The item of this title in any menu.
    QAction *anywhere(const QString &title) const
    {
        // Menus are searched in the order of the bar and the first match is returned. Null means
        // that no menu has the title, so callers test the pointer before they use it.
        for (const char *menuTitle : {"File", "Edit", "View", "Clip", "Playback", "Help"}) {
            if (QAction *found = item(QString::fromLatin1(menuTitle), title))
                return found;
        }
        return nullptr;
    }
};

TEST_F(MenusTest, theMenuBarHoldsEveryItemWithItsKeysInOrder)
{
    QStringList titles;
    // The ampersand is part of the text and marks the letter that opens the menu with Alt.
    for (QAction *entry : delegate->welcomeWindow()->findChild<QMenuBar *>()->actions())
        titles.append(entry->text());
    EXPECT_EQ(titles, QStringList({"&File", "&Edit", "&View", "&Clip", "&Playback", "&Help"}));
    // The whole list is compared, so an item that is added, moved or given another key has to be
    // changed here too. No workspace is open, so items that need one, such as "Close Workspace",
    // are hidden and absent from the list.
    EXPECT_EQ(listing("File"),
              QStringList({"New Video… | Ctrl+N",
                           "Clone Reel… | Ctrl+Shift+N",
                           "Show Workspace | Ctrl+Shift+W",
                           "-",
                           "Import Media… | Ctrl+I",
                           "Add Music… | Ctrl+Shift+M",
                           "-",
                           "Open Project… | Ctrl+O",
                           "Import Template… | ",
                           "Open Recent | ",
                           "Save Project | Ctrl+S",
                           "Save Project As… | Ctrl+Shift+S",
                           "-",
                           "New Workspace… | ",
                           "Open Workspace… | ",
                           "Reveal Workspace in File Manager | ",
                           "Add Media Folder… | ",
                           "-",
                           "Export Video… | Ctrl+E",
                           "Export Selected Clip… | Ctrl+Shift+E",
                           "-",
                           "Close Window | Ctrl+W",
                           "Quit | Ctrl+Q"}));
    EXPECT_EQ(listing("Edit"),
              QStringList({"Undo | Ctrl+Z", "Redo | Ctrl+Shift+Z", "-", "Copy | Ctrl+C", "Paste | Ctrl+V",
                           "Duplicate | Ctrl+D", "-", "Settings… | Ctrl+,"}));
    // Both zoom-in items list a second key with Shift, for keyboards on which "=" needs it.
    EXPECT_EQ(listing("View"),
              QStringList({"Snapping | N", "-", "Zoom In | Ctrl+= Ctrl+Shift+=", "Zoom Out | Ctrl+-",
                           "Zoom to Fit | Shift+Z", "-", "Viewer Zoom In | Ctrl+Alt+= Ctrl+Alt+Shift+=",
                           "Viewer Zoom Out | Ctrl+Alt+-", "Viewer Fit | Ctrl+Alt+0"}));
    EXPECT_EQ(listing("Clip"),
              QStringList({"Split at Playhead | Ctrl+B S", "Delete | Backspace Del", "Deselect | X", "-",
                           "Add Text | Ctrl+T", "Add Placeholder | Ctrl+Shift+P",
                           "Detach Audio | Ctrl+Shift+D", "Nudge Left 1 Frame | Alt+Left",
                           "Nudge Right 1 Frame | Alt+Right", "Nudge Left 1 Second | Alt+Shift+Left",
                           "Nudge Right 1 Second | Alt+Shift+Right", "-", "Record Voiceover | Ctrl+R",
                           "Generate Subtitles… | Ctrl+Alt+T", "-", "Lock Track | Ctrl+Alt+L"}));
    EXPECT_EQ(listing("Playback"),
              QStringList({"Play | Space", "Previous Frame | Left", "Next Frame | Right",
                           "Back 1 Second | Shift+Left", "Forward 1 Second | Shift+Right",
                           "Go to Start | Home", "Go to End | End"}));
    EXPECT_EQ(listing("Help"), QStringList({"About Vistrel | "}));
}

TEST_F(MenusTest, titlesAndEnablingFollowTheEditorState)
{
    QTemporaryDir folder;
    const QUrl workspace = QUrl::fromLocalFile(folder.path());
    // The layout projects/<name>/project.json inside the workspace is what makes this a workspace
    // project; the next URL is a document in a file of its own.
    const QUrl workspaceProject = QUrl::fromLocalFile(folder.filePath("projects/Trip/project.json"));
    const QUrl document = QUrl::fromLocalFile(folder.filePath("Trip.vsl"));
    const QUuid clipID = QUuid::createUuid();
    const QUuid barID = QUuid::createUuid();
    CaptionBar bar = make::bar(0, 1, QStringLiteral("Hi"));
    bar.id = barID;
    open(make::project({make::track(TrackKind::video, {make::withID(clipID, make::placeholder(0, 2))}),
                        make::subtitles(QStringLiteral("Words"), {bar})}));
    // Read back from the state, because the track's ID was not chosen here as the clip's and the
    // bar's were.
    const QUuid videoTrack = state.project().tracks[0].id;

    struct Case
    {
        // One change to the state and what the menus must show after it. An empty list means that
        // nothing is checked there, not that nothing may be shown, hidden, enabled or disabled.
        const char *name;
        std::function<void()> set;
        QStringList shown;
        QStringList hidden;
        QStringList enabled;
        QStringList disabled;
    };
    // The rows run in order on one state and build on each other: "a workspace project" still has
    // the workspace that the row before it opened, and "done transcribing" takes back what
    // "transcribing" did. Moving or removing a row can change what the later ones start from. Undo
    // and Redo are expected to be enabled at once, although nothing has been undone. An active
    // track that names no track also leaves "Lock Track" enabled; the test of the clip keys checks
    // that its key then locks nothing.
    const Case cases[] = {
        {"no workspace",
         [&] { state.activeTrack.set(std::nullopt); },
         {"Open Project…", "New Workspace…", "Open Workspace…", "Save Project As…", "Play",
          "Record Voiceover"},
         {"Close Workspace", "Import Project File…"},
         {"Generate Subtitles…", "Undo", "Redo"},
         {"Clone Reel…", "Reveal Workspace in File Manager", "Add Media Folder…", "Copy", "Paste",
          "Duplicate", "Export Selected Clip…", "Detach Audio", "Lock Track"}},
        {"a workspace",
         [&] { workspaceState(state).workspaceURL.set(workspace); },
         {"Import Project File…", "Close Workspace"},
         {"Open Project…", "New Workspace…", "Open Workspace…"},
         {"Clone Reel…", "Reveal Workspace in File Manager", "Add Media Folder…"},
         {}},
        {"a workspace project",
         [&] { state.projectURL.set(workspaceProject); },
         {"Save a Copy As…"},
         {"Save Project As…"},
         {},
         {}},
        {"a single-file document",
         [&] { state.projectURL.set(document); },
         {"Save Project As…"},
         {"Save a Copy As…"},
         {},
         {}},
        {"workspace closed",
         [&] { workspaceState(state).workspaceURL.set(std::nullopt); },
         {"Open Project…", "New Workspace…"},
         {"Close Workspace"},
         {},
         {"Clone Reel…", "Reveal Workspace in File Manager", "Add Media Folder…"}},
        {"only a caption bar",
         [&] { state.selectedCaption.set(barID); },
         {},
         {},
         {"Duplicate"},
         {"Copy", "Export Selected Clip…"}},
        {"a clip without sound",
         [&] {
             // The caption bar of the row before is deselected first, so that the clip is the
             // whole selection. It is a placeholder and has no sound to detach.
             state.selectedCaption.set(std::nullopt);
             state.selection.set(clipID);
         },
         {},
         {},
         {"Copy", "Duplicate", "Export Selected Clip…"},
         {"Paste", "Detach Audio"}},
        {"a copied clip",
         [&] { state.clipboard.set(CopiedClip {make::clip(0, 1), TrackKind::video, std::nullopt}); },
         {},
         {},
         {"Paste"},
         {}},
        {"transcribing",
         [&] { subtitleState(state).transcribingTrackID.set(videoTrack); },
         {},
         {},
         {},
         {"Generate Subtitles…"}},
        {"done transcribing",
         [&] { subtitleState(state).transcribingTrackID.set(std::nullopt); },
         {},
         {},
         {"Generate Subtitles…"},
         {}},
        {"recording and playing",
         [&] {
             // Recording and playback are set directly, without a microphone or a running player,
             // because only the titles that follow them matter here.
             recordingState(state).recordingStart.set(1.5);
             preview(state).isPlaying.set(true);
         },
         {"Stop Voiceover", "Pause"},
         {"Record Voiceover", "Play"},
         {},
         {}},
        {"an active track", [&] { state.activeTrack.set(videoTrack); }, {}, {}, {"Lock Track"}, {}},
        {"an active track naming no track",
         [&] { state.activeTrack.set(QUuid::createUuid()); },
         {},
         {},
         {"Lock Track"},
         {}},
        {"nothing with sound",
         [&] { state.commitEdit(make::project({make::track(TrackKind::video)}), "Clear"); },
         {},
         {},
         {},
         {"Generate Subtitles…"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.set();
        // A title must exist and be visible to count as shown. The hidden check below is looser
        // and also accepts a title that no menu has, which is the case for an item that now
        // carries its other title.
        for (const QString &title : c.shown)
            EXPECT_TRUE(anywhere(title) && anywhere(title)->isVisible()) << title.toStdString();
        for (const QString &title : c.hidden)
            EXPECT_FALSE(anywhere(title) && anywhere(title)->isVisible()) << title.toStdString();
        for (const QString &title : c.enabled)
            EXPECT_TRUE(anywhere(title) && anywhere(title)->isEnabled()) << title.toStdString();
        // The item has to exist, so a misspelt title fails here instead of passing as disabled.
        for (const QString &title : c.disabled)
            EXPECT_TRUE(anywhere(title) && !anywhere(title)->isEnabled()) << title.toStdString();
    }
}

// Titles drop only the last extension, and a workspace video is listed by its folder's name; a name
// with an ampersand or bytes that are not UTF-8 is listed all the same.
TEST_F(MenusTest, openRecentListsTheDocumentsAndClearMenuEmptiesIt)
{
    // Reads the submenu anew at each call, since its entries change with the list.
    const auto recentTitles = [&] {
        QStringList titles;
        for (const QAction *action : item("File", "Open Recent")->menu()->actions())
            titles.append(action->isSeparator() ? QStringLiteral("-") : action->text());
        return titles;
    };
    EXPECT_EQ(recentTitles(), QStringList({"Clear Menu"}));
    EXPECT_FALSE(item("File", "Clear Menu")->isEnabled());

    // The byte E9 is é in Latin-1 but is not valid UTF-8 on its own, so decodeName gets a name
    // that it cannot decode cleanly.
    const QString odd = QFile::decodeName(QByteArray("/tmp/caf\xe9.vsl"));
    for (const QString &path : {odd, QStringLiteral("/tmp/Tom & Jerry.vsl"), QStringLiteral("/tmp/a.b.vsl"),
                                QStringLiteral("/tmp/Walk/projects/Trip/project.json")})
        RecentDocuments::note(QUrl::fromLocalFile(path));
    // Noting a path fills the stored list; the state's own list is set from it here, and the menu
    // follows the state.
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
    const QStringList titles = recentTitles();
    // Four documents, a separator and "Clear Menu". The ASSERT protects the positions used below.
    ASSERT_EQ(titles.size(), 6);
    // Newest first, so the last path noted leads. "Trip" comes from the folder of its
    // project.json, "a.b" keeps its inner dot, and the doubled ampersand is how a menu shows a
    // single one. The entry at index 3, the undecodable name, is counted but its text is not
    // compared.
    EXPECT_EQ(titles.mid(0, 3), QStringList({"Trip", "a.b", "Tom && Jerry"}));
    EXPECT_EQ(titles.mid(4), QStringList({"-", "Clear Menu"}));
    EXPECT_TRUE(item("File", "Clear Menu")->isEnabled());

    item("File", "Clear Menu")->trigger();
    // Clearing must empty both the stored list and the state's, or the entries would come back
    // from the one that was left.
    EXPECT_TRUE(RecentDocuments::urls().isEmpty());
    EXPECT_TRUE(sessionHistory(state).recentProjects().isEmpty());
    EXPECT_EQ(recentTitles(), QStringList({"Clear Menu"}));
}

TEST_F(MenusTest, aRecentEntryAsksAboutUnsavedChangesFirst)
{
    QTemporaryDir folder;
    const QUrl url = QUrl::fromLocalFile(folder.filePath("Trip.vsl"));
    {
        // A second session writes the document, so the state under test has never had it open. The
        // block ends that session before the test goes on.
        Session writerSession;
        AppState &writer = writerSession.state();
        writer.commitEdit(make::project({make::track(TrackKind::video, QStringLiteral("Saved"))}), "Setup");
        ASSERT_TRUE(write(writer, url));
    }
    RecentDocuments::note(url);
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
    // Makes the state dirty; without unsaved changes the entry would have no question to ask.
    state.commitEdit(make::project({make::track(TrackKind::audio, QStringLiteral("Unsaved"))}), "Edit");
    ASSERT_TRUE(state.isDirty());

    // Answers are scripted before the trigger, so that they are ready when the question comes.
    dialogs->answerAlert(QStringLiteral("Cancel"));
    item("File", "Trip")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs->asked().size() == 1; }, 5000));
    // Lets an open that wrongly went on after "Cancel" do its work, so that the two checks below
    // would notice it.
    QCoreApplication::processEvents();
    EXPECT_EQ(state.project().tracks.value(0).name, QStringLiteral("Unsaved"));
    EXPECT_EQ(state.projectURL(), std::nullopt);

    dialogs->answerAlert(QString::fromUtf8("Don’t Save"));
    item("File", "Trip")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.projectURL() == url; }, 5000));
    EXPECT_EQ(state.project().tracks.value(0).name, QStringLiteral("Saved"));

    const QUrl gone = QUrl::fromLocalFile(folder.filePath("Gone.vsl"));
    RecentDocuments::note(gone);
    sessionHistory(state).recentProjects.set(RecentDocuments::urls());
    // No answer is scripted this time: the project has just been opened and has no unsaved
    // changes, so the missing file leads straight to the error.
    item("File", "Gone")->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return state.errorMessage().has_value(); }, 5000));
    EXPECT_EQ(state.projectURL(), url) << "a document that has gone opens nothing";
}

// The keys work in every editor window, and Show Workspace brings the welcome window back.
TEST_F(MenusTest, keysWorkInEveryWindowAndShowWorkspaceBringsTheWelcomeWindow)
{
    delegate->showCloneReel();
    ASSERT_TRUE(QTest::qWaitForWindowActive(delegate->cloneWindow()));
    // Plain typing in the sheet's link field stays in the field; from the window itself it reaches
    // the menus.
    if (QWidget *field = QApplication::focusWidget())
        field->clearFocus();
    // Snapping starts switched on, so the first N turns it off and the second, from the project
    // window, turns it on again. Each press thus shows by itself that its window's keys work.
    press(QKeyCombination(Qt::Key_N));
    EXPECT_FALSE(state.snappingEnabled());
    // Called for its effect: it brings the project window to the front, and the welcome window is
    // hidden by it.
    projectWindow();
    EXPECT_FALSE(delegate->welcomeWindow()->isVisible());
    press(QKeyCombination(Qt::Key_N));
    EXPECT_TRUE(state.snappingEnabled());
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_W);
    EXPECT_TRUE(delegate->welcomeWindow()->isVisible());
}

// The keys work while the welcome window is in front; "=" that needs Shift still zooms.
TEST_F(MenusTest, viewKeysZoomWithinTheirLimits)
{
    ASSERT_EQ(QApplication::activeWindow(), delegate->welcomeWindow());
    // Seven steps must stay below the limit. The eighth is typed with Shift and has to land on the
    // limit exactly, and a ninth must not go past it.
    for (int i = 0; i < 7; ++i)
        press(Qt::CTRL | Qt::Key_Equal);
    EXPECT_LT(state.zoom(), AppState::maxZoom);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_Equal);
    EXPECT_EQ(state.zoom(), AppState::maxZoom) << "eight steps from 80 reach 400";
    press(Qt::CTRL | Qt::Key_Equal);
    EXPECT_EQ(state.zoom(), AppState::maxZoom);
    // Back to the starting zoom, so that the steps down are counted from 80 as the steps up were.
    state.zoom.set(80);
    for (int i = 0; i < 11; ++i)
        press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_GT(state.zoom(), AppState::minZoom);
    press(Qt::CTRL | Qt::Key_Minus);
    EXPECT_EQ(state.zoom(), AppState::minZoom) << "twelve steps from 80 reach 6";

    // The counter goes up by one for each request. The fitting itself is left to whoever watches
    // it, so the zoom stays where it was.
    const qint64 fits = state.fitRequest();
    press(Qt::SHIFT | Qt::Key_Z);
    EXPECT_EQ(state.fitRequest(), fits + 1);
    EXPECT_EQ(state.zoom(), AppState::minZoom) << "Zoom to Fit only asks";

    // Ten steps are enough to arrive at the limit, and an exact match is expected because the zoom
    // may not go beyond it.
    for (int i = 0; i < 10; ++i)
        press(Qt::CTRL | Qt::ALT | Qt::Key_Equal);
    EXPECT_EQ(viewerState(state).viewerZoom(), ViewerState::maxViewerZoom);
    // Starts at 1 with a pan, so that one step in and one step out return to exactly 1. The step
    // in keeps the pan and the step out clears it, because an unzoomed picture has to sit in its
    // place.
    viewerState(state).setViewerZoom(1, QSizeF(30, -12));
    press(Qt::CTRL | Qt::ALT | Qt::Key_Equal);
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(30, -12)) << "zooming keeps the pan";
    press(Qt::CTRL | Qt::ALT | Qt::Key_Minus);
    EXPECT_EQ(viewerState(state).viewerZoom(), 1.0);
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 0)) << "back at exactly 1 the pan is gone";
    // Another zoom and pan, to show that Viewer Fit resets both in one go and not step by step.
    viewerState(state).setViewerZoom(3, QSizeF(5, 5));
    press(Qt::CTRL | Qt::ALT | Qt::Key_0);
    EXPECT_EQ(viewerState(state).viewerZoom(), 1.0);
    EXPECT_EQ(viewerState(state).viewerPan(), QSizeF(0, 0));

    press(QKeyCombination(Qt::Key_N));
    EXPECT_FALSE(state.snappingEnabled());
    // The check mark has to follow the state when the change comes from the key and not from a
    // click on the item.
    EXPECT_FALSE(item("View", "Snapping")->isChecked());
    press(QKeyCombination(Qt::Key_N));
    EXPECT_TRUE(state.snappingEnabled());
}

// A 10-second placeholder gives the player a composition to clamp to.
TEST_F(MenusTest, playbackKeysStepClampAndPause)
{
    // The text runs to 14 but the placeholder ends at 10. Later rows rely on the difference: the
    // player's duration is 10, and End goes there.
    open(make::project({make::track(TrackKind::video, {make::placeholder(0, 10)}),
                        make::track(TrackKind::text, {make::text(0, 14)})}));
    ASSERT_EQ(preview(state).player.duration(), 10);
    struct Case
    {
        const char *name;
        double from;
        QKeyCombination key;
        double to;
    };
    // A frame is 1/30 of a second, so one step from 1 gives about 1.0333. Steps that would leave
    // the range stop at its ends: 0.5 minus a second gives 0, and 9.5 plus a second gives 10.
    const Case cases[] = {
        {"previous frame at 0", 0, QKeyCombination(Qt::Key_Left), 0},
        {"next frame", 1, QKeyCombination(Qt::Key_Right), 1 + 1.0 / 30},
        {"back a second at 0.5", 0.5, Qt::SHIFT | Qt::Key_Left, 0},
        {"forward a second", 2, Qt::SHIFT | Qt::Key_Right, 3},
        {"next frame at the end", 10, QKeyCombination(Qt::Key_Right), 10},
        {"forward a second near the end", 9.5, Qt::SHIFT | Qt::Key_Right, 10},
        {"go to start", 4, QKeyCombination(Qt::Key_Home), 0},
        {"go to end: texts do not count", 4, QKeyCombination(Qt::Key_End), 10},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each row seeks first, so its result does not depend on the row before.
        preview(state).seek(c.from);
        press(c.key);
        // Compared with a small tolerance, because 1/30 has no exact binary value.
        EXPECT_NEAR(preview(state).currentTime(), c.to, 1e-9);
    }

    preview(state).seek(1);
    press(QKeyCombination(Qt::Key_Space));
    ASSERT_TRUE(preview(state).isPlaying());
    EXPECT_TRUE(item("Playback", "Pause"));
    press(QKeyCombination(Qt::Key_Right));
    EXPECT_FALSE(preview(state).isPlaying()) << "a step leaves playback paused";
    EXPECT_TRUE(item("Playback", "Play"));
    // The clock ran between Space and Right, so the result may lie past 1 + 1/30 but not before
    // it.
    EXPECT_GE(preview(state).currentTime(), 1 + 1.0 / 30) << "the step starts from the running clock";
    // The step has paused the player, so the first Space starts it and the second pauses it.
    press(QKeyCombination(Qt::Key_Space));
    press(QKeyCombination(Qt::Key_Space));
    EXPECT_FALSE(preview(state).isPlaying()) << "Space while playing pauses";
    preview(state).seek(10);
    press(QKeyCombination(Qt::Key_Space));
    // Read from the player's own clock. Play from 10 would stay at the end, so a time below 1
    // shows that it went back to 0 first.
    EXPECT_LT(preview(state).player.currentTime(), 1) << "at the end, play starts again from the start";
    // Pauses again, so that the next project is not opened during playback.
    press(QKeyCombination(Qt::Key_Space));

    // With texts alone there is no composition and so no end to go to; End stays at 0 although the
    // text lasts until 5.
    open(make::project({make::track(TrackKind::text, {make::text(0, 5)})}));
    preview(state).seek(0);
    press(QKeyCombination(Qt::Key_End));
    EXPECT_EQ(preview(state).currentTime(), 0) << "a project of texts only ends at 0";
}

TEST_F(MenusTest, clipKeysSplitDeleteNudgeAndLock)
{
    const QUuid clipID = QUuid::createUuid();
    open(make::project({make::track(TrackKind::video, QStringLiteral("Video 1"),
                                    {make::withID(clipID, make::placeholder(0, 6))})}));
    const QUuid trackID = state.project().tracks[0].id;
    // Counts at each call, so it follows the project through the edits below.
    const auto clips = [&] { return state.project().tracks[0].clips.size(); };
    // The clip runs from 0 to 6. The split at 2 leaves 0 to 2 and 2 to 6, and the split at 4 cuts
    // the second piece, which makes three. Each split uses another of the item's two keys.
    preview(state).seek(2);
    press(Qt::CTRL | Qt::Key_B);
    EXPECT_EQ(clips(), 2);
    preview(state).seek(4);
    press(QKeyCombination(Qt::Key_S));
    EXPECT_EQ(clips(), 3);

    // The last clip is looked up again before each delete, because the one before it is gone.
    // Working from the end leaves the first piece, which still has the original ID and is selected
    // by it below.
    state.selection.set(state.project().tracks[0].clips.last().id);
    press(QKeyCombination(Qt::Key_Backspace));
    EXPECT_EQ(clips(), 2);
    state.selection.set(state.project().tracks[0].clips.last().id);
    press(QKeyCombination(Qt::Key_Delete));
    EXPECT_EQ(clips(), 1);

    state.selection.set(clipID);
    // A second to the right and one frame back: 0 becomes 1 and then 1 - 1/30, about 0.967.
    press(Qt::ALT | Qt::SHIFT | Qt::Key_Right);
    EXPECT_NEAR(state.project().tracks[0].clips[0].timelineStart, 1, 1e-9);
    press(Qt::ALT | Qt::Key_Left);
    EXPECT_NEAR(state.project().tracks[0].clips[0].timelineStart, 1 - 1.0 / 30, 1e-9);
    press(QKeyCombination(Qt::Key_X));
    EXPECT_EQ(state.selection(), std::nullopt);

    state.activeTrack.set(std::nullopt);
    press(Qt::CTRL | Qt::ALT | Qt::Key_L);
    EXPECT_FALSE(state.project().tracks[0].isLocked) << "no active track: the key does nothing";
    state.activeTrack.set(trackID);
    press(Qt::CTRL | Qt::ALT | Qt::Key_L);
    EXPECT_TRUE(state.project().tracks[0].isLocked);
    EXPECT_TRUE(item("Clip", "Lock Track")->isChecked());
    // The step is named after the track, so the name given to it at the top of the test matters
    // here.
    EXPECT_EQ(state.undoManager().undoActionName(), QStringLiteral("Lock Video 1"));
    // The lock is an edit like the others: undo takes it back, and the check mark has to follow
    // without a click.
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_FALSE(state.project().tracks[0].isLocked);
    EXPECT_FALSE(item("Clip", "Lock Track")->isChecked());

    state.activeTrack.set(QUuid::createUuid());
    press(Qt::CTRL | Qt::ALT | Qt::Key_L);
    EXPECT_FALSE(item("Clip", "Lock Track")->isChecked()) << "a track that is not there stays unlocked";
}

// A disabled item's key does nothing, and nothing acts behind an open dialog.
TEST_F(MenusTest, keysOfDisabledItemsAndKeysBehindADialogDoNothing)
{
    const QUuid clipID = QUuid::createUuid();
    open(make::project({make::track(TrackKind::video, {make::withID(clipID, make::placeholder(0, 2))})}));
    // Nothing is selected, so Copy and Export Selected Clip are disabled, and their keys must
    // leave the clipboard and the export state empty.
    press(Qt::CTRL | Qt::Key_C);
    EXPECT_EQ(state.clipboard(), std::nullopt);
    press(Qt::CTRL | Qt::SHIFT | Qt::Key_E);
    EXPECT_EQ(exportState(state).exportClip(), std::nullopt);
    // Empties the undo stack, including the setup step, which Ctrl+Z would otherwise take back
    // together with the track.
    state.undoManager().removeAllActions();
    press(Qt::CTRL | Qt::Key_Z);
    EXPECT_EQ(state.project().tracks.size(), 1) << "undo with nothing to undo does nothing";
    // Undo stays enabled with an empty stack, so the command itself has to cope with having
    // nothing to undo.
    EXPECT_TRUE(item("Edit", "Undo")->isEnabled());

    // The dialog is modal over the welcome window, where the same keys work in the tests above.
    QDialog dialog(delegate->welcomeWindow());
    dialog.setModal(true);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    // Both keys leave a trace if they get through: N would switch snapping off, and Shift+Z would
    // raise the fit request from the 0 it has in a new state.
    QTest::keyClick(&dialog, Qt::Key_N);
    QTest::keyClick(&dialog, Qt::Key_Z, Qt::ShiftModifier);
    EXPECT_TRUE(state.snappingEnabled());
    EXPECT_EQ(state.fitRequest(), 0);
}

} // namespace
