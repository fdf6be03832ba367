// A window titled "Clip Inspector" showing three clip inspector panes side by side, each over an
// editor state of its own, for scripts/screenshots to grab: a framed and cropped video clip with
// sound, a clip on a locked and muted track, and a placeholder slot with a note.

#include "editor/AppState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"

#include <QApplication>
#include <QHBoxLayout>

#include <array>

namespace {

void openSelected(AppState &state, const Track &track, const QList<MediaAsset> &assets)
{
    state.commit(make::project({track}, assets), QStringLiteral("Open"), std::nullopt, false);
    state.select(track.clips.first().id);
}

void framedVideo(AppState &state)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("long.mp4"));
    Clip clip = make::sourceClip(movie.id, 2, 4, 12.5);
    clip.volume = 0.8f;
    clip.transform = ClipTransform {.scale = 1.25, .offsetX = 0.05, .cropLeft = 0.1, .cropBottom = 0.25};
    Track track = make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"), {clip}));
    track.volume = 0.8f;
    openSelected(state, track, {movie});
}

void lockedClip(AppState &state)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("landscape.mp4"));
    Track track
        = make::locked(make::track(TrackKind::video, QStringLiteral("B-roll"), {make::clip(movie.id, 1, 2)}));
    track.isMuted = true;
    openSelected(state, track, {movie});
}

void slot(AppState &state)
{
    Clip placeholder = make::placeholder(4.5, 3, QStringLiteral("Reaction shot"));
    placeholder.placeholderNote = QStringLiteral("Close-up, laughing at the reveal");
    openSelected(state,
                 make::magnetic(make::track(TrackKind::video, QStringLiteral("Video 1"), {placeholder})), {});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    std::array<AppState, 3> states;
    framedVideo(states[0]);
    lockedClip(states[1]);
    slot(states[2]);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Clip Inspector"));
    auto *layout = new QHBoxLayout(&window);
    layout->setSpacing(24);
    for (AppState &state : states)
        layout->addWidget(new ClipInspectorSidebar(state));
    window.resize(3 * ClipInspectorSidebar::paneWidth + 4 * 24, 1150);
    window.show();
    return application.exec();
}
