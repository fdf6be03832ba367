// The animated pass: clips glide and fade, rows change colour, from where they were shown to the
// records' final values, over 0.16 s with ease-out; only what moves is repainted.

#include "TimelineView.h"

#include <QEasingCurve>

#include <algorithm>

using namespace timeline;

namespace {

// Interpolates position and size linearly, as progress is already eased: an x going from 100 to
// 200 stands at 125 when progress is 0.25.
QRectF between(const QRectF &from, const QRectF &to, double progress)
{
    const auto at = [progress](double a, double b) { return a + (b - a) * progress; };
    return QRectF(at(from.x(), to.x()), at(from.y(), to.y()), at(from.width(), to.width()),
                  at(from.height(), to.height()));
}

} // namespace

// Builds the new pass while the old one is still in m_animation, since shownFrame and shownOpacity
// read the old starting values from there. With no changes the pass stays without a start time, so
// animationProgress reports 1.
void TimelineView::startAnimation(const SceneChanges &changes)
{
    const double progress = animationProgress();
    Animation next;
    for (SceneChanges::ClipMove move : changes.clips) {
        // A clip still gliding starts again from where it is shown now.
        move.fromFrame = shownFrame(move.clipID, move.fromFrame, progress);
        // The incoming value serves as the end of the old pass: a clip fading from 0 to 1 and
        // shown at 0.5 sets out again from 0.5.
        move.fromOpacity = shownOpacity(move.clipID, move.fromOpacity, progress);
        next.clips.insert(move.clipID, move);
    }
    for (const SceneChanges::RowTint &tint : changes.rows)
        next.rows.insert(tint.trackID, tint.fromColour);
    m_animation = std::move(next);
    if (m_animation.clips.isEmpty() && m_animation.rows.isEmpty()) {
        m_animationTimer.stop();
        return;
    }
    m_animation.startedAt = animationClock();
    m_animationTimer.start();
}

// The region is built from the animation's records, so it must be taken before the last step
// clears them. The paint that follows then finds no animation and shows the final values.
void TimelineView::stepAnimation()
{
    const double progress = animationProgress();
    update(animatedRegion().translated(int(-m_view.scrollX), int(-m_view.scrollY)));
    if (progress >= 1) {
        m_animation = {};
        m_animationTimer.stop();
    }
}

double TimelineView::animationProgress() const
{
    // With no pass under way everything counts as arrived, so callers need no case of their own.
    if (!m_animation.startedAt)
        return 1;
    const double linear
        = std::clamp((animationClock() - *m_animation.startedAt) / animationSeconds, 0.0, 1.0);
    // Ease-out covers most of the way early: at half the time the linear 0.5 becomes 0.875.
    return QEasingCurve(QEasingCurve::OutCubic).valueForProgress(linear);
}

// A clip without a move is shown at the given frame, whatever the progress.
QRectF TimelineView::shownFrame(const QUuid &clipID, const QRectF &frame, double progress) const
{
    const auto move = m_animation.clips.constFind(clipID);
    return move == m_animation.clips.cend() ? frame : between(move->fromFrame, frame, progress);
}

double TimelineView::shownOpacity(const QUuid &clipID, double opacity, double progress) const
{
    const auto move = m_animation.clips.constFind(clipID);
    return move == m_animation.clips.cend() ? opacity
                                            : move->fromOpacity + (opacity - move->fromOpacity) * progress;
}

// Collects the area in scene coordinates; stepAnimation shifts it by the scroll. A clip that has
// left the scene since the pass began is skipped.
QRegion TimelineView::animatedRegion() const
{
    QRegion region;
    for (const SceneChanges::ClipMove &move : m_animation.clips) {
        const auto clip = m_scene.clipLayers().constFind(move.clipID);
        if (clip == m_scene.clipLayers().cend())
            continue;
        // Everything the clip may have covered since the last step.
        const QRectF spanned = move.fromFrame.united(clip->container.frame);
        region += spanned.adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    for (auto it = m_animation.rows.cbegin(); it != m_animation.rows.cend(); ++it)
        region += m_scene.trackLayers().value(it.key()).frame.toAlignedRect();
    return region;
}
