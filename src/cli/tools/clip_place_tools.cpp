// Trim and move: where a clip sits on the timeline. A magnetic track keeps its clips packed, so a
// trim ripples the clips after it and a move reorders; on a free track clips keep their own times
// and never overlap, so a trim stops at a neighbour and a move lands at the nearest spot that fits.
#include "ClipEdits.h"

#include "editor/AppState.h"
#include "editor/MediaFit.h"
#include "model/TimelineTolerances.h"

#include <cmath>

namespace {

using ClipEdits::timecode;

// The trim asked for, each edge optional.
struct Edges
{
    std::optional<double> start, end, in, out;
};

Result<Edges> edgesOf(const AppState &state, const ToolArgs &args)
{
    Edges edges;
    for (auto [name, field] : {std::pair {"start", &Edges::start}, std::pair {"end", &Edges::end}}) {
        Result<std::optional<double>> time = Toolbox::time(state, args, QString::fromLatin1(name));
        if (!time)
            return time.error();
        edges.*field = *time;
    }
    for (auto [name, field] : {std::pair {"in", &Edges::in}, std::pair {"out", &Edges::out}}) {
        Result<std::optional<double>> number = args.double_(QString::fromLatin1(name));
        if (!number)
            return number.error();
        edges.*field = *number;
    }
    if (!edges.start && !edges.end && !edges.in && !edges.out)
        return Error {QStringLiteral("Give start, end, in or out.")};
    return edges;
}

// The clip with its new edges: the source follows a timeline edge, and in/out override that.
Clip trimmed(Clip clip, const Edges &edges)
{
    const double end = clip.end();
    if (edges.start) {
        clip.sourceStart += *edges.start - clip.timelineStart;
        clip.timelineStart = *edges.start;
    }
    if (edges.end)
        clip.sourceEnd += *edges.end - end;
    clip.sourceStart = edges.in.value_or(clip.sourceStart);
    clip.sourceEnd = edges.out.value_or(clip.sourceEnd);
    return clip;
}

// Refuses a trimmed clip that leaves its file, gets too short, starts before 0 or, on a free
// track, reaches over a neighbour; otherwise the clip with its out point kept inside the file.
Result<Clip> checked(const AppState &state, const Toolbox::ClipRef &found, Clip clip)
{
    const double limit = state.project().maxSourceTime(found.clip);
    if (!(clip.sourceStart >= 0 && clip.sourceEnd <= limit + kTimeTolerance))
        return Error {QStringLiteral("The source only runs 0\u2013") + timecode(limit)
                      + QStringLiteral("; asked for ") + timecode(clip.sourceStart) + QStringLiteral("\u2013")
                      + timecode(clip.sourceEnd) + QLatin1Char('.')};
    clip.sourceEnd = std::min(clip.sourceEnd, limit);
    if (const Result<void> longer = ClipEdits::longEnough(clip.length()); !longer)
        return longer.error();
    if (!(clip.timelineStart >= 0))
        return Error {QStringLiteral("The clip cannot start before 0.")};
    if (found.track.isMagnetic)
        return clip;
    if (const Result<void> within = ClipEdits::withinTimeline(QStringLiteral("start"), clip.timelineStart);
        !within)
        return within.error();
    if (const Result<void> within = ClipEdits::withinTimeline(QStringLiteral("end"), clip.end()); !within)
        return within.error();
    const Track::Neighbors room = found.track.neighbors(clip.id);
    if (room.previousEnd - kTimeTolerance > clip.timelineStart
        || clip.end() > room.nextStart + kTimeTolerance)
        return Error {QStringLiteral("That would overlap a neighbor; this clip can span ")
                      + Toolbox::offeredSpan(room.previousEnd, room.nextStart, kTimeTolerance)
                      + QLatin1Char('.')};
    return clip;
}

Result<ToolResult> trim(AppState &state, const ToolArgs &args)
{
    const Result<Toolbox::ClipRef> found = ClipEdits::unlockedClip(state, args);
    if (!found)
        return found.error();
    const Result<Edges> edges = edgesOf(state, args);
    if (!edges)
        return edges.error();
    const Result<Clip> clip = checked(state, *found, trimmed(found->clip, *edges));
    if (!clip)
        return clip.error();
    Project next = state.project();
    next.updateClip(clip->id, [&](Clip &c) {
        c.sourceStart = clip->sourceStart;
        c.sourceEnd = clip->sourceEnd;
        c.timelineStart = clip->timelineStart;
    });
    next.clampAudioToTimeline();
    if (const Result<void> within = ClipEdits::endsWithinTimeline(next, clip->id); !within)
        return within.error();
    state.commit(next, QStringLiteral("Trim Clip"));
    const Result<Toolbox::ClipRef> landed = ClipEdits::committedClip(state, clip->id);
    if (!landed)
        return landed.error();
    std::optional<QString> note;
    if (edges->start && landed->track.isMagnetic)
        note = QStringLiteral(
                   "Magnetic track: the clip stays packed against its neighbors; its head was trimmed by ")
            + timecode(std::abs(*edges->start - found->clip.timelineStart)) + QLatin1Char('.');
    return ToolResult::json(ClipEdits::view(state, *landed), note);
}

// Whether the clip may go to another track at all, in the order the refusals are checked.
Result<void> mayGo(const AppState &state, const Toolbox::ClipRef &found, const Track &destination)
{
    if (const Result<void> unlocked = Toolbox::requireUnlocked(state, destination); !unlocked)
        return unlocked;
    const Clip &clip = found.clip;
    if (destination.kind == TrackKind::subtitles)
        return Error {destination.name + QStringLiteral(" holds subtitle bars, not clips.")};
    if ((destination.kind == TrackKind::text) != clip.isText())
        return Error {
            QStringLiteral("Text clips live on text tracks and media clips on video or audio tracks.")};
    if (clip.isPlaceholder() && destination.kind != found.track.kind)
        return Error {QStringLiteral("A placeholder stays on its kind of track.")};
    const auto asset = state.project().assets.constFind(clip.assetID);
    if (clip.isPlaceholder() || clip.isText() || asset == state.project().assets.constEnd())
        return {};
    return mediaFitsTrack(*asset, destination.kind, MediaArrival::moved);
}

// The project with the clip moved within its own track: taken out, then put back at the free
// spot nearest `to` (its old start when none fits) or at the magnetic insertion point of `to`.
Project movedWithin(const AppState &state, const Toolbox::ClipRef &found, double to)
{
    Project next = state.project();
    const Project::ClipLocation at = *next.locate(found.clip.id);
    Track &track = next.tracks[at.track];
    Clip clip = track.clips.takeAt(at.clip);
    if (track.isMagnetic) {
        track.clips.insert(track.insertionIndex(to), clip);
    } else {
        clip.timelineStart = track.freeStart(clip.length(), to).value_or(clip.timelineStart);
        track.clips.append(clip);
    }
    track.normalize();
    return next;
}

Result<Project> movedAcross(const AppState &state, const Toolbox::ClipRef &found, const Track &destination,
                            double to)
{
    if (const Result<void> allowed = mayGo(state, found, destination); !allowed)
        return allowed.error();
    Project next = state.project();
    next.removeClip(found.clip.id);
    if (!next.place(found.clip, destination.id, to))
        return Error {ClipEdits::noRoomNear(destination, to) + QLatin1Char('.')};
    return next;
}

// The destination: the named track, else the clip's own.
Result<Track> destinationOf(const AppState &state, const ToolArgs &args, const Track &own)
{
    const std::optional<QString> reference = args.string(QStringLiteral("track"));
    if (!reference)
        return own;
    return Toolbox::resolveTrack(state, *reference);
}

Result<ToolResult> move(AppState &state, const ToolArgs &args)
{
    const Result<Toolbox::ClipRef> found = ClipEdits::unlockedClip(state, args);
    if (!found)
        return found.error();
    const Result<double> to = Toolbox::requiredTime(state, args, QStringLiteral("to"));
    if (!to)
        return to.error();
    if (const Result<void> within = ClipEdits::onTimeline(QStringLiteral("to"), *to); !within)
        return within.error();
    const Result<Track> destination = destinationOf(state, args, found->track);
    if (!destination)
        return destination.error();
    Result<Project> moved = destination->id == found->track.id
        ? Result<Project>(movedWithin(state, *found, *to))
        : movedAcross(state, *found, *destination, *to);
    if (!moved)
        return moved.error();
    Project &next = moved.value();
    if (const Result<void> within = ClipEdits::endsWithinTimeline(next, found->clip.id); !within)
        return within.error();
    next.clampAudioToTimeline();
    state.commit(next, QStringLiteral("Move Clip"));
    const Result<Toolbox::ClipRef> landed = ClipEdits::committedClip(state, found->clip.id);
    if (!landed)
        return landed.error();
    return ToolResult::json(ClipEdits::view(state, *landed), Toolbox::placementNote(landed->clip, *to));
}

} // namespace

Tool ClipEdits::trimTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_trim"),
        QStringLiteral(
            "Move a clip's edges. start/end are timeline times (the source follows); in/out are source "
            "times (the timeline start stays). On a magnetic track the clips after it ripple."),
        {
            {QStringLiteral("clip"), clipParameter()},
            {QStringLiteral("start"), ToolSchema::time(QStringLiteral("New timeline start."))},
            {QStringLiteral("end"), ToolSchema::time(QStringLiteral("New timeline end."))},
            {QStringLiteral("in"),
             ToolSchema::prop(QStringLiteral("number"),
                              QStringLiteral("New source in point (seconds into the file)."))},
            {QStringLiteral("out"),
             ToolSchema::prop(QStringLiteral("number"), QStringLiteral("New source out point."))},
        },
        {QStringLiteral("clip")}, [&state](const ToolArgs &args) { return trim(state, args); });
}

Tool ClipEdits::moveTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_move"),
        QStringLiteral(
            "Move a clip to a time, optionally onto another track of the same kind. On a magnetic track "
            "this reorders; on a free track it lands at the nearest spot that fits."),
        {
            {QStringLiteral("clip"), clipParameter()},
            {QStringLiteral("to"), ToolSchema::time(QStringLiteral("Timeline time for the clip's start."))},
            {QStringLiteral("track"),
             ToolSchema::prop(QStringLiteral("string"),
                              QStringLiteral("Destination track (default: its own)."))},
        },
        {QStringLiteral("clip"), QStringLiteral("to")},
        [&state](const ToolArgs &args) { return move(state, args); });
}
