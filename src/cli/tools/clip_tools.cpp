// The clip family: registering files (loaded as the window's import loads them,
// ImportMediaCommand.h) and putting media on tracks, and the pieces the edits of clips already
// placed share (ClipEdits.h). An add goes through the command the window's import lands files by
// (AddClipCommand.h), on the project as it is after any wait for an import; a file imported on the
// way stays registered whatever the add then decides, since its import was a step of its own.
#include "ClipEdits.h"
#include "cli/ToolFamilies.h"
#include "cli/Toolbox.h"
#include "model/Try.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/DocumentState.h"
#include "media/ImportMediaCommand.h"
#include "media/clips/AddClipCommand.h"
#include "media/clips/MediaFit.h"
#include "model/project/TimelineTolerances.h"
#include "model/text/TimeFormat.h"

#include <algorithm>

namespace {

// Files are imported one at a time, in the order given. The first path that fails to resolve or
// import ends the call with its error: with a, b and c where b fails, a stays registered, c is
// never tried, and the entries gathered for a are not returned. The arguments are taken by value
// so that the coroutine owns them across its waits.
QCoro::Task<Result<ToolResult>> importPaths(AppState &state, ToolArgs args)
{
    const std::optional<QStringList> paths = args.strings(QStringLiteral("paths"));
    // The declaration sees a value given; an empty list, or one of blanks, is seen only here.
    if (!paths || paths->isEmpty())
        co_return Error {QStringLiteral("paths is required.")};
    JSONValue::Array views;
    for (const QString &path : *paths) {
        CO_TRY_LET(const QUrl location, args.resolve(path));
        CO_TRY_LET(const MediaAsset asset, co_await importMedia(state, location));
        views.append(Toolbox::assetJSON(state, asset));
    }
    co_return ToolResult::json(views);
}

// How much of the file a clip may use: a photo counts as 60 s on a video track.
Result<double> fileLength(const Track &track, const MediaAsset &asset)
{
    // The kind check comes before the length is chosen, so a file that does not fit the track is
    // refused for that reason and not for its in or out.
    TRY(mediaFitsTrack(asset, track.kind, MediaArrival::added));
    return asset.kind == MediaKind::image ? kImageSourceLength : asset.duration;
}

// The source window of the new clip: in, and the end in the file.
Result<std::pair<double, double>> sourceWindow(const ToolArgs &args, const MediaAsset &asset, double length)
{
    // Both ends are seconds within the file, not on the timeline. When out and duration are both
    // given, out wins and duration is not read.
    const double start = args.number(QStringLiteral("in")).value_or(0);
    double requested = 0;
    if (const std::optional<double> out = args.number(QStringLiteral("out"))) {
        requested = *out;
    } else {
        // A photo has two lengths here: the short default for a clip that names neither out nor
        // duration, and the 60 s limit in length. A photo with in 10 and nothing else asks for 10
        // to 13; a 10 s video with in 4 asks for 4 to 14, which the next step cuts back to 10.
        const double whole = asset.kind == MediaKind::image ? kPhotoClipLength : length;
        requested = start + args.number(QStringLiteral("duration")).value_or(whole);
    }
    // An end past the file is shortened without an error: out 15 in a 10 s file becomes 10. Only a
    // bad start is refused.
    const double end = std::min(requested, length);
    // The test is written as a negated range so that a NaN start fails it too. A start equal to
    // the length is refused, since nothing of the file would be left to show.
    if (!(start >= 0 && start < length))
        return Error {QStringLiteral("in must be within the file (0\u2013")
                      + TimeFormat::timecode(length, true) + QStringLiteral(").")};
    // Nothing above compares out with in, so in 5 with out 3 arrives here as a length of -2. The
    // length is measured after the cut to the file's end, so it is the real one: in 9.5 with out
    // 20 in a 10 s file counts as 0.5 s.
    TRY(longEnough(end - start));
    return std::pair {start, end};
}

// Where the clip is asked for: the given time, else the end of the track as it now stands.
Result<double> wantedTime(const AppState &state, const ToolArgs &args, const Track &track)
{
    TRY_LET(const std::optional<double> at, Toolbox::time(state, args, QStringLiteral("at")));
    // The track passed in was copied before the wait for an import, during which the project may
    // have changed. It is looked up again by id so that the default lands after clips added
    // meanwhile; the copy's end serves only if the track is no longer there.
    const Track *current = documentState(state).project().track(track.id);
    const double wanted = at.value_or(current ? current->end() : track.end());
    // The check covers the default as well as a given time, since appending to a long track can
    // also ask for a place too far along.
    TRY(onTimeline(QStringLiteral("at"), wanted));
    return wanted;
}

// The order matters: the track is settled first, then the media, and only then the time, because
// the import in between can take long enough for the timeline to change. Each step returns its
// error at once, so the command runs only with a window and a time that passed their checks.
QCoro::Task<Result<ToolResult>> addClipTool(AppState &state, ToolArgs args)
{
    const QString reference = args.required(QStringLiteral("track"));
    CO_TRY_LET(const Track track, Toolbox::resolveTrack(state, reference));
    // Refused before any file is imported, which would be a step of its own.
    CO_TRY(mayAddTo(documentState(state).project(), track));
    CO_TRY_LET(const MediaAsset asset, co_await ClipEdits::mediaOf(state, args));
    CO_TRY_LET(const double length, fileLength(track, asset));
    CO_TRY_LET(const auto window, sourceWindow(args, asset, length));
    CO_TRY_LET(const double wanted, wantedTime(state, args, track));
    // Only the source side of the clip is filled in here. Its place on the timeline goes to the
    // command separately, as the wanted time, and the command answers with the clip's id and the
    // time that was wanted, which the reply uses.
    Clip clip;
    clip.id = QUuid::createUuid();
    clip.assetID = asset.id;
    clip.sourceStart = window.first;
    clip.sourceEnd = window.second;
    CO_TRY_LET(const Placement placed, addClip(state, NewClip {asset, clip, track, wanted}));
    co_return ClipEdits::placedReply(state, placed.clipID, placed.wanted, QStringLiteral("Clip not added."));
}

Tool mediaImportTool(AppState &state)
{
    const JSONValue paths = JSONValue::object({
        {QStringLiteral("type"), QStringLiteral("array")},
        {QStringLiteral("description"), QStringLiteral("Absolute paths of video, photo or audio files.")},
        {QStringLiteral("items"), JSONValue::object({{QStringLiteral("type"), QStringLiteral("string")}})},
    });
    Tool tool {
        QStringLiteral("media_import"),
        QStringLiteral("Register media files with the project without placing them (clip-add can then "
                       "use them by name). In a workspace, a file from outside it and its media folders "
                       "is copied into the project's media/ folder; any other stays where it is."),
        {{QStringLiteral("paths"), paths}},
        {QStringLiteral("paths")},
        {},
        {}};
    // The tool keeps a reference to the state, so the state must outlive it. The arguments are
    // moved into the coroutine, which may still be running after this lambda has returned.
    tool.run = [&state](ToolArgs args) { return importPaths(state, std::move(args)); };
    return tool;
}

Tool clipAddTool(AppState &state)
{
    // Only track is declared as required. That either asset or path is given is checked by mediaOf
    // when the tool runs, and how in, out and duration combine is settled by sourceWindow.
    Tool tool {
        QStringLiteral("clip_add"),
        QStringLiteral(
            "Put a piece of a media file on a video or audio track. Give an asset name (see media) "
            "or a path to import. Defaults: whole file (photos 3 s), appended at the end of the "
            "track."),
        {
            {QStringLiteral("track"),
             ToolSchema::string(
                 QStringLiteral("v1, v2, a1… (a video track for video/photos, an audio track for sound)."))},
            {QStringLiteral("asset"), ToolSchema::string(QStringLiteral("An imported asset's name or id."))},
            {QStringLiteral("path"),
             ToolSchema::string(QStringLiteral("A file to import and use instead of asset."))},
            {QStringLiteral("at"),
             ToolSchema::time(
                 QStringLiteral("Timeline time to place the clip at (default: end of the track)."))},
            {QStringLiteral("in"),
             ToolSchema::number(QStringLiteral("Source in point in seconds (default 0)."))},
            {QStringLiteral("out"),
             ToolSchema::number(QStringLiteral("Source out point in seconds (default: end of the file)."))},
            {QStringLiteral("duration"),
             ToolSchema::number(QStringLiteral("Length in seconds from the in point (instead of out)."))},
        },
        {QStringLiteral("track")},
        {},
        {}};
    tool.run = [&state](ToolArgs args) { return addClipTool(state, std::move(args)); };
    return tool;
}

} // namespace

// A path wins over an asset name when both are given. The arguments are only borrowed, so the
// caller must keep them alive until the task ends; addClipTool does so by awaiting it with its own
// copy.
QCoro::Task<Result<MediaAsset>> ClipEdits::mediaOf(AppState &state, const ToolArgs &args)
{
    if (const std::optional<QString> path = args.string(QStringLiteral("path"))) {
        CO_TRY_LET(const QUrl location, args.resolve(*path));
        co_return co_await importMedia(state, location);
    }
    const std::optional<QString> reference = args.string(QStringLiteral("asset"));
    if (!reference)
        co_return Error {QStringLiteral("Give an asset name or a path.")};
    co_return Toolbox::resolveAsset(state, *reference);
}

// Reads the clip back from the project, so the reply shows where it really landed and the note can
// compare that with the wanted time. If it is not there, the caller's message replaces the general
// one from committedClip.
Result<ToolResult> ClipEdits::placedReply(AppState &state, const QUuid &clipID, double wanted,
                                          const QString &missing)
{
    const Result<Toolbox::ClipRef> landed = committedClip(state, clipID);
    if (!landed)
        return Error {missing};
    return ToolResult::json(view(state, *landed), Toolbox::placementNote(landed->clip, wanted));
}

Result<Toolbox::ClipRef> ClipEdits::namedClip(const AppState &state, const ToolArgs &args)
{
    const QString reference = args.required(QStringLiteral("clip"));
    return Toolbox::resolveClip(state, reference);
}

// The lock is tested on the track the clip was found on, so a reference that matches no clip is
// reported as such before any lock is considered.
Result<Toolbox::ClipRef> ClipEdits::unlockedClip(const AppState &state, const ToolArgs &args)
{
    TRY_LET(Toolbox::ClipRef found, namedClip(state, args));
    TRY(requireUnlocked(documentState(state).project(), found.track));
    return found;
}

Result<Toolbox::ClipRef> ClipEdits::committedClip(const AppState &state, const QUuid &clipID)
{
    const std::optional<Project::ClipLocation> at = documentState(state).project().locate(clipID);
    if (!at)
        return Error {QStringLiteral("Clip vanished.")};
    // The location is a pair of indices into the project as it stands now. They are used at once,
    // because a later edit could make them point at another clip.
    const Track &track = documentState(state).project().tracks.at(at->track);
    return Toolbox::ClipRef {track, track.clips.at(at->clip)};
}

JSONValue ClipEdits::view(const AppState &state, const Toolbox::ClipRef &clip)
{
    return Toolbox::clipJSON(state, clip.clip, clip.track);
}

// An empty optional means no duration was given and leaves the default to the caller; it is not an
// error. Both limits are inclusive, and the negated test refuses NaN as well.
Result<std::optional<double>> ClipEdits::generatedLength(const ToolArgs &args)
{
    const std::optional<double> duration = args.number(QStringLiteral("duration"));
    if (duration && !(*duration >= kShortestPiece && *duration <= kLongestGeneratedSource))
        return Error {QStringLiteral("duration must be 0.1 to 3600 seconds.")};
    return duration;
}

QString ClipEdits::timecode(double seconds)
{
    return TimeFormat::timecode(seconds, true);
}

JSONValue ClipEdits::clipParameter()
{
    return ToolSchema::string(QStringLiteral("v1:2 or a clip id."));
}

QList<Tool> ToolFamilies::clipTools(AppState &state)
{
    // Each entry built in this file holds a reference to the state, so the list must not be used
    // after the state is gone.
    return {mediaImportTool(state),
            clipAddTool(state),
            ClipEdits::placeholderTool(state),
            ClipEdits::replaceTool(state),
            ClipEdits::slipTool(state),
            ClipEdits::splitTool(state),
            ClipEdits::trimTool(state),
            ClipEdits::moveTool(state),
            ClipEdits::removeTool(state),
            ClipEdits::setTool(state),
            ClipEdits::duplicateTool(state)};
}
