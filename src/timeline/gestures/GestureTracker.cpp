/*
 * Runs one pointer gesture at a time as a small state machine that answers with steps for the
 * view. press sets the state, moveTo turns a pending press into a drag through begin and then
 * steps it, and release clears the state and builds the commit. Drags edit m_copy, while m_base
 * keeps the project the copy was made from, so that finish can tell whether the committed project
 * changed meanwhile. Within an answer the order of steps matters, since later ones build on
 * earlier ones.
 */
#include "timeline/gestures/GestureTracker.h"

#include "timeline/gestures/ClipTrim.h"
#include "timeline/gestures/VolumeDrag.h"

#include <cmath>

namespace timeline {

using namespace GestureSteps;

// Only the copy changes here. Once it is dropped the gesture keeps its kind, but stepMove,
// stepTrim and stepVolume return without adding steps and finish gives no result.
void GestureTracker::setWorkingCopy(std::optional<Project> copy)
{
    m_copy = std::move(copy);
}

double GestureTracker::snappedIn(const Project &project, double time, const std::optional<QUuid> &excluding,
                                 const GestureContext &context)
{
    if (!context.snapping)
        return time;
    // The index is kept between events and rebuilt only when a different clip is left out.
    // Otherwise it is refreshed with the project passed in, which during a move is the changing
    // working copy. The end of a drag drops it.
    if (!m_snapIndex || m_snapIndex->excluding() != excluding) {
        m_snapIndex.emplace(project, excluding);
    } else {
        m_snapIndex->refresh(project);
    }
    // The function may be unset, and calling an empty std::function throws; without it there is
    // simply no playhead to snap to.
    const std::optional<double> playhead = context.playhead ? context.playhead() : std::nullopt;
    return m_snapIndex->snapped(time, playhead, context.view.pixelsPerSecond);
}

QList<GestureStep> GestureTracker::press(QPointF point, const GestureContext &context)
{
    QList<GestureStep> steps;
    const HitTarget target = hitTarget(point, shown(context), context.scene.rows(), context.view);
    switch (target.kind) {
    case HitTarget::Kind::clip:
        steps.append(Select {target.clipID});
        m_gesture = {};
        m_gesture.kind = Gesture::Kind::pending;
        // The press point is kept because moveTo measures the travel from it and begin takes it as
        // the grab point, so the slack before the drag starts does not shift the clip under the
        // pointer.
        m_gesture.start = point;
        m_gesture.target = target;
        return steps;
    case HitTarget::Kind::volume:
        pressVolume(point, target.clipID, context, steps);
        return steps;
    case HitTarget::Kind::caption:
        m_gesture = {};
        steps.append(SelectCaption {target.barID, target.trackID});
        return steps;
    case HitTarget::Kind::empty:
        steps.append(Select {std::nullopt});
        if (const std::optional<RowLayout> row
            = Metrics::rowAt(context.scene.rows(), point.y() + context.view.scrollY))
            steps.append(ActivateTrack {row->trackID});
        break;
    case HitTarget::Kind::ruler:
        break;
    }
    // Presses on empty space and on the ruler meet here and both start a scrub; only the empty one
    // has changed the selection by now.
    steps.append(StopPlayer {});
    steps.append(Seek {point.x()});
    m_gesture = {};
    m_gesture.kind = Gesture::Kind::scrub;
    return steps;
}

void GestureTracker::pressVolume(QPointF point, const QUuid &clipID, const GestureContext &context,
                                 QList<GestureStep> &steps)
{
    const std::optional<Project::ClipLocation> at = context.committed.locate(clipID);
    const std::optional<RowLayout> row
        = Metrics::rowAt(context.scene.rows(), point.y() + context.view.scrollY);
    if (!at || !row)
        return;
    steps.append(Select {clipID});
    const Track &track = context.committed.tracks.at(at->track);
    if (track.isLocked) {
        // The state refuses level changes on locked tracks: the press selects and drags nothing.
        m_gesture = {};
        return;
    }
    // Two equal copies to begin with: the drag edits the first and leaves the second alone for the
    // comparison at the release.
    m_copy = context.committed;
    m_base = context.committed;
    steps.append(StopPlayer {});
    m_gesture = {};
    m_gesture.kind = Gesture::Kind::volume;
    m_gesture.clipID = clipID;
    // Each later step works from the clip, y and row height recorded here, so the level follows
    // the pointer's total travel and rounding does not build up from step to step.
    m_gesture.original = track.clips.at(at->clip);
    m_gesture.startY = point.y();
    m_gesture.rowHeight = row->height;
    steps.append(ShowLevel {m_gesture.original, point});
}

QList<GestureStep> GestureTracker::moveTo(QPointF point, const GestureContext &context)
{
    QList<GestureStep> steps;
    switch (m_gesture.kind) {
    case Gesture::Kind::pending:
        // The distance is a straight line and the limit itself counts: 2 points across and 2 down
        // make about 2.8 and stay pending, while 3 across start the drag.
        if (std::hypot(point.x() - m_gesture.start.x(), point.y() - m_gesture.start.y()) >= dragThreshold) {
            // begin() replaces m_gesture: hand it copies.
            const QPointF start = m_gesture.start;
            const HitTarget target = m_gesture.target;
            begin(start, target, context, steps);
            // The event that crosses the threshold is also the first step of the drag, so the same
            // point is handled again under the new kind. begin always leaves the pending state, so
            // this goes one level deep.
            if (m_gesture.kind != Gesture::Kind::pending)
                steps.append(moveTo(point, context));
        }
        break;
    case Gesture::Kind::moveClip:
        stepMove(point, context, steps);
        break;
    case Gesture::Kind::trimClip:
        stepTrim(point.x() - m_gesture.startX, context, steps);
        break;
    case Gesture::Kind::volume:
        stepVolume(point, steps);
        break;
    case Gesture::Kind::scrub:
        steps.append(Seek {point.x()});
        break;
    case Gesture::Kind::none:
        break;
    }
    return steps;
}

void GestureTracker::begin(QPointF start, const HitTarget &target, const GestureContext &context,
                           QList<GestureStep> &steps)
{
    const std::optional<Project::ClipLocation> at
        = target.kind == HitTarget::Kind::clip ? context.committed.locate(target.clipID) : std::nullopt;
    m_gesture = {};
    // The clip may have left the committed project between the press and the threshold; the drag
    // then scrubs.
    if (!at) {
        m_gesture.kind = Gesture::Kind::scrub;
        return;
    }
    const Track &track = context.committed.tracks.at(at->track);
    // The kind is already none here, so the rest of a drag on a locked track does nothing and its
    // release commits nothing.
    if (track.isLocked)
        return;
    const Clip &clip = track.clips.at(at->clip);
    m_copy = context.committed;
    m_base = context.committed;
    steps.append(StopPlayer {});
    m_gesture.clipID = clip.id;
    if (!target.edge) {
        m_gesture.kind = Gesture::Kind::moveClip;
        // The offset is in view points: with the clip's left edge at content x 160, a scroll of 50
        // and a press at 130, the edge stands at 110 and the offset is 20.
        m_gesture.grabOffset = start.x()
            - (Metrics::x(clip.timelineStart, context.view.pixelsPerSecond) - context.view.scrollX);
        steps.append(Lift {clip.id});
        return;
    }
    m_gesture.kind = Gesture::Kind::trimClip;
    m_gesture.edge = *target.edge;
    m_gesture.original = clip;
    m_gesture.startX = start.x();
}

void GestureTracker::stepMove(QPointF mouse, const GestureContext &context, QList<GestureStep> &steps)
{
    const QUuid clipID = m_gesture.clipID;
    if (!m_copy || !context.scene.clipLayers().contains(clipID))
        return;
    // Snapping looks at the working copy, where neighbours may already have moved, and leaves out
    // the dragged clip, whose own edges would otherwise hold it.
    const Snap snap
        = [this, clipID, &context](double time) { return snappedIn(*m_copy, time, clipID, context); };
    MoveStep step = moveClip(*m_copy, context.committed, clipID, m_gesture.grabOffset, mouse,
                             context.scene.rows(), context.view, snap);
    if (step.outcome == MoveStep::Outcome::none)
        return;
    // This returns before the step's copy is taken over, because holding over a placeholder puts
    // the working copy back to the committed project.
    if (step.outcome == MoveStep::Outcome::replace) {
        holdOverPlaceholder(step, context, steps);
        return;
    }
    // The exchange clears the target as it reads it, so leaving a placeholder resets the outlines
    // once and not on every later move.
    if (std::exchange(m_replaceTarget, std::nullopt))
        steps.append(ResetOutlines {});
    m_copy = std::move(step.copy);
    // A free outcome lays the clip out with the rest and lifts it again. Otherwise it floats
    // outside the layout, and the others are laid out around it only when their order changed.
    if (step.outcome == MoveStep::Outcome::free) {
        steps.append(Relayout {false, std::nullopt});
        steps.append(Lift {clipID});
        return;
    }
    steps.append(Float {clipID, step.floating});
    if (step.orderChanged)
        steps.append(Relayout {true, clipID});
}

void GestureTracker::holdOverPlaceholder(const MoveStep &step, const GestureContext &context,
                                         QList<GestureStep> &steps)
{
    const QUuid clipID = m_gesture.clipID;
    // The work inside runs once per placeholder; further moves over the same one only float the
    // clip.
    if (step.replaceTarget != m_replaceTarget) {
        m_replaceTarget = step.replaceTarget;
        if (!(*m_copy == context.committed)) {
            m_copy = context.committed;
            steps.append(Relayout {true, clipID});
        }
        // The reset goes first, since it covers every clip and would wipe the new outline too.
        steps.append(ResetOutlines {});
        steps.append(OutlineTarget {*step.replaceTarget});
    }
    steps.append(Float {clipID, step.floating});
}

void GestureTracker::stepTrim(double deltaX, const GestureContext &context, QList<GestureStep> &steps)
{
    const QUuid clipID = m_gesture.clipID;
    const std::optional<Project::ClipLocation> at = m_copy ? m_copy->locate(clipID) : std::nullopt;
    if (!at)
        return;
    const Track &track = m_copy->tracks.at(at->track);
    // The travel counts from the press, not from the last event: 40 points at 80 per second ask
    // for 0.5 s, however many events led there. Only the limits come from the copy as it stands.
    TrimRequest request {m_gesture.original, m_gesture.edge, deltaX, context.view.pixelsPerSecond,
                         trimLimits(*m_copy, track, track.clips.at(at->clip))};
    // The edges as the drag found them: on a magnetic track the next clip starts wherever the
    // trimmed end now is, and snapping to it would hold the edge in place.
    const Clip trimmed = trimmedClip(
        request, [this, clipID, &context](double time) { return snappedIn(m_base, time, clipID, context); });
    // A pointer moving on beyond a limit gives the same clip again, so no layout or frame is asked
    // for.
    if (trimmed == track.clips.at(at->clip))
        return;
    // Read before the edit, because `track` refers into the copy that the calls below change.
    const TrackKind kind = track.kind;
    m_copy->updateClip(clipID, [&trimmed](Clip &clip) { clip = trimmed; });
    m_copy->clampAudioToTimeline();
    steps.append(Relayout {false, std::nullopt});
    // Only a video row's media has a frame for the viewer to show.
    if (kind == TrackKind::video && !trimmed.isPlaceholder() && !trimmed.isText())
        steps.append(ShowTrimFrame {trimmed, kind, m_gesture.edge});
}

void GestureTracker::stepVolume(QPointF mouse, QList<GestureStep> &steps)
{
    if (!m_copy)
        return;
    const QUuid clipID = m_gesture.clipID;
    const float volume = VolumeDrag::draggedVolume(m_gesture.original.volume, m_gesture.startY, mouse.y(),
                                                   m_gesture.rowHeight);
    const std::optional<Project::ClipLocation> at = m_copy->locate(clipID);
    if (!at)
        return;
    if (m_copy->tracks.at(at->track).clips.at(at->clip).volume != volume)
        m_copy->updateClip(clipID, [volume](Clip &clip) { clip.volume = volume; });
    // Given even when the level stayed the same, as at the end of its range; the label still has
    // to follow the pointer.
    steps.append(Relayout {false, std::nullopt});
    // Looked up again after the update, so that the label shows the new level and not the one
    // before it.
    if (const auto now = m_copy->locate(clipID))
        steps.append(ShowLevel {m_copy->tracks.at(now->track).clips.at(now->clip), mouse});
    steps.append(LiveLevel {});
}

GestureRelease GestureTracker::release(const GestureContext &context)
{
    GestureRelease release;
    // The tracker is idle from here on whichever branch runs, so a second release or a stray move
    // finds no gesture.
    const Gesture gesture = std::exchange(m_gesture, Gesture {});
    switch (gesture.kind) {
    case Gesture::Kind::moveClip:
        // A replacement does its own clean-up instead of calling finish, as it has no result to
        // show. The copy is dropped before the view takes the steps, so the layout pass shows the
        // committed project.
        if (const std::optional<QUuid> target = std::exchange(m_replaceTarget, std::nullopt)) {
            release.steps = {ResetOutlines {}, Lower {}};
            m_copy.reset();
            m_snapIndex.reset();
            release.steps.append(Relayout {true, std::nullopt});
            if (m_base == context.committed)
                release.commit = GestureCommits::Replace {*target, gesture.clipID};
            return release;
        }
        finish(context, true, release);
        if (release.result) {
            // When moveOf finds no move to commit, the result stays set beside an empty commit.
            if (std::optional<ClipMove> move = moveOf(*release.result, gesture.clipID))
                release.commit = std::move(*move);
        }
        return release;
    case Gesture::Kind::trimClip:
        release.steps.append(HideTrimFrame {});
        finish(context, false, release);
        if (release.result) {
            if (const std::optional<Project::ClipLocation> at = release.result->locate(gesture.clipID)) {
                const Clip &clip = release.result->tracks.at(at->track).clips.at(at->clip);
                // Both values are read from the clip as the drag left it, so they already respect
                // the trim's limits.
                release.commit = GestureCommits::Trim {trimOf(clip), trimSeekTime(clip, gesture.edge)};
            }
        }
        return release;
    case Gesture::Kind::volume:
        release.steps.append(HideLevel {});
        finish(context, false, release);
        if (release.result) {
            if (const std::optional<Project::ClipLocation> at = release.result->locate(gesture.clipID)) {
                const float level = release.result->tracks.at(at->track).clips.at(at->clip).volume;
                release.commit = ClipAdjustment {gesture.clipID, level, std::nullopt};
            }
        }
        return release;
    // A pending press has selected its clip and a scrub has sent its seeks by now, so nothing is
    // left to commit.
    case Gesture::Kind::pending:
    case Gesture::Kind::none:
    case Gesture::Kind::scrub:
        return release;
    }
    return release;
}

void GestureTracker::finish(const GestureContext &context, bool animated, GestureRelease &release)
{
    release.animated = animated;
    release.steps.append(Lower {});
    if (!m_copy)
        return;
    Project result = *std::exchange(m_copy, std::nullopt);
    m_snapIndex.reset();
    const bool movedOn = !(context.committed == m_base);
    // Either case returns the view to the committed project and leaves the result unset, which is
    // what keeps release from committing. A clip dragged from 2 s to 5 s and back to 2 s ends
    // here, since its copy equals the committed project again.
    if (movedOn || result == context.committed) {
        release.steps.append(Relayout {animated, std::nullopt});
        return;
    }
    release.result = std::move(result);
}

} // namespace timeline
