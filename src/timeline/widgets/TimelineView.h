#pragma once

// The drawn timeline: rows of clips and caption bars under a time ruler, with zoom, scrolling and
// the playhead. The host pushes the project, selection and scale in and wires the callbacks; the
// view never reaches the editor state itself.
//
// Invariants
// - The shown project is the drag copy while one is set, else `project()`. A pushed project equal
//   to the last causes nothing, and while a drag copy is set pushes are kept but not laid out.
// - Every change of project, scale, scroll, size or backing scale ends in one layout pass over the
//   retained scene (timeline/scene/TimelineScene.h), which clamps the scroll first; selection, hover and
//   the playhead never cause one. Painting draws the scene's records that meet the exposed area,
//   each resting clip only over the stretch the clips above it leave in sight
//   (timeline/scene/ClipCover.h), so a row of stacked clips costs what shows of them.
// - A scroll by whole points moves the pixels already drawn below the ruler and repaints only the
//   band it uncovers, the ruler, the playhead and the empty rows' hints (pinned to the view's
//   middle); the result is the full paint's, pixel for pixel. While anything else pinned to the
//   view shows (the recording lane, a gesture's labels, the drop bar) or clips glide, a scroll
//   repaints the whole view.
// - The scale stays within 6...400 points per second; values that are not finite are ignored.
// - An animated pass moves clips (frame and opacity, with outline and handles) and recolours rows
//   from where they were shown over 0.16 s, ease-out; the records hold the final values at once.
//
// - Posters and waves come from the caches handed in; while the view shows it is the thumbnail
//   cache's listener (new frames fill blank tiles and repaint only those) and the waveform store's
//   ready call (a relayout). The caches must outlive the view or be released first. The strips
//   drawn from them (ClipStrips.h) stay within their bound at every moment, and those of clips
//   that left the scene go with the pass that dropped them.
// - The recording lane follows the player's time on every tick of a take and repaints only the
//   rectangles it left and took. The view follows the playhead for as long as it moves: past the
//   content's end a page turn widens the scroll's range and the rows to the view's right edge, and
//   the first pass after the follow ends narrows them again.
//
// - Pointer gestures (TimelinePointer.cpp): what they decide is timeline/gestures/GestureTracker.h's; the
//   view feeds it the pointer and takes the steps it answers. A move, trim or level drag edits the
//   tracker's private working copy, which is shown while it exists, and reaches the host once, at
//   the release: a move through onMoveClip, a trim through onTrimClip
//   and a level drag through onAdjustClip, which the host hands to the editor's move, trim and
//   adjust commands. A refused gesture glides back to the committed project. A gesture
//   that changed nothing commits nothing. A release after the host pushed a project other than the
//   one the drag started from commits nothing and shows the pushed one: the copy would silently
//   undo that change.
// - Hover hit-tests one row, changes `hoveredClip` and the cursor only when they change, and
//   repaints at most the two clips whose level lines change. The cursor is left alone while the
//   button is held.
// - A secondary click (TimelineContextMenu.cpp) selects what it hit and pops up a menu built afresh
//   from the hit (timeline/gestures/ContextMenuItems.h); its items only call the callbacks, never edit.
// - File drags (TimelineDrops.cpp) count only importable local files; each update computes one
//   target (timeline/gestures/DropPlacement.h) and changes only the indicator's outlines and bar, repainting
//   what they changed and causing no pass. Nothing importable gets no operation and no indicator.
//
// Threads: main thread only; the player's display timer calls tick() there while the view shows.

#include "ClipStrips.h"
#include "RoundedBodies.h"
#include "editor/commands/DropTarget.h"
#include "media/clips/AdjustCommand.h"
#include "media/clips/TrimCommand.h"
#include "model/json/IDKey.h"
#include "model/project/Project.h"
#include "platform/process/SteadyClock.h"
#include "timeline/gestures/CaptionCommand.h"
#include "timeline/gestures/ClipMove.h"
#include "timeline/gestures/ContextMenuItems.h"
#include "timeline/gestures/DropPlacement.h"
#include "timeline/gestures/GestureTracker.h"
#include "timeline/gestures/HitTarget.h"
#include "timeline/scene/RecordingLane.h"
#include "timeline/scene/RulerDrawer.h"
#include "timeline/scene/TimelineScene.h"
#include "viewer/PlayerController.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <optional>

class AssetStore;
class ThumbnailCache;
class WaveformStore;

class TimelineView : public QWidget
{
    Q_OBJECT

public:
    using RowLayout = timeline::RowLayout;

    explicit TimelineView(QWidget *parent = nullptr);
    ~TimelineView() override;

    // Pushed in by the host.
    const Project &project() const { return m_project; }
    void setProject(const Project &project);
    std::optional<QUuid> selection() const { return m_view.selection; }
    void setSelection(const std::optional<QUuid> &clipID);
    std::optional<QUuid> selectedCaption() const { return m_view.selectedCaption; }
    void setSelectedCaption(const std::optional<QUuid> &barID);
    std::optional<QUuid> hoveredClip() const { return m_view.hoveredClip; }
    void setHoveredClip(const std::optional<QUuid> &clipID);
    void setPlayer(PlayerController *player);
    void setAssets(const AssetStore *assets);
    // Whether moves snap; gestures read it.
    bool snappingEnabled() const { return m_snappingEnabled; }
    void setSnappingEnabled(bool enabled) { m_snappingEnabled = enabled; }
    void setCaches(ThumbnailCache *thumbnails, WaveformStore *waveforms);
    // Forgets caches already destroyed, without telling them.
    void releaseCaches();
    // The take under way, as the host copied it; layoutRecordingLayer() shows it.
    const timeline::RecordingTake &recordingTake() const { return m_take; }
    std::optional<double> recordingStart() const { return m_take.start; }
    void setRecordingStart(std::optional<double> start) { m_take.start = start; }
    void setRecordingTrackID(const std::optional<QUuid> &trackID) { m_take.trackID = trackID; }
    void setRecordingPeaks(QList<float> peaks) { m_take.peaks = std::move(peaks); }
    void appendRecordingPeaks(const QList<float> &added) { m_take.peaks.append(added); }

    // The gesture's private working copy: while set it is shown and pushes are not laid out.
    const std::optional<Project> &dragProject() const { return m_gesture.workingCopy(); }
    void setDragProject(std::optional<Project> project);
    const Project &shownProject() const { return dragProject() ? *dragProject() : m_project; }
    // Asks the next pass that a pushed project causes to animate.
    void setPendingAnimatedLayout(bool animated) { m_pendingAnimatedLayout = animated; }

    // The layout pass and the light refresh beside it.
    void relayout(bool animated, const std::optional<QUuid> &excluding = {});
    void refreshSelectionAppearance();
    // Fills blank tiles from the thumbnail cache and repaints what it filled.
    void refreshTileContents();
    const timeline::TimelineScene &scene() const { return m_scene; }
    const QList<RowLayout> &rows() const { return m_scene.rows(); }

    // Zoom and scrolling.
    double pixelsPerSecond() const { return m_view.pixelsPerSecond; }
    double scrollX() const { return m_view.scrollX; }
    double scrollY() const { return m_view.scrollY; }
    void setZoom(double zoom, std::optional<double> anchorX, bool notify);
    void zoomToFit();
    void setVerticalScroll(double y);
    void clampScroll();
    double contentDuration() const;
    double defaultZoomAnchor() const;

    // Row lookups at a view y.
    std::optional<RowLayout> rowAt(double y) const;
    std::optional<RowLayout> rowFor(const QUuid &trackID) const;
    std::optional<RowLayout> targetRow(double y, TrackKind kind) const;

    // The playhead, placed from the player's time.
    void updatePlayhead(bool force);
    void tick();
    // While the player plays, runs free or a take records.
    bool followsPlayhead() const;
    const timeline::Layer &playheadLayer() const { return m_playheadLine; }
    const QUuid &tickID() const { return m_tickID; }

    // The live recording lane, placed from the take and the player's time.
    void layoutRecordingLayer();
    const timeline::RecordingLane &recordingLane() const { return m_lane; }

    // Pointer gestures.
    using Drag = timeline::Gesture;
    timeline::HitTarget hitTarget(QPointF point) const;
    const Drag &drag() const { return m_gesture.gesture(); }
    std::optional<QUuid> dragReplaceTarget() const { return m_gesture.replaceTarget(); }
    // Selects a clip or nothing, telling onSelectionChange when that changes the selection.
    void changeSelection(const std::optional<QUuid> &clipID);
    // Every clip's outline back to its resting look: 1 point for placeholders, none otherwise.
    void resetClipBorders();
    // Takes the lifted look off every clip.
    void resetDragLayers();
    // The floating level label of a volume drag, in view coordinates.
    const timeline::Layer &volumeLabel() const { return m_volumeLabel; }
    // Passes run since the view was made; for the benchmark.
    qint64 passCount() const { return m_passes; }
    // The posters and waves drawn into clips, kept between paints.
    const ClipStrips &strips() const { return m_strips; }

    // The context menu: built for a point (selecting what it hit first), shown by a secondary click
    // with popup(), never exec(). The last one stays readable while it lives.
    QMenu *buildContextMenu(QPointF point);
    QMenu *contextMenu() const { return m_contextMenu; }
    // Where the last secondary click that offered an add item landed, in view coordinates.
    QPointF contextPoint() const { return m_contextPoint; }
    // What an item does with the data it carries; data of the wrong form does nothing.
    void runMenuCommand(timeline::MenuCommand command, const QVariant &data);

    // File drops: the target under a point for the importable files, and the indicator showing it.
    DropTarget dropTarget(QPointF point, const QList<timeline::DroppedFile> &files) const;
    void showDropIndicator(const DropTarget &target);
    void hideDropIndicator();
    // The 3-point insertion bar, in view coordinates.
    const timeline::Layer &insertionLayer() const { return m_insertion; }

    // Bitmaps follow the window's device pixel ratio, 2 outside a window.
    double backingScale() const { return m_view.backingScale; }
    void updateContentsScale();

    // The outcome of the editor's command, whose refusal the host has shown.
    std::function<Result<void>(const ClipMove &)> onMoveClip;
    // The level a drag left on a clip.
    std::function<Result<void>(const ClipAdjustment &)> onAdjustClip;
    std::function<Result<void>(const ClipTrim &, std::optional<double>)> onTrimClip;
    std::function<void(const std::optional<QUuid> &)> onSelectionChange;
    std::function<void(const QUuid &)> onActivateTrack;
    std::function<void(double)> onZoomChange;
    std::function<void(double)> onVerticalScroll;
    std::function<void(const QList<QUrl> &, const DropTarget &)> onDrop;
    std::function<void(const QUuid &, const QUuid &)> onReplaceWithClip;
    std::function<void()> onSplitRequest;
    std::function<void()> onDeleteRequest;
    std::function<void()> onDuplicateRequest;
    std::function<void(const QUuid &)> onReplaceRequest;
    std::function<void(const QUuid &)> onEditRangeRequest;
    std::function<void(const Project &)> onLiveVolumeChange;
    std::function<void(const QUuid &, double)> onAddPlaceholder;
    std::function<void(const QUuid &, double)> onAddText;
    std::function<void(const QUuid &, const QUuid &)> onSelectCaption;
    std::function<void(const QUuid &, const QUuid &, CaptionCommand)> onCaptionCommand;

    static constexpr double animationSeconds = 0.16;
    // Seconds on a steady clock, read by the glides; a test holds it still and steps it.
    std::function<double()> animationClock = steadySeconds;

signals:
    // After every layout pass.
    void laidOut();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    struct LayerPainter;
    struct Animation
    {
        IDHash<timeline::SceneChanges::ClipMove> clips;
        IDHash<QColor> rows;
        std::optional<double> startedAt;
    };

    void hover(QPointF point);
    // What the gesture tracker sees of the view now.
    timeline::GestureContext gestureContext() const;
    // Takes the tracker's steps in order (TimelineGestures.cpp).
    void takeSteps(const QList<timeline::GestureStep> &steps);
    // Ends a drag: shows the tracker's result and hands its command over; a refusal shows the
    // committed project.
    void release();
    Result<void> commitGesture(const timeline::GestureCommit &commit);
    void placeFloating(const QUuid &clipID, const QRectF &frame);
    void showTrimFrame(const Clip &clip, timeline::Edge edge);
    void showVolumeLabel(const Clip &clip, QPointF near);
    void outlineReplaceTarget(const QUuid &placeholderID);
    void lift(const QUuid &clipID);
    void stopPlayer();
    void seekToPointer(double x);
    double pointerTime(double x) const;
    void paintLifted(LayerPainter &layers, double progress);

    void captionCommand(const QVariant &data, CaptionCommand command);
    void addAtPointer(const std::function<void(const QUuid &, double)> &callback);
    // Takes the outlines off rows, the add strip and clips; returns what to repaint, in view terms.
    QRegion clearDropIndication();
    // Shows the indicator and offers a copy when the drag carries importable files; else hides it.
    void updateDrag(QDropEvent *event, const QList<timeline::DroppedFile> &files);

    void registerCaches();
    void unregisterCaches();
    // The layout pass without a repaint: clamps the scroll, lays the scene out (`scrolled`: after a
    // change of scroll alone), starts or ends the animation. finishPass() places the playhead and
    // the recording lane and says it is done.
    void layoutScene(bool animated, const std::optional<QUuid> &excluding, bool scrolled = false);
    void finishPass();
    // Scrolling (TimelineScrolling.cpp): the pass after the scroll moved away from `from`, moving the
    // pixels already drawn when they stay right where they land.
    void scrollTime(double by);
    void scrolledFrom(QPointF from);
    bool canMovePixels(QPointF by) const;
    void movePixels(QPointF by);
    void backingChanged();
    void startAnimation(const timeline::SceneChanges &changes);
    void stepAnimation();
    double animationProgress() const;
    QRectF shownFrame(const QUuid &clipID, const QRectF &frame, double progress) const;
    double shownOpacity(const QUuid &clipID, double opacity, double progress) const;
    QRegion animatedRegion() const;
    QRectF playheadRect() const;
    const QImage &rulerImage();
    void paintRect(QPainter &painter, const QRect &rect);
    void paintContent(QPainter &painter, const QRectF &exposed);
    void paintClip(LayerPainter &layers, const QUuid &id, const timeline::ClipLayers &clip, double progress);
    // The clip's parts over its stretch in sight number `stretch`, `shown`.
    void paintClipParts(LayerPainter &layers, const QUuid &id, const timeline::ClipLayers &clip,
                        const QRectF &frame, const timeline::VisibleSpan &shown, int stretch,
                        double progress);
    void paintBar(LayerPainter &layers, const timeline::CaptionLayers &bar);
    void paintOverlay(QPainter &painter);

    Project m_project;
    timeline::GestureTracker m_gesture;
    IDSet m_lifted;
    timeline::Layer m_volumeLabel;
    timeline::Layer m_insertion;
    // What the drag under way carries, read from the disk once when it enters.
    QList<timeline::DroppedFile> m_draggedFiles;
    QPointer<QMenu> m_contextMenu;
    QPointF m_contextPoint;
    Qt::CursorShape m_cursorShape = Qt::ArrowCursor;
    qint64 m_passes = 0;
    // The scene's count of dropped records when the strips last forgot theirs.
    qint64 m_recordsDropped = 0;
    timeline::SceneView m_view;
    timeline::TimelineScene m_scene;
    QPointer<PlayerController> m_player;
    timeline::RecordingTake m_take;
    timeline::RecordingLane m_lane;
    bool m_pendingAnimatedLayout = false;
    bool m_snappingEnabled = true;
    QUuid m_tickID = QUuid::createUuid();
    double m_lastPlayheadTime = -1;
    timeline::Layer m_playheadLine;
    timeline::RulerDrawer m_rulerDrawer;
    QImage m_ruler;
    RoundedBodies m_bodies;
    ClipStrips m_strips;
    QString m_rulerKey;
    Animation m_animation;
    QTimer m_animationTimer;
    QMetaObject::Connection m_screenConnection;
};
