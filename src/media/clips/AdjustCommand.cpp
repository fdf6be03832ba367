/*
 * Turns a change of level or framing into a checked edit of the project. adjustClip() hands the
 * current project to adjustedProject(), which asks mayAdjust() first and then changes its own
 * copy, so a refusal reaches the commit in place of a project.
 */
#include "media/clips/AdjustCommand.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "model/Try.h"

Result<void> mayAdjust(const Project &project, const ClipAdjustment &adjustment)
{
    const std::optional<Project::ClipLocation> at = project.locate(adjustment.clipID);
    // A missing clip passes here because updating it later changes nothing, so callers need no
    // check of their own.
    if (!at)
        return {};
    const Track &track = project.tracks.at(at->track);
    if (const Result<void> unlocked = requireUnlocked(project, track); !unlocked)
        return unlocked;
    if (track.clips.at(at->clip).isText())
        return Error {QStringLiteral("Use text-set for text clips.")};
    if (adjustment.transform && track.kind != TrackKind::video)
        return Error {QStringLiteral("Scale, offset and crop apply to clips on video tracks.")};
    return {};
}

Result<Project> adjustedProject(Project project, const ClipAdjustment &adjustment)
{
    TRY(mayAdjust(project, adjustment));
    project.updateClip(adjustment.clipID, [&adjustment](Clip &clip) {
        // A value left out falls back to the clip's own, so a change of level alone keeps the
        // framing.
        clip.volume = adjustment.volume.value_or(clip.volume);
        clip.transform = adjustment.transform.value_or(clip.transform);
        clip.transform.clamp();
    });
    return project;
}

Result<void> adjustClip(AppState &state, const ClipAdjustment &adjustment, const QString &stepName)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(adjustedProject(document.project(), adjustment), stepName);
}
