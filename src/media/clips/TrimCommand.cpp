/*
 * Changes where a clip starts and ends, on the timeline and in its source. A trim is applied to a
 * copy of the clip, checked against the limits of its file, its neighbors and the timeline, and
 * written into a copy of the project only when it passes. trimClip() and resizeText() both take
 * this path and then commit; they differ in the wording of a clash and in how they commit. The
 * edges are seconds throughout.
 */
#include "media/clips/TrimCommand.h"

#include "editor/commands/TimelineLimits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "model/Try.h"
#include "model/project/TimelineTolerances.h"
#include "model/text/TimeFormat.h"

namespace {

QString timeText(double seconds)
{
    return TimeFormat::timecode(seconds, true);
}

// The clip with its new edges: the source follows a timeline edge, and in/out override that.
Clip withEdges(Clip clip, const ClipTrim &trim)
{
    const double end = clip.end();
    if (trim.start) {
        // Must come before the start is overwritten, as it needs the old one. A clip at 10 playing
        // 2 to 7 of its source and trimmed to start at 12 plays 4 to 7, and its end stays at 15.
        clip.sourceStart += *trim.start - clip.timelineStart;
        clip.timelineStart = *trim.start;
    }
    if (trim.end)
        clip.sourceEnd += *trim.end - end;
    // An in point alone leaves the timeline start in place, so the end moves: the clip at 10
    // playing 2 to 7, given an in point of 3, plays 4 seconds and ends at 14.
    clip.sourceStart = trim.in.value_or(clip.sourceStart);
    clip.sourceEnd = trim.out.value_or(clip.sourceEnd);
    return clip;
}

// How a refusal for want of room beside the clip reads: the span it may take, or, for the command
// line's new length of a text, the length it may reach before the next text.
enum class Clash { span, textLength };

Error clashRefusal(const Track &track, const Clip &clip, const TrimLimits &limits, Clash clash)
{
    // The longest length is measured from the text's own start: at 12 with the next text at 20, it
    // is 8 seconds. A clash on the other side gets the span sentence below.
    if (clash == Clash::textLength && clip.end() > limits.room.nextStart + kTimeTolerance)
        return Error {QStringLiteral("That would run into the next text on ") + track.name
                      + QStringLiteral("; it can last up to ")
                      + offeredMost(limits.room.nextStart - clip.timelineStart, kTimeTolerance)
                      + QLatin1Char('.')};
    return Error {QStringLiteral("That would overlap a neighbor; this clip can span ")
                  + offeredSpan(limits.room.previousEnd, limits.room.nextStart, kTimeTolerance)
                  + QLatin1Char('.')};
}

// The clip with the trim's edges, its out point kept inside its file, or the refusal, in the order
// the limits are checked.
Result<Clip> checkedTrim(const Track &track, const Clip &clip, const ClipTrim &trim, const TrimLimits &limits,
                         Clash clash)
{
    Clip trimmed = withEdges(clip, trim);
    const double limit = limits.maxSource;
    // Written as a negated condition so that a NaN edge, which fails each comparison, is refused
    // too.
    if (!(trimmed.sourceStart >= 0 && trimmed.sourceEnd <= limit + kTimeTolerance))
        return Error {QStringLiteral("The source only runs 0\u2013") + timeText(limit)
                      + QStringLiteral("; asked for ") + timeText(trimmed.sourceStart)
                      + QStringLiteral("\u2013") + timeText(trimmed.sourceEnd) + QLatin1Char('.')};
    // An out point past the file's end by less than the tolerance was let through above and is cut
    // back to the end here, before the length is measured.
    trimmed.sourceEnd = std::min(trimmed.sourceEnd, limit);
    TRY(longEnough(trimmed.length()));
    if (!(trimmed.timelineStart >= 0))
        return Error {QStringLiteral("The clip cannot start before 0.")};
    // Neighbors on a magnetic track make way when it packs, so the room between them is no limit.
    // The end on the timeline is checked in trimmed(), once the project is updated.
    if (limits.magnetic)
        return trimmed;
    TRY(withinTimeline(QStringLiteral("start"), trimmed.timelineStart));
    TRY(withinTimeline(QStringLiteral("end"), trimmed.end()));
    // Edges may cross by up to kTimeTolerance, so clips that merely touch do not count as
    // overlapping through rounding.
    if (limits.room.previousEnd - kTimeTolerance > trimmed.timelineStart
        || trimmed.end() > limits.room.nextStart + kTimeTolerance)
        return clashRefusal(track, trimmed, limits, clash);
    return trimmed;
}

Result<Project> trimmed(const Project &project, const ClipTrim &trim, Clash clash)
{
    const std::optional<Project::ClipLocation> at = project.locate(trim.clipID);
    // A clip that is gone gives the project back unchanged, not a refusal.
    if (!at)
        return project;
    const Track &track = project.tracks.at(at->track);
    const Clip &clip = track.clips.at(at->clip);
    TRY(requireUnlocked(project, track));
    TRY_LET(const Clip edges, checkedTrim(track, clip, trim, trimLimits(project, track, clip), clash));
    Project next = project;
    // Only the three edge values are copied over; the rest of the clip stays as the project has
    // it.
    next.updateClip(clip.id, [&](Clip &c) {
        c.sourceStart = edges.sourceStart;
        c.sourceEnd = edges.sourceEnd;
        c.timelineStart = edges.timelineStart;
    });
    next.clampAudioToTimeline();
    // Asked of the finished project, which covers magnetic tracks as well: checkedTrim() returned
    // for those before its own timeline checks.
    TRY(endsWithinTimeline(next, clip.id));
    return next;
}

} // namespace

TrimLimits trimLimits(const Project &project, const Track &track, const Clip &clip)
{
    return {project.maxSourceTime(clip), track.isMagnetic, track.neighbors(clip.id)};
}

Result<Project> trimmedProject(const Project &project, const ClipTrim &trim)
{
    return trimmed(project, trim, Clash::span);
}

Result<void> trimClip(AppState &state, const ClipTrim &trim, std::optional<double> seekTo)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(trimmedProject(document.project(), trim), QStringLiteral("Trim Clip"), seekTo);
}

Result<void> resizeText(AppState &state, const QUuid &clipID, double length)
{
    const std::optional<Project::ClipLocation> at = documentState(state).project().locate(clipID);
    // A text that no longer exists is passed over without an error or a commit.
    if (!at)
        return {};
    // Its end in the source, from which the end on the timeline follows.
    const double out
        = documentState(state).project().tracks.at(at->track).clips.at(at->clip).sourceStart + length;
    // Only the out point is given, so the text keeps its start: with a source start of 0 and a
    // length of 5, a text at 12 ends at 17.
    const ClipTrim trim {clipID, std::nullopt, std::nullopt, std::nullopt, out};
    // Calls trimmed() directly, because trimmedProject() would word a clash as a span instead of a
    // length.
    return documentState(state).commitEdit(trimmed(documentState(state).project(), trim, Clash::textLength),
                                           QStringLiteral("Resize Text"), std::nullopt, false);
}
