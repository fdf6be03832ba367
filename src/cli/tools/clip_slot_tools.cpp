// Placeholders and replacement: laying out named slots before the footage exists, and changing
// what a clip plays while it keeps its id and its spot. Both go through the editor's commands
// (PlaceholderCommands.h, ReplaceCommand.h) that the window's gestures and import use; no
// replacement question is asked, since --fill decides.
// A file given by path is imported first, as a step of its own that stays whatever the
// replacement then decides; the target is the one resolved before that wait, checked again on the
// track it is on after it.
#include "ClipEdits.h"
#include "model/Try.h"

#include "editor/state/DocumentState.h"
#include "media/clips/ClipDescription.h"
#include "media/clips/PlaceholderCommands.h"
#include "media/clips/ReplaceCommand.h"
#include "model/overlays/TextLengths.h"
#include "model/project/TimelineTolerances.h"

namespace {

using ClipEdits::timecode;

Result<ToolResult> addSlot(AppState &state, const ToolArgs &args)
{
    NewPlaceholder slot;
    slot.named = NamedTrack::required;
    if (const std::optional<QString> reference = args.string(QStringLiteral("track"))) {
        TRY_LET(const Track track, Toolbox::resolveTrack(state, *reference));
        slot.trackID = track.id;
    }
    // The track is refused before the other values are read.
    TRY(placeholderTrack(state, slot.trackID, slot.named));
    TRY_LET(const std::optional<double> length, ClipEdits::generatedLength(args));
    slot.length = length.value_or(slot.length);
    TRY_LET(slot.time, Toolbox::time(state, args, QStringLiteral("at")));
    if (slot.time)
        TRY(withinTimeline(QStringLiteral("at"), *slot.time));
    slot.name = args.required(QStringLiteral("name"));
    TRY_LET(const Placement placed, addPlaceholder(state, slot));
    return ClipEdits::placedReply(state, placed.clipID, placed.wanted,
                                  QStringLiteral("Placeholder not added."));
}

// What a replacement answers with: the clip, and the filler after it when there is one.
Result<JSONValue> replacedView(const AppState &state, const QUuid &clipID,
                               const std::optional<QUuid> &fillerID)
{
    TRY_LET(const Toolbox::ClipRef clip, ClipEdits::committedClip(state, clipID));
    JSONValue::Object value {{QStringLiteral("clip"), ClipEdits::view(state, clip)}};
    if (const Clip *filler = fillerID ? clip.track.clip(*fillerID) : nullptr)
        value.insert(QStringLiteral("filler"), Toolbox::clipJSON(state, *filler, clip.track));
    return JSONValue(value);
}

// Said when a file shorter than the clip took its place without --fill.
std::optional<QString> shorterNote(const MediaAsset &file, double slot, bool fill)
{
    const double available = file.kind == MediaKind::image ? kImageSourceLength : file.duration;
    if (fill || available + kTimeTolerance >= slot)
        return std::nullopt;
    return QStringLiteral("The file is shorter than the clip was (") + timecode(available)
        + QStringLiteral(" vs ") + timecode(slot)
        + QStringLiteral("); the clip now has the file's length. Pass --fill to keep the rest as a "
                         "placeholder.");
}

QCoro::Task<Result<ToolResult>> replaceWithFile(AppState &state, ToolArgs args, Toolbox::ClipRef target,
                                                bool fill)
{
    CO_TRY_LET(const MediaAsset asset, co_await ClipEdits::mediaOf(state, args));
    // The user may have locked or removed the target during the import: the project of now decides.
    CO_TRY_LET(const Project::Replacement made,
               replaceClip(state, ClipReplacement {target.clip.id, asset, fill}));
    CO_TRY_LET(const JSONValue value, replacedView(state, target.clip.id, made.filler));
    co_return ToolResult::json(value, shorterNote(asset, target.clip.length(), fill));
}

Result<ToolResult> replaceWithClip(AppState &state, const ToolArgs &args, const Toolbox::ClipRef &target,
                                   bool fill)
{
    TRY_LET(const Toolbox::ClipRef source, Toolbox::resolveClip(state, *args.string(QStringLiteral("with"))));
    const QString description = clipDescription(documentState(state).project(), source.clip);
    TRY_LET(const Project::Replacement made,
            replaceClip(state, ClipReplacement {target.clip.id, source.clip.id, fill}));
    TRY_LET(const JSONValue value, replacedView(state, target.clip.id, made.filler));
    return ToolResult::json(value, description + QStringLiteral(" left its old spot."));
}

QCoro::Task<Result<ToolResult>> replace(AppState &state, ToolArgs args)
{
    CO_TRY_LET(const Toolbox::ClipRef target, ClipEdits::namedClip(state, args));
    // Refused before any file is imported, which would be a step of its own.
    CO_TRY(mayReplaceTarget(documentState(state).project(), target.clip.id));
    const bool fill = args.flag(QStringLiteral("fill")).value_or(false);
    if (args.string(QStringLiteral("with")))
        co_return replaceWithClip(state, args, target, fill);
    if (!args.string(QStringLiteral("path")) && !args.string(QStringLiteral("asset")))
        co_return Error {QStringLiteral("Give an asset name, a path, or --with a clip.")};
    co_return co_await replaceWithFile(state, std::move(args), target, fill);
}

} // namespace

Tool ClipEdits::placeholderTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("placeholder_add"),
        QStringLiteral("Add a named stand-in (a black plate on video, silence on audio) for footage that "
                       "does not exist yet. The user can drop a file on it later."),
        {
            {QStringLiteral("name"),
             ToolSchema::text(QStringLiteral("What will go here, e.g. \"B-roll: coffee pour\"."),
                              TextLengths::name)},
            {QStringLiteral("track"),
             ToolSchema::string(
                 QStringLiteral("Video or audio track (default: the first unlocked video track)."))},
            {QStringLiteral("duration"),
             ToolSchema::prop(QStringLiteral("number"), QStringLiteral("Seconds (default 3)."))},
            {QStringLiteral("at"),
             ToolSchema::time(QStringLiteral("Where on the timeline (default: end of the track)."))},
        },
        {QStringLiteral("name")}, [&state](const ToolArgs &args) { return addSlot(state, args); });
}

Tool ClipEdits::replaceTool(AppState &state)
{
    Tool tool {
        QStringLiteral("clip_replace"),
        QStringLiteral(
            "Swap what is behind a clip or placeholder, keeping its spot and length: a file (from its "
            "start) with --asset or --path, or another clip from the timeline with --with (that clip "
            "leaves its old spot and brings its own in/out, level and placement). A shorter source keeps "
            "its own length unless --fill puts a placeholder over the rest."),
        {
            {QStringLiteral("clip"),
             ToolSchema::string(QStringLiteral("v1:2 or a clip id (a placeholder or a media clip)."))},
            {QStringLiteral("asset"), ToolSchema::string(QStringLiteral("An imported asset's name or id."))},
            {QStringLiteral("path"),
             ToolSchema::string(QStringLiteral("A file to import and use instead of asset."))},
            {QStringLiteral("with"),
             ToolSchema::string(
                 QStringLiteral("A clip on the timeline (v1:3 or an id) to move into this spot."))},
            {QStringLiteral("fill"),
             ToolSchema::prop(
                 QStringLiteral("boolean"),
                 QStringLiteral("When the source is shorter, fill what is left with a placeholder."))},
        },
        {QStringLiteral("clip")},
        {},
        {}};
    tool.run = [&state](ToolArgs args) { return replace(state, std::move(args)); };
    return tool;
}
