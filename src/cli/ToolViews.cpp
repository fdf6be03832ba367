// The views of the project and its parts that the tools answer with. The status view counts what a
// track holds; the timeline view lists it.
#include "Toolbox.h"

#include "editor/commands/CaptionBarEdits.h"
#include "editor/commands/TrackCommands.h"
#include "editor/files/ProjectFiles.h"
#include "editor/state/DocumentState.h"
#include "editor/state/ProjectFileState.h"
#include "editor/state/SelectionState.h"
#include "export/ExportState.h"
#include "media/Preview.h"
#include "model/json/Uuid.h"
#include "model/project/AspectPreset.h"
#include "model/workspace/CanonicalPath.h"
#include "subtitles/SubtitleState.h"
#include "workspace/state/WorkspaceState.h"

#include <algorithm>
#include <cmath>

namespace {

// A video track this close to opaque shows no opacity.
constexpr double opaqueEnough = 0.999;

// "v1:3": the track's reference and the 1-based position of the element with `id` in `list`, found
// by identifier; 1 when the list does not hold it.
template<class List>
QString positionRef(const AppState &state, const Track &track, const List &list, const QUuid &id)
{
    // Elements are compared by id and not by address, so a copy of a clip or bar still finds its
    // place in the list.
    const auto found
        = std::find_if(list.cbegin(), list.cend(),
                       [&](const typename List::value_type &element) { return element.id == id; });
    const qsizetype index = found == list.cend() ? 0 : found - list.cbegin();
    return trackLabel(documentState(state).project(), track) + QLatin1Char(':') + QString::number(index + 1);
}

double projectDuration(const Project &project)
{
    // The same measure as the time word "end", but rounded, so it can differ from the exact end by
    // up to half a thousandth.
    return Toolbox::thousandths(std::max(project.videoDuration(), project.audioDuration()));
}

// Decides by the track's kind which keys make sense, and leaves out some that would only repeat a
// default. A reader of the view must take a missing `solo` as false and a missing `volume` or
// `opacity` as full.
void insertFlags(JSONValue::Object &view, const Track &track)
{
    const bool sounds = track.kind == TrackKind::video || track.kind == TrackKind::audio;
    if (track.kind != TrackKind::subtitles)
        view.insert(QStringLiteral("magnetic"), track.isMagnetic);
    // `muted` is written even when false, while `solo` and `volume` appear only when they differ
    // from the usual.
    if (sounds) {
        view.insert(QStringLiteral("muted"), track.isMuted);
        if (track.isSolo)
            view.insert(QStringLiteral("solo"), true);
        if (track.volume != 1)
            view.insert(QStringLiteral("volume"), Toolbox::thousandths(track.volume));
    }
    // An opacity of 0.9995 would round to 1 and say nothing, so it is left out. What is written is
    // below the limit before rounding and so reads 0.999 at most.
    if (track.kind == TrackKind::video && track.opacity < opaqueEnough)
        view.insert(QStringLiteral("opacity"), Toolbox::thousandths(track.opacity));
    // An audio track has nothing to hide, so it reports ducking in place of visibility.
    if (track.kind == TrackKind::audio)
        view.insert(QStringLiteral("ducks"), track.ducks);
    else
        view.insert(QStringLiteral("hidden"), track.isHidden);
}

// Reads track.subtitles without a test; trackJSON calls it only for a track that has them. The
// answer is a plain number or an array, depending on `contents`, and both go under the same key.
// Listed bars come without their words.
JSONValue barsOf(const AppState &state, const Track &track, Toolbox::Contents contents)
{
    const QList<CaptionBar> &bars = track.subtitles->bars;
    if (contents == Toolbox::Contents::counted)
        return qint64(bars.size());
    JSONValue::Array views;
    for (const CaptionBar &bar : bars)
        views.append(Toolbox::barJSON(state, bar, track, false));
    return views;
}

// The counterpart of barsOf for clips, with the same choice between a number and an array.
JSONValue clipsOf(const AppState &state, const Track &track, Toolbox::Contents contents)
{
    if (contents == Toolbox::Contents::counted)
        return qint64(track.clips.size());
    JSONValue::Array views;
    for (const Clip &clip : track.clips)
        views.append(Toolbox::clipJSON(state, clip, track));
    return views;
}

void insertText(JSONValue::Object &view, const TextOverlay &text)
{
    view.insert(QStringLiteral("text"), text.text);
    view.insert(QStringLiteral("x"), Toolbox::thousandths(text.x));
    view.insert(QStringLiteral("y"), Toolbox::thousandths(text.y));
    view.insert(QStringLiteral("style"), text.style.name);
    view.insert(QStringLiteral("font"), text.style.fontLabel());
    // The size is rounded to whole points, unlike the position: 42.6 is shown as 43, so the view
    // is not an exact copy of the style.
    view.insert(QStringLiteral("size"), std::round(text.style.fontSize));
    view.insert(QStringLiteral("color"), Toolbox::hex(text.style.textColor));
}

void insertMedia(JSONValue::Object &view, const Project &project, const Clip &clip)
{
    const auto asset = project.assets.constFind(clip.assetID);
    // A clip can outlive its asset in the project's table. The lookup is tested so that such a
    // clip is still listed, with "missing" as its asset.
    view.insert(QStringLiteral("asset"),
                asset == project.assets.cend() ? QStringLiteral("missing") : asset->displayName);
    // These two are seconds within the source media; the clip's place on the timeline is given by
    // `start` and `end` in clipJSON.
    view.insert(QStringLiteral("in"), Toolbox::thousandths(clip.sourceStart));
    view.insert(QStringLiteral("out"), Toolbox::thousandths(clip.sourceEnd));
}

void insertFraming(JSONValue::Object &view, const ClipTransform &framing)
{
    // Untouched framing adds no keys at all. Once anything differs, scale and both offsets are
    // written together, even those still at their defaults.
    if (framing.isIdentity())
        return;
    view.insert(QStringLiteral("scale"), Toolbox::thousandths(framing.scale));
    view.insert(QStringLiteral("offsetX"), Toolbox::thousandths(framing.offsetX));
    view.insert(QStringLiteral("offsetY"), Toolbox::thousandths(framing.offsetY));
    // One cropped side is enough to write all four, the others as 0.
    if (framing.cropLeft + framing.cropRight + framing.cropTop + framing.cropBottom > 0)
        view.insert(
            QStringLiteral("crop"),
            JSONValue::object({{QStringLiteral("left"), Toolbox::thousandths(framing.cropLeft)},
                               {QStringLiteral("right"), Toolbox::thousandths(framing.cropRight)},
                               {QStringLiteral("top"), Toolbox::thousandths(framing.cropTop)},
                               {QStringLiteral("bottom"), Toolbox::thousandths(framing.cropBottom)}}));
}

// The selected clip when the project still holds it, else the selected caption bar without its
// words; nothing when neither is there.
std::optional<JSONValue> selectionOf(const AppState &state)
{
    const Project &project = documentState(state).project();
    if (const std::optional<QUuid> &clipID = selectionState(state).selection()) {
        // The selection is only an id and may name a clip the project no longer has. Then locate
        // finds nothing, and control falls through to the caption selection below.
        if (const std::optional<Project::ClipLocation> at = project.locate(*clipID)) {
            const Track &track = project.tracks.at(at->track);
            return Toolbox::clipJSON(state, track.clips.at(at->clip), track);
        }
    }
    const std::optional<QUuid> &barID = selectionState(state).selectedCaption();
    const std::optional<Track> track = selectedCaptionTrack(state);
    // All three are needed before the bar can be looked up: an id, a track, and subtitles on that
    // track.
    if (!barID || !track || !track->subtitles)
        return std::nullopt;
    // The id may also be stale here, so the pointer is tested before use.
    if (const CaptionBar *bar = track->subtitles->bar(*barID))
        return Toolbox::barJSON(state, *bar, *track, false);
    return std::nullopt;
}

// Where the project is kept, the work under way, and what the editor says meanwhile (a question its
// window waits on, a change of its file); each key only when it applies.
void insertWhereabouts(JSONValue::Object &view, const AppState &state)
{
    if (const std::optional<QUrl> &file = documentState(state).projectURL())
        view.insert(QStringLiteral("file"), localPath(*file));
    if (const std::optional<QUrl> folder = projectFolder(state))
        view.insert(QStringLiteral("folder"), localPath(*folder));
    if (const std::optional<QUrl> &workspace = workspaceState(state).workspaceURL())
        view.insert(QStringLiteral("workspace"), localPath(*workspace));
    if (const std::optional<QString> &brief = documentState(state).project().brief)
        view.insert(QStringLiteral("brief"), *brief);
    if (const std::optional<QString> &status = subtitleState(state).transcriptionStatus())
        view.insert(QStringLiteral("transcribing"), *status);
    if (const std::optional<double> &progress = exportState(state).exportProgress())
        view.insert(QStringLiteral("exporting"), Toolbox::thousandths(*progress));
    // Two sources can speak at once, but the view has one `notice` key. They are gathered first
    // and joined with a space, the window's question before the file's notice; inserting each by
    // itself would put two texts under one key.
    QStringList notices;
    if (const std::optional<QString> question = Toolbox::questionNotice(state))
        notices.append(*question);
    if (const std::optional<QString> &notice = projectFileState(state).notice)
        notices.append(*notice);
    if (!notices.isEmpty())
        view.insert(QStringLiteral("notice"), notices.join(QLatin1Char(' ')));
}

} // namespace

// Rounds to three decimals, halves away from zero: 1.23456 becomes 1.235. Infinities and NaN fail
// the comparison below and are returned unchanged.
double Toolbox::thousandths(double value)
{
    // From 2^52 on every double is whole: nothing to round, and the product could overflow.
    if (!(std::fabs(value) < 0x1p52))
        return value;
    // Adding zero turns a negative zero positive: a hair left of 0 reads 0, not -0.
    return std::round(value * 1000) / 1000 + 0.0;
}

// These eight characters are what the views show as `id` and what idReadsAs compares numbers with,
// so a change of length or case here affects how references are resolved. Two ids may share them;
// the lookups for tracks, clips and bars then ask for a longer one.
QString Toolbox::shortID(const QUuid &id)
{
    return uuidText(id).left(8).toLower();
}

// Combines the project's general state with a short entry per track, where `bars` and `clips` are
// counts. Keys that depend on circumstances are added after the fixed ones: the whereabouts first,
// then the selection if something is selected.
JSONValue Toolbox::statusJSON(const AppState &state)
{
    const Project &project = documentState(state).project();
    JSONValue::Array tracks;
    for (const Track &track : project.tracks)
        tracks.append(trackJSON(state, track, Contents::counted));
    JSONValue::Object view {
        {QStringLiteral("project"), projectName(state)},
        {QStringLiteral("unsaved"), documentState(state).isDirty()},
        {QStringLiteral("duration"), projectDuration(project)},
        {QStringLiteral("ratio"), Aspect::ratioLabel(project.aspect)},
        {QStringLiteral("playhead"), thousandths(preview(state).currentTime())},
        {QStringLiteral("playing"), preview(state).isPlaying()},
        {QStringLiteral("assets"), qint64(project.assets.size())},
        {QStringLiteral("tracks"), std::move(tracks)},
    };
    insertWhereabouts(view, state);
    if (std::optional<JSONValue> selection = selectionOf(state))
        view.insert(QStringLiteral("selection"), std::move(*selection));
    return view;
}

// Uses the same trackJSON as the status view, but with the contents listed, so `bars` and `clips`
// are arrays here. Of the notices in the status view, only the waiting question is repeated.
JSONValue Toolbox::timelineJSON(const AppState &state)
{
    const Project &project = documentState(state).project();
    JSONValue::Array tracks;
    for (const Track &track : project.tracks)
        tracks.append(trackJSON(state, track, Contents::listed));
    JSONValue::Object view {{QStringLiteral("duration"), projectDuration(project)},
                            {QStringLiteral("tracks"), std::move(tracks)}};
    if (const std::optional<QString> question = questionNotice(state))
        view.insert(QStringLiteral("notice"), *question);
    return view;
}

// Builds the entry for both the status and the timeline view; `contents` changes nothing but the
// form of `bars` or `clips`.
JSONValue Toolbox::trackJSON(const AppState &state, const Track &track, Contents contents)
{
    JSONValue::Object view {
        {QStringLiteral("ref"), trackLabel(documentState(state).project(), track)},
        {QStringLiteral("id"), shortID(track.id)},
        {QStringLiteral("kind"), rawValue(track.kind)},
        {QStringLiteral("name"), track.name},
        {QStringLiteral("locked"), track.isLocked},
        {QStringLiteral("end"), thousandths(track.end())},
    };
    insertFlags(view, track);
    // The branch goes by the subtitles being there, not by the kind, because their bars, style and
    // placement are read inside it. A track therefore reports either `bars` or `clips`, not both.
    if (track.subtitles) {
        view.insert(QStringLiteral("bars"), barsOf(state, track, contents));
        view.insert(QStringLiteral("style"), track.subtitles->style.name);
        view.insert(QStringLiteral("position"), rawValue(track.subtitles->placement.position));
    } else {
        view.insert(QStringLiteral("clips"), clipsOf(state, track, contents));
    }
    return view;
}

JSONValue Toolbox::clipJSON(const AppState &state, const Clip &clip, const Track &track)
{
    // The length on the timeline is the span taken from the source. A clip that starts at 10 and
    // runs from 2.5 to 6 in its source lasts 3.5 seconds and ends at 13.5. `start`, `end` and
    // `duration` are rounded separately, so their sums can be off by a thousandth: a start of
    // 0.0004 and a length of 1.0004 read 0, 1 and an end of 1.001.
    const double length = clip.sourceEnd - clip.sourceStart;
    JSONValue::Object view {
        {QStringLiteral("ref"), positionRef(state, track, track.clips, clip.id)},
        {QStringLiteral("id"), shortID(clip.id)},
        {QStringLiteral("start"), thousandths(clip.timelineStart)},
        {QStringLiteral("end"), thousandths(clip.timelineStart + length)},
        {QStringLiteral("duration"), thousandths(length)},
    };
    // The order decides what a clip is described as: its text first, then a placeholder, and media
    // only when it is neither. Text and placeholder clips therefore get no `asset`, `in` or `out`.
    if (clip.text)
        insertText(view, *clip.text);
    else if (clip.placeholderName)
        view.insert(QStringLiteral("placeholder"), *clip.placeholderName);
    else
        insertMedia(view, documentState(state).project(), clip);
    // As for tracks, a missing volume means 1.
    if (clip.volume != 1)
        view.insert(QStringLiteral("volume"), thousandths(clip.volume));
    insertFraming(view, clip.transform);
    return view;
}

JSONValue Toolbox::barJSON(const AppState &state, const CaptionBar &bar, const Track &track, bool withWords)
{
    // A track without subtitles gives an empty list instead of a null access. The bar is then
    // still described, with position 1 in its reference.
    const QList<CaptionBar> bars = track.subtitles ? track.subtitles->bars : QList<CaptionBar>();
    JSONValue::Object view {
        {QStringLiteral("ref"), positionRef(state, track, bars, bar.id)},
        {QStringLiteral("id"), shortID(bar.id)},
        {QStringLiteral("start"), thousandths(bar.start)},
        {QStringLiteral("end"), thousandths(bar.end)},
        {QStringLiteral("text"), bar.text},
    };
    // Each word is an array of start, end and text, such as [1.2, 1.45, "hello"], with no keys to
    // repeat for every word. When words are asked for, the key is there even if the bar has none,
    // as an empty array.
    if (withWords) {
        JSONValue::Array words;
        for (const CaptionWord &word : bar.words)
            words.append(JSONValue::array({thousandths(word.start), thousandths(word.end), word.text}));
        view.insert(QStringLiteral("words"), std::move(words));
    }
    return view;
}
