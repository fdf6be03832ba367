// The project window's toolbar on Qt's offscreen platform: the items in order with their help
// texts and no keys, Export and Video enabling, Voiceover and Stop, the Subtitles slot during a
// transcription, and Ctrl+I over the empty state in the launched shell. The editor state is a
// real one.
#include "ShellFixture.h"
#include "app/Session.h"
#include "app/widgets/preview/PreviewEmptyState.h"
#include "app/widgets/window/ProjectWindow.h"
#include "fixtures/Builders.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleState.h"
#include "workspace/state/WorkspaceState.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>

namespace {

// Sets values on a real editor state and reads what the window's widgets then show. Texts and
// enabling are checked straight after a set, with no wait, so the toolbar has to follow the state
// synchronously. ToolbarTest owns its session and window and finds widgets by object name;
// EmptyStateKeysTest runs in the launched shell instead and compares the open panels that three
// different routes ask for.
class ToolbarTest : public testing::Test
{
protected:
    ToolbarTest()
    {
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // Null when no tool button carries that object name.
    QToolButton *button(const char *name) const
    {
        return window.findChild<QToolButton *>(QLatin1String(name));
    }

    // The order matters: the window is built on the state and the state comes from the session, so
    // the window must be destroyed first.
    Session session;
    AppState &state = session.state();
    ProjectWindow window {state};
};

TEST_F(ToolbarTest, theItemsFollowTheNameFieldWithTheirHelpAndNoKeys)
{
    const std::pair<const char *, const char *> items[] = {
        {"ImportToolbarButton", "Import video or photos to the active track (Ctrl+I)"},
        {"AudioToolbarButton", "Add an audio file to the active audio track (Ctrl+Shift+M)"},
        {"VoiceoverToolbarButton", "Record a voiceover from the playhead after a 3-second count (Ctrl+R)"},
        {"TextToolbarButton", "Add text at the playhead; drag it around the viewer (Ctrl+T)"},
        {"SubtitlesToolbarButton", "Transcribe a track into subtitles (Ctrl+Alt+T)"},
        {"ExportToolbarButton", "Nothing to export yet"},
        {"VideoToolbarButton", "This video: its name, where it lives, media folders and files"},
    };
    auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("Toolbar"));
    // The name field gives the first left bound and each item then raises it, so the table's order
    // is the order required on screen.
    int previousX = window.findChild<QWidget *>(QStringLiteral("ProjectNameField"))->x();
    for (const auto &[name, help] : items) {
        SCOPED_TRACE(name);
        QToolButton *item = button(name);
        ASSERT_TRUE(item);
        EXPECT_EQ(item->toolTip(), QString::fromUtf8(help));
        // The keys stand only in the help text. Qt treats a key claimed twice in one window as
        // ambiguous and triggers neither claimant.
        EXPECT_TRUE(item->shortcut().isEmpty());
        EXPECT_TRUE(item->isVisible());
        // The subtitles button sits inside the SubtitlesSlot stack, so its own x() is relative to
        // that; mapping to the toolbar makes positions comparable.
        const int x = item->mapTo(toolbar, QPoint()).x();
        EXPECT_GT(x, previousX);
        previousX = x;
    }
    QWidget *account = window.findChild<QWidget *>(QStringLiteral("AccountToolbarButton"));
    ASSERT_TRUE(account);
    EXPECT_GT(account->mapTo(toolbar, QPoint()).x(), previousX);
}

TEST_F(ToolbarTest, exportNeedsAClipAndVideoNeedsAWorkspace)
{
    QToolButton *exportItem = button("ExportToolbarButton");
    QToolButton *video = button("VideoToolbarButton");
    // A video track without clips is not enough: Export stays disabled until the next edit brings
    // a clip.
    state.commitEdit(make::project({make::track(TrackKind::video)}), QStringLiteral("Setup"), std::nullopt,
                     false);
    EXPECT_FALSE(exportItem->isEnabled());
    EXPECT_EQ(exportItem->toolTip(), QStringLiteral("Nothing to export yet"));
    state.commitEdit(make::project({make::track(TrackKind::video, {make::clip(0, 2)})}),
                     QStringLiteral("Clip"), std::nullopt, false);
    EXPECT_TRUE(exportItem->isEnabled());
    EXPECT_EQ(exportItem->toolTip(), QStringLiteral("Export MP4 (Ctrl+E)"));

    // The clip that enabled Export has no effect on Video, which waits for the workspace URL
    // alone.
    EXPECT_FALSE(video->isEnabled());
    workspaceState(state).workspaceURL.set(QUrl::fromLocalFile(QDir::tempPath()));
    EXPECT_TRUE(video->isEnabled());
    video->click();
    EXPECT_TRUE(workspaceState(state).workspacePanel());
    // A second click leaves the panel open: the item opens it and does not toggle.
    video->click();
    EXPECT_TRUE(workspaceState(state).workspacePanel());
}

TEST_F(ToolbarTest, voiceoverReadsStopWhileACountInOrARecordingRuns)
{
    QToolButton *voiceover = button("VoiceoverToolbarButton");
    EXPECT_EQ(voiceover->text(), QStringLiteral("Voiceover"));
    recordingState(state).recordingStart.set(2.0);
    EXPECT_EQ(voiceover->text(), QStringLiteral("Stop"));
    recordingState(state).recordingStart.set(std::nullopt);
    EXPECT_EQ(voiceover->text(), QStringLiteral("Voiceover"));

    // A count-in is enough for Stop by itself, as recordingStart is empty again here.
    recordingState(state).countdown.set(3);
    EXPECT_EQ(voiceover->text(), QStringLiteral("Stop"));
    EXPECT_EQ(voiceover->palette().color(QPalette::ButtonText), QColor(255, 69, 58));
    // Clicking during the count cancels it. Since a set recordingStart would also read Stop, the
    // label's return shows that no recording began instead.
    voiceover->click();
    EXPECT_FALSE(recordingState(state).countdown());
    EXPECT_EQ(voiceover->text(), QStringLiteral("Voiceover"));
}

TEST_F(ToolbarTest, theSubtitlesSlotShowsTheTranscriptionWhileItRuns)
{
    auto *slot = window.findChild<QStackedWidget *>(QStringLiteral("SubtitlesSlot"));
    auto *status = window.findChild<QLabel *>(QStringLiteral("TranscriptionStatus"));
    ASSERT_TRUE(slot && status);
    EXPECT_EQ(slot->currentWidget(), button("SubtitlesToolbarButton"));

    // The ID matches no track in the project; its presence alone switches the slot, and the label
    // falls back to a general text while no status is set.
    subtitleState(state).transcribingTrackID.set(QUuid::createUuid());
    EXPECT_EQ(slot->currentWidget()->objectName(), QStringLiteral("TranscriptionProgress"));
    EXPECT_EQ(status->text(), QStringLiteral("Transcribing…"));

    // 2019 characters, far wider than the slot's limit of 260 pixels, so the label has to shorten
    // the text while keeping its start.
    const QString longStatus = QStringLiteral("Transcribing chunk ") + QString(2000, QLatin1Char('x'));
    subtitleState(state).transcriptionStatus.set(longStatus);
    EXPECT_LE(status->fontMetrics().horizontalAdvance(status->text()), status->width());
    EXPECT_TRUE(status->text().startsWith(QStringLiteral("Transcribing chunk")));
    EXPECT_LE(slot->width(), 260);

    // The long status is still set here; clearing the track ID alone brings the button back.
    subtitleState(state).transcribingTrackID.set(std::nullopt);
    EXPECT_EQ(slot->currentWidget(), button("SubtitlesToolbarButton"));
}

TEST_F(ToolbarTest, everyItemShowsApartAtTheSmallestWindowDuringATranscription)
{
    // The crowded case: the slot holds an overlong status of wide letters while the voiceover item
    // reads Stop.
    subtitleState(state).transcribingTrackID.set(QUuid::createUuid());
    subtitleState(state).transcriptionStatus.set(QString(2000, QLatin1Char('w')));
    recordingState(state).countdown.set(3);
    // Qt holds a resize to the window's minimum, so asking for 1 × 1 gives the smallest window
    // allowed.
    window.resize(1, 1);
    // Lets pending layout requests run before positions are read.
    QCoreApplication::processEvents();
    auto *toolbar = window.findChild<QToolBar *>(QStringLiteral("Toolbar"));
    QList<QRect> frames;
    for (const char *name : {"ProjectNameField", "ImportToolbarButton", "AudioToolbarButton",
                             "VoiceoverToolbarButton", "TextToolbarButton", "SubtitlesSlot",
                             "ExportToolbarButton", "VideoToolbarButton", "AccountToolbarButton"}) {
        SCOPED_TRACE(name);
        const QWidget *item = window.findChild<QWidget *>(QLatin1String(name));
        // A toolbar short of room hides items behind its extension button, which the visibility
        // check would catch.
        ASSERT_TRUE(item && item->isVisible());
        const QRect frame(item->mapTo(toolbar, QPoint()), item->size());
        EXPECT_TRUE(toolbar->rect().contains(frame));
        // Each frame is compared with those before it, so the nine items are checked in all 36
        // pairs.
        for (const QRect &other : frames)
            EXPECT_FALSE(frame.intersects(other));
        frames.append(frame);
    }
}

class EmptyStateKeysTest : public ShellFixture
{
};

TEST_F(EmptyStateKeysTest, ctrlIOverTheEmptyStateOpensTheMenuItemsPanel)
{
    ProjectWindow &window = projectWindow();
    auto *empty = window.findChild<PreviewEmptyState *>();
    ASSERT_TRUE(empty && empty->isVisible());
    EXPECT_TRUE(empty->importButton()->shortcut().isEmpty());
    // Picks the open panels out of everything asked so far. The record is not cleared between
    // steps, so the expected count grows from 1 to 3.
    const auto openPanels = [this] {
        QList<OpenPanelRequest> panels;
        for (const ScriptedDialogService::Asked &asked : dialogs->asked()) {
            if (const auto *panel = std::get_if<OpenPanelRequest>(&asked))
                panels.append(*panel);
        }
        return panels;
    };
    // Each route's panel is awaited before the next route is tried, so a count that fails to rise
    // points to one route: the key, the menu item or the button.
    press(Qt::CTRL | Qt::Key_I);
    ASSERT_TRUE(QTest::qWaitFor([&] { return openPanels().size() == 1; }, 60000));
    item(QStringLiteral("File"), QStringLiteral("Import Media…"))->trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openPanels().size() == 2; }, 60000));
    empty->importButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return openPanels().size() == 3; }, 60000));
    const QList<OpenPanelRequest> panels = openPanels();
    for (const OpenPanelRequest &panel : panels) {
        EXPECT_EQ(panel.title, panels.first().title);
        EXPECT_EQ(panel.extensions, panels.first().extensions);
    }
}

} // namespace
