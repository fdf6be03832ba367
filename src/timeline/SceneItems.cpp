// The clips and caption bars of each track, laid out only where something they depend on changed.

#include "ClipCover.h"
#include "ClipMedia.h"
#include "ClipParts.h"
#include "TimelineScene.h"
#include "kit/Palette.h"
#include "model/json/IDKey.h"
#include "render/AssetStore.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

namespace timeline {

namespace {

// The colour of a track's clips: texts and videos have their own, audio tracks theirs by position.
QColor trackColour(const Project &shown, qsizetype index)
{
    switch (shown.tracks.at(index).kind) {
    case TrackKind::text:
        return kit::colour(kit::Colour::textLane);
    case TrackKind::video:
        return kit::colour(kit::Colour::control);
    default:
        return audioColor(index, shown);
    }
}

double finiteOr(double value, double otherwise)
{
    return std::isfinite(value) ? value : otherwise;
}

} // namespace

// Tells whether a track's last layout still holds. The lists are compared by storage and not by
// content, which costs the same for any number of clips; the memo shares the list it was made
// from, so an edit elsewhere moves to other storage. Equal content in different storage only costs
// one more layout. A memo that is not whole matches nothing.
bool TimelineScene::TrackMemo::sameAs(const TrackMemo &other) const
{
    return whole && other.whole && clips.sharesStorageWith(other.clips)
        && bars.constData() == other.bars.constData() && bars.size() == other.bars.size() && row == other.row
        && isMuted == other.isMuted && isHidden == other.isHidden && colour == other.colour
        && pixelsPerSecond == other.pixelsPerSecond && backingScale == other.backingScale
        && loadedAssets == other.loadedAssets;
}

void TimelineScene::placeClip(const QUuid &clipID, const QRectF &frame)
{
    const auto layers = m_clipLayers.find(clipID);
    if (layers == m_clipLayers.end())
        return;
    layers->container.frame = frame;
    layers->border.frame = QRectF(QPointF(0, 0), frame.size());
    // The same 8-point offset from the right edge as in layoutClip; the two must change together.
    layers->rightHandle.frame.moveLeft(frame.width() - 8);
    // The frame was set by hand and no longer follows from the memo's inputs, so the next
    // layoutItems must lay this track out again.
    if (const auto memo = m_memos.find(m_owners.value(clipID)); memo != m_memos.end())
        memo->whole = false;
}

// Makes a fresh memo of each track's inputs, lays out the tracks whose memo differs from the last
// one, and returns the ids of items that left their track without another taking them over. Rows
// must be up to date first, since m_rows is read by track position.
QList<QUuid> TimelineScene::layoutItems(const Project &shown, const SceneView &view,
                                        const std::optional<QUuid> &excluding, SceneChanges *changes,
                                        bool scrolled)
{
    IDHash<TrackMemo> memos;
    memos.reserve(shown.tracks.size());
    // A project of thousands of clips makes its records at once, without growing the table by steps.
    qsizetype clips = 0;
    for (const Track &track : shown.tracks)
        clips += track.clips.size();
    m_clipLayers.reserve(clips);
    QList<std::pair<QUuid, QUuid>> departed; // track, item id
    m_itemsChanged = false;
    for (qsizetype i = 0; i < shown.tracks.size(); ++i) {
        const Track &track = shown.tracks.at(i);
        TrackMemo next;
        const bool captions = track.kind == TrackKind::subtitles;
        if (captions && track.subtitles)
            next.bars = track.subtitles->bars;
        else if (!captions)
            next.clips = track.clips;
        next.row = m_rows.at(i);
        next.isMuted = track.isMuted;
        next.isHidden = track.isHidden;
        next.colour = captions ? QColor() : trackColour(shown, i);
        next.pixelsPerSecond = view.pixelsPerSecond;
        next.backingScale = view.backingScale;
        // The count stands for the set of loaded assets, so a track is laid out again when it
        // changes. No store gives -1, which differs from a store with nothing loaded.
        next.loadedAssets = view.assets ? view.assets->loaded().size() : -1;
        // Taking the memo out leaves in m_memos only the tracks that are no longer in the project,
        // which the loop after this one relies on.
        TrackMemo last = m_memos.take(track.id);
        // The track holding the excluded clip is laid out on each call, because the gesture moves
        // that clip without changing the memo's inputs.
        const bool dragged = excluding && !captions && track.clip(*excluding);
        // Even an unchanged track has its labels refreshed: they are laid out only for what is in
        // view, and scrolling is not among the memo's inputs.
        if (last.sameAs(next) && !dragged) {
            if (captions)
                refreshCaptionLabels(track, view, last, scrolled);
            else
                refreshClipLabels(track, view, last);
            memos.insert(track.id, std::move(last));
            continue;
        }
        // A layout made around an excluded clip is not complete, so the first call after the
        // gesture does the track again.
        next.whole = !dragged;
        m_itemsChanged = true;
        if (captions)
            layoutTrackCaptions(track, view, next);
        else
            layoutTrackClips(shown, i, view, excluding, changes, next);
        const IDSet kept(next.ids.cbegin(), next.ids.cend());
        for (const QUuid &id : std::as_const(last.ids)) {
            if (!kept.contains(id))
                departed.append({track.id, id});
        }
        for (const QUuid &id : std::as_const(next.ids))
            m_owners.insert(id, track.id);
        memos.insert(track.id, std::move(next));
    }
    // What is left belongs to removed tracks, and all their items count as departed.
    for (auto it = m_memos.cbegin(); it != m_memos.cend(); ++it) {
        m_itemsChanged = true;
        for (const QUuid &id : it->ids)
            departed.append({it.key(), id});
    }
    m_memos = std::move(memos);
    QList<QUuid> leftBehind;
    for (const auto &[trackID, id] : std::as_const(departed)) {
        // Judged only after all tracks have registered their items. A clip moved from track A to
        // track B is listed as departed from A, but its owner is now B, so its layers are kept.
        if (m_owners.value(id) == trackID)
            leftBehind.append(id);
    }
    return leftBehind;
}

ClipLayers &TimelineScene::clipRecord(const Clip &clip, TrackKind kind, const SceneView &view)
{
    auto found = m_clipLayers.find(clip.id);
    // Layers are built for one kind of track, so a clip that lands on a track of another kind gets
    // a new record.
    if (found == m_clipLayers.end() || found->kind != kind)
        found = m_clipLayers.insert(clip.id, makeClipLayers(kind, view.selection == clip.id));
    return *found;
}

// Places the clips, then builds the index from their frames, then works out what the clips cover,
// then sets the labels. Each stage reads what the one before it wrote, so the order matters.
void TimelineScene::layoutTrackClips(const Project &shown, qsizetype index, const SceneView &view,
                                     const std::optional<QUuid> &excluding, SceneChanges *changes,
                                     TrackMemo &memo)
{
    const Track &track = shown.tracks.at(index);
    // Muting dims audio tracks only, while hiding dims a track of any kind.
    const bool dimmed = (track.kind == TrackKind::audio && track.isMuted) || track.isHidden;
    QList<IntervalIndex::Entry> entries;
    entries.reserve(track.clips.size());
    // Clips that glide or are held by a gesture hide nothing beneath them meanwhile.
    IDSet floating;
    if (excluding)
        floating.insert(*excluding);
    for (qsizetype c = 0; c < track.clips.size(); ++c) {
        const Clip &clip = track.clips.at(c);
        memo.ids.append(clip.id);
        memo.labelsClips |= clip.placeholderName || clip.text;
        ClipLayers &layers = clipRecord(clip, track.kind, view);
        // Read before the layout overwrites them, as the values a change starts from.
        const QRectF wasFrame = layers.container.frame;
        const double wasOpacity = layers.container.opacity;
        // Set before layoutClip, which replaces the colour for placeholders.
        layers.container.background = memo.colour;
        layers.container.opacity = dimmed ? 0.55 : 1;
        // The excluded clip keeps the frame its gesture gave it, and that frame goes into the
        // index below.
        if (clip.id != excluding)
            layoutClip(layers, clip, track, memo.row, view);
        const QRectF frame = layers.container.frame;
        entries.append({frame.left(), frame.right(), clip.id, c});
        // A null old frame means the record was only just made; such a clip has no place to come
        // from and is not reported as a change.
        if (changes && !wasFrame.isNull() && (wasFrame != frame || wasOpacity != layers.container.opacity)) {
            changes->clips.append({clip.id, wasFrame, wasOpacity});
            floating.insert(clip.id);
        }
    }
    memo.index = IntervalIndex(std::move(entries));
    coverClips(m_clipLayers, memo.index, floating);
    refreshClipLabels(track, view, memo, excluding);
}

void TimelineScene::refreshClipLabels(const Track &track, const SceneView &view, const TrackMemo &memo,
                                      const std::optional<QUuid> &excluding)
{
    if (!memo.labelsClips)
        return;
    // Only clips meeting the visible stretch are labelled, which keeps scrolling cheap on long
    // tracks. The entry's position leads back to the clip, so the track must be the one the index
    // was built from.
    for (const IntervalIndex::Entry &entry : memo.index.meeting(view.scrollX, view.scrollX + view.width)) {
        const Clip &clip = track.clips.at(entry.position);
        if (clip.id == excluding)
            continue;
        // A placeholder's name wins over the title of a text.
        const std::optional<QString> label = clip.placeholderName ? clip.placeholderName
            : clip.text                                           ? std::optional(clip.text->title())
                                                                  : std::nullopt;
        if (!label)
            continue;
        ClipLayers &layers = m_clipLayers[entry.id];
        layoutLabelTile(layers, *label, layers.container.frame.width(), layers.container.frame.height(),
                        view.backingScale);
    }
}

void TimelineScene::layoutClip(ClipLayers &layers, const Clip &clip, const Track &track, const RowLayout &row,
                               const SceneView &view)
{
    ++m_clipsLaidOut;
    const double scale = view.pixelsPerSecond;
    // A start or length that is not finite would spoil the frame and all that is computed from it,
    // so the clip falls back to the left padding and the least width.
    const double x = finiteOr(Metrics::x(clip.timelineStart, scale), Metrics::leftPad);
    // The length comes from the source range: seconds 2 to 5 at 80 points per second make 240. Two
    // points at least keep a very short clip visible.
    const double width = std::max(finiteOr(scale * (clip.sourceEnd - clip.sourceStart), 0), 2.0);
    const double height = row.height;
    layers.container.frame = QRectF(x, row.y, width, height);
    layers.border.frame = QRectF(0, 0, width, height);
    // The handles leave 6 points above and below up to a height of 22. A row of 30 gives 18 with
    // the top at 6, a row of 40 gives 22 with the top at 9.
    const double handleHeight = std::min(height - 12, 22.0);
    const double handleTop = (height - handleHeight) / 2;
    layers.leftHandle.frame = QRectF(5, handleTop, 3, handleHeight);
    layers.rightHandle.frame = QRectF(width - 8, handleTop, 3, handleHeight);
    // A text clip without a placeholder name takes neither branch, so its label and border stay as
    // they are.
    if (clip.placeholderName) {
        layers.container.background = kit::colour(kit::Colour::raised);
        layers.container.borderColor = kit::colour(kit::Colour::bright, 0.28);
        layers.container.borderWidth = 1;
    } else if (!clip.text) {
        layers.nameLabel.hidden = true;
        layers.container.borderWidth = 0;
    }
    layoutBadge(layers, clip, track, width, view.backingScale, view.assets);
    layers.hasLevelLine = clipHasAudio(clip, track, view.assets) && width > 12 && !track.isLocked;
    if (layers.hasLevelLine)
        layoutLevelLine(layers, clip, width, height, levelLineVisible(clip.id, view.hoveredClip));
    else
        layers.volumeLine.hidden = true;
}

// Visits the tracks that can hold media, with a flag telling whether the row meets the view. Rows
// out of view are visited too, so that the callers can drop their media. A row that only touches
// the edge counts as in view.
void TimelineScene::forEachMediaTrack(const Project &shown, const SceneView &view,
                                      const std::function<void(const Track &, TrackMemo &, bool)> &visit)
{
    for (qsizetype t = 0; t < shown.tracks.size(); ++t) {
        const Track &track = shown.tracks.at(t);
        const auto memo = m_memos.find(track.id);
        const RowLayout &row = m_rows.at(t);
        if (memo != m_memos.end() && track.kind != TrackKind::subtitles)
            visit(track, *memo, row.bottom() >= view.scrollY && row.y <= view.scrollY + view.height);
    }
}

// The full pass: lays out media for the clips in view and clears it from those shown before but
// not now. It also records each track's span, from which scrollClipMedia later works out the
// difference.
void TimelineScene::layoutClipMedia(const Project &shown, const SceneView &view,
                                    const std::optional<QUuid> &excluding)
{
    IDSet shownNow;
    const std::pair span(view.scrollX, view.scrollX + view.width);
    forEachMediaTrack(shown, view, [&](const Track &track, TrackMemo &memo, bool rowInView) {
        // Rows scrolled out above or below keep no media either.
        memo.mediaSpan = rowInView ? std::optional(span) : std::nullopt;
        if (!rowInView)
            return;
        memo.index.forEachMeeting(span.first, span.second, [&](const IntervalIndex::Entry &entry) {
            // Entered before the exclusion is tested, so a clip held by a gesture is not laid out
            // here but does not lose its media either.
            shownNow.insert(entry.id);
            const Clip &clip = track.clips.at(entry.position);
            if (const auto layers = m_clipLayers.find(entry.id);
                clip.id != excluding && layers != m_clipLayers.end())
                layoutMediaOf(*layers, clip, track.kind, view);
        });
    });
    for (const QUuid &id : std::as_const(m_mediaShown)) {
        if (!shownNow.contains(id))
            clearMediaOf(id);
    }
    m_mediaShown = std::move(shownNow);
}

// The scrolling pass touches only what the move changed. When the span goes from 0–800 to 100–900,
// a clip at 50–90 is cleared, one at 850–950 is laid out and one at 300–500 is left alone.
void TimelineScene::scrollClipMedia(const Project &shown, const SceneView &view)
{
    const std::pair span(view.scrollX, view.scrollX + view.width);
    forEachMediaTrack(shown, view, [&](const Track &track, TrackMemo &memo, bool rowInView) {
        const auto hide = [&](const IntervalIndex::Entry &entry) {
            clearMediaOf(entry.id);
            m_mediaShown.remove(entry.id);
        };
        const auto show = [&](const IntervalIndex::Entry &entry) {
            const auto layers = m_clipLayers.find(entry.id);
            // A clip that merely touches an edge of the span counts as out of view.
            if (!(entry.left < span.second && entry.right > span.first))
                hide(entry);
            else if (layers != m_clipLayers.end()) {
                layoutMediaOf(*layers, track.clips.at(entry.position), track.kind, view);
                m_mediaShown.insert(entry.id);
            }
        };
        // Stores the new span while handing back the old one. A row that left the view clears its
        // old span, one that stayed compares the two, and one that came in shows the whole new
        // span.
        const auto was = std::exchange(memo.mediaSpan, rowInView ? std::optional(span) : std::nullopt);
        // Clips inside both spans show their whole boxes before and after; only those across an
        // edge changed.
        if (!rowInView && was)
            memo.index.forEachMeeting(was->first, was->second, hide);
        else if (rowInView && was)
            memo.index.forEachAcrossMovedEdges(*was, span, show);
        else if (rowInView)
            memo.index.forEachMeeting(span.first, span.second, show);
    });
}

void TimelineScene::layoutMediaOf(ClipLayers &layers, const Clip &clip, TrackKind kind, const SceneView &view)
{
    const QRectF box = layers.container.frame;
    // Where the clip starts relative to the view's left edge, negative when it begins before it: a
    // box at 500 with the view scrolled to 620 gives -120.
    const double screenX = box.left() - view.scrollX;
    // Each branch clears what it does not draw, so a clip never keeps tiles and a waveform
    // together.
    if (clip.isPlaceholder() || clip.isText()) {
        clearTiles(layers);
        clearWave(layers);
    } else if (kind == TrackKind::video) {
        clearWave(layers);
        layoutTiles(layers, clip, box.height(), box.width(), screenX, view);
    } else {
        clearTiles(layers);
        layoutWaveform(layers, clip, box.width(), box.height(), screenX, view);
    }
}

void TimelineScene::clearMediaOf(const QUuid &clipID)
{
    // An id may outlive its layers in m_mediaShown, so one without a record is passed over.
    if (const auto layers = m_clipLayers.find(clipID); layers != m_clipLayers.end()) {
        clearTiles(*layers);
        clearWave(*layers);
    }
}

// Fills the existing tiles from the cache without laying anything out, and returns the rectangles
// that were filled, in content coordinates, so that only those need a redraw.
QList<QRectF> TimelineScene::refreshTileContents(const Project &shown, ThumbnailCache &cache)
{
    QList<QRectF> filled;
    for (const Track &track : shown.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            auto layers = m_clipLayers.find(clip.id);
            if (layers == m_clipLayers.end() || layers->tiles.isEmpty())
                continue;
            const QPointF origin = layers->container.frame.topLeft();
            // The namespace has to be named, as the member function of the same name hides the
            // free one. Its rectangles are relative to the clip, hence the shift by the clip's
            // corner.
            for (const QRectF &tile : timeline::refreshTileContents(*layers, clip, cache))
                filled.append(tile.translated(origin));
        }
    }
    return filled;
}

} // namespace timeline
