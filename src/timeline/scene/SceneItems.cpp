// The clips and caption bars of each track, laid out only where something they depend on changed.

#include "kit/Palette.h"
#include "model/json/IDKey.h"
#include "render/media/AssetStore.h"
#include "timeline/scene/ClipCover.h"
#include "timeline/scene/ClipMedia.h"
#include "timeline/scene/ClipParts.h"
#include "timeline/scene/TimelineScene.h"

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

// Where two versions of a track's clips differ: the first `head` clips are the same, and so are
// those after `wasEnd` in the one and after `nowEnd` in the other.
struct ClipsChange
{
    qsizetype head = 0;
    qsizetype wasEnd = 0;
    qsizetype nowEnd = 0;
};

ClipsChange changeBetween(const ClipList &was, const ClipList &now)
{
    // With 10 clips before, 11 now, a head of 4 and a tail of 5, clip 4 of the old list gave way
    // to clips 4 and 5 of the new: wasEnd is 5 and nowEnd is 6.
    const ClipList::Difference differing = ClipList::difference(was, now);
    return {differing.head, was.size() - differing.tail, now.size() - differing.tail};
}

// The span of left edges of `entries`, widened by `span`.
std::optional<std::pair<double, double>> leftEdges(const QList<IntervalIndex::Entry> &entries,
                                                   std::optional<std::pair<double, double>> span = {})
{
    // Starting from the span passed in lets calls be chained over several lists. The result is
    // empty only when there was neither a span nor an entry.
    for (const IntervalIndex::Entry &entry : entries) {
        span = span ? std::pair(std::min(span->first, entry.left), std::max(span->second, entry.left))
                    : std::pair(entry.left, entry.left);
    }
    return span;
}

// The entries of the clips that glided in a pass.
QList<IntervalIndex::Entry> glided(const QList<IntervalIndex::Entry> &entries, const IDSet &floating)
{
    QList<IntervalIndex::Entry> found;
    if (floating.isEmpty())
        return found;
    for (const IntervalIndex::Entry &entry : entries) {
        if (floating.contains(entry.id))
            found.append(entry);
    }
    return found;
}

} // namespace

bool TimelineScene::TrackMemo::sameAs(const TrackMemo &other) const
{
    // Clips and bars are compared by storage, not content, so the check costs the same for any
    // number of clips; equal lists stored apart count as changed and are laid out again. A memo
    // that is not whole matches nothing.
    return whole && other.whole && clips.sharesStorageWith(other.clips)
        && bars.constData() == other.bars.constData() && bars.size() == other.bars.size() && row == other.row
        && isMuted == other.isMuted && isHidden == other.isHidden && colour == other.colour
        && pixelsPerSecond == other.pixelsPerSecond && backingScale == other.backingScale
        && loadedAssets == other.loadedAssets;
}

bool TimelineScene::TrackMemo::sameLooksAs(const TrackMemo &other) const
{
    // With all else equal, only the clips that differ need laying out. The ids must match the
    // clips one to one, because patchTrackClips() cuts them by clip position.
    return whole && other.whole && bars.isEmpty() && other.bars.isEmpty() && ids.size() == clips.size()
        && row == other.row && isMuted == other.isMuted && isHidden == other.isHidden
        && colour == other.colour && pixelsPerSecond == other.pixelsPerSecond
        && backingScale == other.backingScale && loadedAssets == other.loadedAssets;
}

void TimelineScene::placeClip(const QUuid &clipID, const QRectF &frame)
{
    const auto layers = m_clipLayers.find(clipID);
    if (layers == m_clipLayers.end())
        return;
    layers->container.frame = frame;
    layers->border.frame = QRectF(QPointF(0, 0), frame.size());
    // Only the left edge moves, so the handle keeps its size: 3 points wide, with 5 left to the
    // box's edge.
    layers->rightHandle.frame.moveLeft(frame.width() - 8);
    // The memo no longer describes what is on screen, and its index still holds the old edges.
    // Marking it makes the next layoutItems() lay the track out in full instead of skipping it.
    if (const auto memo = m_memos.find(m_owners.value(clipID)); memo != m_memos.end())
        memo->whole = false;
}

// Compares each track with its memo of the last pass and takes the cheapest path that fits:
// refresh the labels only, patch the clips that differ, or lay out the whole track. Returns the
// ids of items that left their track and were not taken over by another, whose records are then no
// longer needed by the project shown. Expects m_rows to hold one row per track of `shown`, in the
// same order.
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
        // Having no store gives −1, which differs from a store with nothing loaded yet. A new
        // count makes the memo differ, so badges and level lines that wait for a loaded sound
        // track are worked out again.
        next.loadedAssets = view.assets ? view.assets->loaded().size() : -1;
        // Taking the memo out means that whatever remains in m_memos after the loop belongs to
        // tracks that are gone.
        TrackMemo last = m_memos.take(track.id);
        const bool dragged = excluding && !captions && track.clip(*excluding);
        // A track with the held clip is laid out on each pass, even when nothing in the project
        // changed. An unchanged track still needs its labels looked at, since scrolling can bring
        // new clips into view.
        if (last.sameAs(next) && !dragged) {
            if (captions)
                refreshCaptionLabels(track, view, last, scrolled);
            else
                refreshClipLabels(track, view, last);
            memos.insert(track.id, std::move(last));
            continue;
        }
        // The held clip's box follows the gesture, not the project, so this memo must not match
        // once the gesture ends.
        next.whole = !dragged;
        m_itemsChanged = true;
        if (!captions && !dragged && last.sameLooksAs(next)) {
            const ItemsChange change = patchTrackClips(track, view, changes, last, next);
            // A clip edited in place is both dropped and laid, and so has not departed.
            const IDSet laid(change.laid.cbegin(), change.laid.cend());
            for (const QUuid &id : change.dropped) {
                if (!laid.contains(id))
                    departed.append({track.id, id});
            }
            // The other clips of the track kept their owner from an earlier pass.
            for (const QUuid &id : change.laid)
                m_owners.insert(id, track.id);
            memos.insert(track.id, std::move(next));
            continue;
        }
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
    // These tracks are no longer in the project, so all their items depart.
    for (auto it = m_memos.cbegin(); it != m_memos.cend(); ++it) {
        m_itemsChanged = true;
        for (const QUuid &id : it->ids)
            departed.append({it.key(), id});
    }
    m_memos = std::move(memos);
    QList<QUuid> leftBehind;
    for (const auto &[trackID, id] : std::as_const(departed)) {
        // Checked only after all tracks have claimed their items. A clip moved from track A to
        // track B departs from A, but B is its owner by now, so its record stays.
        if (m_owners.value(id) == trackID)
            leftBehind.append(id);
    }
    return leftBehind;
}

ClipLayers &TimelineScene::clipRecord(const Clip &clip, TrackKind kind, const SceneView &view)
{
    auto found = m_clipLayers.find(clip.id);
    // A record made for another kind of track is replaced, not converted, so no tiles, bars or
    // bitmap keys carry over. Its new box starts out null, and the clip therefore appears in its
    // new row without gliding.
    if (found == m_clipLayers.end() || found->kind != kind)
        found = m_clipLayers.insert(clip.id, makeClipLayers(kind, view.selection == clip.id));
    return *found;
}

IntervalIndex::Entry TimelineScene::layoutListedClip(const Track &track, qsizetype position,
                                                     const SceneView &view,
                                                     const std::optional<QUuid> &excluding,
                                                     SceneChanges *changes, TrackMemo &memo, IDSet &floating)
{
    const bool dimmed = (track.kind == TrackKind::audio && track.isMuted) || track.isHidden;
    const Clip &clip = track.clips.at(position);
    // The flag is only ever raised here. After a patch it may stay set though the last labelled
    // clip is gone, which costs a walk over the visible clips and nothing else.
    memo.labelsClips |= clip.placeholderName || clip.text;
    ClipLayers &layers = clipRecord(clip, track.kind, view);
    // Read before layoutClip() overwrites them, as the starting point of a glide.
    const QRectF wasFrame = layers.container.frame;
    const double wasOpacity = layers.container.opacity;
    // Must come before layoutClip(), which gives placeholders a background of their own.
    layers.container.background = memo.colour;
    layers.container.opacity = dimmed ? 0.55 : 1;
    if (clip.id != excluding)
        layoutClip(layers, clip, track, memo.row, view);
    const QRectF frame = layers.container.frame;
    // A null box means the record is new and has nowhere to glide from. A box once laid out is at
    // least 2 points wide, so it does not look new again.
    if (changes && !wasFrame.isNull() && (wasFrame != frame || wasOpacity != layers.container.opacity)) {
        changes->clips.append({clip.id, wasFrame, wasOpacity});
        floating.insert(clip.id);
    }
    // The edges are in content coordinates, without the scroll, so the index stays valid while the
    // view scrolls. For a held clip they are wherever the gesture left its box.
    return {frame.left(), frame.right(), clip.id, position};
}

void TimelineScene::layoutTrackClips(const Project &shown, qsizetype index, const SceneView &view,
                                     const std::optional<QUuid> &excluding, SceneChanges *changes,
                                     TrackMemo &memo)
{
    const Track &track = shown.tracks.at(index);
    QList<IntervalIndex::Entry> entries;
    entries.reserve(track.clips.size());
    // Clips that glide or are held by a gesture hide nothing beneath them meanwhile.
    IDSet floating;
    if (excluding)
        floating.insert(*excluding);
    for (qsizetype c = 0; c < track.clips.size(); ++c) {
        memo.ids.append(track.clips.at(c).id);
        entries.append(layoutListedClip(track, c, view, excluding, changes, memo, floating));
    }
    // Read before the entries are moved into the index. The next patch uses this span to cover
    // again what the gliding clips left uncovered.
    memo.glidedSpan = leftEdges(glided(entries, floating));
    memo.index = IntervalIndex(std::move(entries));
    // Needs the finished index and all the boxes of the track in place, since what a clip hides
    // depends on its neighbours.
    coverClips(m_clipLayers, memo.index, floating);
    refreshClipLabels(track, view, memo, excluding);
}

// Lays out only the stretch of clips that differs and splices it into the ids and index taken over
// from the last memo, which is used up by this. Called only when the rest of the track looks the
// same and no clip in it is held, hence the empty `excluding` below.
TimelineScene::ItemsChange TimelineScene::patchTrackClips(const Track &track, const SceneView &view,
                                                          SceneChanges *changes, TrackMemo &last,
                                                          TrackMemo &next)
{
    const ClipsChange change = changeBetween(last.clips, track.clips);
    ItemsChange items;
    // Copied while last.ids is still whole; it is moved away further down.
    items.dropped = last.ids.mid(change.head, change.wasEnd - change.head);
    IDSet floating;
    QList<IntervalIndex::Entry> entries;
    next.labelsClips = last.labelsClips;
    for (qsizetype c = change.head; c < change.nowEnd; ++c) {
        items.laid.append(track.clips.at(c).id);
        entries.append(layoutListedClip(track, c, view, {}, changes, next, floating));
    }
    next.ids = std::move(last.ids);
    next.ids.remove(change.head, change.wasEnd - change.head);
    // Makes room in one step, then fills it. Replacing clip 4 by two clips removes one id and
    // inserts two blank ones at 4, and the ids after them move up by one, as the index positions
    // do in replace().
    next.ids.insert(change.head, items.laid.size(), QUuid());
    std::copy(items.laid.cbegin(), items.laid.cend(), next.ids.begin() + change.head);
    next.index = std::move(last.index);
    const QList<IntervalIndex::Entry> taken
        = next.index.replace(change.head, change.wasEnd - change.head, entries);
    // The boxes to cover again: under the changed clips where they were and where they are, and
    // under the clips that glided last time, which hide what is beneath them again.
    const auto around = leftEdges(entries, leftEdges(taken, last.glidedSpan));
    // With nothing laid, taken or glided last time there is no span, and the covers stand as they
    // are.
    if (around)
        coverClipsAround(m_clipLayers, next.index, floating, around->first, around->second);
    next.glidedSpan = leftEdges(glided(entries, floating));
    // Clips outside the changed stretch still show the media laid for this span, and
    // scrollClipMedia() needs it to find what crosses the view's edges.
    next.mediaSpan = last.mediaSpan;
    refreshClipLabels(track, view, next);
    return items;
}

void TimelineScene::refreshClipLabels(const Track &track, const SceneView &view, const TrackMemo &memo,
                                      const std::optional<QUuid> &excluding)
{
    if (!memo.labelsClips)
        return;
    // The index is in content coordinates, so the view's range is given with the scroll added.
    // Only labels in view are made, which is why this also runs for tracks that did not change.
    for (const IntervalIndex::Entry &entry : memo.index.meeting(view.scrollX, view.scrollX + view.width)) {
        const Clip &clip = track.clips.at(entry.position);
        if (clip.id == excluding)
            continue;
        // A placeholder's name wins over a text's title when a clip has both.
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
    // A start that is not finite puts the clip at time 0 rather than passing NaN into the boxes
    // and the index, whose order it would break.
    const double x = finiteOr(Metrics::x(clip.timelineStart, scale), Metrics::leftPad);
    // Five seconds at 80 points a second are 400 points. A length that is zero, negative or not
    // finite gives 2, so the clip can still be seen.
    const double width = std::max(finiteOr(scale * (clip.sourceEnd - clip.sourceStart), 0), 2.0);
    const double height = row.height;
    layers.container.frame = QRectF(x, row.y, width, height);
    layers.border.frame = QRectF(0, 0, width, height);
    // A box 64 tall gets handles 22 tall from 21 down. Below 34 points they shrink, keeping 6
    // points free above and below.
    const double handleHeight = std::min(height - 12, 22.0);
    const double handleTop = (height - handleHeight) / 2;
    layers.leftHandle.frame = QRectF(5, handleTop, 3, handleHeight);
    layers.rightHandle.frame = QRectF(width - 8, handleTop, 3, handleHeight);
    if (clip.placeholderName) {
        layers.container.background = kit::colour(kit::Colour::raised);
        layers.container.borderColor = kit::colour(kit::Colour::bright, 0.28);
        layers.container.borderWidth = 1;
    } else if (!clip.text) {
        layers.nameLabel.hidden = true;
        layers.container.borderWidth = 0;
    }
    layoutBadge(layers, clip, track, width, view.backingScale, view.assets);
    // Kept in the record as well as used here: boxes of 12 points or less and clips on locked
    // tracks have no level line even when they carry sound.
    layers.hasLevelLine = clipHasAudio(clip, track, view.assets) && width > 12 && !track.isLocked;
    if (layers.hasLevelLine)
        layoutLevelLine(layers, clip, width, height, levelLineVisible(clip.id, view.hoveredClip));
    else
        layers.volumeLine.hidden = true;
}

// Pairs each track other than subtitles with its memo and says whether its row meets the view.
// Rows out of view are visited too, so that the caller can drop their media. Tracks without a memo
// are passed over, so layoutItems() must have run first.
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

// Lays out the media of all clips in view afresh and clears the media of those that were shown and
// no longer are. It also notes the span in each memo, which scrollClipMedia() later starts from.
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
            // Noted before the test for the held clip, so that clip keeps the media it has instead
            // of being cleared below.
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

// Updates media after a scroll by visiting only the clips that cross an edge of the view. Clips
// inside the view before and after are not laid out again, so a change to boxes, scale or clip
// contents needs layoutClipMedia() instead.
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
            // The same strict test as the index uses: a clip that only touches the view's edge is
            // out of it. Crossing clips come here whether they enter or leave, and this tells them
            // apart.
            if (!(entry.left < span.second && entry.right > span.first))
                hide(entry);
            else if (layers != m_clipLayers.end()) {
                layoutMediaOf(*layers, track.clips.at(entry.position), track.kind, view);
                m_mediaShown.insert(entry.id);
            }
        };
        // The old span is read and the new one stored in one step, so the next scroll starts from
        // what this one leaves on screen. An empty span stands for a row without media.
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

// Gives a clip the one kind of media that suits it and clears the other, since the same record may
// have shown something else before. The box must already be placed, because its frame decides
// which part lies in view.
void TimelineScene::layoutMediaOf(ClipLayers &layers, const Clip &clip, TrackKind kind, const SceneView &view)
{
    const QRectF box = layers.container.frame;
    const double screenX = box.left() - view.scrollX;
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
    // The record itself stays with its box, label and badge, so scrolling back needs only the
    // media again. A clip without a record is passed over.
    if (const auto layers = m_clipLayers.find(clipID); layers != m_clipLayers.end()) {
        clearTiles(*layers);
        clearWave(*layers);
    }
}

QList<QRectF> TimelineScene::refreshTileContents(const Project &shown, ThumbnailCache &cache)
{
    QList<QRectF> filled;
    for (const Track &track : shown.tracks) {
        if (track.kind != TrackKind::video)
            continue;
        for (const Clip &clip : track.clips) {
            auto layers = m_clipLayers.find(clip.id);
            // Clips out of view hold no tiles, so most of a long track is passed over without
            // asking the cache.
            if (layers == m_clipLayers.end() || layers->tiles.isEmpty())
                continue;
            const QPointF origin = layers->container.frame.topLeft();
            // The namespace must be written out: inside the class the plain name finds this
            // method, which hides the free function. Moving each tile by its box's corner turns
            // box coordinates into content coordinates, which the caller still has to shift by the
            // scroll.
            for (const QRectF &tile : timeline::refreshTileContents(*layers, clip, cache))
                filled.append(tile.translated(origin));
        }
    }
    return filled;
}

} // namespace timeline
