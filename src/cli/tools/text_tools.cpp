// The text family: putting on-screen texts on text tracks and changing them. A new text takes the
// look the call asks for and is added by the command the window's menus use (TextCommands.h), as
// one step with a track made for it; words, look and centre change through the command every text
// edit takes ("Edit Text") and a length through the trim the timeline's edge drag makes, as a step
// of its own ("Resize Text", TrimCommand.h). Every look option is checked before the first change,
// so a bad one leaves the text as it was. Texts are drawn over the picture: nothing here rebuilds
// it.
#include "ClipEdits.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "media/clips/AddText.h"
#include "media/clips/ClipDescription.h"
#include "media/clips/TrimCommand.h"
#include "model/overlays/TextLimits.h"
#include "styles/StyleStore.h"
#include "texts/TextCommands.h"

namespace {

using ClipEdits::timecode;

// The favourite the call names, if any.
Result<std::optional<CaptionStyle>> namedFavorite(const AppState &state, const ToolArgs &args)
{
    const std::optional<QString> name = args.string(QStringLiteral("favorite"));
    if (!name)
        return std::optional<CaptionStyle>();
    TRY_LET(const CaptionStyle found,
            Toolbox::favorite(*name, textStyles(state).styles(), QStringLiteral("text favorite")));
    return std::optional(found);
}

// The centre the call asks for, each coordinate optional.
struct Centre
{
    std::optional<double> x, y;
};

Centre centreOf(const ToolArgs &args)
{
    return {args.number(QStringLiteral("x")), args.number(QStringLiteral("y"))};
}

// The words, look and centre of a new text, kept within the limits of every stored text.
Result<TextOverlay> newOverlay(const AppState &state, const ToolArgs &args, const QString &words)
{
    TRY_LET(const std::optional<CaptionStyle> favorite, namedFavorite(state, args));
    CaptionStyle look = favorite.value_or(textStyles(state).defaultStyle());
    TRY(Toolbox::applyLook(args, look));
    const Centre centre = centreOf(args);
    TextOverlay overlay {words, look, centre.x.value_or(0.5), centre.y.value_or(0.5)};
    TextLimits::clamp(overlay);
    return overlay;
}

Result<ToolResult> addTextClip(AppState &state, const ToolArgs &args)
{
    const QString words = args.required(QStringLiteral("text"));
    if (const std::optional<QString> tooLong = TextLimits::lengthRefusal(QStringLiteral("text"), words))
        return Error {*tooLong};
    NewText text;
    text.named = NamedTrack::required;
    TRY_LET(text.overlay, newOverlay(state, args, words));
    TRY_LET(const std::optional<double> length, ClipEdits::generatedLength(args));
    text.length = length.value_or(text.length);
    TRY_LET(text.time, Toolbox::time(state, args, QStringLiteral("at")));
    if (text.time)
        TRY(onTimeline(QStringLiteral("at"), *text.time));
    if (const std::optional<QString> reference = args.string(QStringLiteral("track"))) {
        TRY_LET(const Track track, Toolbox::resolveTrack(state, *reference));
        text.trackID = track.id;
    }
    TRY_LET(const Placement placed, addText(state, text));
    return ClipEdits::placedReply(state, placed.clipID, placed.wanted, QStringLiteral("Text not added."));
}

// The text clip that "clip" names, on a track that is not locked.
Result<Toolbox::ClipRef> editableText(const AppState &state, const ToolArgs &args)
{
    TRY_LET(Toolbox::ClipRef found, ClipEdits::namedClip(state, args));
    if (!found.clip.isText())
        return Error {clipDescription(documentState(state).project(), found.clip)
                      + QStringLiteral(" is not a text clip.")};
    TRY(requireUnlocked(documentState(state).project(), found.track));
    return found;
}

// Words, look and centre as one "Edit Text" step, after every option has been checked on a
// scratch copy of the look it will change.
Result<void> editText(AppState &state, const ToolArgs &args, const Toolbox::ClipRef &found)
{
    TRY_LET(const std::optional<CaptionStyle> favorite, namedFavorite(state, args));
    CaptionStyle scratch = favorite.value_or(found.clip.text->style);
    TRY(Toolbox::applyLook(args, scratch));
    const Centre centre = centreOf(args);
    const std::optional<QString> words = args.string(QStringLiteral("text"));
    if (const std::optional<QString> tooLong
        = words ? TextLimits::lengthRefusal(QStringLiteral("text"), *words) : std::nullopt)
        return Error {*tooLong};
    return updateText(state, found.clip.id, QStringLiteral("Edit Text"), false, [&](TextOverlay &overlay) {
        overlay.text = words.value_or(overlay.text);
        overlay.style = favorite.value_or(overlay.style);
        // Checked above on the same look, so it cannot refuse here.
        (void)Toolbox::applyLook(args, overlay.style);
        overlay.x = centre.x.value_or(overlay.x);
        overlay.y = centre.y.value_or(overlay.y);
    });
}

Result<ToolResult> setText(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Toolbox::ClipRef found, editableText(state, args));
    TRY(editText(state, args, found));
    TRY_LET(const std::optional<double> length, ClipEdits::generatedLength(args));
    if (length)
        TRY(resizeText(state, found.clip.id, *length));
    const Result<Toolbox::ClipRef> text = ClipEdits::committedClip(state, found.clip.id);
    if (!text)
        return Error {QStringLiteral("Text vanished.")};
    return ToolResult::json(ClipEdits::view(state, *text));
}

using ToolSchema::string;

// The look and centre options both tools declare.
JSONValue::Object lookParameters()
{
    return {
        {QStringLiteral("favorite"),
         string(QStringLiteral("A text favorite by name (see favorites): Classic, Modern, Strong, Neon, "
                               "Typewriter, Meme\u2026"))},
        {QStringLiteral("font"),
         string(QStringLiteral("Override the font: an Vist font name (Strong, Bebas\u2026), system:bold, "
                               "mono:medium, or a PostScript name."))},
        {QStringLiteral("size"),
         ToolSchema::number(QStringLiteral("Font size in points at 1080 px width (")
                            + QString::number(TextLimits::kMinFontSize) + QLatin1Char('-')
                            + QString::number(TextLimits::kMaxFontSize)
                            + QStringLiteral("; 60-120 for titles)."))},
        {QStringLiteral("color"), string(QStringLiteral("Text color, #RRGGBB."))},
        {QStringLiteral("uppercase"),
         ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("Set in capitals."))},
        {QStringLiteral("x"),
         ToolSchema::number(QStringLiteral("Center, 0-1 across the canvas (0.5 is the middle)."))},
        {QStringLiteral("y"),
         ToolSchema::number(QStringLiteral(
             "Center, 0-1 down the canvas (0.5 middle, 0.2 near the top, 0.8 near the bottom)."))},
    };
}

Tool addTextTool(AppState &state)
{
    JSONValue::Object parameters = lookParameters();
    parameters.insert(QStringLiteral("text"),
                      string(QStringLiteral("The words. A newline starts a new line.")));
    parameters.insert(QStringLiteral("at"),
                      ToolSchema::time(QStringLiteral("When it appears (default: the playhead).")));
    parameters.insert(QStringLiteral("duration"),
                      ToolSchema::number(QStringLiteral("How long it stays, seconds (default 3).")));
    parameters.insert(
        QStringLiteral("track"),
        string(QStringLiteral("A text track (default: the first unlocked one, or a new one on top).")));
    return Tool::immediate(
        QStringLiteral("text_add"),
        QStringLiteral("Put on-screen text over the picture for a stretch of time, wearing a favorite look "
                       "(or the default) with optional overrides. Returns the clip; place it with x/y "
                       "(normalized center)."),
        parameters, {QStringLiteral("text")},
        [&state](const ToolArgs &args) { return addTextClip(state, args); });
}

Tool setTextTool(AppState &state)
{
    JSONValue::Object parameters = lookParameters();
    parameters.insert(QStringLiteral("clip"), string(QStringLiteral("t1:2 or a text clip id.")));
    parameters.insert(QStringLiteral("text"), string(QStringLiteral("New words.")));
    parameters.insert(QStringLiteral("duration"),
                      ToolSchema::number(QStringLiteral(
                          "New length in seconds (use clip-move / clip-trim for timing beyond that).")));
    return Tool::immediate(QStringLiteral("text_set"),
                           QStringLiteral("Change a text clip's words, look or position."), parameters,
                           {QStringLiteral("clip")},
                           [&state](const ToolArgs &args) { return setText(state, args); });
}

} // namespace

QList<Tool> ToolFamilies::textTools(AppState &state)
{
    return {addTextTool(state), setTextTool(state)};
}
