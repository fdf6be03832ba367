#include "editor/commands/TimelineLimits.h"

#include "model/project/TimelineTolerances.h"
#include "model/text/TimeFormat.h"

#include <cmath>

namespace {

// The printed hundredth nearest `edge` on the inner side (`step` +1 moves up from a start, -1 down
// from an end), so that the printed time passes the same check as the edge itself.
double inwardHundredth(double edge, double tolerance, int step)
{
    const double nearest = std::round(edge * 100);
    const double printed = nearest / 100;
    const bool outside = step > 0 ? printed < edge - tolerance : printed > edge + tolerance;
    return outside ? (nearest + step) / 100 : printed;
}

} // namespace

Result<void> withinTimeline(const QString &name, double time)
{
    if (time > kMaximumTimelineDuration)
        return Error {name + QStringLiteral(" must be ") + QString::number(qint64(kMaximumTimelineDuration))
                      + QStringLiteral(" or earlier.")};
    return {};
}

Result<void> onTimeline(const QString &name, double time)
{
    if (!(time >= 0))
        return Error {name + QStringLiteral(" must be 0 or later.")};
    return withinTimeline(name, time);
}

Result<void> longEnough(double length)
{
    if (!(length >= kShortestPiece))
        return Error {QStringLiteral("The clip would be shorter than 0.1 s.")};
    return {};
}

Result<void> endsWithinTimeline(const Project &next, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = next.locate(clipID);
    if (!at)
        return {};
    const Track &track = next.tracks.at(at->track);
    if (const Result<void> within
        = withinTimeline(QStringLiteral("The clip's end"), track.clips.at(at->clip).end());
        !within)
        return within;
    // A magnetic track packs the clips after it, so a clip that grows or arrives pushes them on.
    if (track.isMagnetic)
        return withinTimeline(QStringLiteral("The track's end"), track.end());
    return {};
}

QString offeredSpan(double from, double to, double tolerance)
{
    const QString end = std::isinf(to) ? QStringLiteral("the end") : offeredMost(to, tolerance);
    return TimeFormat::timecode(inwardHundredth(from, tolerance, 1), true) + QStringLiteral("\u2013") + end;
}

QString offeredMost(double most, double tolerance)
{
    return TimeFormat::timecode(inwardHundredth(most, tolerance, -1), true);
}

QString noRoomNear(const Track &track, double time)
{
    return QStringLiteral("No room on ") + track.name + QStringLiteral(" near ")
        + TimeFormat::timecode(time, true);
}
