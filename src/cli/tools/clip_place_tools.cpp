// Trim and move: where a clip sits on the timeline. The tools read their arguments and answer with
// the clip; what a trim or a move may do, locked tracks and times out of range included, and the
// sentence of a refusal, are the editor's trim and move commands' (TrimCommand.h, MoveCommand.h),
// the same ones the timeline's drags commit through.
#include "ClipEdits.h"
#include "model/Try.h"

#include "media/clips/MoveCommand.h"
#include "media/clips/TrimCommand.h"

#include <cmath>

namespace {

using ClipEdits::timecode;

// Collects the edges the call gives into one ClipTrim for trimClip. An edge left out stays empty,
// and a time that can't be read returns its error before anything is changed.
Result<ClipTrim> edgesOf(const AppState &state, const ToolArgs &args, const QUuid &clipID)
{
    ClipTrim trim {clipID, {}, {}, {}, {}};
    for (auto [name, field] : {std::pair {"start", &ClipTrim::start}, std::pair {"end", &ClipTrim::end}}) {
        // Timeline times go through Toolbox::time, which needs the state and can refuse the value.
        // The source times below are plain numbers and are taken as given.
        TRY_LET(trim.*field, Toolbox::time(state, args, QString::fromLatin1(name)));
    }
    for (auto [name, field] : {std::pair {"in", &ClipTrim::in}, std::pair {"out", &ClipTrim::out}})
        trim.*field = args.number(QString::fromLatin1(name));
    // Tests whether a value was given, not what it is, so a start or in of 0 counts as an edge.
    if (!trim.start && !trim.end && !trim.in && !trim.out)
        return Error {QStringLiteral("Give start, end, in or out.")};
    return trim;
}

// Resolves the clip, reads the edges, commits through trimClip, then looks the clip up again by id
// so that the reply shows the result. A failure at any step returns at once, so nothing is
// committed when the clip or an edge is refused.
Result<ToolResult> trim(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::namedClip(state, args));
    TRY_LET(const ClipTrim edges, edgesOf(state, args, found.clip.id));
    TRY(trimClip(state, edges));
    TRY_LET(const Toolbox::ClipRef landed, ClipEdits::committedClip(state, found.clip.id));
    std::optional<QString> note;
    // On a magnetic track the clip may not begin at the time asked for, so the reply says what
    // happened to its head. The amount is measured from the start found before the trim: a clip at
    // 10 s given start 12 reports 2 s, and so does start 8, since the sign is dropped.
    if (edges.start && landed.track.isMagnetic)
        note = QStringLiteral(
                   "Magnetic track: the clip stays packed against its neighbors; its head was trimmed by ")
            + timecode(std::abs(*edges.start - found.clip.timelineStart)) + QLatin1Char('.');
    return ToolResult::json(ClipEdits::view(state, landed), note);
}

// The destination: the named track, else the clip's own.
Result<Track> destinationOf(const AppState &state, const ToolArgs &args, const Track &own)
{
    const std::optional<QString> reference = args.string(QStringLiteral("track"));
    if (!reference)
        return own;
    // A track that can't be resolved is an error; it does not fall back to the clip's own track.
    return Toolbox::resolveTrack(state, *reference);
}

Result<ToolResult> move(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::namedClip(state, args));
    TRY_LET(const double to, Toolbox::requiredTime(state, args, QStringLiteral("to")));
    TRY_LET(const Track destination, destinationOf(state, args, found.track));
    // The time and the destination are both resolved by now, so a bad value in either returns
    // before the project is touched.
    TRY(moveClip(state, ClipMove {found.clip.id, destination.id, to, std::nullopt}));
    TRY_LET(const Toolbox::ClipRef landed, ClipEdits::committedClip(state, found.clip.id));
    // The clip can land elsewhere than asked, by reordering or by taking the nearest free spot, so
    // the note is made from both the landed clip and the requested time.
    return ToolResult::json(ClipEdits::view(state, landed), Toolbox::placementNote(landed.clip, to));
}

} // namespace

Tool ClipEdits::trimTool(AppState &state)
{
    // Only the clip is required here, because any one of the four edges will do; edgesOf refuses a
    // call with none. The handler holds the state by reference, so the state must outlive the
    // tool.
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
