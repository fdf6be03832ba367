// The caption family: what is said on a track, and the caption bars made from it. Transcription,
// the cutting into bars and every bar edit belong to the subtitles library; this family decides
// which track and bar a call means, reads every argument before the first change, and words the
// replies. A transcription here holds the editor's one transcription guard until it ends, either
// way, so the editor's own Subtitles action and a second call wait their turn.
#include "ClipEdits.h"
#include "ViewTools.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "media/StyleStores.h"
#include "model/json/IDKey.h"
#include "model/overlays/TextLengths.h"
#include "styles/StyleStore.h"
#include "subtitles/CaptionCommands.h"
#include "subtitles/SubtitleCommands.h"
#include "subtitles/SubtitleState.h"

#include <QSet>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace {

// What caption_edit does with its bar, by the words its declaration lists.
enum class CaptionAction { set, merge, split, remove };

} // namespace

// The anonymous namespace closes and reopens around this specialization because a template can be
// specialized only in a namespace that encloses the primary one. The four words match the list
// that caption_edit declares for `action`; a new action needs an entry here, a word there and a
// case in editCaption.
template<> struct EnumNames<CaptionAction>
{
    // Keep the size in step with the entries: with a larger number than entries, the remainder is
    // value-initialized and pairs `set` with an empty word; with a smaller one the code does not
    // compile.
    static constexpr std::array<std::pair<CaptionAction, std::string_view>, 4> entries {{
        {CaptionAction::set, "set"},
        {CaptionAction::merge, "merge"},
        {CaptionAction::split, "split"},
        {CaptionAction::remove, "remove"},
    }};
};

namespace {

const QString kAlreadyRunning = QStringLiteral("A transcription is already running.");
// In seconds. setBar measures the final span against it, so moving one edge alone can be refused
// too.
constexpr double kShortestBar = 0.2;
// Times read back from text may miss a neighbour's edge by rounding; this much is still a touch.
constexpr double kEdgeTolerance = 0.0005;
// Differences of times given in decimals are not exact: 1.2 - 1.0 falls short of 0.2.
constexpr double kLengthTolerance = 1e-9;
// The range an `offset` is clamped into, as a fraction of the canvas height: 0.01 becomes 0.05 and
// 0.7 becomes 0.5. The help text of captions_style repeats both bounds, so change them together.
constexpr double kLowestOffset = 0.05;
constexpr double kHighestOffset = 0.5;

// The named subtitles track, else the first one.
Result<Track> subtitlesTrack(const AppState &state, const std::optional<QString> &reference)
{
    // A reference that fails to resolve, or names a track of another kind, ends the call; it never
    // falls back to the first subtitles track, which could edit captions the caller did not mean.
    if (reference) {
        Result<Track> track = Toolbox::resolveTrack(state, *reference);
        // The kind is read only after `track` is known to hold a value; a failed lookup skips this
        // test and is returned as it is below.
        if (track && track->kind != TrackKind::subtitles)
            return Toolbox::notSubtitles(*track);
        return track;
    }
    // Taken as a list first because `first()` may not be called on an empty one.
    const QList<Track> tracks = documentState(state).project().subtitleTracks();
    if (tracks.isEmpty())
        return Error {QStringLiteral("No subtitles track yet; captions-generate makes one.")};
    return tracks.first();
}

// The named track, else the first video or audio track holding clips; it must have media to hear.
Result<Track> sourceTrack(const AppState &state, const std::optional<QString> &reference)
{
    // Starts as the refusal for an empty timeline. Either branch below overwrites it, so it
    // survives only when no track was named and none can be transcribed.
    Result<Track> chosen = Error {QStringLiteral("Nothing with sound on the timeline yet.")};
    if (reference)
        chosen = Toolbox::resolveTrack(state, *reference);
    else if (const QList<Track> tracks = documentState(state).project().transcribableTracks();
             !tracks.isEmpty())
        chosen = tracks.first();
    TRY_LET(const Track track, chosen);
    // A name can resolve to any kind of track, so "s1" gets this far and is refused here, as is a
    // video or audio track without clips.
    const bool sounds = track.kind == TrackKind::video || track.kind == TrackKind::audio;
    if (!sounds || track.clips.isEmpty())
        return Error {track.name + QStringLiteral(" has no media to transcribe.")};
    return track;
}

// The track's words under the transcription guard, which is clear again whatever the outcome.
QCoro::Task<Result<QList<CaptionWord>>> transcribe(AppState &state, Track track)
{
    // Nothing suspends between this test and the setting of the guard below, so on the main thread
    // a second call cannot slip in between and start as well.
    if (isTranscribing(state))
        co_return Error {kAlreadyRunning};
    // The id is read before `track` is moved into the transcription on the next line; swapping the
    // two would read a moved-from track.
    subtitleState(state).transcribingTrackID.set(track.id);
    // The outcome is kept as a value and not unwrapped with CO_TRY_LET: an early return on failure
    // would skip the two resets below, and every later transcription would be refused as already
    // running.
    Result<QList<CaptionWord>> words = co_await transcribeTrack(state, std::move(track));
    subtitleState(state).transcribingTrackID.set(std::nullopt);
    subtitleState(state).transcriptionStatus.set(std::nullopt);
    co_return words;
}

// `args` is taken by value so that it lives in the coroutine's frame; a reference to the caller's
// arguments could dangle once the coroutine suspends.
QCoro::Task<Result<ToolResult>> transcript(AppState &state, ToolArgs args)
{
    CO_TRY_LET(const Track track, sourceTrack(state, args.string(QStringLiteral("track"))));
    // Worked out before the wait, so the reply names the track as it stood when the call was made,
    // even if tracks are added or reordered meanwhile.
    const QString label = trackLabel(documentState(state).project(), track);
    CO_TRY_LET(const QList<CaptionWord> words, co_await transcribe(state, track));
    QStringList texts;
    JSONValue::Array timings;
    // One pass fills both forms: a word "Hi" from 0.12345 to 0.5 adds "Hi" to the running text and
    // [0.123, 0.5, "Hi"] to the timings.
    for (const CaptionWord &word : words) {
        texts.append(word.text);
        timings.append(
            JSONValue::array({Toolbox::thousandths(word.start), Toolbox::thousandths(word.end), word.text}));
    }
    const JSONValue view = JSONValue::object({{QStringLiteral("track"), label},
                                              {QStringLiteral("text"), texts.join(QLatin1Char(' '))},
                                              {QStringLiteral("words"), std::move(timings)}});
    co_return ToolResult::json(view, QStringLiteral("words are [start, end, word]."));
}

// The subtitles track `replace` names, checked before anything is transcribed.
Result<std::optional<QUuid>> replacedTrack(const AppState &state, const ToolArgs &args)
{
    // Absent means success with an empty optional, which generate passes on to ask for a new
    // track; an error is kept for a reference that was given and cannot be used.
    const std::optional<QString> reference = args.string(QStringLiteral("replace"));
    if (!reference)
        return std::optional<QUuid>();
    TRY_LET(const Track track, Toolbox::resolveTrack(state, *reference));
    if (track.kind != TrackKind::subtitles)
        return Toolbox::notSubtitles(track);
    // A locked track is refused here, before the wait, so the caller does not sit through a
    // transcription whose result could not be stored.
    TRY(requireUnlocked(documentState(state).project(), track));
    return std::optional(track.id);
}

// A snapshot for generatedTrack, which recognizes a new track by its id being absent from this
// set.
IDSet subtitleTrackIDs(const Project &project)
{
    IDSet ids;
    for (const Track &track : project.subtitleTracks())
        ids.insert(track.id);
    return ids;
}

// The project may have changed during the wait: the refilled track if it is still there, else the
// subtitles track that the generation added.
std::optional<Track> generatedTrack(const Project &project, const std::optional<QUuid> &replacing,
                                    const IDSet &earlier)
{
    // Looked up by id in the project as it is now. A target deleted during the wait gives null and
    // falls through to the search for a new track.
    if (const Track *track = replacing ? project.track(*replacing) : nullptr)
        return *track;
    // With A present before and A and B present now, A is skipped and B is returned.
    for (const Track &track : project.subtitleTracks())
        if (!earlier.contains(track.id))
            return track;
    return std::nullopt;
}

// Runs in a fixed order: refuse if busy, settle source and target, note the existing subtitles
// tracks, wait, then find the result in the project as it stands afterwards. Only ids are handed
// to generateSubtitles, not the track copies.
QCoro::Task<Result<ToolResult>> generate(AppState &state, ToolArgs args)
{
    // Tested before the arguments are read, so a busy editor is reported first even when the call
    // also names a wrong track.
    if (isTranscribing(state))
        co_return Error {kAlreadyRunning};
    CO_TRY_LET(const Track source, sourceTrack(state, args.string(QStringLiteral("source"))));
    CO_TRY_LET(const std::optional<QUuid> target, replacedTrack(state, args));
    // Must be taken before the wait; afterwards the new track would already be in the set and
    // generatedTrack could not tell it apart.
    const IDSet earlier = subtitleTrackIDs(documentState(state).project());
    CO_TRY(co_await generateSubtitles(state, source.id, target));
    // The project is fetched again here because edits made during the wait may have replaced what
    // was read above.
    const std::optional<Track> result = generatedTrack(documentState(state).project(), target, earlier);
    if (!result)
        co_return Error {QStringLiteral("No subtitles were made.")};
    co_return ToolResult::json(Toolbox::trackJSON(state, *result, Toolbox::Contents::listed));
}

// A subtitles track that carries no subtitle data is answered with an empty style name and an
// empty list of bars, not refused.
Result<ToolResult> captions(const AppState &state, const ToolArgs &args)
{
    TRY_LET(const Track track, subtitlesTrack(state, args.string(QStringLiteral("track"))));
    const bool words = args.flag(QStringLiteral("words")).value_or(false);
    JSONValue::Array bars;
    QString styleName;
    if (track.subtitles) {
        styleName = track.subtitles->style.name;
        for (const CaptionBar &bar : track.subtitles->bars)
            bars.append(Toolbox::barJSON(state, bar, track, words));
    }
    return ToolResult::json(
        JSONValue::object({{QStringLiteral("track"), trackLabel(documentState(state).project(), track)},
                           {QStringLiteral("style"), styleName},
                           {QStringLiteral("bars"), std::move(bars)}}));
}

// The edited bar's view when it is still there, else (after a split) the whole track's.
Result<ToolResult> editedReply(const AppState &state, const QUuid &trackID, const QUuid &barID)
{
    // Ids are used because the track and bar that editCaption resolved are copies from before the
    // edit and would show the old text and times.
    const Track *track = documentState(state).project().track(trackID);
    if (!track)
        return Error {trackVanished()};
    if (const CaptionBar *bar = track->subtitles ? track->subtitles->bar(barID) : nullptr)
        return ToolResult::json(Toolbox::barJSON(state, *bar, *track, false));
    return ToolResult::json(Toolbox::trackJSON(state, *track, Toolbox::Contents::listed));
}

// The span between the bar's neighbours: from the previous bar's end (0 for the first bar) to the
// next bar's start (none for the last).
struct Room
{
    // The default serves the first bar, which may start at the beginning of the timeline.
    double from = 0;
    std::optional<double> to;
};

// Relies on `bars` being in time order, since neighbours are taken by position. For bars 0–1,
// 1.5–2 and 3–4, the middle one gets the room 1 to 3. An id not in a non-empty list gets the room
// after the last bar.
Room roomAround(const QList<CaptionBar> &bars, const QUuid &barID)
{
    const auto found
        = std::find_if(bars.cbegin(), bars.cend(), [&](const CaptionBar &bar) { return bar.id == barID; });
    Room room;
    // The first bar has no predecessor, and stepping back from the beginning of the list would be
    // undefined.
    if (found != bars.cbegin())
        room.from = std::prev(found)->end;
    // The end test comes first so that `std::next` is not applied to the end iterator when the id
    // was not found.
    if (found != bars.cend() && std::next(found) != bars.cend())
        room.to = std::next(found)->start;
    return room;
}

// Every check runs on the final span before updateSubtitles is called, so a refused call leaves
// the bar as it was, and text and times change together in one step.
Result<void> setBar(AppState &state, const Toolbox::BarRef &found, const ToolArgs &args)
{
    const std::optional<QString> newText = args.string(QStringLiteral("text"));
    TRY_LET(const ViewTools::GivenSpan span, ViewTools::givenSpan(state, args));
    if (!newText && !span.start && !span.end)
        return Error {QStringLiteral("Give text, start or end.")};
    // A time left out keeps the bar's own: a bar at 1.0–2.0 given only start 1.5 becomes 1.5–2.0.
    const double newStart = span.start.value_or(found.bar.start);
    const double newEnd = span.end.value_or(found.bar.end);
    // Bounding the end is enough, because the length test below puts the start before it.
    TRY(withinTimeline(QStringLiteral("end"), newEnd));
    // Written as a negated `>=` so that a NaN length, for which every comparison is false, is
    // refused as well. An end before the start gives a negative length and is refused here too.
    if (!(newEnd - newStart >= kShortestBar - kLengthTolerance))
        return Error {QStringLiteral("A bar needs at least 0.2 s.")};
    const Room room = roomAround(found.track.subtitles->bars, found.bar.id);
    // With the previous bar ending at 1.0004, a start of 1.0 passes, being above 0.9999, while
    // 0.999 is refused. For the last bar, infinity tells offeredSpan that there is no upper bound.
    if (newStart < room.from - kEdgeTolerance || (room.to && newEnd > *room.to + kEdgeTolerance))
        return Error {QStringLiteral("Those times overlap a neighbor; this bar can span ")
                      + offeredSpan(room.from, room.to.value_or(std::numeric_limits<double>::infinity()),
                                    kEdgeTolerance)
                      + QLatin1Char('.')};
    const QUuid barID = found.bar.id;
    return updateSubtitles(state, found.track.id, QStringLiteral("Edit Subtitle"), false,
                           [&](SubtitleData &data) {
                               // The bar is found again by id inside the data being edited;
                               // `found.bar` is a copy, and writing to it would change nothing in
                               // the project.
                               for (CaptionBar &bar : data.bars) {
                                   if (bar.id != barID)
                                       continue;
                                   // Values left out of the call are written back unchanged, so
                                   // one assignment serves every mix of text, start and end.
                                   bar.text = newText.value_or(bar.text);
                                   bar.start = newStart;
                                   bar.end = newEnd;
                               }
                           });
}

Result<ToolResult> removeBar(AppState &state, const Toolbox::BarRef &found)
{
    TRY(deleteCaption(state, found.bar.id, found.track.id));
    // Fetched after the deletion so that the view and its counts no longer include the removed
    // bar.
    const Track *track = documentState(state).project().track(found.track.id);
    if (!track)
        return Error {trackVanished()};
    return ToolResult::json(Toolbox::trackJSON(state, *track, Toolbox::Contents::listed),
                            QStringLiteral("Removed the bar."));
}

// Resolves the bar, checks the lock once for all four actions, then hands over to the matching
// command. Text, start and end are read by `set` alone; given with another action they have no
// effect here.
Result<ToolResult> editCaption(AppState &state, const ToolArgs &args)
{
    const QString reference = args.required(QStringLiteral("bar"));
    TRY_LET(const Toolbox::BarRef found, Toolbox::resolveBar(state, reference));
    TRY(requireUnlocked(documentState(state).project(), found.track));
    const QUuid barID = found.bar.id;
    const QUuid trackID = found.track.id;
    // A call without `action` is a `set`, so giving a bar and a new text is enough to correct it.
    switch (args.choice<CaptionAction>(QStringLiteral("action")).value_or(CaptionAction::set)) {
    case CaptionAction::set:
        TRY(setBar(state, found, args));
        break;
    case CaptionAction::merge:
        TRY(mergeCaption(state, barID, trackID));
        break;
    case CaptionAction::split:
        // Counts the bar's timed words, not the words in its text: a bar showing several words but
        // holding fewer than two timed ones is refused.
        if (found.bar.words.size() < 2)
            return Error {QStringLiteral("A bar needs at least two words to split.")};
        TRY(splitCaption(state, barID, trackID));
        break;
    case CaptionAction::remove:
        // Returns directly, since the bar is gone and the reply has to show the track instead.
        return removeBar(state, found);
    }
    return editedReply(state, trackID, barID);
}

// A saved caption style by name, applied as its own step.
Result<void> applyStyle(AppState &state, const QUuid &trackID, const ToolArgs &args)
{
    // No style is a success that changes nothing, which lets a call set the position or offset
    // alone.
    const std::optional<QString> name = args.string(QStringLiteral("style"));
    if (!name)
        return {};
    // The caller's text may be a name or the beginning of a name or identifier; from here on only
    // the id of the style it matched is used.
    TRY_LET(const CaptionStyle found,
            Toolbox::favorite(*name, captionStyles(state).styles(), QStringLiteral("caption style")));
    return setSubtitleStyle(state, trackID, found.id);
}

// Position and offset as one step; either one left out keeps the track's own.
Result<void> applyPlacement(AppState &state, const Track &track, const ToolArgs &args)
{
    // Begins from the track's current placement so that changing the offset alone does not reset
    // the position, and the reverse.
    CaptionPlacement placement = track.subtitles ? track.subtitles->placement : CaptionPlacement {};
    const std::optional<QString> word = args.string(QStringLiteral("position"));
    if (word) {
        // Lower-cased first, so "Top" is accepted like "top"; any other word is refused before the
        // placement is stored.
        const std::optional<CaptionPosition> position = fromRawValue<CaptionPosition>(word->toLower());
        if (!position)
            return Error {QStringLiteral("position must be top, center or bottom.")};
        placement.position = *position;
    }
    const std::optional<double> offset = args.number(QStringLiteral("offset"));
    // An offset out of range is pulled to the nearest bound and not refused, unlike an unknown
    // position.
    if (offset)
        placement.verticalOffset = std::clamp(*offset, kLowestOffset, kHighestOffset);
    // Returning here keeps a call that gives only a style from adding a placement step that
    // changes nothing.
    if (!word && !offset)
        return {};
    return setSubtitlePlacement(state, track.id, placement, false);
}

// The lock is checked before either change. Style and placement are separate commands, and a call
// that gives neither still succeeds and answers with the track's view.
Result<ToolResult> styleCaptions(AppState &state, const ToolArgs &args)
{
    TRY_LET(const Track track, subtitlesTrack(state, args.string(QStringLiteral("track"))));
    TRY(requireUnlocked(documentState(state).project(), track));
    TRY(applyStyle(state, track.id, args));
    TRY(applyPlacement(state, track, args));
    // `track` is a copy made before the two steps, so the reply is built from the committed track.
    const Track *now = documentState(state).project().track(track.id);
    if (!now)
        return Error {trackVanished()};
    return ToolResult::json(Toolbox::trackJSON(state, *now, Toolbox::Contents::counted));
}

Tool transcriptTool(AppState &state)
{
    Tool tool {
        QStringLiteral("transcript"),
        QStringLiteral("The words spoken on a video or audio track with start/end times (through the "
                       "Quenlo account). Cached on disk per track content. Adds nothing to the project."),
        {{QStringLiteral("track"),
          ToolSchema::string(QStringLiteral("v1, a1\u2026 (default: the first track with media)."))}},
        {},
        {},
        {}};
    // Assigned by hand because transcript returns a task that waits, whereas Tool::immediate takes
    // a function that answers at once. `state` is captured by reference and must outlive the tool.
    tool.run = [&state](ToolArgs args) { return transcript(state, std::move(args)); };
    // Keeps the catalogue from wrapping this tool in runUnlessAsked, so a transcript can still be
    // fetched while the window waits on a question about the project.
    tool.changesProject = false;
    return tool;
}

Tool generateTool(AppState &state)
{
    Tool tool {
        QStringLiteral("captions_generate"),
        QStringLiteral("Transcribe a track and add a subtitles track of caption bars (or refill an existing "
                       "one). Uses the default caption style."),
        {{QStringLiteral("source"),
          ToolSchema::string(
              QStringLiteral("The video or audio track to listen to (default: the first with media)."))},
         {QStringLiteral("replace"),
          ToolSchema::string(
              QStringLiteral("An existing subtitles track (s1) to refill instead of adding one."))}},
        {},
        {},
        {}};
    tool.run = [&state](ToolArgs args) { return generate(state, std::move(args)); };
    return tool;
}

// Shared by `captions` and `captions_style`, which both pick their track through subtitlesTrack
// and so have the same default.
const QString kSubtitlesTrackHelp = QStringLiteral("s1, s2\u2026 (default: the first subtitles track).");

// A style is applied before the position is read, so a wrong position fails the call after the
// style step: the tool, not the table, refuses its words.
Tool styleTool(AppState &state)
{
    Tool tool = Tool::immediate(
        QStringLiteral("captions_style"),
        QStringLiteral("Give a subtitles track a saved caption style (see favorites) and/or a position on "
                       "the canvas."),
        {{QStringLiteral("track"), ToolSchema::string(kSubtitlesTrackHelp)},
         {QStringLiteral("style"), ToolSchema::string(QStringLiteral("A caption style by name."))},
         {QStringLiteral("position"),
          ToolSchema::prop(
              QStringLiteral("string"), QStringLiteral("top, center or bottom."),
              QStringList {QStringLiteral("top"), QStringLiteral("center"), QStringLiteral("bottom")})},
         {QStringLiteral("offset"),
          ToolSchema::prop(QStringLiteral("number"),
                           QStringLiteral("Bottom only: distance up from the bottom as a fraction of the "
                                          "height (0.05-0.5, default 0.2)."))}},
        {}, [&state](const ToolArgs &args) { return styleCaptions(state, args); });
    // The listed words still appear in the help as top|center|bottom, while the value itself is
    // left for applyPlacement to judge, which also accepts capitals.
    tool.openEnums = {QStringLiteral("position")};
    return tool;
}

} // namespace

// The order of this list is the order in which the catalogue, and with it the help index and the
// commands help, shows the family.
QList<Tool> ToolFamilies::captionTools(AppState &state)
{
    return {
        transcriptTool(state),
        generateTool(state),
        Tool::leavingProject(Tool::immediate(
            QStringLiteral("captions"),
            QStringLiteral("The caption bars of a subtitles track (ref, id, start, end, text), optionally "
                           "with word timings."),
            {{QStringLiteral("track"), ToolSchema::string(kSubtitlesTrackHelp)},
             {QStringLiteral("words"),
              ToolSchema::prop(QStringLiteral("boolean"), QStringLiteral("Include word timings."))}},
            {}, [&state](const ToolArgs &args) { return captions(state, args); })),
        Tool::immediate(
            QStringLiteral("caption_edit"),
            QStringLiteral("Fix a caption bar: set its text and/or times, merge it with the next, split it "
                           "in two, or remove it."),
            {{QStringLiteral("bar"), ToolSchema::string(QStringLiteral("s1:3 or a bar id."))},
             {QStringLiteral("action"),
              ToolSchema::prop(QStringLiteral("string"),
                               QStringLiteral("set (default), merge, split or remove."),
                               QStringList {QStringLiteral("set"), QStringLiteral("merge"),
                                            QStringLiteral("split"), QStringLiteral("remove")})},
             {QStringLiteral("text"),
              ToolSchema::text(QStringLiteral("New text (set)."), TextLengths::captionBar)},
             {QStringLiteral("start"), ToolSchema::time(QStringLiteral("New start (set)."))},
             {QStringLiteral("end"), ToolSchema::time(QStringLiteral("New end (set)."))}},
            {QStringLiteral("bar")}, [&state](const ToolArgs &args) { return editCaption(state, args); }),
        styleTool(state),
    };
}
