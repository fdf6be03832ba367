// A window titled "Timeline" showing the timeline view over a project with every kind of track,
// for scripts/screenshots to grab: captions, texts, a placeholder, video and audio clips at
// several volumes, a hidden and a muted track, an empty track's hint, a selection and the playhead.

#include "fixtures/Builders.h"
#include "styles/FontRegistry.h"
#include "timeline/widgets/TimelineView.h"
#include "viewer/PlayerController.h"

#include <QApplication>

namespace {

Clip at(Clip clip, float volume)
{
    clip.volume = volume;
    return clip;
}

Project sampleProject()
{
    QList<CaptionBar> bars;
    const QStringList lines {QStringLiteral("This is how I edit"), QStringLiteral("short videos"),
                             QStringLiteral("in under a minute"), QStringLiteral("no really"),
                             QStringLiteral("watch this")};
    for (qsizetype i = 0; i < 12; ++i)
        bars.append(make::bar(0.4 + i * 1.6, 1.8 + i * 1.6, lines.at(i % lines.size())));
    Track hidden
        = make::track(TrackKind::video, QStringLiteral("B-roll"), {make::clip(6, 3), make::clip(12, 4)});
    hidden.isHidden = true;
    Track voice
        = make::track(TrackKind::audio, QStringLiteral("Voice"),
                      {at(make::clip(0, 7.5), 1.2f), make::clip(8, 6), at(make::clip(14.5, 5), 0.6f)});
    Track music = make::track(TrackKind::audio, QStringLiteral("Music"), {at(make::clip(0, 22), 0.35f)});
    music.isMuted = true;
    return make::project({
        make::subtitles(QStringLiteral("Subtitles"), bars),
        make::track(TrackKind::text, QStringLiteral("Text 1"),
                    {make::text(1, 4, QStringLiteral("Wait for it")),
                     make::text(9, 5, QStringLiteral("Follow for part 2"))}),
        make::track(TrackKind::video, QStringLiteral("Video 1"),
                    {make::clip(0, 4.5), make::placeholder(4.5, 3, QStringLiteral("Reaction shot")),
                     make::clip(7.5, 6), make::clip(13.5, 6.5)}),
        hidden,
        voice,
        music,
        make::track(TrackKind::audio, QStringLiteral("Audio 3")),
    });
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    FontRegistry::registerBundledFonts();
    PlayerController player;
    TimelineView view;
    view.setWindowTitle(QStringLiteral("Timeline"));
    view.setPlayer(&player);
    view.resize(1500, 470);
    const Project project = sampleProject();
    view.setProject(project);
    view.setSelection(project.tracks[2].clips[2].id);
    view.setHoveredClip(project.tracks[4].clips[0].id);
    view.setZoom(64, 0, false);
    player.seek(9.25);
    view.show();
    return application.exec();
}
