// The clip inspector pane during live drags, over a project of 1,000 clips on 50 tracks: 500 steps
// of the scale slider and 500 of the volume slider, each driven through the slider as a drag does,
// against the same commands alone on a second editor state without a pane. Prints the pane's share
// of a step (the step less the command alone), p50 and p99, and how many widgets were made or
// destroyed meanwhile (the goal is none: the pane updates in place).

#include "FoundationProject.h"
#include "LiveSteps.h"
#include "editor/state/AppState.h"
#include "export/ExportState.h"
#include "export/ExportUnits.h"
#include "inspectors/SliderMaps.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "inspectors/widgets/LevelSection.h"
#include "inspectors/widgets/MediaSections.h"
#include "inspectors/widgets/PlacementSection.h"
#include "media/MediaSession.h"
#include "media/clips/ClipCommands.h"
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

namespace {

// The units of the libraries above the media that this benchmark's code reaches, made as the
// program makes them.
using BenchSession = MediaSessionWith<TextUnits, SubtitleUnits, TimelineUnits, ExportUnits, RecordingUnits>;

constexpr int tracks = 50, clipsPerTrack = 20, steps = 500;

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Project project = clipGridProject(tracks, clipsPerTrack);
    const QUuid selected = project.tracks.at(0).clips.at(10).id;
    BenchSession session;
    AppState &state = session.state();
    BenchSession bareSession;
    AppState &bare = bareSession.state();
    for (AppState *each : {&state, &bare}) {
        each->commitEdit(project, QStringLiteral("Open"), std::nullopt, false);
        each->select(selected);
    }
    ClipInspectorSidebar pane(state);
    pane.resize(ClipInspectorSidebar::paneWidth, 1200);
    pane.show();
    QCoreApplication::processEvents();
    MediaSections *media = pane.media();
    if (!media)
        qFatal("the pane shows no media sections");

    livesteps::ChildCounter counter;
    for (QWidget *widget : pane.findChildren<QWidget *>())
        widget->installEventFilter(&counter);

    livesteps::report("scale",
                      livesteps::gesture(*media->placement()->scale(), ScaleSlider::lower, ScaleSlider::upper,
                                         steps, [&](double p) {
                                             ClipTransform next = bare.selectedVideoClip()->transform;
                                             next.scale = ScaleSlider::fromSlider(p);
                                             setSelectedTransform(bare, next, true);
                                         }));
    setSelectedTransform(bare, bare.selectedVideoClip()->transform, false);
    livesteps::report("volume",
                      livesteps::gesture(*media->level()->volume(), VolumeSlider::lower, VolumeSlider::upper,
                                         steps, [&](double p) {
                                             setSelectedClipVolume(bare, float(VolumeSlider::fromSlider(p)),
                                                                   true);
                                         }));
    std::printf("widgets made or destroyed during the drags: %d\n", counter.count);
    return 0;
}
