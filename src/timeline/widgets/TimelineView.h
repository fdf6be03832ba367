#pragma once

// The drawn timeline: rows of clips and caption bars under a time ruler, with zoom, scrolling and
// the playhead. The host pushes the project, selection and scale in and wires the callbacks; the
// view never reaches the editor state itself.
//
// Invariants
// - The shown project is the drag copy while one is set, else `project()`. A pushed project equal
//   to the last causes nothing, and while a drag copy is set pushes are kept but not laid out.
// - Every change of project, scale, scroll, size or backing scale ends in one layout pass over the
//   retained scene (timeline/TimelineScene.h), which clamps the scroll first; selection, hover and
//   the playhead never cause one. Painting draws the scene's records that meet the exposed area.
// - The scale stays within 6...400 points per second; values that are not finite are ignored.
// - An animated pass moves clips (frame and opacity, with outline and handles) and recolours rows
//   from where they were shown over 0.16 s, ease-out; the records hold the final values at once.
//
// - Posters and waves come from the caches handed in; while the view shows it is the thumbnail
//   cache's listener (new frames fill blank tiles and repaint only those) and the waveform store's
//   ready call (a relayout). The caches must outlive the view or be released first.
// - The recording lane follows the player's time on every tick of a take and repaints only the
//   rectangles it left and took.
//
// Threads: main thread only; the player's display timer calls tick() there while the view shows.

#include "RoundedBodies.h"
#include "editor/DropTarget.h"
#include "model/Project.h"
#include "timeline/CaptionCommand.h"
#include "timeline/RecordingLane.h"
#include "timeline/RulerDrawer.h"
#include "timeline/TimelineScene.h"
#include "viewer/PlayerController.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPointer>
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
    const std::optional<Project> &dragProject() const { return m_dragProject; }
    void setDragProject(std::optional<Project> project);
    const Project &shownProject() const { return m_dragProject ? *m_dragProject : m_project; }
    // Asks the next pass that a pushed project causes to animate.
    void setPendingAnimatedLayout(bool animated) { m_pendingAnimatedLayout = animated; }

    // The layout pass and the two light refreshes beside it.
    void relayout(bool animated, const std::optional<QUuid> &excluding = {});
    void refreshSelectionAppearance();
    void refreshVolumeLines();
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
    const timeline::Layer &playheadLayer() const { return m_playheadLine; }
    const QUuid &tickID() const { return m_tickID; }

    // The live recording lane, placed from the take and the player's time.
    void layoutRecordingLayer();
    const timeline::RecordingLane &recordingLane() const { return m_lane; }

    // Bitmaps follow the window's device pixel ratio, 2 outside a window.
    double backingScale() const { return m_view.backingScale; }
    void updateContentsScale();

    std::function<void(const Project &, const QString &, std::optional<double>)> onCommit;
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

private:
    struct LayerPainter;
    struct Animation
    {
        QHash<QUuid, timeline::SceneChanges::ClipMove> clips;
        QHash<QUuid, QColor> rows;
        QElapsedTimer clock;
    };

    void registerCaches();
    void unregisterCaches();
    void scrollTime(double by);
    void backingChanged();
    void startAnimation(const timeline::SceneChanges &changes);
    void stepAnimation();
    double animationProgress() const;
    QRectF shownFrame(const QUuid &clipID, const QRectF &frame, double progress) const;
    double shownOpacity(const QUuid &clipID, double opacity, double progress) const;
    QRegion animatedRegion() const;
    QRectF playheadRect() const;
    const QImage &rulerImage();
    void paintContent(QPainter &painter, const QRectF &exposed);
    void paintClip(LayerPainter &layers, const QUuid &id, const timeline::ClipLayers &clip, double progress);
    void paintClipMedia(LayerPainter &layers, const timeline::ClipLayers &clip, const QRectF &frame,
                        double opacity);
    void paintBar(LayerPainter &layers, const timeline::CaptionLayers &bar);
    void paintOverlay(QPainter &painter);

    Project m_project;
    std::optional<Project> m_dragProject;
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
    QString m_rulerKey;
    Animation m_animation;
    QTimer m_animationTimer;
    QMetaObject::Connection m_screenConnection;
};
