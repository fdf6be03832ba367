// Slip and split: which part of its file a clip plays, and cutting it in two. Both go through the
// window's own commands (media/clips/ClipCommands.h): a slip commits only a window that moved, a split
// cuts the named clip as the window's Split does the one at the playhead.
#include "ClipEdits.h"
#include "model/Try.h"

#include "editor/state/DocumentState.h"
#include "media/clips/ClipCommands.h"

#include <cmath>
#include <limits>

namespace {

using ClipEdits::timecode;

// The in point asked for: --to wins, else --by shifts the current one.
Result<double> wantedInPoint(const Clip &clip, const ToolArgs &args)
{
    if (const std::optional<double> to = args.number(QStringLiteral("to")))
        return *to;
    const std::optional<double> by = args.number(QStringLiteral("by"));
    if (!by)
        return Error {QStringLiteral("Give --to (a source time) or --by (a shift).")};
    const double shifted = clip.sourceStart + *by;
    // Two huge finite values can add up to infinity, which the slip would ignore: past either end
    // of the file is clamped to that end instead.
    if (!std::isfinite(shifted))
        return shifted > 0 ? std::numeric_limits<double>::max() : 0.0;
    return shifted;
}

Result<ToolResult> slip(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::unlockedClip(state, args));
    TRY(maySlip(documentState(state).project(), found.clip.id));
    TRY_LET(const double in, wantedInPoint(found.clip, args));
    TRY(slipClip(state, found.clip.id, in));
    TRY_LET(const Toolbox::ClipRef slipped, ClipEdits::committedClip(state, found.clip.id));
    return ToolResult {QStringLiteral("Plays ") + timecode(slipped.clip.sourceStart)
                           + QStringLiteral(" \u2013 ") + timecode(slipped.clip.sourceEnd)
                           + QStringLiteral(" of the file.\n") + ClipEdits::view(state, slipped).pretty(),
                       {},
                       false};
}

Result<ToolResult> split(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::unlockedClip(state, args));
    TRY_LET(const double at, Toolbox::requiredTime(state, args, QStringLiteral("at")));
    const QUuid clipID = found.clip.id;
    TRY_LET(const QUuid right, splitClip(state, ClipSplit {clipID, std::nullopt, at, true}));
    const Result<Toolbox::ClipRef> left = ClipEdits::committedClip(state, clipID);
    const Result<Toolbox::ClipRef> rightHalf = ClipEdits::committedClip(state, right);
    if (!left || !rightHalf)
        return Error {QStringLiteral("Split failed.")};
    // Both halves are shown in the left half's track, where the cut was made.
    return ToolResult::json(JSONValue::object({
        {QStringLiteral("left"), ClipEdits::view(state, *left)},
        {QStringLiteral("right"), Toolbox::clipJSON(state, rightHalf->clip, left->track)},
    }));
}

} // namespace

Tool ClipEdits::slipTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_slip"),
        QStringLiteral("Slide which part of the file a clip plays, keeping its spot and length on the "
                       "timeline (a slip). --to is the new source in point; --by shifts it."),
        {
            {QStringLiteral("clip"), clipParameter()},
            {QStringLiteral("to"),
             ToolSchema::prop(QStringLiteral("number"),
                              QStringLiteral("New source in point, in seconds of the file."))},
            {QStringLiteral("by"),
             ToolSchema::prop(
                 QStringLiteral("number"),
                 QStringLiteral("Shift the window by this many seconds (negative for earlier)."))},
        },
        {QStringLiteral("clip")}, [&state](const ToolArgs &args) { return slip(state, args); },
        {QStringLiteral("to")});
}

Tool ClipEdits::splitTool(AppState &state)
{
    return Tool::immediate(QStringLiteral("clip_split"),
                           QStringLiteral("Cut a clip in two at a timeline time. Returns both halves."),
                           {
                               {QStringLiteral("clip"), clipParameter()},
                               {QStringLiteral("at"),
                                ToolSchema::time(QStringLiteral("Where to cut; must be inside the clip."))},
                           },
                           {QStringLiteral("clip"), QStringLiteral("at")},
                           [&state](const ToolArgs &args) { return split(state, args); });
}
