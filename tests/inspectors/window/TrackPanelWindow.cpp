// A window titled "Track Panel" showing four track panels side by side, each over an editor state
// of its own, for scripts/screenshots to grab: a video track with sound, dimmed at 80 %; a muted,
// ducking audio track; a subtitles track with words and bars; and a locked text track.

#include "editor/AppState.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "inspectors/widgets/TrackPanel.h"
#include "kit/widgets/DarkTheme.h"
#include "styles/FontRegistry.h"

#include <QApplication>
#include <QHBoxLayout>

#include <array>

namespace {

// The commit comes first because the track to show is activated by its id within the project just
// committed. `shown` is an index into `project.tracks` and must be in range, since `at` does not
// extend the list.
void openShowing(AppState &state, const Project &project, qsizetype shown)
{
    state.commit(project, QStringLiteral("Open"), std::nullopt, false);
    state.activateTrack(project.tracks.at(shown).id);
}

// Returns a fresh track by value, so the mute, ducking and volume that `audio` sets on its copy
// never reach the one `video` lists.
Track music()
{
    return make::track(TrackKind::audio, QStringLiteral("Music"), {make::clip(0, 12.5)});
}

void video(AppState &state)
{
    const MediaAsset movie = loadedmedia::imported(state, QStringLiteral("long.mp4"));
    Track track = make::magnetic(
        make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(movie.id, 0, 8.4)}));
    track.opacity = 0.8;
    openShowing(state, make::project({track, music()}, {movie}), 0);
}

void audio(AppState &state)
{
    Track track = music();
    track.isMuted = true;
    track.ducks = true;
    track.volume = 0.65f;
    // Index 1 picks the changed audio track, which sits behind an empty video track.
    openShowing(state, make::project({make::track(TrackKind::video, QStringLiteral("Video 1")), track}), 1);
}

void subtitles(AppState &state)
{
    // Each word starts where the one before ends: 0 to 0.6, 0.6 to 1.0, 1.0 to 1.7.
    const QList<CaptionWord> words
        = {make::word(QStringLiteral("Welcome"), 0, 0.6), make::word(QStringLiteral("back"), 0.6, 1.0),
           make::word(QStringLiteral("everyone"), 1.0, 1.7)};
    Track track = make::subtitles(QStringLiteral("Subtitles"), {make::barOf(words)});
    // The same list makes the bar and fills the track's own words, so the two agree.
    track.subtitles->words = words;
    openShowing(
        state,
        make::project({track, make::track(TrackKind::video, QStringLiteral("Video 1"), {make::clip(0, 4)})}),
        0);
}

void text(AppState &state)
{
    const Track track = make::locked(make::track(
        TrackKind::text, QStringLiteral("Titles"),
        {make::text(0.5, 3, QStringLiteral("Day one")), make::text(5, 2.25, QStringLiteral("The lake"))}));
    openShowing(state, make::project({track, make::track(TrackKind::video, QStringLiteral("Video 1"))}), 0);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    kit::applyDarkTheme(application);
    FontRegistry::registerBundledFonts();
    // Declared before the window, so the states are destroyed after it and the panels it owns.
    std::array<AppState, 4> states;
    video(states[0]);
    audio(states[1]);
    subtitles(states[2]);
    text(states[3]);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Track Panel"));
    auto *layout = new QHBoxLayout(&window);
    layout->setSpacing(24);
    for (AppState &state : states)
        layout->addWidget(new TrackPanel(state));
    // Four panes and five gaps of 24: three between the panes, two left for the outer margins,
    // which `setSpacing` does not set.
    window.resize(4 * TrackPanel::paneWidth + 5 * 24, 1150);
    window.show();
    return application.exec();
}
