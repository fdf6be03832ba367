/*
 * Keeps one running editor for the screenshot suite, built at the first call of get() and shared
 * by the scenes after it. A scene asks for a window in a known state. The accessor first settles
 * what the last scene left, then makes sure of a workspace, opens or makes the wanted video,
 * resets the selection, playhead and timeline, and shows the window. Videos are made once and
 * reused: m_made holds the tracks of each as it was made, and settling undoes back to them. So the
 * snapshot has to be taken again after a deliberate change, and settling has to come before
 * another video is opened.
 */
#include "Studio.h"

#include "Scenes.h"
#include "app/Session.h"
#include "app/widgets/AppDelegate.h"
#include "app/widgets/window/KeptWindow.h"
#include "app/widgets/window/ProjectWindow.h"
#include "editor/state/AppState.h"
#include "editor/state/ImportState.h"
#include "editor/state/SessionHistory.h"
#include "editor/state/SheetState.h"
#include "editor/state/ViewerState.h"
#include "export/ExportState.h"
#include "fixtures/Await.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "media/AssetServices.h"
#include "media/ImportCommands.h"
#include "media/Preview.h"
#include "media/clips/AddText.h"
#include "model/project/ProjectDocument.h"
#include "platform/sound/TestSoundInput.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "render/media/AssetStore.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"
#include "templates/ReelDownloader.h"
#include "texts/TextCommands.h"
#include "viewer/PlayerController.h"
#include "workspace/projects/ProjectCreation.h"
#include "workspace/projects/ProjectSaving.h"
#include "workspace/state/WorkspaceCommands.h"
#include "workspace/state/WorkspaceCreation.h"
#include "workspace/state/WorkspaceState.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QMenu>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Null until get() builds the studio and again after end(), so a run that needs no picture starts
// no editor.
Studio *studio = nullptr;

// GoogleTest runs TearDown once the last test is over but still inside RUN_ALL_TESTS, so the
// windows and the session go then and not during the destruction of statics.
class StudioEnd : public testing::Environment
{
public:
    void TearDown() override { Studio::end(); }
};

// Registered during static initialisation, before the tests run. GoogleTest takes ownership of the
// environment, so nothing here deletes it.
[[maybe_unused]] testing::Environment *const ending = testing::AddGlobalTestEnvironment(new StudioEnd);

// These names are also the videos' folder names, and through openVideo() the keys of m_made. Two
// videos of one name would share a snapshot.
const QString workspaceName = QStringLiteral("Travel Vlogs");
const QString emptyName = QStringLiteral("Sintra Day");
const QString editedName = QStringLiteral("Lisbon Trip");
const QString recapName = QStringLiteral("Weekend Recap");

// A video of the workspace written as a program that shares the folder would leave it: its
// project, last saved `age` seconds ago, and a poster of `poster`'s shape unless that is empty.
void writeVideo(const QString &workspace, const QString &name, double seconds, int age, QSize poster, int hue)
{
    const QString folder = QDir(workspace).filePath(QStringLiteral("projects/") + name);
    QDir().mkpath(folder);
    const Project project = make::project({make::track(TrackKind::video, {make::clip(0, seconds)})});
    QFile file(QDir(folder).filePath(QStringLiteral("project.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(ProjectDocument(project, QUrl::fromLocalFile(folder)).data().value());
    // The buffered bytes have to reach the file before its time is set: a write at closing would
    // make the modification time now again, and the video would lose its age.
    file.flush();
    file.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime);
    // A default QSize is -1 by -1 and counts as empty, which is how the table below asks for a
    // video without a poster.
    if (poster.isEmpty())
        return;
    QImage image(poster, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient fill(0, 0, poster.width(), poster.height());
    fill.setColorAt(0, QColor::fromHsv(hue, 150, 210));
    // fromHsv takes hues up to 359, so the second colour wraps: a hue of 330 would give 390 % 360
    // = 30.
    fill.setColorAt(1, QColor::fromHsv((hue + 60) % 360, 200, 70));
    painter.fillRect(image.rect(), fill);
    painter.end();
    image.save(QDir(folder).filePath(QStringLiteral("thumbnail.png")));
}

// Posters tall, wide, square and missing, ages from minutes to months, and an hour-long video.
void writeVideos(const QString &workspace)
{
    const struct
    {
        const char *name;
        // Seconds of video and seconds since its last save: 3725 is 1 h 2 min 5 s, an age of 7'200
        // is two hours and one of 5'000'000 about 58 days.
        double seconds;
        int age;
        QSize poster;
    } videos[] = {
        {"Night market", 47.5, 7'200, {270, 480}},
        {"Packing list", 22, 90'000, {480, 270}},
        {"Sunrise hike", 58, 200'000, {270, 480}},
        {"Ferry to Cacilhas", 18, 700'000, {}},
        {"Before and after: the room", 20, 1'300'000, {270, 480}},
        {"Three cafés", 41, 2'000'000, {270, 480}},
        {"What I spent", 3725, 3'000'000, {270, 270}},
        {"Rainy day edit", 29, 5'000'000, {270, 480}},
    };
    int hue = 0;
    for (const auto &video : videos) {
        writeVideo(workspace, QString::fromUtf8(video.name), video.seconds, video.age, video.poster, hue);
        // Neighbouring posters differ in colour: the eight videos take 0, 37, 74 and so on up to
        // 259. The wrap matters once the table grows to eleven, where 370 becomes 10.
        hue = (hue + 37) % 360;
    }
}

// Events go on being handled while it waits, so work that needs the event loop can finish. A
// timeout only gives false; the caller has to turn that into a failure.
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

// Deleting null does nothing, so this also suits a run that never called get(). With the pointer
// cleared, a later get() would build a new studio rather than use the deleted one.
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
    // The environment and the search folders are set before the session exists, so nothing it
    // starts can have read the machine's own values.
    qputenv("QUENLO_API", m_relay.base().toUtf8());
    qputenv(TestSoundInput::variable, "tone");
    qputenv("SHELL", "/bin/false");
    QDir().mkpath(tools());
    ReelDownloader::replaceSearchDirectories({tools(), QStringLiteral("/usr/bin")});

    m_session = std::make_unique<Session>();
    m_state = &m_session->state();
    // The values a new session starts with. Scenes change them, and undo does not bring them back,
    // so restoreTimeline() and settle() set them again from here.
    m_timelineHeight = m_state->timelineHeight();
    m_zoom = m_state->zoom();
    m_countdownStep = recordingState(*m_state).countdownStep;
    m_delegate = std::make_unique<AppDelegate>(*m_state, nullptr);
    m_delegate->finishLaunching({{}, {}, {}});
    // EXPECT and not ASSERT, as a fatal assertion returns from its function and cannot be used in
    // a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(m_delegate->welcomeWindow()));
}

Studio::~Studio()
{
    // The delegate was given a reference to the session's state, so it has to go before the
    // session does.
    m_delegate.reset();
    m_state = nullptr;
    m_session.reset();
    ReelDownloader::replaceSearchDirectories({});
}

// Sheets and alerts follow fields of the state: the scenes bring them up by setting these same
// fields. Clearing the fields is therefore what takes them down, and the loop after it closes what
// still shows, such as a save panel. A take under way is not stopped here; settle() sees to that
// first.
void Studio::clearScreen()
{
    if (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
    AppState &state = *m_state;
    state.errorMessage.set(std::nullopt);
    state.errorHeading.set(QString());
    state.errorDetail.set(QString());
    state.errorAction.set(std::nullopt);
    exportState(state).exportOptions.set(std::nullopt);
    exportState(state).exportDone.set(std::nullopt);
    sheetState(state).rangeEditClip.set(std::nullopt);
    subtitleState(state).subtitlePrompt.set(false);
    recordingState(state).recordPrompt.set(false);
    sessionHistory(state).recoveryPending.set(false);
    workspaceState(state).newWorkspaceSheet.set(false);
    workspaceState(state).newVideoSheet.set(false);
    workspaceState(state).workspacePanel.set(false);
    sheetState(state).ratioMenuOpen.set(false);
    // A scene may hold its count-in with a step of an hour, so it would not run out by itself.
    if (recordingState(state).countdown())
        cancelCountdown(state);
    for (QWidget *window : screens::shownWindows()) {
        // The two main windows stay open for the next scene. Before there is a project window its
        // pointer is null, which matches none of the windows.
        if (window == m_delegate->welcomeWindow() || window == m_delegate->projectWindow())
            continue;
        if (auto *dialog = qobject_cast<QDialog *>(window))
            dialog->reject();
        else
            window->close();
    }
    waitFor([] { return !QApplication::activePopupWidget(); }, 5000);
}

// The order matters. Ending a take may place a clip or raise an error, so it comes before the
// error is cleared and before the undoing. The undoing comes last, when no count-in or take is
// left to change the tracks. The step is put back here because a scene whose assertion fails
// returns before its own line that restores it.
void Studio::settle()
{
    endTake();
    clearScreen();
    recordingState(*m_state).countdownStep = m_countdownStep;
    undoLeftovers();
}

// The take is placed, or found too short, before the scene's steps are undone, not in a later scene.
void Studio::endTake()
{
    AppState &state = *m_state;
    if (!recordingState(state).recordingStart())
        return;
    // Counted before the stop: a take loaded at once would otherwise be in the count already, and
    // the wait would see no growth.
    const qsizetype loaded = assets(state).loaded().size();
    stopRecording(state);
    EXPECT_TRUE(waitFor([&] { return assets(state).loaded().size() > loaded || state.errorMessage(); }))
        << "The take a scene left running did not end";
}

// Steps back only until the tracks equal the snapshot, so the edits that made the video stay. A
// count-in that was cancelled, for example, leaves its new voiceover track behind, and undoing
// takes it away. Only tracks are compared: a change elsewhere in the project is not noticed. A
// video without a snapshot, or no open video, is left alone.
void Studio::undoLeftovers()
{
    const auto made = m_made.constFind(openVideo());
    if (made == m_made.cend())
        return;
    AppState &state = *m_state;
    while (state.project().tracks != *made && state.undoManager().canUndo())
        state.undo();
    EXPECT_TRUE(state.project().tracks == *made) << "A scene left " << qPrintable(made.key()) << " changed";
}

// Insert replaces an earlier snapshot. create() keeps the bare video, and edit() and
// arrangeEveryTrack() keep it again once filled; without the second call the next settle() would
// undo their work.
void Studio::keepMade()
{
    m_made.insert(openVideo(), m_state->project().tracks);
}

// Closes the workspace but leaves its folder on disk, where ensureWorkspace() finds it again. The
// open project is saved before that, as later scenes reopen it from its file.
KeptWindow &Studio::welcomeWithoutWorkspace()
{
    settle();
    if (workspaceState(*m_state).workspaceURL()) {
        saveProject();
        m_delegate->hideProjectWindow();
        EXPECT_TRUE(closeWorkspace(*m_state));
    }
    m_delegate->showWelcome();
    KeptWindow &welcome = *m_delegate->welcomeWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&welcome));
    return welcome;
}

KeptWindow &Studio::welcomeWithWorkspace()
{
    settle();
    ensureWorkspace();
    saveProject();
    m_delegate->hideProjectWindow();
    m_delegate->showWelcome();
    KeptWindow &welcome = *m_delegate->welcomeWindow();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&welcome));
    return welcome;
}

// Does nothing when a workspace is open, reopens the folder when an earlier scene closed it, and
// builds it otherwise. A failed ASSERT returns from this function only, so the callers go on, with
// the failure recorded.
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
    const QString library = m_scratch.filePath(QStringLiteral("Archive"));
    const QString gone = m_scratch.filePath(QStringLiteral("Old Drive"));
    for (const QString &made : {media, library, gone, parent})
        QDir().mkpath(made);
    // Opening for writing is enough to create the empty file; the temporary closes it at the end
    // of the statement.
    QFile(QDir(library).filePath(QStringLiteral("library.db"))).open(QIODevice::WriteOnly);
    fixtures::mediaCopy(QStringLiteral("ten-seconds.mp4"), media + QStringLiteral("/Tram 28.mp4"));
    fixtures::mediaCopy(QStringLiteral("portrait.mp4"), media + QStringLiteral("/alfama sunset.mp4"));
    fixtures::mediaCopy(QStringLiteral("tone.m4a"), media + QStringLiteral("/fado.m4a"));
    fixtures::mediaCopy(QStringLiteral("landscape-photo.jpg"), media + QStringLiteral("/tiles.jpg"));
    const std::optional<QString> problem = createWorkspace(
        *m_state, workspaceName, QUrl::fromLocalFile(parent),
        QStringLiteral("Short reels from our weekends away."),
        {QUrl::fromLocalFile(media), QUrl::fromLocalFile(library), QUrl::fromLocalFile(gone)});
    ASSERT_FALSE(problem.has_value()) << qPrintable(*problem);
    // This folder had to exist while the workspace was made with it. Removed now, it leaves the
    // workspace with a media folder that is missing.
    QDir(gone).removeRecursively();
    writeVideos(folder);
    // The empty video is made last and so stays open, which lets a first emptyVideo() use it
    // without opening anything. The videos written above have no snapshot, so reopen() does not
    // take them.
    for (const QString &name : {QStringLiteral("Porto Weekend"), emptyName})
        create(name, QString());
    refreshWorkspace(*m_state);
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

// False tells the caller to make the video. Only names with a snapshot are looked for, so on a
// first visit it answers at once instead of waiting out a minute for a video that was never made.
bool Studio::reopen(const QString &name)
{
    if (!m_made.contains(name))
        return false;
    std::optional<Workspace::Entry> entry;
    const bool listed = waitFor([&] {
        for (const Workspace::Entry &listedEntry : workspaceState(*m_state).workspaceProjects()) {
            // Matched by folder name, the same name openVideo() gives. The entry is copied, as it
            // is used after the list that was looped over is gone.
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
    return true;
}

void Studio::create(const QString &name, const QString &brief)
{
    saveProject();
    EXPECT_TRUE(fixtures::await(createVideo(*m_state, name, brief, AspectPreset::portrait)));
    keepMade();
}

// The name of the folder that holds the project's file: for “projects/Sintra Day/project.json” it
// is “Sintra Day”. Empty when the project has no file, which equals none of the suite's names.
QString Studio::openVideo() const
{
    const std::optional<QUrl> document = m_state->projectURL();
    return document ? QFileInfo(document->toLocalFile()).dir().dirName() : QString();
}

ProjectWindow &Studio::emptyVideo()
{
    settle();
    ensureWorkspace();
    // Three cases: the video is open already and is used as it stands, or it was made earlier and
    // is reopened, or it is made now.
    if (openVideo() != emptyName && !reopen(emptyName))
        create(emptyName, QString());
    m_state->select(std::nullopt);
    m_state->showTrackPanel.set(false);
    restoreTimeline();
    return showProject();
}

ProjectWindow &Studio::editedVideo()
{
    settle();
    ensureWorkspace();
    if (openVideo() != editedName && !reopen(editedName)) {
        create(editedName, QStringLiteral("A day of trams and tiles."));
        edit();
    }
    // Selection, playhead and panels are no part of the tracks, so undoing does not reset them and
    // they are set on each call. The player is paused before the seek, or it would run on from
    // 2.5. The ids kept by edit() are used after a reopen too, so they must survive saving and
    // loading.
    AppState &state = *m_state;
    preview(state).player.pause();
    state.showTrackPanel.set(false);
    state.selectedCaption.set(std::nullopt);
    state.activateTrack(state.project().videoTracks().first().id);
    state.select(m_movie);
    preview(state).seek(2.5);
    restoreTimeline();
    return showProject();
}

ProjectWindow &Studio::everyTrackVideo()
{
    settle();
    ensureWorkspace();
    if (openVideo() != recapName && !reopen(recapName)) {
        create(recapName, QStringLiteral("Two days, one reel."));
        arrangeEveryTrack();
    }
    AppState &state = *m_state;
    preview(state).player.pause();
    state.showTrackPanel.set(false);
    state.select(m_recap.framedClip);
    // A zoom and height for this video alone; the accessors of the other two put the session's own
    // back through restoreTimeline().
    state.zoom.set(64);
    state.setTimelineHeight(470, AppState::Persistence::later);
    preview(state).seek(9.25);
    return showProject();
}

void Studio::restoreTimeline()
{
    m_state->zoom.set(m_zoom);
    m_state->setTimelineHeight(m_timelineHeight, AppState::Persistence::later);
}

// A movie and a sound clip imported, a text over them and subtitles transcribed from the movie's
// speech (the mock transcript: no account, no request).
void Studio::edit()
{
    AppState &state = *m_state;
    importFiles(state, {QUrl::fromLocalFile(fixtures::media(QStringLiteral("ten-seconds.mp4")))});
    // No import in flight is also true before one has begun, so the clip itself is waited for as
    // well.
    ASSERT_TRUE(waitFor([&] {
        return importState(state).importsInFlight() == 0
            && !state.project().videoTracks().first().clips.isEmpty();
    }));
    m_movie = state.project().videoTracks().first().clips.first().id;
    preview(state).seek(1);
    ASSERT_TRUE(addText(state));
    ASSERT_FALSE(state.project().textTracks().isEmpty());
    m_text = state.project().textTracks().first().clips.first().id;
    ASSERT_TRUE(setTextContent(state, m_text, QStringLiteral("Tram 28 to Alfama"), false));
    viewerState(state).textFocusClip.set(std::nullopt);

    qputenv("VISTREL_MOCK_TRANSCRIPT", "1");
    startSubtitles(state, state.project().videoTracks().first().id, std::nullopt);
    // The result is held and asserted only after the variable is unset. A failed ASSERT returns at
    // once and would leave the mock on for later scenes, among them the one that expects
    // transcription to ask for a sign-in.
    const bool transcribed
        = waitFor([&] { return !state.project().subtitleTracks().isEmpty() && !isTranscribing(state); });
    qunsetenv("VISTREL_MOCK_TRANSCRIPT");
    ASSERT_TRUE(transcribed);
    m_subtitles = state.project().subtitleTracks().first().id;
    saveProject();
    keepMade();
}

namespace {

Clip withVolume(Clip clip, float volume)
{
    clip.volume = volume;
    return clip;
}

// A clip of `asset` from `start` for `length` seconds of its source, or all of it when shorter.
Clip of(const MediaAsset &asset, double start, double length)
{
    return make::clip(asset.id, start, std::min(length, asset.duration));
}

QList<CaptionBar> captionBars()
{
    // A Japanese line among them, shown with the playhead where the scenes leave it.
    const QStringList lines {QStringLiteral("一分で編集できる"), QStringLiteral("This is how I edit"),
                             QStringLiteral("short videos"), QStringLiteral("in under a minute"),
                             QStringLiteral("watch this")};
    QList<CaptionBar> bars;
    // Each bar lasts 1.4 s with 0.2 s to the next. Bar 5 runs from 8.4 to 9.8 and, as 5 % 5 is 0,
    // carries the Japanese line, so the playhead at 9.25 falls in it. Changing the spacing, the
    // order of lines or that playhead loses it from the picture.
    for (qsizetype i = 0; i < 12; ++i)
        bars.append(make::bar(0.4 + i * 1.6, 1.8 + i * 1.6, lines.at(i % lines.size())));
    return bars;
}

} // namespace

// Builds all the tracks as local values and commits them together, so the arrangement is a single
// edit. It mixes locked, hidden, muted, solo and ducking tracks, a placeholder and a track without
// clips, so that one window shows them side by side.
void Studio::arrangeEveryTrack()
{
    AppState &state = *m_state;
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("long.mp4"));
    const MediaAsset sound = loadedmedia::imported(state, QStringLiteral("long.m4a"));

    const Track subtitles = make::locked(make::subtitles(QStringLiteral("Subtitles"), captionBars()));
    TextOverlay outlined {QStringLiteral("Wait for it"), CaptionStyle::textPresets().first(), 0.5, 0.32};
    outlined.style.outlineEnabled = true;
    const Track titles = make::locked(
        make::track(TrackKind::text, QStringLiteral("Titles"),
                    {make::text(1, 4, outlined), make::text(9, 5, QStringLiteral("Follow for part 2 🔥"))}));
    Clip framed = withVolume(make::sourceClip(movie.id, 0, 2, 6.5), 0.8f);
    framed.transform = ClipTransform {.scale = 1.25, .offsetX = 0.05, .cropLeft = 0.1, .cropBottom = 0.25};
    Clip slot = make::placeholder(4.5, 3, QStringLiteral("Reaction shot"));
    slot.placeholderNote = QStringLiteral("Close-up, laughing at the reveal");
    // The clips meet without a gap: the slot starts at 4.5 and lasts 3, the next clip starts at
    // 7.5 for 6 and the last at 13.5 for 6.5, ending at 20. A change to one length has to be
    // carried on to the starts after it.
    const Track video = make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"),
                                                   {framed, slot, of(movie, 7.5, 6), of(movie, 13.5, 6.5)}));
    Track broll = make::locked(
        make::track(TrackKind::video, QStringLiteral("B-roll"), {of(movie, 6, 3), of(movie, 12, 4)}));
    broll.isHidden = true;
    broll.isMuted = true;
    broll.opacity = 0.6;
    // The pieces end at 7.5 and 14 and the next begin at 8 and 14.5, so half a second of empty
    // track separates them.
    Track voice = make::track(
        TrackKind::audio, QStringLiteral("Voice"),
        {withVolume(of(sound, 0, 7.5), 1.2f), of(sound, 8, 6), withVolume(of(sound, 14.5, 5), 0.6f)});
    voice.volume = 0.85f;
    voice.isSolo = true;
    Track music
        = make::track(TrackKind::audio, QStringLiteral("Music"), {withVolume(of(sound, 0, 22), 0.35f)});
    music.isMuted = true;
    music.ducks = true;
    music.volume = 0.65f;

    Project project = state.project();
    project.tracks = {subtitles,
                      titles,
                      video,
                      broll,
                      voice,
                      music,
                      make::track(TrackKind::audio, QStringLiteral("Audio 3"))};
    // Clips name their media by id, so both assets go into the project together with the tracks
    // that use them.
    project.assets.insert(movie.id, movie);
    project.assets.insert(sound.id, sound);
    state.commitEdit(project, QStringLiteral("Arrange"));
    // The ids come from the local values, so they hold only as long as the commit keeps the ids it
    // is given.
    m_recap = {.framedClip = framed.id,
               .slot = slot.id,
               .lockedClip = broll.clips.first().id,
               .voiceClip = voice.clips.first().id,
               .music = music.id,
               .musicClip = music.clips.first().id,
               .titles = titles.id,
               .lockedTitle = titles.clips.first().id,
               .subtitles = subtitles.id};
    saveProject();
    keepMade();
}
