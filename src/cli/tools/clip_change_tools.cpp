// Remove, set and duplicate. Each runs the editor's own command (a removal, a rename, an
// adjustment of level and framing, a duplicate), which commits its own step or returns its
// refusal, so it happens by the rules the window's menus and controls keep.
#include "ClipEdits.h"
#include "model/Try.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "media/clips/AdjustCommand.h"
#include "media/clips/ClipCommands.h"
#include "media/clips/ClipDescription.h"
#include "media/clips/PlaceholderCommands.h"
#include "model/overlays/TextLengths.h"
#include "model/project/Levels.h"
#include "subtitles/CaptionCommands.h"

#include <array>
#include <cmath>

namespace {

Result<ToolResult> remove(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::unlockedClip(state, args));
    const QString description = clipDescription(documentState(state).project(), found.clip);
    TRY(deleteClip(state, found.clip.id));
    const Track *track = documentState(state).project().track(found.track.id);
    if (!track)
        return Error {trackVanished()};
    return ToolResult {QStringLiteral("Removed ") + description + QLatin1Char('.')
                           + (track->isMagnetic ? QStringLiteral(" Later clips closed the gap.") : QString())
                           + QLatin1Char('\n')
                           + Toolbox::trackJSON(state, *track, Toolbox::Contents::listed).pretty(),
                       {},
                       false};
}

// The numbers clip-set reads, in the order it reads them; all but the level are framing.
constexpr std::array<std::pair<const char *, double ClipTransform::*>, 7> kFraming {{
    {"scale", &ClipTransform::scale},
    {"offsetX", &ClipTransform::offsetX},
    {"offsetY", &ClipTransform::offsetY},
    {"cropLeft", &ClipTransform::cropLeft},
    {"cropRight", &ClipTransform::cropRight},
    {"cropTop", &ClipTransform::cropTop},
    {"cropBottom", &ClipTransform::cropBottom},
}};

// An offset past the framing's limit is refused, not clamped: no picture shows from that far out,
// so the value is a slip in the call (a percentage for a fraction, a stray exponent) to be told.
Result<void> offsetWithin(const QString &name, double value)
{
    const double limit = ClipTransform::maxOffset;
    if (std::fabs(value) <= limit)
        return {};
    return Error {name + QStringLiteral(" must be ") + QString::number(-limit) + QStringLiteral(" to ")
                  + QString::number(limit) + QLatin1Char('.')};
}

// The level and the framing values given, over the clip's own framing.
Result<ClipAdjustment> adjustmentOf(const ToolArgs &args, const Clip &clip)
{
    ClipAdjustment adjustment {clip.id, std::nullopt, std::nullopt};
    if (const std::optional<double> volume = args.number(QStringLiteral("volume")))
        adjustment.volume = static_cast<float>(*volume);
    for (const auto &[name, field] : kFraming) {
        const std::optional<double> value = args.number(QString::fromLatin1(name));
        if (!value)
            continue;
        if (field == &ClipTransform::offsetX || field == &ClipTransform::offsetY)
            TRY(offsetWithin(QString::fromLatin1(name), *value));
        adjustment.transform = adjustment.transform.value_or(clip.transform);
        adjustment.transform.value().*field = *value;
    }
    return adjustment;
}

// A rename goes first and stays, whatever the rest of the call then finds.
Result<void> renameIfAsked(AppState &state, const Clip &clip, const ToolArgs &args)
{
    const std::optional<QString> name = args.string(QStringLiteral("name"));
    if (!name)
        return {};
    if (!clip.isPlaceholder())
        return Error {QStringLiteral("Only placeholders can be renamed.")};
    renamePlaceholder(state, clip.id, *name);
    return {};
}

Result<ToolResult> set(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::namedClip(state, args));
    // A locked track and a text are refused before the rename, which stays whatever the rest of
    // the call then finds.
    TRY(mayAdjust(documentState(state).project(),
                  ClipAdjustment {found.clip.id, std::nullopt, std::nullopt}));
    TRY(renameIfAsked(state, found.clip, args));
    TRY_LET(const ClipAdjustment adjustment, adjustmentOf(args, found.clip));
    TRY(adjustClip(state, adjustment, QStringLiteral("Adjust Clip")));
    TRY_LET(const Toolbox::ClipRef adjusted, ClipEdits::committedClip(state, found.clip.id));
    return ToolResult::json(ClipEdits::view(state, adjusted));
}

Result<ToolResult> duplicateBar(AppState &state, const Toolbox::BarRef &original)
{
    TRY(requireUnlocked(documentState(state).project(), original.track));
    // The tool leaves the copy selected, or the bar when no copy could be made.
    selectCaption(state, original.bar.id, original.track.id);
    TRY_LET(const QUuid made, duplicateBar(state, original.bar.id, original.track.id));
    selectionState(state).selectedCaption.set(made);
    const Track *track = documentState(state).project().track(original.track.id);
    const CaptionBar *copy = track && track->subtitles ? track->subtitles->bar(made) : nullptr;
    if (!copy)
        return Error {QStringLiteral("Bar not duplicated.")};
    return ToolResult::json(Toolbox::barJSON(state, *copy, *track, false));
}

Result<ToolResult> duplicateClip(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, ClipEdits::unlockedClip(state, args));
    // The tool leaves the copy selected, or the clip when no copy could be made.
    selectionState(state).select(found.clip.id);
    TRY_LET(const std::optional<QUuid> made, duplicateClip(state, found.clip.id));
    if (!made)
        return Error {QStringLiteral("Clip not duplicated.")};
    selectionState(state).selection.set(*made);
    const Result<Toolbox::ClipRef> copy = ClipEdits::committedClip(state, *made);
    if (!copy)
        return Error {QStringLiteral("Clip not duplicated.")};
    return ToolResult::json(ClipEdits::view(state, *copy));
}

// A reference beginning with "s" is a caption bar when it names one; otherwise it is read as a
// clip reference, so a track whose name begins with S still works.
Result<ToolResult> duplicate(AppState &state, const ToolArgs &args)
{
    const QString reference = args.required(QStringLiteral("clip"));
    if (reference.toLower().startsWith(QLatin1Char('s')))
        if (const Result<Toolbox::BarRef> bar = Toolbox::resolveBar(state, reference))
            return duplicateBar(state, *bar);
    return duplicateClip(state, args);
}

} // namespace

Tool ClipEdits::removeTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_remove"),
        QStringLiteral("Delete a clip. On a magnetic track the clips after it close the gap."),
        {{QStringLiteral("clip"), clipParameter()}}, {QStringLiteral("clip")},
        [&state](const ToolArgs &args) { return remove(state, args); });
}

Tool ClipEdits::setTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_set"),
        QStringLiteral("Adjust a clip: level (0-") + QString::number(kMaxClipVolume)
            + QStringLiteral("), picture scale (1 = fit), offset (fractions of the canvas, +y down), crop "
                             "(fractions per side, max ")
            + QString::number(ClipTransform::maxCrop) + QStringLiteral("), or a placeholder's name."),
        {
            {QStringLiteral("clip"), clipParameter()},
            {QStringLiteral("volume"),
             ToolSchema::number(levelRangeWords(kMaxClipVolume) + QLatin1Char('.'))},
            {QStringLiteral("scale"),
             ToolSchema::number(
                 QStringLiteral("Video only: 1 fits the canvas; 1.78 fills a landscape clip's height."))},
            {QStringLiteral("offsetX"),
             ToolSchema::number(
                 QStringLiteral("Video only: horizontal shift as a fraction of the canvas width."))},
            {QStringLiteral("offsetY"),
             ToolSchema::number(QStringLiteral("Video only: vertical shift, positive is down."))},
            {QStringLiteral("cropLeft"),
             ToolSchema::number(QStringLiteral("Fraction removed from the left (0-0.45)."))},
            {QStringLiteral("cropRight"),
             ToolSchema::number(QStringLiteral("Fraction removed from the right."))},
            {QStringLiteral("cropTop"), ToolSchema::number(QStringLiteral("Fraction removed from the top."))},
            {QStringLiteral("cropBottom"),
             ToolSchema::number(QStringLiteral("Fraction removed from the bottom."))},
            {QStringLiteral("name"),
             ToolSchema::text(QStringLiteral("Placeholders only: a new name."), TextLengths::name)},
        },
        {QStringLiteral("clip")}, [&state](const ToolArgs &args) { return set(state, args); });
}

Tool ClipEdits::duplicateTool(AppState &state)
{
    return Tool::immediate(
        QStringLiteral("clip_duplicate"),
        QStringLiteral("Copy a clip right after itself (a subtitle bar too, with an s-ref)."),
        {{QStringLiteral("clip"),
          ToolSchema::prop(QStringLiteral("string"), QStringLiteral("v1:2, s1:3 or an id."))}},
        {QStringLiteral("clip")}, [&state](const ToolArgs &args) { return duplicate(state, args); });
}
