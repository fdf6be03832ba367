// A window titled "Transport" showing the transport bar under a black stand-in for the viewer,
// over an editor state with a few clips, for scripts/screenshots to grab. VISTREL_TRANSPORT_SCENE
// chooses what it shows: "recording" (a take running with its level), "countdown", "sheet" (the
// voiceover sheet listening to the test tone) or, by default, playback with an import running.

#include "editor/AppState.h"
#include "editor/ImportState.h"
#include "editor/Preview.h"
#include "fixtures/Builders.h"
#include "kit/widgets/DarkTheme.h"
#include "platform/TestSoundInput.h"
#include "recording/RecordingCommands.h"
#include "recording/RecordingState.h"
#include "styles/FontRegistry.h"
#include "viewer/PlayerController.h"
#include "viewer/widgets/TransportBar.h"
#include "viewer/widgets/VoiceoverSheet.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

Project sampleProject()
{
    const Track video = make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 12.5)});
    const Track music = make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(0, 18.25)});
    return make::project({video, music});
}

void showScene(AppState &state, const QString &scene, QWidget &window)
{
    if (scene == QLatin1String("recording")) {
        recordingState(state).recordingDeviceName.set(QStringLiteral("Test input: 440 Hz tone"));
        recordingState(state).recordingStart.set(2.0);
        recordingState(state).recordingLevel.set(0.62f);
        preview(state).player.seek(5.48);
    } else if (scene == QLatin1String("countdown")) {
        recordingState(state).countdown.set(2);
    } else if (scene == QLatin1String("sheet")) {
        toggleRecording(state);
        auto *sheet = new VoiceoverSheet(state, &window);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->show();
    } else {
        importState(state).importsInFlight.set(1);
        preview(state).player.seek(3.2);
    }
    preview(state).tick();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv(TestSoundInput::variable, "tone");
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    AppState state;
    const Project project = sampleProject();
    state.commit(project, QStringLiteral("Open"), std::nullopt, false);
    state.select(project.tracks[0].clips[0].id);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Transport"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *viewer = new QWidget;
    viewer->setAutoFillBackground(true);
    viewer->setPalette(QPalette(Qt::black));
    layout->addWidget(viewer, 1);
    layout->addWidget(new TransportBar(state));
    window.resize(1280, 420);
    window.show();
    showScene(state, qEnvironmentVariable("VISTREL_TRANSPORT_SCENE"), window);
    return application.exec();
}
