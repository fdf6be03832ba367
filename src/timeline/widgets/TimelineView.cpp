/*
 * Holds the timeline's state and turns a change of project, scale, scroll or size into a layout
 * pass. relayout() strings a full pass together: layoutScene() clamps the scroll and brings the
 * retained scene up to date, update() asks for a paint, and finishPass() places the playhead and
 * recording lane before it emits laidOut. Scene rectangles are in content coordinates, so code
 * that repaints one first subtracts the scroll kept in m_view. Player and cache callbacks are
 * registered only while the view is visible and come off when it hides or is destroyed.
 */
#include "TimelineView.h"

#include "kit/Palette.h"
#include "timeline/media/ThumbnailCache.h"
#include "timeline/media/WaveformStore.h"
#include "timeline/scene/Viewport.h"
#include "viewer/PlayerController.h"

#include <QNativeGestureEvent>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>
#include <utility>

using namespace timeline;

TimelineView::TimelineView(QWidget *parent)
    : QWidget(parent)
{
    m_project.tracks = Project::defaultTracks();
    m_playheadLine.background = kit::colour(kit::Colour::bright);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    m_volumeLabel.hidden = true;
    m_insertion.hidden = true;
    m_insertion.background = kit::colour(kit::Colour::insertion);
    m_insertion.cornerRadius = 1.5;
    setAcceptDrops(true);
    // Qt skips clearing the background before a paint, so the painting has to cover every exposed
    // pixel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_animationTimer.setInterval(PlayerController::displayIntervalMs);
    m_animationTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_animationTimer, &QTimer::timeout, this, &TimelineView::stepAnimation);
}

TimelineView::~TimelineView()
{
    if (m_player)
        m_player->tickObservers.remove(m_tickID);
    unregisterCaches();
}

void TimelineView::setProject(const Project &project)
{
    const bool changed = !(project == m_project);
    m_project = project;
    // During a drag the push is stored without a pass, and m_pendingAnimatedLayout stays set, as
    // it does after an equal push, until a push is laid out.
    if (dragProject() || !changed)
        return;
    relayout(m_pendingAnimatedLayout);
    m_pendingAnimatedLayout = false;
}

void TimelineView::setDragProject(std::optional<Project> project)
{
    m_gesture.setWorkingCopy(std::move(project));
}

void TimelineView::setSelection(const std::optional<QUuid> &clipID)
{
    if (clipID == m_view.selection)
        return;
    m_view.selection = clipID;
    refreshSelectionAppearance();
}

void TimelineView::setSelectedCaption(const std::optional<QUuid> &barID)
{
    if (barID == m_view.selectedCaption)
        return;
    m_view.selectedCaption = barID;
    refreshSelectionAppearance();
}

void TimelineView::setHoveredClip(const std::optional<QUuid> &clipID)
{
    if (clipID == m_view.hoveredClip)
        return;
    // The new hover goes into m_view first, because refreshVolumeLine() is handed m_view for both
    // clips, the one left and the one entered.
    const std::optional<QUuid> before = std::exchange(m_view.hoveredClip, clipID);
    const QPointF scroll(m_view.scrollX, m_view.scrollY);
    for (const std::optional<QUuid> &id : {before, clipID}) {
        if (id)
            update(m_scene.refreshVolumeLine(*id, m_view).translated(-scroll).toAlignedRect());
    }
}

void TimelineView::setPlayer(PlayerController *player)
{
    // Removed first so that showEvent() can pass the same player again; a hidden view only stores
    // the player and registers when it shows.
    if (m_player)
        m_player->tickObservers.remove(m_tickID);
    m_player = player;
    if (m_player && isVisible())
        m_player->tickObservers.insert(m_tickID, [view = QPointer(this)] {
            if (view)
                view->tick();
        });
}

void TimelineView::setAssets(const AssetStore *assets)
{
    m_view.assets = assets;
}

void TimelineView::setCaches(ThumbnailCache *thumbnails, WaveformStore *waveforms)
{
    // Must run while m_view still points at the old caches, or they would keep calling this view.
    unregisterCaches();
    m_view.thumbnails = thumbnails;
    m_view.waveforms = waveforms;
    if (isVisible())
        registerCaches();
}

void TimelineView::releaseCaches()
{
    m_view.thumbnails = nullptr;
    m_view.waveforms = nullptr;
}

void TimelineView::registerCaches()
{
    if (m_view.thumbnails)
        m_view.thumbnails->listeners.insert(m_tickID, [view = QPointer(this)] {
            if (view)
                view->refreshTileContents();
        });
    if (m_view.waveforms)
        m_view.waveforms->onReady = [view = QPointer(this)] {
            if (view)
                view->relayout(false);
        };
}

void TimelineView::unregisterCaches()
{
    if (m_view.thumbnails)
        m_view.thumbnails->listeners.remove(m_tickID);
    if (m_view.waveforms)
        m_view.waveforms->onReady = nullptr;
}

void TimelineView::refreshTileContents()
{
    if (!m_view.thumbnails)
        return;
    const QPointF scroll(m_view.scrollX, m_view.scrollY);
    // toAlignedRect() rounds outwards so that no partly covered pixel stays stale: a tile from
    // 300.5 to 350.5 under a scroll of 100 repaints 200 to 251.
    for (const QRectF &tile : m_scene.refreshTileContents(shownProject(), *m_view.thumbnails))
        update(tile.translated(-scroll).toAlignedRect());
}

void TimelineView::refreshSelectionAppearance()
{
    m_scene.refreshSelection(m_view);
    update();
}

void TimelineView::relayout(bool animated, const std::optional<QUuid> &excluding)
{
    layoutScene(animated, excluding);
    update();
    finishPass();
}

void TimelineView::layoutScene(bool animated, const std::optional<QUuid> &excluding, bool scrolled)
{
    // Comes before the clamp, whose range rests on contentDuration() and through it on m_view; the
    // other way round the range would stay wide for one more pass.
    if (!followsPlayhead())
        m_view.followedUntil = 0;
    clampScroll();
    m_view.width = width();
    m_view.height = height();
    SceneChanges changes;
    ++m_passes;
    if (scrolled)
        m_scene.scroll(shownProject(), m_view);
    else
        m_scene.relayout(shownProject(), m_view, excluding, animated ? &changes : nullptr);
    if (animated)
        startAnimation(changes);
    else
        m_animation = {};
    // Strips are swept only when the scene's count of dropped records has moved, so an ordinary
    // pass does not walk them.
    if (m_scene.recordsDropped() != m_recordsDropped) {
        m_recordsDropped = m_scene.recordsDropped();
        m_strips.keepOnly(m_scene.clipLayers());
    }
}

void TimelineView::finishPass()
{
    m_playheadLine.frame.setHeight(height());
    // Forced, since a scroll or zoom moves the line even when the player's time has not changed.
    updatePlayhead(true);
    layoutRecordingLayer();
    emit laidOut();
}

void TimelineView::setZoom(double zoom, std::optional<double> anchorX, bool notify)
{
    if (!std::isfinite(zoom))
        return;
    const double scale = Viewport::clampZoom(zoom);
    if (scale == m_view.pixelsPerSecond)
        return;
    const double anchor = anchorX && std::isfinite(*anchorX) ? *anchorX : defaultZoomAnchor();
    // Needs the old scale and scroll, so it runs before pixelsPerSecond is replaced; the pass then
    // clamps the result.
    m_view.scrollX = Viewport::anchoredScrollX(anchor, m_view.scrollX, m_view.pixelsPerSecond, scale);
    m_view.pixelsPerSecond = scale;
    relayout(false);
    if (notify && onZoomChange)
        onZoomChange(scale);
}

void TimelineView::zoomToFit()
{
    const std::optional<double> scale = Viewport::fitZoom(contentDuration(), width());
    if (!scale)
        return;
    m_view.pixelsPerSecond = *scale;
    m_view.scrollX = 0;
    relayout(false);
    if (onZoomChange)
        onZoomChange(*scale);
}

void TimelineView::setVerticalScroll(double y)
{
    if (!std::isfinite(y))
        return;
    // Clamped here so that clampScroll() in the pass finds nothing to correct and onVerticalScroll
    // is called once. With the scroll at 0, a y of -30 becomes 0 and returns without a pass.
    const double clamped = std::clamp(y, 0.0, Viewport::maxScrollY(shownProject(), height()));
    if (clamped == m_view.scrollY)
        return;
    const QPointF from(m_view.scrollX, m_view.scrollY);
    m_view.scrollY = clamped;
    scrolledFrom(from);
    if (onVerticalScroll)
        onVerticalScroll(clamped);
}

// Only a vertical correction is reported, and after scrollY is stored, so a callback that reads it
// back gets the new value. The horizontal one is silent.
void TimelineView::clampScroll()
{
    const double maxX = Viewport::maxScrollX(contentDuration(), m_view.pixelsPerSecond, width());
    m_view.scrollX = std::clamp(m_view.scrollX, 0.0, maxX);
    const double scrollY = std::clamp(m_view.scrollY, 0.0, Viewport::maxScrollY(shownProject(), height()));
    if (scrollY == m_view.scrollY)
        return;
    m_view.scrollY = scrollY;
    if (onVerticalScroll)
        onVerticalScroll(scrollY);
}

double TimelineView::contentDuration() const
{
    return m_scene.reachedDuration(shownProject(), m_view);
}

// Gives a view x: the playhead's when it lies between the left pad and the right edge, else the
// middle of the view, held at the pad when the view is too narrow.
double TimelineView::defaultZoomAnchor() const
{
    const double time = m_player ? m_player->currentTime() : 0;
    const double x = time * m_view.pixelsPerSecond + Metrics::leftPad - m_view.scrollX;
    if (x >= Metrics::leftPad && x <= width())
        return x;
    return std::max(width() / 2.0, Metrics::leftPad);
}

// Rows are laid out in content coordinates: a view y of 80 under a scroll of 120 looks up 200.
std::optional<RowLayout> TimelineView::rowAt(double y) const
{
    return Metrics::rowAt(rows(), y + m_view.scrollY);
}

std::optional<RowLayout> TimelineView::rowFor(const QUuid &trackID) const
{
    return Metrics::rowFor(rows(), trackID);
}

std::optional<RowLayout> TimelineView::targetRow(double y, TrackKind kind) const
{
    return Metrics::targetRow(rows(), y + m_view.scrollY, kind);
}

void TimelineView::updatePlayhead(bool force)
{
    if (!m_player)
        return;
    const double time = m_player->currentTime();
    if (!force && time == m_lastPlayheadTime)
        return;
    m_lastPlayheadTime = time;
    const QRectF before = playheadRect();
    const double x = time * m_view.pixelsPerSecond + Metrics::leftPad - m_view.scrollX;
    m_playheadLine.hidden = x < -Viewport::playheadSlack || x > width() + Viewport::playheadSlack;
    m_playheadLine.frame = QRectF(x - 1, 0, 2, height());
    update(before.toAlignedRect());
    update(playheadRect().toAlignedRect());
}

void TimelineView::tick()
{
    if (!m_player)
        return;
    const double time = m_player->currentTime();
    if (followsPlayhead()) {
        const double x = time * m_view.pixelsPerSecond + Metrics::leftPad - m_view.scrollX;
        if (x < Viewport::pageTurnLeft || x > width() - Viewport::pageTurnRight) {
            // Lands the playhead at the left pad plus pageTurnPlace of the width, since x is time
            // times scale plus pad minus scroll. Early in the project this can be negative, and
            // the pass clamps it to 0.
            m_view.scrollX = time * m_view.pixelsPerSecond - Viewport::pageTurnPlace * width();
            // Past the content's end the page turns all the same, and the rows reach the view's edge.
            const double rightEdge = (m_view.scrollX + width() - Metrics::leftPad) / m_view.pixelsPerSecond;
            // Has to be stored before relayout(), whose clamp would otherwise pull the turned page
            // back to the content's end; the maximum keeps it from shrinking during a follow.
            m_view.followedUntil = std::max(m_view.followedUntil, rightEdge);
            relayout(false);
            return;
        }
    }
    updatePlayhead(false);
    // The second test gives a lane still shown after its take ended one more layout, which can
    // hide it.
    if (m_take.start || !m_lane.block.hidden)
        layoutRecordingLayer();
}

bool TimelineView::followsPlayhead() const
{
    return m_player && (m_player->rate() != 0 || m_player->freeRunStart() || m_take.start);
}

void TimelineView::layoutRecordingLayer()
{
    const QRect before = m_lane.block.hidden ? QRect() : m_lane.block.frame.toAlignedRect();
    m_view.width = width();
    m_lane = layoutRecordingLane(m_take, m_player ? std::optional(m_player->currentTime()) : std::nullopt,
                                 rows(), m_view);
    const QRect after = m_lane.block.hidden ? QRect() : m_lane.block.frame.toAlignedRect();
    QRegion dirty = QRegion(before) + QRegion(after);
    // The hint of the row taken goes when the take shows and comes back when it ends.
    if (before.isEmpty() != after.isEmpty() && m_take.trackID) {
        if (const auto hint = m_scene.hintLayers().constFind(*m_take.trackID);
            hint != m_scene.hintLayers().cend())
            dirty += hint->frame.translated(-m_view.scrollX, -m_view.scrollY).toAlignedRect();
    }
    // A lane in sight is repainted even if its rectangle is unchanged, because the peaks inside
    // may have grown; two empty rectangles leave nothing to paint.
    if (before != after || !after.isEmpty())
        update(dirty);
}

void TimelineView::updateContentsScale()
{
    const QWindow *window = this->window()->windowHandle();
    m_view.backingScale = window ? window->devicePixelRatio() : 2;
    m_scene.resetContentsScale();
    m_rulerKey.clear();
}

void TimelineView::backingChanged()
{
    updateContentsScale();
    relayout(false);
}

void TimelineView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout(false);
}

void TimelineView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // hideEvent() took the tick observer off but kept the player, so passing it again puts the
    // observer back.
    setPlayer(m_player);
    if (QWindow *window = this->window()->windowHandle()) {
        // Without this each show would add another connection, and a former window could still
        // call.
        disconnect(m_screenConnection);
        m_screenConnection = connect(window, &QWindow::screenChanged, this, &TimelineView::backingChanged);
    }
    registerCaches();
    backingChanged();
}

void TimelineView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_player)
        m_player->tickObservers.remove(m_tickID);
    unregisterCaches();
}

void TimelineView::wheelEvent(QWheelEvent *event)
{
    // Precise devices give points; a wheel gives eighths of a degree, 15 points a notch.
    const QPointF delta
        = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 8 : QPointF(event->pixelDelta());
    const double dx = delta.x();
    const double dy = delta.y();
    event->accept();
    if (!std::isfinite(dx) || !std::isfinite(dy))
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        setZoom(m_view.pixelsPerSecond * (1 - Viewport::zoomPerPoint * dy), event->position().x(), true);
        return;
    }
    // Vertical needs a clear lead and rows taller than the view; a tie goes along time. A delta of
    // (3, -20) adds 20 to scrollY when the rows overflow, else to scrollX, before clamping.
    if (std::abs(dx) < std::abs(dy) && Metrics::totalHeight(shownProject().tracks) > height()) {
        setVerticalScroll(m_view.scrollY - dy);
        return;
    }
    scrollTime(std::abs(dx) >= std::abs(dy) ? dx : dy);
}

bool TimelineView::event(QEvent *event)
{
    if (event->type() == QEvent::NativeGesture) {
        const auto *gesture = static_cast<QNativeGestureEvent *>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            // The gesture's value is a relative step: 0.1 at 100 points per second asks for 110.
            setZoom(m_view.pixelsPerSecond * (1 + gesture->value()), gesture->position().x(), true);
            return true;
        }
    }
    return QWidget::event(event);
}
