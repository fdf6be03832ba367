/*
 * Drives the timeline's layout passes and the cheap refreshes between them. A pass works out the
 * rows and the width of their band first, since row records, hints and the add strip are all
 * placed from these, then lays out clips and bars, drops the records left behind, and turns to
 * posters and waves last. The view is remembered only at the end, because the next scroll is
 * judged against it. Selection, hover and level lines are changed straight in the kept records
 * without a pass.
 */
#include "timeline/scene/TimelineScene.h"

#include "kit/Palette.h"
#include "model/json/IDKey.h"
#include "timeline/scene/ClipParts.h"
#include "timeline/scene/Viewport.h"

#include <algorithm>

namespace timeline {

namespace {

QString hintText(TrackKind kind)
{
    switch (kind) {
    case TrackKind::video:
        return QStringLiteral("Drop clips here");
    case TrackKind::audio:
        return QStringLiteral("Drop music, or Ctrl+R to record a voiceover");
    case TrackKind::text:
        return QStringLiteral("Ctrl+T adds a text at the playhead");
    case TrackKind::subtitles:
        break;
    }
    return {};
}

// Starts in the unlocked colour, which layoutRows() compares against: a new unlocked row reports
// no tint, while a new locked one is listed as changing from the panel colour.
Layer newRow()
{
    Layer row;
    row.background = kit::colour(kit::Colour::panel);
    row.cornerRadius = 7;
    return row;
}

template<class Record> void keepOnly(IDHash<Record> &records, const IDSet &seen)
{
    // Erasing yields the next iterator, so the loop must not advance again after a removal.
    for (auto it = records.begin(); it != records.end();)
        it = seen.contains(it.key()) ? std::next(it) : records.erase(it);
}

} // namespace

void TimelineScene::relayout(const Project &shown, const SceneView &view,
                             const std::optional<QUuid> &excluding, SceneChanges *changes)
{
    layoutAllButMedia(shown, view, excluding, changes, false);
    layoutClipMedia(shown, view, excluding);
    m_lastView = view;
}

void TimelineScene::scroll(const Project &shown, const SceneView &view)
{
    // Has to be asked before m_lastView is overwritten below.
    const bool scrolled = onlyScrolled(view);
    layoutAllButMedia(shown, view, {}, nullptr, scrolled);
    // m_itemsChanged is set by the layout just done, so it can't be tested earlier. If a track was
    // laid out again, the clips away from the view's edges need their media looked at too.
    if (scrolled && !m_itemsChanged)
        scrollClipMedia(shown, view);
    else
        layoutClipMedia(shown, view, {});
    m_lastView = view;
}

// Compares all of SceneView but scrollX and scrollY, so a field added there must be added here
// too, or its change passes for a scroll. Stores and caches are compared by pointer: new content
// in the same store doesn't count as a change.
bool TimelineScene::onlyScrolled(const SceneView &view) const
{
    const SceneView &last = m_lastView;
    return view.width == last.width && view.height == last.height
        && view.pixelsPerSecond == last.pixelsPerSecond && view.backingScale == last.backingScale
        && view.followedUntil == last.followedUntil && view.selection == last.selection
        && view.selectedCaption == last.selectedCaption && view.hoveredClip == last.hoveredClip
        && view.assets == last.assets && view.thumbnails == last.thumbnails
        && view.waveforms == last.waveforms;
}

void TimelineScene::layoutAllButMedia(const Project &shown, const SceneView &view,
                                      const std::optional<QUuid> &excluding, SceneChanges *changes,
                                      bool scrolled)
{
    m_rows = Metrics::rows(shown.tracks);
    // At 80 points per second in a view 1000 wide, 5 s gives max(924, 600) = 924 and 20 s gives
    // max(924, 1800) = 1800.
    m_bandWidth = std::max(view.width - 76, reachedDuration(shown, view) * view.pixelsPerSecond + 200);
    layoutRows(shown, changes);
    layoutHints(shown, view);
    const double zoneTop = m_rows.isEmpty() ? Metrics::firstRowTop : m_rows.last().bottom() + Metrics::gap;
    m_addZone.frame = QRectF(Metrics::leftPad, zoneTop, m_bandWidth, 24);
    m_addZone.borderColor = kit::colour(kit::Colour::fill);
    m_addZone.borderWidth = 1;
    m_addZone.cornerRadius = 7;
    const QList<QUuid> leftBehind = layoutItems(shown, view, excluding, changes, scrolled);
    for (const QUuid &id : leftBehind) {
        // An id alone doesn't tell a clip from a bar, so it is removed from both tables; removing
        // an absent id does nothing.
        m_clipLayers.remove(id);
        m_captionLayers.remove(id);
        m_owners.remove(id);
    }
    m_recordsDropped += leftBehind.size();
    // Hash tables keep the room they grew to; when most records went (a project closed), so does
    // that room, a clip record's worth for each one.
    if (leftBehind.size() > m_clipLayers.size()) {
        // The count is compared after the removal: of 10 clips, losing 6 leaves 4 and squeezes,
        // losing 5 leaves 5 and doesn't.
        m_clipLayers.squeeze();
        m_captionLayers.squeeze();
        m_owners.squeeze();
    }
}

double TimelineScene::contentDuration(const Project &shown) const
{
    // Two empty lists can count as shared before anything was computed, hence the test of
    // m_duration as well.
    if (m_duration && m_durationTracks.isSharedWith(shown.tracks))
        return *m_duration;
    // Viewport::contentDuration(): the latest end of any track. Each track keeps the ends of the
    // clip chunks it shares with earlier versions, so an edit walks only the chunks it changed.
    double duration = 0;
    for (const Track &track : shown.tracks)
        duration = std::max(duration, track.end());
    m_durationTracks = shown.tracks;
    m_duration = duration;
    return duration;
}

double TimelineScene::reachedDuration(const Project &shown, const SceneView &view) const
{
    return std::max(contentDuration(shown), view.followedUntil);
}

// Relies on m_rows being made from these same tracks, so that row i belongs to track i.
void TimelineScene::layoutRows(const Project &shown, SceneChanges *changes)
{
    IDSet seen;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const RowLayout &row = m_rows.at(i);
        const Track &track = shown.tracks.at(i);
        seen.insert(row.trackID);
        auto found = m_trackLayers.find(row.trackID);
        if (found == m_trackLayers.end())
            found = m_trackLayers.insert(row.trackID, newRow());
        const QColor colour
            = track.isLocked ? kit::colour(kit::Colour::lockedLane) : kit::colour(kit::Colour::panel);
        // Must run before the new colour is stored, as the old one is what the view animates from.
        if (changes && found->background != colour)
            changes->rows.append({row.trackID, found->background});
        // Fields are set one by one: replacing the whole record would wipe an outline set through
        // editableTrackLayers().
        found->frame = QRectF(Metrics::leftPad, row.y, m_bandWidth, row.height);
        found->opacity = track.isMuted || track.isHidden ? 0.6 : 1;
        found->background = colour;
    }
    keepOnly(m_trackLayers, seen);
}

void TimelineScene::layoutHints(const Project &shown, const SceneView &view)
{
    IDSet seen;
    for (qsizetype i = 0; i < m_rows.size(); ++i) {
        const Track &track = shown.tracks.at(i);
        if (track.kind == TrackKind::subtitles || !track.clips.isEmpty())
            continue;
        const RowLayout &row = m_rows.at(i);
        seen.insert(row.trackID);
        Layer &hint = m_hintLayers[row.trackID];
        hint.opacity = 0.45;
        hint.contents = BadgeRenderer::hintTile(hintText(track.kind), view.backingScale);
        const QSizeF size = hint.contents.pointSize;
        // Adding scrollX keeps the hint centred in the view while the content moves: scrolled by
        // 300 in a view 1000 wide, a hint 200 wide starts at 300 + 400 = 700.
        hint.frame = QRectF(
            QPointF(view.scrollX + (view.width - size.width()) / 2, row.y + (row.height - size.height()) / 2),
            size);
    }
    keepOnly(m_hintLayers, seen);
}

QList<IntervalIndex::Entry> TimelineScene::itemsMeeting(const QUuid &trackID, double from, double to) const
{
    const auto memo = m_memos.constFind(trackID);
    return memo == m_memos.cend() ? QList<IntervalIndex::Entry> {} : memo->index.meeting(from, to);
}

// The pointer leads into the memo table, so it must not be kept across a pass; itemsMeeting()
// returns a list of its own.
const IntervalIndex *TimelineScene::itemIndex(const QUuid &trackID) const
{
    const auto memo = m_memos.constFind(trackID);
    return memo == m_memos.cend() ? nullptr : &memo->index;
}

void TimelineScene::refreshSelection(const SceneView &view)
{
    for (auto it = m_clipLayers.begin(); it != m_clipLayers.end(); ++it) {
        // An empty selection differs from every id, so with nothing selected all outlines and
        // handles are hidden.
        const bool hidden = view.selection != it.key();
        it->border.hidden = hidden;
        it->leftHandle.hidden = hidden;
        it->rightHandle.hidden = hidden;
    }
    for (auto it = m_captionLayers.begin(); it != m_captionLayers.end(); ++it)
        it->border.hidden = view.selectedCaption != it.key();
}

void TimelineScene::refreshVolumeLines(const SceneView &view)
{
    for (auto it = m_clipLayers.begin(); it != m_clipLayers.end(); ++it)
        refreshVolumeLine(it.key(), view);
}

QRectF TimelineScene::refreshVolumeLine(const QUuid &clipID, const SceneView &view)
{
    const auto layers = m_clipLayers.find(clipID);
    if (layers == m_clipLayers.end())
        return {};
    if (layers->hasLevelLine)
        layers->volumeLine.opacity = levelLineVisible(clipID, view.hoveredClip) ? 1 : levelLineFaint;
    return layers->container.frame;
}

void TimelineScene::resetContentsScale()
{
    for (ClipLayers &layers : m_clipLayers)
        layers.badgeKey.clear();
    for (CaptionLayers &layers : m_captionLayers)
        layers.labelKey.clear();
    // No real view has a scale of 0, so no memo matches on the next pass; otherwise unchanged
    // tracks would be skipped and the cleared keys never noticed.
    for (TrackMemo &memo : m_memos)
        memo.backingScale = 0;
}

} // namespace timeline
