#include "model/project/Track.h"

#include "model/project/FreeRoom.h"
#include "model/project/TimelineTolerances.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

} // namespace

double Track::end() const
{
    if (kind == TrackKind::subtitles)
        return subtitles ? subtitles->end() : 0;
    std::optional<double> latest;
    for (const Clip &c : clips)
        latest = std::max(latest.value_or(c.end()), c.end());
    return latest.value_or(0);
}

const Clip *Track::clip(const QUuid &clipID) const
{
    for (const Clip &c : clips) {
        if (c.id == clipID)
            return &c;
    }
    return nullptr;
}

Clip *Track::clip(const QUuid &clipID)
{
    for (Clip &c : clips) {
        if (c.id == clipID)
            return &c;
    }
    return nullptr;
}

std::optional<qsizetype> Track::clipIndex(double time) const
{
    for (qsizetype i = 0; i < clips.size(); ++i) {
        if (clips[i].covers(time))
            return i;
    }
    return std::nullopt;
}

Track::Neighbors Track::neighbors(const QUuid &clipID) const
{
    const Clip *self = clip(clipID);
    if (!self)
        return {0, kInfinity};
    std::optional<double> previousEnd;
    double nextStart = kInfinity;
    for (const Clip &other : clips) {
        if (other.id == clipID)
            continue;
        if (other.end() <= self->timelineStart + kTimeTolerance)
            previousEnd = std::max(previousEnd.value_or(other.end()), other.end());
        if (other.timelineStart >= self->end() - kTimeTolerance)
            nextStart = std::min(nextStart, other.timelineStart);
    }
    return {previousEnd.value_or(0), nextStart};
}

qsizetype Track::insertionIndex(double time) const
{
    for (qsizetype i = 0; i < clips.size(); ++i) {
        if (time < clips[i].timelineStart + clips[i].length() * 0.5)
            return i;
    }
    return clips.size();
}

std::optional<double> Track::freeStart(double length, double near, const std::optional<QUuid> &excluding,
                                       std::optional<double> limit) const
{
    return FreeRoom(clips, excluding).nearestStart(length, near, limit);
}

void Track::normalize()
{
    if (!isMagnetic) {
        // Most edits leave a free track in order; checking first spares the list a detach.
        const auto startsEarlier
            = [](const Clip &a, const Clip &b) { return a.timelineStart < b.timelineStart; };
        if (!std::is_sorted(clips.cbegin(), clips.cend(), startsEarlier))
            std::stable_sort(clips.begin(), clips.end(), startsEarlier);
        return;
    }
    // Writing detaches the list: an already packed track keeps sharing its storage.
    double time = 0;
    bool packed = true;
    for (const Clip &c : std::as_const(clips)) {
        packed = packed && c.timelineStart == time;
        time += c.length();
    }
    if (packed)
        return;
    time = 0;
    for (Clip &c : clips) {
        c.timelineStart = time;
        time += c.length();
    }
}
