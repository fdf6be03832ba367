/*
 * Works out a trim on a copy of the project and commits the copy only if no limit refuses it.
 * trimClip passes the stored project to trimmedProject, which finds the clip, tests its track's
 * lock and has checkedTrim compare the edges from withEdges with those of trimLimits. The checks
 * that need the whole updated project come last, still on the copy, so a refusal at any stage
 * leaves the stored project alone.
 */
#include "TrimCommand.h"

#include "DocumentState.h"
#include "TimelineLimits.h"
#include "TrackCommands.h"
#include "model/TimeFormat.h"
#include "model/TimelineTolerances.h"

namespace {

QString timeText(double seconds)
{
    return TimeFormat::timecode(seconds, true);
}

// The clip with its new edges: the source follows a timeline edge, and in/out override that.
Clip withEdges(Clip clip, const ClipTrim &trim)
{
    // Taken before the start moves, so the end's shift is measured from the untrimmed clip. A clip
    // at 10 s that plays source 2 to 7 ends at 15: a start of 11 moves the source start to 3, and
    // an end of 14 moves the source end to 6.
    const double end = clip.end();
    if (trim.start) {
        clip.sourceStart += *trim.start - clip.timelineStart;
        clip.timelineStart = *trim.start;
    }
    if (trim.end)
        clip.sourceEnd += *trim.end - end;
    // Applied last, so a given in or out point replaces what the timeline edges worked out.
    clip.sourceStart = trim.in.value_or(clip.sourceStart);
    clip.sourceEnd = trim.out.value_or(clip.sourceEnd);
    return clip;
}

// The clip with the trim's edges, its out point kept inside its file, or the refusal, in the order
// the limits are checked.
Result<Clip> checkedTrim(const Clip &clip, const ClipTrim &trim, const TrimLimits &limits)
{
    Clip trimmed = withEdges(clip, trim);
    const double limit = limits.maxSource;
    // Negated so that a NaN edge is refused rather than slipping through the comparisons.
    if (!(trimmed.sourceStart >= 0 && trimmed.sourceEnd <= limit + kTimeTolerance))
        return Error {QStringLiteral("The source only runs 0\u2013") + timeText(limit)
                      + QStringLiteral("; asked for ") + timeText(trimmed.sourceStart)
                      + QStringLiteral("\u2013") + timeText(trimmed.sourceEnd) + QLatin1Char('.')};
    // An end past the file by no more than the tolerance was accepted above; it is cut back here,
    // before the length is measured, so the length checked is the one stored.
    trimmed.sourceEnd = std::min(trimmed.sourceEnd, limit);
    if (const Result<void> longer = longEnough(trimmed.length()); !longer)
        return longer.error();
    if (!(trimmed.timelineStart >= 0))
        return Error {QStringLiteral("The clip cannot start before 0.")};
    // Neighbours do not limit a clip on a magnetic track; its end is checked by trimmedProject
    // after the update.
    if (limits.magnetic)
        return trimmed;
    if (const Result<void> within = withinTimeline(QStringLiteral("start"), trimmed.timelineStart); !within)
        return within.error();
    if (const Result<void> within = withinTimeline(QStringLiteral("end"), trimmed.end()); !within)
        return within.error();
    // With room from 5 to 12, a clip from 5 to 12 fits and one starting at 4 is refused. The
    // tolerance keeps rounding from turning clips that touch into an overlap.
    if (limits.room.previousEnd - kTimeTolerance > trimmed.timelineStart
        || trimmed.end() > limits.room.nextStart + kTimeTolerance)
        return Error {QStringLiteral("That would overlap a neighbor; this clip can span ")
                      + offeredSpan(limits.room.previousEnd, limits.room.nextStart, kTimeTolerance)
                      + QLatin1Char('.')};
    return trimmed;
}

} // namespace

TrimLimits trimLimits(const Project &project, const Track &track, const Clip &clip)
{
    return {project.maxSourceTime(clip), track.isMagnetic, track.neighbors(clip.id)};
}

Result<Project> trimmedProject(const Project &project, const ClipTrim &trim, EditRoad road)
{
    const std::optional<Project::ClipLocation> at = project.locate(trim.clipID);
    // An unknown clip is no refusal: the project comes back unchanged.
    if (!at)
        return project;
    const Track &track = project.tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    if (const Result<void> unlocked = requireUnlocked(project, track, road); !unlocked)
        return unlocked.error();
    const Result<Clip> trimmed = checkedTrim(clip, trim, trimLimits(project, track, clip));
    if (!trimmed)
        return trimmed.error();
    Project next = project;
    // Only the three edges are copied over, so the clip's other fields stay as they are in `next`.
    next.updateClip(clip.id, [&](Clip &c) {
        c.sourceStart = trimmed->sourceStart;
        c.sourceEnd = trimmed->sourceEnd;
        c.timelineStart = trimmed->timelineStart;
    });
    next.clampAudioToTimeline();
    // Checked on the finished copy, because the update and the audio clamp can both affect where
    // the clip ends.
    if (const Result<void> within = endsWithinTimeline(next, clip.id); !within)
        return within.error();
    return next;
}

Result<void> trimClip(AppState &state, const ClipTrim &trim, EditRoad road, std::optional<double> seekTo)
{
    const Result<Project> next = trimmedProject(documentState(state).project(), trim, road);
    if (!next)
        return next.error();
    documentState(state).commit(*next, QStringLiteral("Trim Clip"), seekTo);
    return {};
}
