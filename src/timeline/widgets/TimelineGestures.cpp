// The gesture tracker's steps taken on the view's records: the lifted and floating clip, the
// outline of the placeholder a move would replace, the level label, the trim frame in the viewer,
// the seek and the selection. What each gesture does is decided in timeline/gestures/GestureTracker.h.

#include "TimelineView.h"

#include "kit/Palette.h"
#include "model/json/IDKey.h"
#include "render/media/AssetStore.h"
#include "timeline/gestures/ClipTrim.h"
#include "timeline/scene/BadgeRenderer.h"

#include <QSet>

#include <variant>

#include <cmath>

using namespace timeline;

namespace {

constexpr double liftedZ = 10;

} // namespace

// The playhead is passed as a function, so a gesture reads the time at the moment it needs it;
// without a player it yields nothing.
GestureContext TimelineView::gestureContext() const
{
    return {m_project, m_scene, m_view, m_snappingEnabled, [this]() -> std::optional<double> {
                return m_player ? std::optional(m_player->currentTime()) : std::nullopt;
            }};
}

// Carries the steps out strictly in list order, so each one works on the records as the steps
// before it left them. Callbacks that are not set are passed over.
void TimelineView::takeSteps(const QList<GestureStep> &steps)
{
    using namespace GestureSteps;
    for (const GestureStep &step : steps) {
        if (const auto *select = std::get_if<Select>(&step)) {
            changeSelection(select->clipID);
        } else if (const auto *caption = std::get_if<SelectCaption>(&step)) {
            if (onSelectCaption)
                onSelectCaption(caption->barID, caption->trackID);
        } else if (const auto *track = std::get_if<ActivateTrack>(&step)) {
            if (onActivateTrack)
                onActivateTrack(track->trackID);
        } else if (std::holds_alternative<StopPlayer>(step)) {
            stopPlayer();
        } else if (const auto *seek = std::get_if<Seek>(&step)) {
            seekToPointer(seek->x);
        } else if (const auto *pass = std::get_if<Relayout>(&step)) {
            relayout(pass->animated, pass->excluding);
        } else if (const auto *lifted = std::get_if<Lift>(&step)) {
            lift(lifted->clipID);
        } else if (std::holds_alternative<Lower>(step)) {
            resetDragLayers();
        } else if (const auto *floating = std::get_if<Float>(&step)) {
            placeFloating(floating->clipID, floating->frame);
        } else if (std::holds_alternative<ResetOutlines>(step)) {
            resetClipBorders();
        } else if (const auto *target = std::get_if<OutlineTarget>(&step)) {
            outlineReplaceTarget(target->placeholderID);
        } else if (const auto *frame = std::get_if<ShowTrimFrame>(&step)) {
            showTrimFrame(frame->clip, frame->edge);
        } else if (std::holds_alternative<HideTrimFrame>(step)) {
            if (m_player)
                m_player->hideScrubFrame();
        } else if (const auto *level = std::get_if<ShowLevel>(&step)) {
            showVolumeLabel(level->clip, level->near);
        } else if (std::holds_alternative<HideLevel>(step)) {
            // The whole view is repainted, so the label's old frame need not be worked out.
            m_volumeLabel.hidden = true;
            update();
        } else if (std::holds_alternative<LiveLevel>(step)) {
            // Reports only while a drag project exists, as that is where the unsaved level is read
            // from.
            if (onLiveVolumeChange && dragProject())
                onLiveVolumeChange(*dragProject());
        }
    }
}

// Gives the same outline that showDropIndicator puts on a placeholder; resetClipBorders takes it
// off again.
void TimelineView::outlineReplaceTarget(const QUuid &placeholderID)
{
    if (const auto target = m_scene.editableClipLayers().find(placeholderID);
        target != m_scene.editableClipLayers().end()) {
        target->container.borderColor = kit::colour(kit::Colour::insertion);
        target->container.borderWidth = 2;
    }
}

// Moves the clip's record and repaints the old and new frames together, so a fast drag leaves no
// trail. The larger margin at the bottom, 20 against 16, matches the shadow's downward offset of 4
// set in lift.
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

// Does nothing without a player or an asset store, and leaves the viewer as it is when the clip's
// asset isn't found.
void TimelineView::showTrimFrame(const Clip &clip, Edge edge)
{
    if (!m_player || !m_view.assets)
        return;
    if (const LoadedAsset *asset = m_view.assets->find(clip.assetID))
        m_player->showScrubFrame(*asset, trimSourceTime(clip, edge));
}

// Places the level label above and to the right of the pointer and repaints both its old and new
// places. Its frame is in view coordinates, so no scroll is taken off.
void TimelineView::showVolumeLabel(const Clip &clip, QPointF near)
{
    const QRect before = m_volumeLabel.hidden ? QRect() : m_volumeLabel.frame.toAlignedRect();
    // A volume of 0.85 reads 85. NaN or infinity can't be rounded to an integer meaningfully, so
    // they read 100.
    const int percent = std::isfinite(clip.volume) ? int(std::lround(double(clip.volume) * 100)) : 100;
    m_volumeLabel.contents = BadgeRenderer::volumeBadge(percent, m_view.backingScale);
    const QSizeF size = m_volumeLabel.contents.pointSize;
    // With the pointer at (100, 50) and a label 16 high, the corner lands at (112, 28).
    m_volumeLabel.frame = QRectF(QPointF(near.x() + 12, near.y() - size.height() - 6), size);
    m_volumeLabel.hidden = false;
    update(QRegion(before) + QRegion(m_volumeLabel.frame.toAlignedRect()));
}

// Raises the clip above the others and gives it a shadow. Its id goes into m_lifted, the only
// record resetDragLayers has of what to put back.
void TimelineView::lift(const QUuid &clipID)
{
    const auto layers = m_scene.editableClipLayers().find(clipID);
    if (layers == m_scene.editableClipLayers().end())
        return;
    layers->zPosition = liftedZ;
    layers->shadowOpacity = 0.55;
    layers->shadowRadius = 10;
    layers->shadowOffset = QPointF(0, 4);
    // The shadow falls outside the clip's bounds and would be cut off by the mask; with the mask
    // gone the tiles get a corner radius of their own.
    layers->masksToBounds = false;
    layers->tilesCornerRadius = 7;
    m_lifted.insert(clipID);
    update();
}

// Undoes lift for each clip in m_lifted. The shadow's radius and offset may stay, since an opacity
// of 0 hides it. A clip that has left the scene is skipped, and the set is emptied either way.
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

// Brings the outlines to rest: a faint line of width 1 on placeholders and none on other clips.
// Both the drop indicator and the gestures rely on it to remove their highlight.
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
        // An ordinary clip keeps its colour, as a border of width 0 doesn't show, so only its
        // width decides whether it changed. One outlined at 2 goes to 0 and is repainted; a second
        // call finds nothing to do.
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
