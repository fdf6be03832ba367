/*
 * Checks a clip against the rules of its track, places it in a copy of the project and commits
 * that copy. withClipAdded() works on values and stops at the first broken rule, so addClip()
 * reaches the document and the selection only when all of them hold.
 */
#include "media/clips/AddClipCommand.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "media/clips/MediaFit.h"
#include "model/Try.h"

Result<void> mayAddTo(const Project &project, const Track &track)
{
    if (track.kind == TrackKind::subtitles || track.kind == TrackKind::text)
        return Error {track.name + QStringLiteral(" is a ") + trackKindName(track.kind).toLower()
                      + QStringLiteral(" track; use text-add or the caption commands there.")};
    return requireUnlocked(project, track);
}

Result<Project> withClipAdded(Project project, const NewClip &added)
{
    // The project's own track is preferred, as its lock may have changed since the caller took a
    // copy.
    const Track *now = project.track(added.track.id);
    TRY(mayAddTo(project, now ? *now : added.track));
    TRY(mediaFitsTrack(added.asset, added.track.kind, MediaArrival::added));
    TRY(longEnough(added.clip.length()));
    if (!project.assets.contains(added.asset.id))
        project.assets.insert(added.asset.id, added.asset);
    if (!project.place(added.clip, added.track.id, added.at))
        return Error {refusal::NoRoom {refusal::NoRoom::For::clip, added.track.name, added.at,
                                       added.clip.length(), added.asset.displayName}};
    // Needs the clip in place to know its end; a refusal here just drops the changed copy.
    TRY(endsWithinTimeline(project, added.clip.id));
    project.clampAudioToTimeline();
    return project;
}

Result<Placement> addClip(AppState &state, const NewClip &added)
{
    TRY_LET(const Project next, withClipAdded(documentState(state).project(), added));
    documentState(state).commitEdit(next,
                                    added.track.kind == TrackKind::audio ? QStringLiteral("Add Audio")
                                                                         : QStringLiteral("Add Clip"));
    selectionState(state).select(added.clip.id);
    return Placement {added.clip.id, added.at};
}
