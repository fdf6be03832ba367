#pragma once

// What the timeline's pointer gestures decide, without a widget: fed the press, the moves and the
// release of the primary button in view coordinates, with the committed project, the laid-out
// scene and the view's scale and scroll, it keeps the gesture's state and its private working copy
// and answers, for every event, the ordered steps the view must take to show it live (lay out,
// lift, float or outline a clip, show the level label or the trim frame, seek, select) and, at the
// release, the one command to commit.
//
// Invariants
// - A press on a clip selects it and waits for 3 points of travel in any direction; only then does
//   it become a move (a press inside the body) or a trim (a press in an edge's zone), and then only
//   on an unlocked track. A press on a level line starts a level drag at once, unless the track is
//   locked. A press on a caption selects the bar; anywhere else it scrubs the playhead.
// - Moves, trims and level drags edit the working copy alone, made from the committed project at
//   the start of the drag; nothing reaches the editor before the release.
// - A release commits at most one command: a move (ClipMove), a trim (ClipTrim with the time the
//   player shows), a level (ClipAdjustment) or the replacement of the placeholder a clip was held
//   over. A gesture that changed nothing, or one whose committed project moved on while it ran
//   (the copy would silently undo that change), commits nothing.
//
// Threads: any one thread; the view calls it on the main thread. Plain values in and out.

#include "media/clips/AdjustCommand.h"
#include "media/clips/TrimCommand.h"
#include "model/project/Project.h"
#include "timeline/gestures/ClipMove.h"
#include "timeline/gestures/HitTarget.h"
#include "timeline/gestures/SnapIndex.h"
#include "timeline/scene/RowLayout.h"
#include "timeline/scene/TimelineScene.h"

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QUuid>

#include <functional>
#include <optional>
#include <variant>

namespace timeline {

// The gesture under way and what its steps need from the press.
struct Gesture
{
    enum class Kind { none, pending, moveClip, trimClip, volume, scrub };

    Kind kind = Kind::none;
    QPointF start; // pending: the press
    HitTarget target; // pending
    QUuid clipID; // moveClip, trimClip, volume
    double grabOffset = 0; // moveClip: from the clip's left edge to the press
    Edge edge = Edge::leading; // trimClip
    Clip original; // trimClip, volume: the clip at the press
    double startX = 0; // trimClip
    double startY = 0; // volume
    double rowHeight = 0; // volume
};

// One thing the view does to show a gesture, in the order given.
namespace GestureSteps {

struct Select
{
    std::optional<QUuid> clipID;
    bool operator==(const Select &) const = default;
};
struct SelectCaption
{
    QUuid barID;
    QUuid trackID;
    bool operator==(const SelectCaption &) const = default;
};
struct ActivateTrack
{
    QUuid trackID;
    bool operator==(const ActivateTrack &) const = default;
};
struct StopPlayer
{
    bool operator==(const StopPlayer &) const = default;
};
// Seek the player to the time under view x.
struct Seek
{
    double x = 0;
    bool operator==(const Seek &) const = default;
};
// A layout pass over the shown project.
struct Relayout
{
    bool animated = false;
    std::optional<QUuid> excluding;
    bool operator==(const Relayout &) const = default;
};
struct Lift
{
    QUuid clipID;
    bool operator==(const Lift &) const = default;
};
// Every lifted clip back down.
struct Lower
{
    bool operator==(const Lower &) const = default;
};
// The dragged clip's frame, in content coordinates, outside the layout.
struct Float
{
    QUuid clipID;
    QRectF frame;
    bool operator==(const Float &) const = default;
};
// Every clip's outline back to its resting look.
struct ResetOutlines
{
    bool operator==(const ResetOutlines &) const = default;
};
// The outline of the placeholder a release would replace.
struct OutlineTarget
{
    QUuid placeholderID;
    bool operator==(const OutlineTarget &) const = default;
};
// The source frame at a trimmed edge, in the viewer.
struct ShowTrimFrame
{
    Clip clip;
    TrackKind kind = TrackKind::video;
    Edge edge = Edge::leading;
    bool operator==(const ShowTrimFrame &) const = default;
};
struct HideTrimFrame
{
    bool operator==(const HideTrimFrame &) const = default;
};
// The floating level label of `clip`, beside the pointer at `near`.
struct ShowLevel
{
    Clip clip;
    QPointF near;
    bool operator==(const ShowLevel &) const = default;
};
struct HideLevel
{
    bool operator==(const HideLevel &) const = default;
};
// The working copy's levels, for the player to sound them before the release.
struct LiveLevel
{
    bool operator==(const LiveLevel &) const = default;
};

} // namespace GestureSteps

using GestureStep
    = std::variant<GestureSteps::Select, GestureSteps::SelectCaption, GestureSteps::ActivateTrack,
                   GestureSteps::StopPlayer, GestureSteps::Seek, GestureSteps::Relayout, GestureSteps::Lift,
                   GestureSteps::Lower, GestureSteps::Float, GestureSteps::ResetOutlines,
                   GestureSteps::OutlineTarget, GestureSteps::ShowTrimFrame, GestureSteps::HideTrimFrame,
                   GestureSteps::ShowLevel, GestureSteps::HideLevel, GestureSteps::LiveLevel>;

// What a release hands the editor.
namespace GestureCommits {

struct Trim
{
    ClipTrim trim;
    // Where the player shows the trimmed clip afterwards.
    std::optional<double> seek;
};
struct Replace
{
    QUuid placeholderID;
    QUuid clipID;
    bool operator==(const Replace &) const = default;
};

} // namespace GestureCommits

using GestureCommit
    = std::variant<std::monostate, ClipMove, GestureCommits::Trim, ClipAdjustment, GestureCommits::Replace>;

struct GestureRelease
{
    // Taken first, in order.
    QList<GestureStep> steps;
    // The project to show while the command runs: the working copy. Unset when nothing is committed
    // (a replacement shows the committed project and waits for the editor's).
    std::optional<Project> result;
    // What to commit; monostate with `result` set shows the result and commits nothing.
    GestureCommit commit;
    // Whether the result, and a refusal's return to the committed project, glide.
    bool animated = false;
};

// What a step sees of the view at the time of an event.
struct GestureContext
{
    const Project &committed;
    const TimelineScene &scene;
    const SceneView &view;
    bool snapping = true;
    // The player's time, which moves and trims snap to as well; read at each snap.
    std::function<std::optional<double>()> playhead;
};

class GestureTracker
{
public:
    // The travel that turns a press on a clip into a move or a trim.
    static constexpr double dragThreshold = 3;

    const Gesture &gesture() const { return m_gesture; }
    // The working copy while a move, trim or level drag runs; the view shows it while set.
    const std::optional<Project> &workingCopy() const { return m_copy; }
    // Sets or drops the copy from outside (the host ends a drag whose item it replaced).
    void setWorkingCopy(std::optional<Project> copy);
    // The placeholder a move held over it would replace at the release.
    const std::optional<QUuid> &replaceTarget() const { return m_replaceTarget; }

    QList<GestureStep> press(QPointF point, const GestureContext &context);
    QList<GestureStep> moveTo(QPointF point, const GestureContext &context);
    GestureRelease release(const GestureContext &context);

    // `time` snapped to `project`'s edges (one clip left out) and the playhead, as the context says.
    double snappedIn(const Project &project, double time, const std::optional<QUuid> &excluding,
                     const GestureContext &context);

private:
    const Project &shown(const GestureContext &context) const { return m_copy ? *m_copy : context.committed; }
    void pressVolume(QPointF point, const QUuid &clipID, const GestureContext &context,
                     QList<GestureStep> &steps);
    void begin(QPointF start, const HitTarget &target, const GestureContext &context,
               QList<GestureStep> &steps);
    void stepMove(QPointF mouse, const GestureContext &context, QList<GestureStep> &steps);
    void holdOverPlaceholder(const MoveStep &step, const GestureContext &context, QList<GestureStep> &steps);
    void stepTrim(double deltaX, const GestureContext &context, QList<GestureStep> &steps);
    void stepVolume(QPointF mouse, QList<GestureStep> &steps);
    void finish(const GestureContext &context, bool animated, GestureRelease &release);

    Gesture m_gesture;
    std::optional<Project> m_copy;
    Project m_base; // the project the working copy was made from
    std::optional<QUuid> m_replaceTarget;
    std::optional<SnapIndex> m_snapIndex;
};

} // namespace timeline
