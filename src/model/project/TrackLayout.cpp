#include "model/project/Track.h"

#include "model/project/FreeRoom.h"
#include "model/project/TimelineTolerances.h"

#include <algorithm>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

bool startsEarlier(const Clip &a, const Clip &b)
{
    return a.timelineStart < b.timelineStart;
}

// Whether the clips but the one at `skipped` are in order of start.
bool sortedWithout(const ClipList &clips, qsizetype skipped)
{
    const Clip *previous = nullptr;
    for (auto c = clips.begin(); c != clips.end(); ++c) {
        if (c.index() == skipped)
            continue;
        if (previous && startsEarlier(*c, *previous))
            return false;
        previous = &*c;
    }
    return true;
}

// When one clip alone is out of order, moves it to where a stable sort puts it: after the clips
// of its start that stood before it and before those that stood after. False when more are.
bool reinsertOneOutOfPlace(ClipList &clips)
{
    const ClipList &reading = clips;
    const auto descent = std::is_sorted_until(reading.begin(), reading.end(), startsEarlier);
    for (const qsizetype candidate : {descent.index(), descent.index() - 1}) {
        if (!sortedWithout(reading, candidate))
            continue;
        Clip moved = clips.takeAt(candidate);
        const auto first = std::lower_bound(reading.begin(), reading.end(), moved, startsEarlier);
        const auto last = std::upper_bound(first, reading.end(), moved, startsEarlier);
        clips.insert(std::clamp(candidate, first.index(), last.index()), std::move(moved));
        return true;
    }
    return false;
}

} // namespace

double Track::end() const
{
    if (kind == TrackKind::subtitles)
        return subtitles ? subtitles->end() : 0;
    return clips.latestEnd().value_or(0);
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
    // Found through the const list, so that only the found clip's chunk is copied for writing.
    const ClipList &reading = clips;
    const auto found
        = std::find_if(reading.begin(), reading.end(), [&](const Clip &c) { return c.id == clipID; });
    return found == reading.end() ? nullptr : &clips[found.index()];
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
    if (!excluding && clips.inStartOrder())
        return FreeRoom::nearestStartAround(clips, length, near, limit);
    return FreeRoom(clips, excluding).nearestStart(length, near, limit);
}

void Track::normalize()
{
    if (!isMagnetic) {
        // Most edits leave a free track in order, and a move leaves one clip out of place: putting
        // that one back keeps every other chunk of the list shared with the version before.
        if (!clips.inStartOrder() && !reinsertOneOutOfPlace(clips))
            std::stable_sort(clips.begin(), clips.end(), startsEarlier);
        return;
    }
    // Only the clips whose start changes are written: the rest keep sharing their storage.
    double time = 0;
    for (qsizetype i = 0; i < clips.size(); ++i) {
        const Clip &c = std::as_const(clips)[i];
        const double length = c.length();
        if (c.timelineStart != time)
            clips[i].timelineStart = time;
        time += length;
    }
}
