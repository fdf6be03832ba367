/*
 * Places clips one after another while keeping, for each track met, a layout that later placements
 * start from. place() finds the track, gets its layout, and hands both to the magnetic or the free
 * path; each path changes the clip list and then brings the layout in line with it. The room is
 * built only when a free start is first asked for, and is dropped or rebuilt when a change can't
 * be followed in place.
 */
#include "model/project/Placing.h"

#include <algorithm>

namespace {

double midpoint(const Clip &clip)
{
    return clip.timelineStart + clip.length() * 0.5;
}

bool startsEarlier(const Clip &a, const Clip &b)
{
    return a.timelineStart < b.timelineStart;
}

// Packed from 0 as Track::normalize() packs, every clip of a length that is not negative.
bool packedForward(const ClipList &clips)
{
    // Starts are compared exactly: clips of 2 s and 3 s must start at 0 and 2. The negated test
    // also turns away a length that is not a number.
    double time = 0;
    for (const Clip &c : clips) {
        if (c.timelineStart != time || !(c.length() >= 0))
            return false;
        time += c.length();
    }
    return true;
}

std::optional<double> latestEnd(const ClipList &clips)
{
    // Begins with the first clip's own end rather than 0, so a track whose clips all end before 0
    // keeps its negative end.
    std::optional<double> latest;
    for (const Clip &c : clips)
        latest = std::max(latest.value_or(c.end()), c.end());
    return latest;
}

} // namespace

Placing::Placing(Project &project)
    : m_project(project)
{
}

Placing::Layout &Placing::layout(const Track &track)
{
    // The reference returned points into the hash, so it must not be used once another track's
    // layout is added or this one is removed.
    const auto known = m_layouts.find(track.id);
    if (known != m_layouts.end())
        return *known;
    Layout made;
    made.ordered = track.isMagnetic ? packedForward(track.clips) : track.clips.inStartOrder();
    made.latestEnd = latestEnd(track.clips);
    return *m_layouts.insert(track.id, made);
}

FreeRoom &Placing::room(const Track &track, Layout &known)
{
    // Built from the clips the track holds at this moment, so a caller about to add a clip asks
    // for the room first and then takes the clip out of it with occupy().
    if (!known.room)
        known.room.emplace(track.clips);
    return *known.room;
}

double Placing::end(const Track &track)
{
    if (track.kind == TrackKind::subtitles)
        return track.end();
    return layout(track).latestEnd.value_or(0);
}

std::optional<double> Placing::freeStart(const Track &track, double length, double near)
{
    return room(track, layout(track)).nearestStart(length, near, std::nullopt);
}

std::optional<QUuid> Placing::place(Clip clip, const QUuid &trackID, double at)
{
    Track *target = m_project.track(trackID);
    if (!target)
        return std::nullopt;
    Layout &known = layout(*target);
    // Only the free path can refuse; a magnetic track takes the clip at any time.
    if (target->isMagnetic) {
        placeMagnetic(*target, known, clip, at);
    } else if (!placeFree(*target, known, clip, at)) {
        return std::nullopt;
    }
    return clip.id;
}

void Placing::placeMagnetic(Track &track, Layout &known, const Clip &clip, double at)
{
    ClipList &clips = track.clips;
    if (!known.ordered) {
        clips.insert(track.insertionIndex(at), clip);
        track.normalize();
        // `known` refers to the entry removed here, so nothing may touch it afterwards. The next
        // call learns the track afresh from its normalised clips.
        m_layouts.remove(track.id);
        return;
    }
    // Midpoints never decrease on a packed track, so the first one after `at` is found by halves;
    // a time after the last one (or not a number) goes to the end, as the walk would put it.
    qsizetype index = clips.size();
    // With clips at 0 to 2 and 2 to 6 the midpoints are 1 and 4: a time of 3 gives index 1,
    // between them, and a time of 4 or more gives index 2, the end.
    if (!clips.isEmpty() && at < midpoint(clips.constLast())) {
        index = std::partition_point(clips.cbegin(), clips.cend(),
                                     [at](const Clip &c) { return !(at < midpoint(c)); })
            - clips.cbegin();
    }
    clips.insert(index, clip);
    // The packing's own sums: each start is the end of the clip before, from 0.
    double time = index == 0 ? 0 : clips.at(index - 1).end();
    // Clips before `index` keep their starts; the new one and those after it are laid end to end.
    for (qsizetype i = index; i < clips.size(); ++i) {
        clips[i].timelineStart = time;
        time += clips.at(i).length();
    }
    // A clip of negative length breaks the packing, so later placements look at the whole track,
    // and the last clip may no longer have the latest end.
    known.ordered = clip.length() >= 0;
    known.latestEnd = known.ordered ? std::optional<double>(clips.constLast().end()) : latestEnd(clips);
    // The room can follow only a clip added at the end, where `time` is now that clip's end.
    // Anywhere else later clips have moved, so the room is dropped until asked for again.
    if (known.room
        && !(index == clips.size() - 1 && known.room->occupy(clips.constLast().timelineStart, time)))
        known.room.reset();
}

bool Placing::placeFree(Track &track, Layout &known, Clip clip, double at)
{
    // Asked before the track is touched, so a refusal leaves its clips as they were.
    const std::optional<double> start = room(track, known).nearestStart(clip.length(), std::max(at, 0.0), {});
    if (!start)
        return false;
    clip.timelineStart = *start;
    ClipList &clips = track.clips;
    if (known.ordered) {
        // The clip goes after those with the same start, where a stable sort would leave one that
        // had been appended.
        clips.insert(std::upper_bound(clips.cbegin(), clips.cend(), clip, startsEarlier) - clips.cbegin(),
                     clip);
    } else {
        clips.append(clip);
        track.normalize();
        known.ordered = true;
    }
    // The clip is already in the list here, so a room built anew accounts for it too.
    if (!known.room->occupy(clip.timelineStart, clip.end()))
        known.room.emplace(clips);
    known.latestEnd = std::max(known.latestEnd.value_or(clip.end()), clip.end());
    return true;
}
