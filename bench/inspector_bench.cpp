// The clip inspector pane during live drags, over a project of 1,000 clips on 50 tracks: 500 steps
// of the scale slider and 500 of the volume slider, each driven through the slider as a drag does,
// against the same commands alone on a second editor state without a pane. Prints the pane's share
// of a step (the step less the command alone), p50 and p99, and how many widgets were made or
// destroyed meanwhile (the goal is none: the pane updates in place).

#include "FoundationProject.h"
#include "editor/AppState.h"
#include "editor/ClipCommands.h"
#include "inspectors/SliderMaps.h"
#include "inspectors/widgets/ClipInspectorSidebar.h"
#include "inspectors/widgets/LabeledSlider.h"
#include "inspectors/widgets/LevelSection.h"
#include "inspectors/widgets/MediaSections.h"
#include "inspectors/widgets/PlacementSection.h"

#include <QApplication>
#include <QSlider>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int tracks = 50, clipsPerTrack = 20, steps = 500;

// Counts widgets made and destroyed anywhere under the watched objects.
class ChildCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched->isWidgetType()
            && (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved))
            ++count;
        return false;
    }
};

double ms(Clock::duration elapsed)
{
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(p * double(values.size()))));
}

template<class F> double timed(F &&f)
{
    const auto start = Clock::now();
    f();
    return ms(Clock::now() - start);
}

// One gesture of `steps` live positions through the pane's slider, and the same values through the
// command alone on `bare`; the pane's share of each step.
std::vector<double> gesture(LabeledSlider &slider, double lower, double upper,
                            const std::function<void(double)> &commandAlone)
{
    std::vector<double> shares;
    QSlider *bar = slider.slider();
    bar->setSliderDown(true);
    for (int i = 0; i < steps; ++i) {
        const double position = lower + (upper - lower) * (0.1 + 0.8 * (i % 100) / 100.0);
        const double withPane = timed([&] { bar->setSliderPosition(slider.stepOf(position)); });
        const double alone = timed([&] { commandAlone(position); });
        shares.push_back(withPane - alone);
    }
    bar->setSliderDown(false);
    return shares;
}

void report(const char *name, const std::vector<double> &shares)
{
    std::printf("%-14s pane share per step: p50 %.3f ms, p99 %.3f ms (goal p99 < 2 ms)\n", name,
                percentile(shares, 0.5), percentile(shares, 0.99));
}

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    const Project project = clipGridProject(tracks, clipsPerTrack);
    const QUuid selected = project.tracks.at(0).clips.at(10).id;
    AppState state, bare;
    for (AppState *each : {&state, &bare}) {
        each->commit(project, QStringLiteral("Open"), std::nullopt, false);
        each->select(selected);
    }
    ClipInspectorSidebar pane(state);
    pane.resize(ClipInspectorSidebar::paneWidth, 1200);
    pane.show();
    QCoreApplication::processEvents();
    MediaSections *media = pane.media();
    if (!media)
        qFatal("the pane shows no media sections");

    ChildCounter counter;
    for (QWidget *widget : pane.findChildren<QWidget *>())
        widget->installEventFilter(&counter);

    report("scale",
           gesture(*media->placement()->scale(), ScaleSlider::lower, ScaleSlider::upper, [&](double p) {
               ClipTransform next = bare.selectedVideoClip()->transform;
               next.scale = ScaleSlider::fromSlider(p);
               setSelectedTransform(bare, next, true);
           }));
    setSelectedTransform(bare, bare.selectedVideoClip()->transform, false);
    report("volume",
           gesture(*media->level()->volume(), VolumeSlider::lower, VolumeSlider::upper,
                   [&](double p) { setSelectedClipVolume(bare, float(VolumeSlider::fromSlider(p)), true); }));
    std::printf("widgets made or destroyed during the drags: %d\n", counter.count);
    return 0;
}
