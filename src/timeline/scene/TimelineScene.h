#pragma once

// The timeline's layout pass: turns the shown project into the retained scene (SceneRecords.h)
// for a view's size, scroll, scale and backing scale, reusing records by id.
//
// Invariants
// - After a pass, `rows()` are the shown project's rows and there is exactly one row record per
//   track, one hint per empty video, audio or text track, one clip record per clip of a track with
//   a row and one caption record per bar of a subtitles track with data; records whose id went
//   are dropped, and a clip found on a track of another kind than its record's gets a new record.
// - A track whose clip list shares storage with the one last laid out, on an unchanged row with
//   unchanged flags, scale and backing scale, and none of whose clips was placed by hand since, is
//   not laid out again: a scroll moves no clip record. Labels are drawn only for clips and bars in
//   view; bars out of view hide theirs.
// - Whenever a track is laid out, each of its clips learns what the clips drawn over it leave in
//   sight (ClipCover.h); clips a glide moves or the pass leaves where a drag holds them hide nothing.
// - Posters and waves (ClipMedia.h) are laid out on every pass for the clips in view only, across
//   and down (rows scrolled above or below count as out of view), over what shows of them; a clip
//   that left the view keeps none.
//   After a scroll alone (scroll()), only the clips at the view's edges and on rows that came into
//   view are looked at: a clip in view before and after shows the same whole box.
// - Selection and hover never cause a pass: refreshSelection() and refreshVolumeLines() change
//   only outlines, handles and level-line strength.
//
// Threads: main thread (bitmaps come from the process-wide BadgeRenderer cache).

#include "model/json/IDKey.h"
#include "model/project/Project.h"
#include "timeline/scene/IntervalIndex.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/SceneRecords.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QUuid>

#include <functional>
#include <optional>

class AssetStore;
class ThumbnailCache;
class WaveformStore;

namespace timeline {

// What a pass depends on besides the project: the view's geometry and the pointer's state.
struct SceneView
{
    double width = 0;
    double height = 0;
    double scrollX = 0;
    double scrollY = 0;
    double pixelsPerSecond = 80;
    double backingScale = 2;
    // A time the rows reach at least: how far a follow of the playhead past the content's end
    // has taken the view, 0 when none has.
    double followedUntil = 0;
    std::optional<QUuid> selection;
    std::optional<QUuid> selectedCaption;
    std::optional<QUuid> hoveredClip;
    // Loaded media, for whether a clip carries sound; none answers "no" for media clips.
    const AssetStore *assets = nullptr;
    // Where posters and peaks come from; without them tiles stay blank and no wave is drawn.
    ThumbnailCache *thumbnails = nullptr;
    WaveformStore *waveforms = nullptr;
};

// Where an animated pass moved things from: the shown values before it, for the view to animate.
struct SceneChanges
{
    struct ClipMove
    {
        QUuid clipID;
        QRectF fromFrame;
        double fromOpacity = 1;
    };
    struct RowTint
    {
        QUuid trackID;
        QColor fromColour;
    };
    QList<ClipMove> clips;
    QList<RowTint> rows;
};

class TimelineScene
{
public:
    // One pass over `shown`. `excluding` names a clip whose frame and parts stay as they are (the
    // one a move places itself). With `changes`, the moved clips and recoloured rows are listed.
    void relayout(const Project &shown, const SceneView &view, const std::optional<QUuid> &excluding = {},
                  SceneChanges *changes = nullptr);
    // The pass after only the view's scroll changed: the same records as relayout(), found by
    // looking at what the scroll moved across the view's edges. Any other change makes it a whole
    // pass.
    void scroll(const Project &shown, const SceneView &view);
    void refreshSelection(const SceneView &view);
    void refreshVolumeLines(const SceneView &view);
    // The same for one clip; returns its container's frame, empty without a record.
    QRectF refreshVolumeLine(const QUuid &clipID, const SceneView &view);
    // Forgets the keys of the badges and caption labels, so the next pass draws them at a new scale.
    void resetContentsScale();
    // Gives the tiles still blank the frames the cache now has; returns their content rectangles.
    QList<QRectF> refreshTileContents(const Project &shown, ThumbnailCache &cache);

    // Viewport::contentDuration, kept while the tracks asked about are the same shared list: a
    // scroll asks for it several times and it walks every clip.
    double contentDuration(const Project &shown) const;
    // The same, reaching `followedUntil` at least: the time the view scrolls and the rows reach to.
    double reachedDuration(const Project &shown, const SceneView &view) const;

    const QList<RowLayout> &rows() const { return m_rows; }
    const IDHash<Layer> &trackLayers() const { return m_trackLayers; }
    // For the drop indicator's row outlines; a pass keeps the outlines it finds.
    IDHash<Layer> &editableTrackLayers() { return m_trackLayers; }
    const IDHash<Layer> &hintLayers() const { return m_hintLayers; }
    const IDHash<ClipLayers> &clipLayers() const { return m_clipLayers; }
    // For gestures that lift or outline clips between passes; the next pass that lays a clip out
    // again sets its frame and parts, not its lift.
    IDHash<ClipLayers> &editableClipLayers() { return m_clipLayers; }
    // Moves a clip's box between passes (a drag holding it under the pointer). Its track is laid
    // out again by the next pass that does not leave the clip where it is, even with the same clips:
    // a drag let go without an edit puts the clip back.
    void placeClip(const QUuid &clipID, const QRectF &frame);
    const IDHash<CaptionLayers> &captionLayers() const { return m_captionLayers; }
    const Layer &addZoneLayer() const { return m_addZone; }
    // For the drop indicator; every pass gives the strip its resting outline again.
    Layer &editableAddZoneLayer() { return m_addZone; }
    // The ids of a track's clips or bars whose containers meet content x from...to.
    QList<IntervalIndex::Entry> itemsMeeting(const QUuid &trackID, double from, double to) const;
    const IntervalIndex *itemIndex(const QUuid &trackID) const;
    // The width of the rows' band in the last pass: the reached duration's width plus 200 points,
    // at least the view's width less 76.
    double bandWidth() const { return m_bandWidth; }
    // The clips the last pass found in view, across and down: those whose posters and waves it laid out.
    const IDSet &clipsInView() const { return m_mediaShown; }
    // Clip records laid out since the scene was made; for the benchmarks.
    qint64 clipsLaidOut() const { return m_clipsLaidOut; }
    // Clip and caption records dropped since the scene was made: whoever keeps things by their ids
    // forgets those without a record when it changes.
    qint64 recordsDropped() const { return m_recordsDropped; }

private:
    // What a track's last pass was made from; equal inputs let the next pass skip the track. The
    // memo holds the lists it was made from, so their storage stays shared until someone changes
    // them: the same storage then proves the same clips or bars.
    struct TrackMemo
    {
        ClipList clips;
        QList<CaptionBar> bars;
        RowLayout row;
        bool isMuted = false;
        bool isHidden = false;
        QColor colour;
        double pixelsPerSecond = 0;
        double backingScale = 0;
        qsizetype loadedAssets = -1;
        IntervalIndex index;
        QList<QUuid> ids;
        IDSet labelled; // caption bars whose labels are shown
        std::pair<double, double> labelSpan; // the content x range they were shown for
        // False after a pass that left a dragged clip where it was, or once a clip was placed by
        // hand: the records no longer show these inputs alone.
        bool whole = true;
        // Whether any clip shows a name; tracks of media clips have none to refresh.
        bool labelsClips = false;
        // The content x range whose clips got posters and waves, while the row is in view.
        std::optional<std::pair<double, double>> mediaSpan;
        // The left edges the clips that glided in the last pass span: they hid nothing then.
        std::optional<std::pair<double, double>> glidedSpan;

        bool sameAs(const TrackMemo &other) const;
        // The same but for the clips: the records of the clips both lists hold stand as they are.
        bool sameLooksAs(const TrackMemo &other) const;
    };
    // The ids a track's pass dropped and those it laid out.
    struct ItemsChange
    {
        QList<QUuid> dropped;
        QList<QUuid> laid;
    };

    // Rows, hints, the add strip, clips and bars: all of a pass but posters and waves.
    // `scrolled`: only the scroll changed since the last pass.
    void layoutAllButMedia(const Project &shown, const SceneView &view, const std::optional<QUuid> &excluding,
                           SceneChanges *changes, bool scrolled);
    void layoutRows(const Project &shown, SceneChanges *changes);
    void layoutHints(const Project &shown, const SceneView &view);
    // Lays out every track's clips or bars, skipping the unchanged; returns the ids left behind.
    QList<QUuid> layoutItems(const Project &shown, const SceneView &view,
                             const std::optional<QUuid> &excluding, SceneChanges *changes, bool scrolled);
    void layoutTrackClips(const Project &shown, qsizetype index, const SceneView &view,
                          const std::optional<QUuid> &excluding, SceneChanges *changes, TrackMemo &memo);
    // Lays out again only the clips that differ from those `last` was made from, the cover
    // around them, and splices them into its index; `next` takes the rest from `last`.
    ItemsChange patchTrackClips(const Track &track, const SceneView &view, SceneChanges *changes,
                                TrackMemo &last, TrackMemo &next);
    // Lays out one clip of a track as a pass does, noting a clip that moved in `changes`; returns
    // its index entry.
    IntervalIndex::Entry layoutListedClip(const Track &track, qsizetype position, const SceneView &view,
                                          const std::optional<QUuid> &excluding, SceneChanges *changes,
                                          TrackMemo &memo, IDSet &floating);
    ClipLayers &clipRecord(const Clip &clip, TrackKind kind, const SceneView &view);
    void layoutClip(ClipLayers &layers, const Clip &clip, const Track &track, const RowLayout &row,
                    const SceneView &view);
    // Calls `visit(track, memo, rowInView)` for each laid out track whose clips show posters or waves.
    void forEachMediaTrack(const Project &shown, const SceneView &view,
                           const std::function<void(const Track &, TrackMemo &, bool)> &visit);
    // Posters and waves of the clips in view; those that left it drop theirs.
    void layoutClipMedia(const Project &shown, const SceneView &view, const std::optional<QUuid> &excluding);
    // The same after a scroll alone: the clips that crossed an edge of the view, and whole rows that
    // came in or left.
    void scrollClipMedia(const Project &shown, const SceneView &view);
    void layoutMediaOf(ClipLayers &layers, const Clip &clip, TrackKind kind, const SceneView &view);
    void clearMediaOf(const QUuid &clipID);
    // Whether `view` differs from the last pass's in its scroll alone.
    bool onlyScrolled(const SceneView &view) const;
    void layoutTrackCaptions(const Track &track, const SceneView &view, TrackMemo &memo);
    // Labels are drawn only for what is in view; these give the newly visible theirs.
    void refreshClipLabels(const Track &track, const SceneView &view, const TrackMemo &memo,
                           const std::optional<QUuid> &excluding = {});
    // After a scroll alone, only the bars across the view's edges are looked at.
    void refreshCaptionLabels(const Track &track, const SceneView &view, TrackMemo &memo,
                              bool scrolled = false);
    void layoutCaptionLabel(CaptionLayers &layers, const CaptionBar &bar, const SceneView &view);

    QList<RowLayout> m_rows;
    IDHash<Layer> m_trackLayers;
    IDHash<Layer> m_hintLayers;
    IDHash<ClipLayers> m_clipLayers;
    IDHash<CaptionLayers> m_captionLayers;
    IDHash<TrackMemo> m_memos;
    // The track each clip and bar record was last laid out on; a record is dropped when the track
    // it left is laid out without it and no other track took it in the same pass.
    IDHash<QUuid> m_owners;
    IDSet m_mediaShown;
    SceneView m_lastView;
    // Whether the last layoutItems() laid a track out again or dropped one.
    bool m_itemsChanged = true;
    // Holding the list keeps its storage from being reused for other tracks.
    mutable QList<Track> m_durationTracks;
    mutable std::optional<double> m_duration;
    Layer m_addZone;
    double m_bandWidth = 0;
    qint64 m_clipsLaidOut = 0;
    qint64 m_recordsDropped = 0;
};

} // namespace timeline
