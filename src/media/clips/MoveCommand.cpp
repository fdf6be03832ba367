#include "media/clips/MoveCommand.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "media/clips/MediaFit.h"
#include "model/Try.h"

#include <algorithm>

namespace {

// Puts `clip` on a free track where a stable sort by start puts a clip added last: after every
// clip that starts no later. Put there at once, the chunks of the list that the clip does not
// reach stay shared with the version before (appended, it would copy the last one).
void insertInOrder(Track &track, const Clip &clip)
{
    const ClipList &clips = track.clips;
    const auto after = std::upper_bound(clips.begin(), clips.end(), clip.timelineStart,
                                        [](double start, const Clip &c) { return start < c.timelineStart; });
    track.clips.insert(after.index(), clip);
    track.normalize();
}

// The clip put back on `track`, which it has just left: at the slot or the insertion point of
// `to` on a magnetic track, else at the nearest free start. False when a free track has no room.
bool landed(Track &track, Clip clip, const ClipMove &move)
{
    if (track.isMagnetic) {
        const qsizetype index = move.slot ? std::clamp<qsizetype>(*move.slot, 0, track.clips.size())
                                          : track.insertionIndex(move.to);
        track.clips.insert(index, clip);
    } else {
        const std::optional<double> start = track.freeStart(clip.length(), move.to);
        if (!start)
            return false;
        clip.timelineStart = *start;
        insertInOrder(track, clip);
        return true;
    }
    track.normalize();
    return true;
}

// Along its own track: taken out and put back, at its old start when no free start fits.
Project movedWithin(Project next, const Project::ClipLocation &at, const ClipMove &move)
{
    Track &track = next.tracks[at.track];
    const Clip clip = track.clips.takeAt(at.clip);
    if (!landed(track, clip, move))
        insertInOrder(track, clip);
    return next;
}

Result<Project> movedAcross(Project next, const Clip &clip, const ClipMove &move)
{
    next.removeClip(clip.id);
    Track &destination = *next.track(move.trackID);
    if (!landed(destination, clip, move))
        return Error {noRoomNear(destination, move.to) + QLatin1Char('.')};
    return next;
}

} // namespace

Result<void> mayMoveTo(const Project &project, const Clip &clip, const Track &from, const Track &destination)
{
    if (const Result<void> unlocked = requireUnlocked(project, destination); !unlocked)
        return unlocked;
    if (destination.kind == TrackKind::subtitles)
        return Error {destination.name + QStringLiteral(" holds subtitle bars, not clips.")};
    if ((destination.kind == TrackKind::text) != clip.isText())
        return Error {
            QStringLiteral("Text clips live on text tracks and media clips on video or audio tracks.")};
    if (clip.isPlaceholder() && destination.kind != from.kind)
        return Error {QStringLiteral("A placeholder stays on its kind of track.")};
    const auto asset = project.assets.constFind(clip.assetID);
    if (clip.isPlaceholder() || clip.isText() || asset == project.assets.constEnd())
        return {};
    return mediaFitsTrack(*asset, destination.kind, MediaArrival::moved);
}

Result<Project> movedProject(const Project &project, const ClipMove &move)
{
    const std::optional<Project::ClipLocation> at = project.locate(move.clipID);
    const Track *destination = project.track(move.trackID);
    if (!at || !destination)
        return project;
    const Track &from = project.tracks.at(at->track);
    const Clip &clip = from.clips.at(at->clip);
    TRY(requireUnlocked(project, from));
    TRY(onTimeline(QStringLiteral("to"), move.to));
    const bool along = destination->id == from.id;
    if (!along)
        TRY(mayMoveTo(project, clip, from, *destination));
    Result<Project> moved = along ? movedWithin(project, *at, move) : movedAcross(project, clip, move);
    if (!moved)
        return moved;
    Project &next = moved.value();
    TRY(endsWithinTimeline(next, clip.id));
    next.clampAudioToTimeline();
    return moved;
}

Result<void> moveClip(AppState &state, const ClipMove &move)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(movedProject(document.project(), move), QStringLiteral("Move Clip"));
}
