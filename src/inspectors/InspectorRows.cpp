/*
 * Turns the selected clip, its track and its media into the texts and flags an inspector shows.
 * inspectedClip gathers the three from the editor state and inspectorBranch tells which kind of
 * inspector fits; the row builders then work from their arguments alone and change no state. Asset
 * and loaded media may both be absent, and the rows that depend on them are then left out or get a
 * fallback.
 */
#include "InspectorRows.h"

#include "Percent.h"
#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"
#include "model/json/IDKey.h"
#include "model/project/MediaAsset.h"
#include "model/text/TimeFormat.h"
#include "render/media/LoadedAsset.h"

#include <QFileInfo>

#include <algorithm>

namespace {

const QString dash = QStringLiteral(" – ");

QString tc(double seconds, bool fractional = true)
{
    return TimeFormat::timecode(seconds, fractional);
}

QString span(double from, double to, bool fractional = true)
{
    return tc(from, fractional) + dash + tc(to, fractional);
}

QString trackWord(const Track &track)
{
    return track.isMagnetic ? QStringLiteral("Magnetic") : QStringLiteral("Free");
}

QString kindWord(MediaKind kind)
{
    // Without a default label a compiler can warn when a kind is added here; a value outside the
    // enum falls through to the empty text.
    switch (kind) {
    case MediaKind::video:
        return QStringLiteral("Video");
    case MediaKind::image:
        return QStringLiteral("Image");
    case MediaKind::audio:
        return QStringLiteral("Audio");
    }
    return {};
}

// The length that the range rows measure against. An image counts as 60 seconds; without an asset
// the clip's own source end stands in, so the file seems to stop where the clip does.
double fileLength(const Clip &clip, const std::optional<MediaAsset> &asset)
{
    if (!asset)
        return clip.sourceEnd;
    return asset->kind == MediaKind::image ? 60.0 : asset->duration;
}

QList<DetailLine> details(const Clip &clip, const Track &track, const std::optional<MediaAsset> &asset,
                          const LoadedAsset *loaded)
{
    // The timeline length is taken from the source range, one second for one second: source 2 to 5
    // placed at 10 gives a duration of 3 and a timeline span of 10 to 13.
    const double length = clip.sourceEnd - clip.sourceStart;
    QList<DetailLine> rows {
        {QStringLiteral("Duration"), tc(length), {}},
        {QStringLiteral("Timeline"), span(clip.timelineStart, clip.timelineStart + length), {}},
        {QStringLiteral("Source in / out"), span(clip.sourceStart, clip.sourceEnd), {}},
    };
    if (asset)
        rows.append({QStringLiteral("File length"), tc(fileLength(clip, asset)), {}});
    // Needs loaded media with a positive width, so the row is missing until then, and on audio
    // tracks altogether. The casts below cut fractions off: 1079.9 shows as 1079.
    if (loaded && track.kind == TrackKind::video && loaded->displaySize.width() > 0) {
        const QSizeF size = loaded->displaySize;
        rows.append({QStringLiteral("Size"),
                     QString::number(qint64(size.width())) + QStringLiteral(" × ")
                         + QString::number(qint64(size.height())),
                     {}});
    }
    if (asset) {
        // The row shows just the file name and carries the full path, or the whole URL when it
        // isn't local, as its third value.
        const QString path = asset->url.isLocalFile() ? asset->url.toLocalFile() : asset->url.toString();
        rows.append({QStringLiteral("File"), QFileInfo(path).fileName(), path});
    }
    rows.append({QStringLiteral("Track"), trackWord(track), {}});
    return rows;
}

// Fills the range rows and decides whether the played window can slide. For a 10-second file and
// source 2 to 5, the slack is 7 and an unlocked track allows the edit; with source 0 to 9.97 the
// slack is 0.03, which counts as the whole file.
void fillRange(MediaRows &rows, const Clip &clip, const Track &track, const std::optional<MediaAsset> &asset)
{
    const double file = fileLength(clip, asset);
    // Clamped at zero, so a clip whose range is longer than its file counts as using all of it.
    const double slack = std::max(0.0, file - (clip.sourceEnd - clip.sourceStart));
    // Chosen from the file's length and used for both rows, so they share one precision. An image,
    // at exactly 60, gets no fractions.
    const bool fractional = file < 60;
    rows.range = {{QStringLiteral("Plays"), span(clip.sourceStart, clip.sourceEnd, fractional), {}},
                  {QStringLiteral("Of"), tc(file, fractional), {}}};
    // Only a known image withdraws the offer; a clip without an asset keeps it.
    rows.offersRangeEdit = !(asset && asset->kind == MediaKind::image);
    const bool whole = slack < 0.05;
    // Separate from the offer: a locked track or a fully used file leaves the edit offered but
    // disabled.
    rows.rangeEditEnabled = rows.offersRangeEdit && !track.isLocked && !whole;
    rows.rangeNote = whole
        ? QStringLiteral("The piece already uses the whole file.")
        : QStringLiteral("Slide a window the length of this piece along the file to choose "
                         "what it plays. Its spot and length on the timeline stay.");
}

} // namespace

// Gives nothing unless both clip and track are selected. An asset ID that the project doesn't hold
// is no failure: the clip comes back with an empty asset.
std::optional<InspectedClip> inspectedClip(const AppState &state)
{
    const std::optional<Clip> clip = selectionState(state).selectedClip();
    const std::optional<Track> track = selectionState(state).selectedTrack();
    if (!clip || !track)
        return std::nullopt;
    const IDHash<MediaAsset> &assets = documentState(state).project().assets;
    const auto found = assets.constFind(clip->assetID);
    return InspectedClip {*clip, *track,
                          found == assets.cend() ? std::nullopt : std::optional<MediaAsset>(*found)};
}

// The placeholder is tested first, so a clip that has a placeholder name is a slot even if
// isText() holds too.
InspectorBranch inspectorBranch(const Clip &clip)
{
    if (clip.placeholderName)
        return InspectorBranch::slot;
    return clip.isText() ? InspectorBranch::text : InspectorBranch::media;
}

// A clip on a video track gets no badge until its media is loaded and has an audio track; on other
// tracks there is a badge even without loaded media.
std::optional<LevelBadge> levelBadge(const Clip &clip, const Track &track, const LoadedAsset *loaded)
{
    if (track.kind == TrackKind::video && !(loaded && loaded->audioTrack))
        return std::nullopt;
    // A whole number, so a faint volume that percentOf brings to 0 counts as silent. On an unmuted
    // track 49 takes the single-wave symbol and 50 the double one.
    const qint64 percent = percentOf(clip.volume);
    const bool silent = track.isMuted || percent == 0;
    LevelBadge badge;
    badge.symbol = silent ? QStringLiteral("speaker.slash.fill")
        : percent < 50    ? QStringLiteral("speaker.wave.1.fill")
                          : QStringLiteral("speaker.wave.2.fill");
    // Mute hides the clip's level: a muted track at 80 percent reads "Muted", while an unmuted
    // clip at 0 keeps its percent text beside the same slashed speaker.
    badge.text = track.isMuted ? QStringLiteral("Muted") : percentText(clip.volume);
    return badge;
}

// The track's kind, not the media's, picks the symbols and wording, so a photo on a video track
// gets the film symbol and the clip export title. Without an asset the title falls back to "Clip"
// and the kind word keeps its default.
MediaRows mediaRows(const Clip &clip, const Track &track, const std::optional<MediaAsset> &asset,
                    const LoadedAsset *loaded)
{
    const bool video = track.kind == TrackKind::video;
    MediaRows rows;
    rows.title = asset ? asset->displayName : QStringLiteral("Clip");
    rows.trackBadge = track.name.toUpper();
    if (asset)
        rows.kindWord = kindWord(asset->kind);
    if (track.isLocked)
        rows.lockNote = track.name + QStringLiteral(" is locked. Unlock it to edit this clip.");
    rows.posterSymbol = video ? QStringLiteral("film") : QStringLiteral("waveform");
    rows.wantsPicture = video;
    rows.badge = levelBadge(clip, track, loaded);
    rows.details = details(clip, track, asset, loaded);
    fillRange(rows, clip, track, asset);
    rows.replaceTitle
        = video ? QStringLiteral("Replace with video or photo…") : QStringLiteral("Replace with audio…");
    rows.exportTitle = video ? QStringLiteral("Export this clip…") : QStringLiteral("Export this audio…");
    rows.exportNote = video
        ? QStringLiteral("Renders this clip's stretch of the timeline, everything included.")
        : QStringLiteral("Saves just this clip's sound as an M4A.");
    rows.showsPlacement = video;
    return rows;
}

PlacementRows placementRows(const ClipTransform &shown)
{
    PlacementRows rows;
    rows.scaleDisplay = percentText(shown.scale);
    rows.resetEnabled = !shown.isIdentity();
    // One cropped side fills both crop rows: with only cropLeft at 0.1, the left/right row pairs
    // 0.1 with 0 and the top/bottom row pairs two zeros. Uncropped, both keep their defaults.
    if (shown.cropLeft > 0 || shown.cropRight > 0 || shown.cropTop > 0 || shown.cropBottom > 0) {
        const auto pair
            = [](double a, double b) { return percentText(a) + QStringLiteral(" / ") + percentText(b); };
        rows.cropLeftRight = pair(shown.cropLeft, shown.cropRight);
        rows.cropTopBottom = pair(shown.cropTop, shown.cropBottom);
    }
    return rows;
}

// The caller says whether there is sound. Detaching also needs a video track. At most one track
// note is set, and mute comes before the track's level, which has no effect worth showing while
// muted.
LevelRows levelRows(const Clip &clip, const Track &track, bool hasAudio)
{
    LevelRows rows;
    rows.display = percentText(clip.volume);
    rows.timelineNote = hasAudio;
    rows.detachAudio = hasAudio && track.kind == TrackKind::video;
    // The level is compared exactly with 1, so a track at 0.999 still gets a note. In the pattern
    // "%1%" the first part is replaced and the last sign is printed.
    if (track.isMuted)
        rows.trackNote = track.name + QStringLiteral(" is muted.");
    else if (track.volume != 1.0f)
        rows.trackNote = QStringLiteral("Track level %1% applies on top.").arg(percentOf(track.volume));
    return rows;
}

// Uses the same length arithmetic as details() but needs no asset, leaving out the source, file
// and size rows.
QList<DetailLine> timingDetails(const Clip &clip, const Track &track)
{
    const double length = clip.sourceEnd - clip.sourceStart;
    return {{QStringLiteral("Duration"), tc(length), {}},
            {QStringLiteral("Timeline"), span(clip.timelineStart, clip.timelineStart + length), {}},
            {QStringLiteral("Track"), trackWord(track), {}}};
}

// The track's kind decides the wording and drawing size; the clip supplies only its timing. The
// slot's own name isn't among these rows.
SlotRows slotRows(const Clip &clip, const Track &track)
{
    SlotRows rows;
    rows.video = track.kind == TrackKind::video;
    rows.trackBadge = track.name.toUpper();
    rows.kindWord = rows.video ? QStringLiteral("Video slot") : QStringLiteral("Audio slot");
    rows.drawing = rows.video ? QSize(96, 170) : QSize(140, 96);
    if (track.isLocked)
        rows.lockNote = track.name + QStringLiteral(" is locked. Unlock it to edit this slot.");
    rows.details = timingDetails(clip, track);
    rows.replaceTitle
        = rows.video ? QStringLiteral("Replace with video or photo…") : QStringLiteral("Replace with audio…");
    const QString start
        = QStringLiteral("Or drop a file onto it in the timeline. The file takes this spot and "
                         "length; a shorter file can keep its own length or leave a slot for the "
                         "rest. ");
    rows.note = start
        + (rows.video ? QStringLiteral("Until then it plays as a black plate with the name.")
                      : QStringLiteral("Until then it is silent."));
    return rows;
}
