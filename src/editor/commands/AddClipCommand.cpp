/*
 * Adds a clip to a track as one named step and selects it. addClip() runs the pure edit
 * withClipAdded() on the current project; that edit checks the track, the media and the length,
 * places the clip in its own copy and then checks where it ends. A refusal at any of these points
 * leaves the document as it was. The selection follows the commit, since the document does not
 * hold the clip before it.
 */
#include "editor/commands/AddClipCommand.h"

#include "editor/commands/MediaFit.h"
#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "model/Try.h"
#include "model/text/TimeFormat.h"

namespace {

// The window's sentence names the track and the media; the command line's adds place and length:
// "No room on Video 1 near 0:04.00 for 0:02.50 of NAME."
Error noRoom(const NewClip &added, EditRoad road)
{
    if (road == EditRoad::window)
        return {QStringLiteral("No room on ") + added.track.name + QStringLiteral(" for ")
                + added.asset.displayName + QLatin1Char('.')};
    return {noRoomNear(added.track, added.at) + QStringLiteral(" for ")
            + TimeFormat::timecode(added.clip.length(), true) + QStringLiteral(" of ")
            + added.asset.displayName + QLatin1Char('.')};
}

} // namespace

Result<void> mayAddTo(const Project &project, const Track &track, EditRoad road)
{
    // The kind is checked before the lock, so a locked text track is refused for its kind.
    if (track.kind == TrackKind::subtitles || track.kind == TrackKind::text)
        return Error {track.name + QStringLiteral(" is a ") + trackKindName(track.kind).toLower()
                      + QStringLiteral(" track; use text-add or the caption commands there.")};
    return requireUnlocked(project, track, road);
}

Result<Project> withClipAdded(Project project, const NewClip &added, EditRoad road)
{
    // The project's own track is preferred to the request's copy, whose lock may be out of date.
    const Track *now = project.track(added.track.id);
    TRY(mayAddTo(project, now ? *now : added.track, road));
    TRY(mediaFitsTrack(added.asset, added.track.kind, MediaArrival::added));
    TRY(longEnough(added.clip.length()));
    if (!project.assets.contains(added.asset.id))
        project.assets.insert(added.asset.id, added.asset);
    if (!project.place(added.clip, added.track.id, added.at))
        return noRoom(added, road);
    // Checked after placing, because on a magnetic track the new clip also moves the track's end.
    TRY(endsWithinTimeline(project, added.clip.id));
    project.clampAudioToTimeline();
    return project;
}

Result<Placement> addClip(AppState &state, const NewClip &added, EditRoad road)
{
    TRY_LET(const Project next, withClipAdded(documentState(state).project(), added, road));
    documentState(state).commitEdit(next,
                                    added.track.kind == TrackKind::audio ? QStringLiteral("Add Audio")
                                                                         : QStringLiteral("Add Clip"));
    selectionState(state).select(added.clip.id);
    return Placement {added.clip.id, added.at};
}
