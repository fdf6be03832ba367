// The track panel during a live drag of its level slider, over a project of 100 tracks of 10 clips
// each: 500 steps driven through the slider as a drag does, against the same volumes sent through
// the command alone on a second editor state without a panel. Prints the panel's share of a step
// (the step less the command alone), p50 and p99, and how many widgets were made or destroyed
// meanwhile (the goal is none: the panel updates in place).

#include "FoundationProject.h"
#include "LiveSteps.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "inspectors/SliderMaps.h"
#include "inspectors/widgets/MediaTrackSections.h"
#include "inspectors/widgets/TrackPanel.h"
#include "media/MediaSession.h"
#include "recording/RecordingState.h"
#include "recording/RecordingUnits.h"
#include "subtitles/SubtitleServices.h"
#include "subtitles/SubtitleUnits.h"
#include "texts/CanvasContent.h"
#include "texts/TextUnits.h"
#include "timeline/TimelineServices.h"
#include "timeline/TimelineUnits.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, ExportUnits, RecordingUnits>;

constexpr int tracks = 100, clipsPerTrack = 10, steps = 500;

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Project project = clipGridProject(tracks, clipsPerTrack);
    const QUuid shown = project.tracks.at(tracks / 2).id;
    BenchSession session;
    AppState &state = session.state();
    BenchSession bareSession;
    AppState &bare = bareSession.state();
    for (AppState *each : {&state, &bare}) {
        each->commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
        each->activateTrack(shown);
    }
    TrackPanel panel(state);
    panel.resize(TrackPanel::paneWidth, 1200);
    panel.show();
    QCoreApplication::processEvents();
    MediaTrackSections *media = panel.media();
    if (!media)
        qFatal("the panel shows no media sections");

    livesteps::ChildCounter counter;
    for (QWidget *widget : panel.findChildren<QWidget *>())
        widget->installEventFilter(&counter);

    livesteps::report(
        "level",
        livesteps::gesture(*media->level(), VolumeSlider::lower, VolumeSlider::upper, steps, [&](double p) {
            // A refused change would time nothing.
            if (!setTrackVolume(bare, shown, float(VolumeSlider::fromSlider(p)), true))
                std::abort();
        }));
    std::printf("widgets made or destroyed during the drag: %d\n", counter.count);
    return 0;
}
