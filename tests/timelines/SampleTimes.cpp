/*
 * Gathers the moments where a project's picture or captions change, moves them onto the frame grid
 * and mixes them with random moments. Edges become cuts first, the cuts are thinned, and the full
 * list is then built from the cuts that remain.
 */
#include "SampleTimes.h"

#include <algorithm>
#include <cmath>

double SampleTimes::frameAtOrAfter(double time)
{
    // The small slack keeps a time already on the grid from rounding up a whole frame on
    // floating-point noise; 0.11 s is frame 3.3 and gives frame 4, 0.133 s.
    return std::ceil(time / kFrame - 1e-6) * kFrame;
}

namespace {

void addOnce(QList<double> &times, double time)
{
    if (std::none_of(times.begin(), times.end(), [&](double t) { return std::abs(t - time) < 1e-6; }))
        times.append(time);
}

QList<double> edges(const Project &project, const BuiltComposition &built)
{
    QList<double> found;
    for (const av::CompositorInstruction &instruction : built.videoComposition.instructions)
        found << instruction.timeRange().start.seconds();
    for (const Track &track : project.tracks) {
        if (track.kind == TrackKind::text) {
            for (const Clip &clip : track.clips)
                found << clip.timelineStart << clip.end();
        }
        if (track.subtitles) {
            for (const CaptionBar &bar : track.subtitles->bars)
                found << bar.start << bar.end;
        }
    }
    return found;
}

} // namespace

SampleTimes sampleTimes(const Project &project, const BuiltComposition &built, SeededRandom &random,
                        int randomCount, int mostCuts)
{
    const double duration = built.duration;
    SampleTimes times;
    for (double edge : edges(project, built)) {
        const double cut = SampleTimes::frameAtOrAfter(edge);
        if (cut > 0 && cut < duration - 1e-9)
            addOnce(times.cuts, cut);
    }
    // A negative count keeps every cut and draws nothing from the random stream.
    while (mostCuts >= 0 && times.cuts.size() > mostCuts)
        times.cuts.removeAt(random.integer(0, int(times.cuts.size()) - 1));
    std::sort(times.cuts.begin(), times.cuts.end());
    for (double cut : std::as_const(times.cuts)) {
        addOnce(times.all, cut);
        addOnce(times.all, cut - SampleTimes::kFrame);
    }
    for (int i = 0; i < randomCount; ++i)
        addOnce(times.all, random.onGrid(0, duration, SampleTimes::kFrame));
    addOnce(times.all, 0);
    std::sort(times.all.begin(), times.all.end());
    // Appended after sorting because it is the latest time; it need not lie on the grid.
    addOnce(times.all, duration);
    return times;
}
