// A window titled "Timeline" showing the track headers and the timeline host, as the project window
// places them, over an editor state with a project of every kind of track, for scripts/screenshots
// to grab: captions, texts, a placeholder, video clips with their posters and sound clips with their
// waves (fixture media), several volumes, a hidden, locked and faded track, a muted and a soloed
// one, an empty track's hint, the active track, a selection and the playhead.

#include "editor/AppState.h"
#include "editor/Preview.h"
#include "fixtures/Builders.h"
#include "fixtures/LoadedMedia.h"
#include "fixtures/MediaFixtures.h"
#include "styles/FontRegistry.h"
#include "timeline/widgets/TimelineHost.h"
#include "timeline/widgets/TrackHeaderColumn.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>

namespace {

Clip at(Clip clip, float volume)
{
    clip.volume = volume;
    return clip;
}

// A media clip of `asset` from `start` for `length` seconds of its source.
Clip of(const MediaAsset &asset, double start, double length)
{
    return make::clip(asset.id, start, std::min(length, asset.duration));
}

Project sampleProject(const MediaAsset &movie, const MediaAsset &sound)
{
    QList<CaptionBar> bars;
    const QStringList lines {QStringLiteral("This is how I edit"), QStringLiteral("short videos"),
                             QStringLiteral("in under a minute"), QStringLiteral("no really"),
                             QStringLiteral("watch this")};
    for (qsizetype i = 0; i < 12; ++i)
        bars.append(make::bar(0.4 + i * 1.6, 1.8 + i * 1.6, lines.at(i % lines.size())));
    Track hidden
        = make::track(TrackKind::video, QStringLiteral("B-roll"), {of(movie, 6, 3), of(movie, 12, 4)});
    hidden.isHidden = true;
    hidden.isLocked = true;
    hidden.opacity = 0.6;
    Track voice = make::track(TrackKind::audio, QStringLiteral("Voice"),
                              {at(of(sound, 0, 7.5), 1.2f), of(sound, 8, 6), at(of(sound, 14.5, 5), 0.6f)});
    voice.volume = 0.85f;
    voice.isSolo = true;
    Track music = make::track(TrackKind::audio, QStringLiteral("Music"), {at(of(sound, 0, 22), 0.35f)});
    music.isMuted = true;
    return make::project(
        {
            make::subtitles(QStringLiteral("Subtitles"), bars),
            make::track(TrackKind::text, QStringLiteral("Text 1"),
                        {make::text(1, 4, QStringLiteral("Wait for it")),
                         make::text(9, 5, QStringLiteral("Follow for part 2"))}),
            make::track(TrackKind::video, QStringLiteral("Video 1"),
                        {of(movie, 0, 4.5), make::placeholder(4.5, 3, QStringLiteral("Reaction shot")),
                         of(movie, 7.5, 6), of(movie, 13.5, 6.5)}),
            hidden,
            voice,
            music,
            make::track(TrackKind::audio, QStringLiteral("Audio 3")),
        },
        {movie, sound});
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    FontRegistry::registerBundledFonts();
    AppState state;
    const Project project = sampleProject(loadedmedia::imported(state, QStringLiteral("long.mp4")),
                                          loadedmedia::imported(state, QStringLiteral("long.m4a")));
    state.commit(project, QStringLiteral("Open"), std::nullopt, false);
    state.zoom.set(64);
    state.setTimelineHeight(470);
    state.activateTrack(project.tracks[2].id);
    state.select(project.tracks[2].clips[2].id);
    state.showTrackPanel.set(true);
    // The panes as the project window lays them out: the headers, a divider, the timeline.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Timeline"));
    auto *layout = new QHBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new TrackHeaderColumn(state));
    auto *divider = new QFrame;
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedWidth(1);
    layout->addWidget(divider);
    auto *host = new TimelineHost(state);
    layout->addWidget(host, 1);
    host->view().setHoveredClip(project.tracks[4].clips[0].id);
    preview(state).player.seek(9.25);
    window.resize(1500, 470);
    window.show();
    return application.exec();
}
