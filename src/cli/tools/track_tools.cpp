// The track family: adding, changing and removing tracks. Every change goes through the editor's
// own track commands (a new track's name and flag too, AddTrackCommand.h), so each is the step a
// user would see under the command's name; track-set applies its options one command at a time
// and stops at the first refusal, keeping the earlier ones.
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/commands/AddTrackCommand.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "model/overlays/TextLengths.h"
#include "model/project/Levels.h"

#include <algorithm>

namespace {

// Shown as the help for the track argument of both track_set and track_remove. It has to list the
// same forms that Toolbox::resolveTrack accepts, so a change to one calls for a change to the
// other.
const QString kTrackReference = QStringLiteral("v1, a1, t1, s1, a name or an id.");

// Hands back a copy of the track, not a pointer into the project. The callers can go on reading
// its id and name after a command has changed or removed the real one.
Result<Track> namedTrack(const AppState &state, const ToolArgs &args)
{
    // Read without a check for absence because both tools that come through here list track among
    // their required arguments.
    const QString reference = args.required(QStringLiteral("track"));
    return Toolbox::resolveTrack(state, reference);
}

// The track as it now stands, without its clips; `missing` when it has gone.
Result<ToolResult> trackView(const AppState &state, const QUuid &trackID, const QString &missing)
{
    // Looked up afresh by id on each call, so the reply carries the values the commands left
    // behind. A null here means no track in the project has that id, and the caller's own wording
    // becomes the error.
    const Track *track = documentState(state).project().track(trackID);
    if (!track)
        return Error {missing};
    return ToolResult::json(Toolbox::trackJSON(state, *track, Toolbox::Contents::counted));
}

// The name and magnetic options go into NewTrack as optionals, so "not given" stays distinct from
// an empty name or false and the default is left to addTrack. The same holds for the place:
// std::nullopt means the call asked for none.
Result<ToolResult> addTrackTool(AppState &state, const ToolArgs &args)
{
    // The table has kept the kind to the declared ones, which leave out subtitles.
    NewTrack track {*args.choice<TrackKind>(QStringLiteral("kind")), std::nullopt,
                    args.string(QStringLiteral("name")), args.flag(QStringLiteral("magnetic"))};
    // An absent top and top: false come to the same thing, and both leave the place unset. Only
    // top: true turns it into index 0.
    if (args.flag(QStringLiteral("top")).value_or(false))
        track.at = 0;
    // addTrack answers with an id and not a Result, so success is judged by looking that id up: if
    // the project has no such track, trackView returns "Track not added."
    const QUuid added = addTrack(state, track);
    return trackView(state, added, QStringLiteral("Track not added."));
}

// One option of track-set, applied through its own command when the call gives it.
using Option = std::function<Result<void>(AppState &, const Track &, const ToolArgs &)>;

// Builds an Option for any command that takes a track id and a bool. The name and the command
// pointer are captured by value, since the closure is kept in the list and runs after this
// function has returned.
Option flagOption(const QString &name, Result<void> (*command)(AppState &, const QUuid &, bool))
{
    return [=](AppState &state, const Track &track, const ToolArgs &args) -> Result<void> {
        // The test is whether the option was given, not whether it is true. With locked: false the
        // optional holds false, the branch is taken and the command runs with false, which is how
        // a flag is turned off.
        if (const std::optional<bool> value = args.flag(name))
            return command(state, track.id, *value);
        // An option the call leaves out counts as success, so the loop in setTrackTool moves on to
        // the next one.
        return {};
    };
}

// The same pattern as flagOption, written out for setHidden. An absent option does nothing, and a
// refusal from the command goes back to the loop and ends the run.
Result<void> hiddenOption(AppState &state, const Track &track, const ToolArgs &args)
{
    if (const std::optional<bool> hidden = args.flag(QStringLiteral("hidden")))
        return setHidden(state, track.id, *hidden);
    return {};
}

// The answer of renameTrack is dropped on purpose, so this is the one option that cannot stop the
// run. The caller learns which name stands from the track in the reply.
Result<void> renameOption(AppState &state, const Track &track, const ToolArgs &args)
{
    // A name left empty keeps the old one and the call goes on, as in the window.
    if (const std::optional<QString> name = args.string(QStringLiteral("name")))
        (void)renameTrack(state, track.id, *name);
    return {};
}

// The number is handed on exactly as given: no range is applied here, unlike the volume, so a
// value such as 1.5 reaches setTrackOpacity unchanged.
Result<void> opacityOption(AppState &state, const Track &track, const ToolArgs &args)
{
    if (const std::optional<double> opacity = args.number(QStringLiteral("opacity")))
        return setTrackOpacity(state, track.id, *opacity, false);
    return {};
}

// A level past the range is taken to its nearer end, as the slider stops there.
Result<void> volumeOption(AppState &state, const Track &track, const ToolArgs &args)
{
    // The value is narrowed to float before the range is applied, so what heldLevel returns is
    // exactly what the command receives.
    if (const std::optional<double> volume = args.number(QStringLiteral("volume")))
        return setTrackVolume(state, track.id, heldLevel(static_cast<float>(*volume), kMaxTrackVolume),
                              false);
    return {};
}

// Options run in the order of this list, whatever order the call gave them in. Given name, solo
// and volume, the rename comes first; if solo is then refused, the new name stays and the volume
// is never tried.
Result<ToolResult> setTrackTool(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Track track, namedTrack(state, args));
    const QList<Option> options {
        renameOption,
        flagOption(QStringLiteral("magnetic"), setMagnetic),
        flagOption(QStringLiteral("locked"), setLocked),
        hiddenOption,
        opacityOption,
        flagOption(QStringLiteral("muted"), setMuted),
        flagOption(QStringLiteral("solo"), setSolo),
        volumeOption,
        flagOption(QStringLiteral("ducks"), setDucks),
    };
    // Every option gets the copy taken before the first command, so its other fields may be out of
    // date by now. That is harmless while options read only track.id; one that looked at the name
    // or a flag would see the old value.
    for (const Option &option : options)
        TRY(option(state, track, args));
    // The track is read again by id instead of replying from the copy, which still has the old
    // values. A call that gives no option but the track gets here too, and simply shows the track
    // as it is.
    return trackView(state, track.id, trackVanished());
}

Result<ToolResult> removeTrackTool(AppState &state, const ToolArgs &args)
{
    // The copy matters most here: its name is needed for the reply once the track itself is gone.
    TRY_LET(const Track track, namedTrack(state, args));
    // Removal is asked for with LockedRemoval::refused, and a refusal returns at once, before the
    // success text is put together.
    TRY(removeTrack(state, track.id, LockedRemoval::refused));
    return ToolResult::json(Toolbox::statusJSON(state),
                            QStringLiteral("Removed ") + track.name + QLatin1Char('.'));
}

} // namespace

// Each tool's closure holds a reference to state, so the AppState has to outlive the returned
// list. The keys in the property lists are the strings the functions above read, and the two must
// stay the same. addTrackTool dereferences the kind unchecked, which relies on it being both
// required and limited to the three listed choices.
QList<Tool> ToolFamilies::trackTools(AppState &state)
{
    return {
        Tool::immediate(
            QStringLiteral("track_add"),
            QStringLiteral("Add a track. Video tracks go just above the audio tracks (below other "
                           "video), or on top with top: true; audio at the bottom; text and subtitles "
                           "on top."),
            {
                {QStringLiteral("kind"),
                 ToolSchema::prop(
                     QStringLiteral("string"),
                     QStringLiteral("video, audio or text (subtitles tracks come from "
                                    "captions-generate)."),
                     QStringList {QStringLiteral("video"), QStringLiteral("audio"), QStringLiteral("text")})},
                {QStringLiteral("name"),
                 ToolSchema::text(QStringLiteral("Optional name."), TextLengths::name)},
                {QStringLiteral("magnetic"),
                 ToolSchema::flag(
                     QStringLiteral("Pack clips edge to edge (default: only the first video track)."))},
                {QStringLiteral("top"),
                 ToolSchema::flag(
                     QStringLiteral("Put a video track above all other video tracks (it composites "
                                    "on top)."))},
            },
            {QStringLiteral("kind")}, [&state](const ToolArgs &args) { return addTrackTool(state, args); }),
        Tool::immediate(
            QStringLiteral("track_set"),
            QStringLiteral("Change a track: name, magnetic, locked, hidden (video/text/subtitles), "
                           "opacity (video, 0-1), muted, solo, volume (0-")
                + QString::number(kMaxTrackVolume) + QStringLiteral(") and ducks (audio)."),
            {
                {QStringLiteral("track"), ToolSchema::prop(QStringLiteral("string"), kTrackReference)},
                {QStringLiteral("name"), ToolSchema::text(QStringLiteral("New name."), TextLengths::name)},
                {QStringLiteral("magnetic"),
                 ToolSchema::flag(
                     QStringLiteral("Pack clips edge to edge; turning it off keeps clips where they "
                                    "are."))},
                {QStringLiteral("locked"), ToolSchema::flag(QStringLiteral("Refuse every edit."))},
                {QStringLiteral("hidden"),
                 ToolSchema::flag(QStringLiteral("Show nothing from this track (not for audio tracks)."))},
                {QStringLiteral("opacity"),
                 ToolSchema::number(QStringLiteral("Video only: 0 to 1; below 1 the tracks beneath show "
                                                   "through."))},
                {QStringLiteral("muted"), ToolSchema::flag(QStringLiteral("Silence the track."))},
                {QStringLiteral("solo"), ToolSchema::flag(QStringLiteral("Hear only soloed tracks."))},
                {QStringLiteral("volume"),
                 ToolSchema::number(QStringLiteral("Track level, ") + levelRangeWords(kMaxTrackVolume)
                                    + QLatin1Char('.'))},
                {QStringLiteral("ducks"),
                 ToolSchema::flag(QStringLiteral("Audio only: lower this track under other audio "
                                                 "(voiceovers)."))},
            },
            {QStringLiteral("track")}, [&state](const ToolArgs &args) { return setTrackTool(state, args); }),
        Tool::immediate(
            QStringLiteral("track_remove"), QStringLiteral("Delete a track and everything on it."),
            {{QStringLiteral("track"), ToolSchema::prop(QStringLiteral("string"), kTrackReference)}},
            {QStringLiteral("track")},
            [&state](const ToolArgs &args) { return removeTrackTool(state, args); }),
    };
}
