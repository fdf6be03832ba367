// The steps of the timeline's drags on the working copy: moving a clip (with snapping and the
// placeholder it would replace), trimming an edge (with the source frame in the viewer), dragging
// a level line, and handing the result over at the release. The arithmetic is headless
// (timeline/ClipMove.h, ClipTrim.h, VolumeDrag.h); this file applies it to the view's records.

#include "TimelineView.h"

#include "kit/Palette.h"
#include "model/IDKey.h"
#include "render/AssetStore.h"
#include "timeline/BadgeRenderer.h"
#include "timeline/ClipTrim.h"
#include "timeline/VolumeDrag.h"

#include <QSet>

#include <cmath>

using namespace timeline;

namespace {

constexpr double liftedZ = 10;

} // namespace

double TimelineView::snappedTime(double time, const std::optional<QUuid> &excluding)
{
    return snappedIn(shownProject(), time, excluding);
}

double TimelineView::snappedIn(const Project &project, double time, const std::optional<QUuid> &excluding)
{
    if (!m_snappingEnabled)
        return time;
    if (!m_snapIndex || m_snapIndex->excluding() != excluding) {
        m_snapIndex.emplace(project, excluding);
    } else {
        m_snapIndex->refresh(project);
    }
    const std::optional<double> playhead = m_player ? std::optional(m_player->currentTime()) : std::nullopt;
    return m_snapIndex->snapped(time, playhead, m_view.pixelsPerSecond);
}

void TimelineView::updateMoveClip(const QUuid &clipID, double grabOffset, QPointF mouse)
{
    if (!m_dragProject || !m_scene.clipLayers().contains(clipID))
        return;
    const Snap snap = [this, clipID](double time) { return snappedTime(time, clipID); };
    MoveStep step = moveClip(*m_dragProject, m_project, clipID, grabOffset, mouse, rows(), m_view, snap);
    if (step.outcome == MoveStep::Outcome::none)
        return;
    if (step.outcome == MoveStep::Outcome::replace) {
        holdOverPlaceholder(clipID, step);
        return;
    }
    if (std::exchange(m_dragReplaceTarget, std::nullopt))
        resetClipBorders();
    m_dragProject = std::move(step.copy);
    if (step.outcome == MoveStep::Outcome::free) {
        relayout(false);
        lift(clipID);
        return;
    }
    placeFloating(clipID, step.floating);
    if (step.orderChanged)
        relayout(true, clipID);
}

void TimelineView::holdOverPlaceholder(const QUuid &clipID, const MoveStep &step)
{
    if (step.replaceTarget != m_dragReplaceTarget) {
        m_dragReplaceTarget = step.replaceTarget;
        if (!(*m_dragProject == m_project)) {
            m_dragProject = m_project;
            relayout(true, clipID);
        }
        resetClipBorders();
        if (const auto target = m_scene.editableClipLayers().find(*step.replaceTarget);
            target != m_scene.editableClipLayers().end()) {
            target->container.borderColor = kit::colour(kit::Colour::insertion);
            target->container.borderWidth = 2;
        }
    }
    placeFloating(clipID, step.floating);
}

void TimelineView::placeFloating(const QUuid &clipID, const QRectF &frame)
{
    const auto layers = m_scene.clipLayers().find(clipID);
    if (layers == m_scene.clipLayers().end())
        return;
    const QRectF before = layers->container.frame;
    m_scene.placeClip(clipID, frame);
    const QPointF scroll(m_view.scrollX, m_view.scrollY);
    // The shadow reaches past the box.
    update(before.united(frame).adjusted(-16, -16, 16, 20).translated(-scroll).toAlignedRect());
}

void TimelineView::updateTrimClip(const QUuid &clipID, Edge edge, const Clip &original, double deltaX)
{
    const std::optional<Project::ClipLocation> at
        = m_dragProject ? m_dragProject->locate(clipID) : std::nullopt;
    if (!at)
        return;
    const Track &track = m_dragProject->tracks.at(at->track);
    TrimRequest request {original, edge, deltaX, m_view.pixelsPerSecond,
                         trimLimits(*m_dragProject, track, track.clips.at(at->clip))};
    // The edges as the drag found them: on a magnetic track the next clip starts wherever the
    // trimmed end now is, and snapping to it would hold the edge in place.
    const Clip trimmed
        = trimmedClip(request, [this, clipID](double time) { return snappedIn(m_dragBase, time, clipID); });
    if (trimmed == track.clips.at(at->clip))
        return;
    const TrackKind kind = track.kind;
    m_dragProject->updateClip(clipID, [&trimmed](Clip &clip) { clip = trimmed; });
    m_dragProject->clampAudioToTimeline();
    relayout(false);
    showTrimFrame(trimmed, kind, edge);
}

void TimelineView::showTrimFrame(const Clip &clip, TrackKind kind, Edge edge)
{
    if (kind != TrackKind::video || clip.isPlaceholder() || clip.isText() || !m_player || !m_view.assets)
        return;
    if (const LoadedAsset *asset = m_view.assets->find(clip.assetID))
        m_player->showScrubFrame(*asset, trimSourceTime(clip, edge));
}

void TimelineView::updateVolume(const QUuid &clipID, const Clip &original, double startY, double rowHeight,
                                QPointF mouse)
{
    if (!m_dragProject)
        return;
    const float volume = VolumeDrag::draggedVolume(original.volume, startY, mouse.y(), rowHeight);
    const std::optional<Project::ClipLocation> at = m_dragProject->locate(clipID);
    if (!at)
        return;
    if (m_dragProject->tracks.at(at->track).clips.at(at->clip).volume != volume)
        m_dragProject->updateClip(clipID, [volume](Clip &clip) { clip.volume = volume; });
    relayout(false);
    if (const auto now = m_dragProject->locate(clipID))
        showVolumeLabel(m_dragProject->tracks.at(now->track).clips.at(now->clip), mouse);
    if (onLiveVolumeChange)
        onLiveVolumeChange(*m_dragProject);
}

void TimelineView::showVolumeLabel(const Clip &clip, QPointF near)
{
    const QRect before = m_volumeLabel.hidden ? QRect() : m_volumeLabel.frame.toAlignedRect();
    const int percent = std::isfinite(clip.volume) ? int(std::lround(double(clip.volume) * 100)) : 100;
    m_volumeLabel.contents = BadgeRenderer::volumeBadge(percent, m_view.backingScale);
    const QSizeF size = m_volumeLabel.contents.pointSize;
    m_volumeLabel.frame = QRectF(QPointF(near.x() + 12, near.y() - size.height() - 6), size);
    m_volumeLabel.hidden = false;
    update(QRegion(before) + QRegion(m_volumeLabel.frame.toAlignedRect()));
}

bool TimelineView::projectMovedOn() const
{
    return !(m_project == m_dragBase);
}

void TimelineView::finishDrag(const std::function<Result<void>(const Project &)> &commit, bool animated)
{
    resetDragLayers();
    if (!m_dragProject)
        return;
    Project result = *std::exchange(m_dragProject, std::nullopt);
    m_snapIndex.reset();
    if (projectMovedOn() || result == m_project) {
        relayout(animated);
        return;
    }
    const Project committed = m_project;
    m_pendingAnimatedLayout = animated;
    setProject(result);
    if (!commit(result)) {
        m_pendingAnimatedLayout = true;
        setProject(committed);
    }
}

void TimelineView::releaseOverPlaceholder(const QUuid &placeholderID, const QUuid &clipID)
{
    resetClipBorders();
    resetDragLayers();
    m_dragProject.reset();
    m_snapIndex.reset();
    relayout(true);
    if (!projectMovedOn() && onReplaceWithClip)
        onReplaceWithClip(placeholderID, clipID);
}

void TimelineView::lift(const QUuid &clipID)
{
    const auto layers = m_scene.editableClipLayers().find(clipID);
    if (layers == m_scene.editableClipLayers().end())
        return;
    layers->zPosition = liftedZ;
    layers->shadowOpacity = 0.55;
    layers->shadowRadius = 10;
    layers->shadowOffset = QPointF(0, 4);
    layers->masksToBounds = false;
    layers->tilesCornerRadius = 7;
    m_lifted.insert(clipID);
    update();
}

void TimelineView::resetDragLayers()
{
    IDHash<ClipLayers> &records = m_scene.editableClipLayers();
    for (const QUuid &id : std::as_const(m_lifted)) {
        const auto layers = records.find(id);
        if (layers == records.end())
            continue;
        layers->zPosition = 0;
        layers->shadowOpacity = 0;
        layers->masksToBounds = true;
        layers->tilesCornerRadius = 0;
    }
    m_lifted.clear();
    update();
}

void TimelineView::resetClipBorders()
{
    IDSet placeholders;
    for (const Track &track : shownProject().tracks) {
        for (const Clip &clip : track.clips) {
            if (clip.isPlaceholder())
                placeholders.insert(clip.id);
        }
    }
    // Only the clips whose outline changes are repainted: a drag over the view calls this often.
    QRegion changed;
    IDHash<ClipLayers> &records = m_scene.editableClipLayers();
    for (auto it = records.begin(); it != records.end(); ++it) {
        const bool placeholder = placeholders.contains(it.key());
        const QColor colour
            = placeholder ? kit::colour(kit::Colour::bright, 0.28) : it->container.borderColor;
        const double width = placeholder ? 1 : 0;
        if (it->container.borderColor == colour && it->container.borderWidth == width)
            continue;
        it->container.borderColor = colour;
        it->container.borderWidth = width;
        changed += it->container.frame.translated(-m_view.scrollX, -m_view.scrollY)
                       .adjusted(-2, -2, 2, 2)
                       .toAlignedRect();
    }
    if (!changed.isEmpty())
        update(changed);
}
