#include "Studio.h"

#include "Scenes.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/KeptWindow.h"
#include "app/widgets/ProjectWindow.h"
#include "editor/AppState.h"
#include "editor/ImportCommands.h"
#include "editor/ImportState.h"
#include "editor/Preview.h"
#include "editor/SessionHistory.h"
#include "editor/SheetState.h"
#include "editor/ViewerState.h"
#include "export/ExportState.h"
#include "fixtures/Await.h"
#include "fixtures/MediaFixtures.h"
#include "platform/TestSoundInput.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "templates/ReelDownloader.h"
#include "texts/TextCommands.h"
#include "viewer/PlayerController.h"
#include "workspace/ProjectCreation.h"
#include "workspace/ProjectSaving.h"
#include "workspace/WorkspaceCommands.h"
#include "workspace/WorkspaceCreation.h"
#include "workspace/WorkspaceState.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

namespace {

Studio *studio = nullptr;

class StudioEnd : public testing::Environment
{
public:
    void TearDown() override { Studio::end(); }
};

[[maybe_unused]] testing::Environment *const ending = testing::AddGlobalTestEnvironment(new StudioEnd);

const QString workspaceName = QStringLiteral("Travel Vlogs");
const QString emptyName = QStringLiteral("Sintra Day");
const QString editedName = QStringLiteral("Lisbon Trip");

bool waitFor(const std::function<bool()> &condition, int timeoutMs = 60000)
{
    return QTest::qWaitFor(condition, timeoutMs);
}

} // namespace

Studio &Studio::get()
{
    if (!studio)
        studio = new Studio;
    return *studio;
}

void Studio::end()
{
    delete studio;
    studio = nullptr;
}

Studio::Studio()
{
    // The account service is the fake one, no account is signed in, and the microphone is the
    // test tone. Outside tools are looked for in the suite's own folder (and /usr/bin), never
    // through a login shell, so the clone scenes decide whether yt-dlp is there.
    m_relay.listen();
    qputenv("QUENLO_API", m_relay.base().toUtf8());
    qputenv(TestSoundInput::variable, "tone");
    qputenv("SHELL", "/bin/false");
    QDir().mkpath(tools());
    ReelDownloader::replaceSearchDirectories({tools(), QStringLiteral("/usr/bin")});

    m_state = std::make_unique<AppState>();
    AppDelegate::setState(m_state.get());
    m_delegate = std::make_unique<AppDelegate>(nullptr);
    m_delegate->finishLaunching({{}, {}, {}});
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_delegate->welcomeWindow()));
}

Studio::~Studio()
{
    m_delegate.reset();
    AppDelegate::setState(nullptr);
    m_state.reset();
    ReelDownloader::replaceSearchDirectories({});
}

void Studio::clearScreen()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    AppState &state = *m_state;
    state.errorMessage.set(std::nullopt);
    state.errorAction.set(std::nullopt);
    exportState(state).exportOptions.set(std::nullopt);
    exportState(state).exportDone.set(std::nullopt);
    sheetState(state).rangeEditClip.set(std::nullopt);
    subtitleState(state).subtitlePrompt.set(false);
    recordingState(state).recordPrompt.set(false);
    sessionHistory(state).recoveryPending.set(false);
    workspaceState(state).newWorkspaceSheet.set(false);
    workspaceState(state).newVideoSheet.set(false);
    sheetState(state).ratioMenuOpen.set(false);
    if (recordingState(state).countdown())
        cancelCountdown(state);
    for (QWidget *window : screens::shownWindows()) {
        if (window == m_delegate->welcomeWindow() || window == m_delegate->projectWindow())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }
    waitFor([] { return !QApplication::activePopupWidget(); }, 5000);
}

KeptWindow &Studio::welcomeWithoutWorkspace()
{
    clearScreen();
    if (workspaceState(*m_state).workspaceURL()) {
        saveProject();
        m_delegate->hideProjectWindow();
        EXPECT_TRUE(closeWorkspace(*m_state));
        m_openVideo.clear();
    }
    m_delegate->showWelcome();
    KeptWindow &welcome = *m_delegate->welcomeWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&welcome));
    return welcome;
}

KeptWindow &Studio::welcomeWithWorkspace()
{
    clearScreen();
    ensureWorkspace();
    saveProject();
    m_delegate->hideProjectWindow();
    m_delegate->showWelcome();
    KeptWindow &welcome = *m_delegate->welcomeWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&welcome));
    return welcome;
}

void Studio::ensureWorkspace()
{
    if (workspaceState(*m_state).workspaceURL())
        return;
    const QString parent = m_scratch.filePath(QStringLiteral("Videos"));
    const QString folder = QDir(parent).filePath(workspaceName);
    // A workspace closed by an earlier scene is opened again as it was left.
    if (QDir(folder).exists()) {
        ASSERT_TRUE(useWorkspace(*m_state, QUrl::fromLocalFile(folder), false).ok());
        return;
    }
    const QString media = m_scratch.filePath(QStringLiteral("Footage"));
    QDir().mkpath(media);
    QDir().mkpath(parent);
    fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"), media + QStringLiteral("/Tram 28.mp4"));
    fixtures::mediaCopy(QStringLiteral("portrait.mp4"), media + QStringLiteral("/alfama sunset.mp4"));
    fixtures::mediaCopy(QStringLiteral("tone.m4a"), media + QStringLiteral("/fado.m4a"));
    fixtures::mediaCopy(QStringLiteral("landscape-photo.jpg"), media + QStringLiteral("/tiles.jpg"));
    const std::optional<QString> problem = createWorkspace(
        *m_state, workspaceName, QUrl::fromLocalFile(parent),
        QStringLiteral("Short reels from our weekends away."), {QUrl::fromLocalFile(media)});
    ASSERT_FALSE(problem.has_value()) << qPrintable(*problem);
    for (const QString &name : {QStringLiteral("Porto Weekend"), emptyName})
        create(name, QString());
}

ProjectWindow &Studio::showProject()
{
    m_delegate->showProjectWindow(0);
    EXPECT_TRUE(waitFor([&] { return m_delegate->projectWindow() != nullptr; }, 5000));
    ProjectWindow &window = *m_delegate->projectWindow();
    window.raise();
    window.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    return window;
}

void Studio::saveProject()
{
    if (m_state->isDirty())
        EXPECT_TRUE(WorkspaceProject::save(*m_state));
}

bool Studio::reopen(const QString &name)
{
    if (!m_made.contains(name))
        return false;
    std::optional<Workspace::Entry> entry;
    const bool listed = waitFor([&] {
        for (const Workspace::Entry &listedEntry : workspaceState(*m_state).workspaceProjects()) {
            if (QDir(listedEntry.folder.toLocalFile()).dirName() == name)
                entry = listedEntry;
        }
        return entry.has_value();
    });
    EXPECT_TRUE(listed) << "The workspace does not list " << qPrintable(name);
    if (!listed)
        return false;
    saveProject();
    EXPECT_TRUE(fixtures::await(openWorkspaceProject(*m_state, *entry)));
    m_openVideo = name;
    return true;
}

void Studio::create(const QString &name, const QString &brief)
{
    saveProject();
    EXPECT_TRUE(fixtures::await(createVideo(*m_state, name, brief, AspectPreset::portrait)));
    m_made.insert(name);
    m_openVideo = name;
}

ProjectWindow &Studio::emptyVideo()
{
    clearScreen();
    ensureWorkspace();
    if (m_openVideo != emptyName && !reopen(emptyName))
        create(emptyName, QString());
    m_state->select(std::nullopt);
    m_state->showTrackPanel.set(false);
    return showProject();
}

ProjectWindow &Studio::editedVideo()
{
    clearScreen();
    ensureWorkspace();
    if (m_openVideo != editedName && !reopen(editedName)) {
        create(editedName, QStringLiteral("A day of trams and tiles."));
        edit();
    }
    AppState &state = *m_state;
    preview(state).player.pause();
    state.showTrackPanel.set(false);
    state.selectedCaption.set(std::nullopt);
    state.activateTrack(state.project().videoTracks().first().id);
    state.select(m_movie);
    preview(state).seek(2.5);
    return showProject();
}

// A movie and a sound clip imported, a text over them and subtitles transcribed from the movie's
// speech (the mock transcript: no account, no request).
void Studio::edit()
{
    AppState &state = *m_state;
    importFiles(state, {QUrl::fromLocalFile(fixtures::media(QStringLiteral("ten-seconds.mp4")))});
    ASSERT_TRUE(waitFor([&] {
        return importState(state).importsInFlight() == 0
            && !state.project().videoTracks().first().clips.isEmpty();
    }));
    m_movie = state.project().videoTracks().first().clips.first().id;
    preview(state).seek(1);
    addText(state);
    ASSERT_FALSE(state.project().textTracks().isEmpty());
    m_text = state.project().textTracks().first().clips.first().id;
    setTextContent(state, m_text, QStringLiteral("Tram 28 to Alfama"), false);
    viewerState(state).textFocusClip.set(std::nullopt);

    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    startSubtitles(state, state.project().videoTracks().first().id, std::nullopt);
    const bool transcribed
        = waitFor([&] { return !state.project().subtitleTracks().isEmpty() && !isTranscribing(state); });
    qunsetenv("VISTREL_MOCK_TRANSCRIPT");
    ASSERT_TRUE(transcribed);
    m_subtitles = state.project().subtitleTracks().first().id;
    saveProject();
}
