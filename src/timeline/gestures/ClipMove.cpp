/*
 * Works out one step of a clip drag. moveClip() turns the pointer into a wanted place, tries a
 * placeholder replacement first, then a change of row, and last lets freeStep() or magneticStep()
 * settle the clip on the track it is now on. The steps work on their own Project value, so the
 * caller's copy stays as it was and the result travels in the MoveStep. moveOf() reads the final
 * place back from such a copy.
 */
#include "timeline/gestures/ClipMove.h"

#include <algorithm>

namespace timeline {

namespace {

struct Wanted
{
    // Copied out before any row change, because changeRow() removes the clip from its source track
    // and inserts this value in the other.
    Clip clip;
    double x = 0; // view x of the clip's left edge
    double start = 0; // its time, not before 0
    double length = 0;
    double width = 0;
    TrackKind kind = TrackKind::video;
};

// Moves the clip to the track of the unlocked row of its kind under the pointer, when that is
// another track the clip may go to (media/clips/MoveCommand.h) with room. Returns whether it moved.
bool changeRow(Project &copy, const Wanted &wanted, QPointF mouse, const QList<RowLayout> &rows,
               const SceneView &view)
{
    // The pointer is in view coordinates and rows are in content coordinates, hence the added
    // scroll offset.
    const std::optional<RowLayout> row = Metrics::targetRow(rows, mouse.y() + view.scrollY, wanted.kind);
    const std::optional<Project::ClipLocation> at = copy.locate(wanted.clip.id);
    const std::optional<qsizetype> destination = row ? copy.trackIndex(row->trackID) : std::nullopt;
    if (!at || !destination || *destination == at->track)
        return false;
    const Track &target = copy.tracks.at(*destination);
    if (!mayMoveTo(copy, wanted.clip, copy.tracks.at(at->track), target))
        return false;
    // A magnetic track makes room by packing again, so only a free track is asked for a gap. The
    // clip is not on that track yet, so no id has to be left out of the search.
    if (!target.isMagnetic && !target.freeStart(wanted.length, wanted.start))
        return false;
    // Only clips move between tracks here; the tracks themselves keep their indexes, so the
    // destination found above still holds.
    Track &source = copy.tracks[at->track];
    source.clips.removeAt(at->clip);
    source.normalize();
    Track &landing = copy.tracks[*destination];
    Clip clip = wanted.clip;
    if (landing.isMagnetic) {
        // The clip's middle decides the slot: a wanted start of 4 and a length of 2 ask for the
        // index at time 5.
        landing.clips.insert(landing.insertionIndex(wanted.start + wanted.length / 2), clip);
    } else {
        // This start is not snapped yet; freeStep() does that afterwards on the new track.
        clip.timelineStart = wanted.start;
        landing.clips.append(clip);
    }
    landing.normalize();
    return true;
}

MoveStep freeStep(Project copy, const Wanted &wanted, const Snap &snap)
{
    // The leading edge wins when both snap. If only the trailing edge does, the start is derived
    // from it: with length 3 and a wanted start of 4.9, an end snapped from 7.9 to 8 gives a start
    // of 5.
    const double s1 = snap(wanted.start);
    const double s2 = snap(wanted.start + wanted.length);
    double start = s1 != wanted.start        ? s1
        : s2 != wanted.start + wanted.length ? s2 - wanted.length
                                             : wanted.start;
    start = std::max(start, 0.0);
    const std::optional<Project::ClipLocation> at = copy.locate(wanted.clip.id);
    const Track &track = copy.tracks.at(at->track);
    // The clip's own id is passed along so that the place it holds now does not block it. Without
    // room the clip is left where the last step put it.
    const std::optional<double> room = track.freeStart(wanted.length, start, wanted.clip.id);
    if (room && *room != track.clips.at(at->clip).timelineStart)
        copy.updateClip(wanted.clip.id, [&](Clip &clip) { clip.timelineStart = *room; });
    return {MoveStep::Outcome::free, std::move(copy), {}, {}, false};
}

MoveStep magneticStep(Project copy, const Wanted &wanted, const RowLayout &row, const SceneView &view)
{
    const std::optional<Project::ClipLocation> at = copy.locate(wanted.clip.id);
    const ClipList &clips = copy.tracks.at(at->track).clips;
    // Length of the row without the dragged clip. It limits how far right the clip can float, so
    // the clip can reach the end of the others but not go beyond.
    double packed = 0;
    for (const Clip &clip : clips) {
        if (clip.id != wanted.clip.id)
            packed += clip.length();
    }
    const double pps = view.pixelsPerSecond;
    const double left
        = std::clamp(wanted.x + view.scrollX, Metrics::leftPad, Metrics::leftPad + packed * pps);
    const double middle = (left + wanted.width / 2 - Metrics::leftPad) / pps;
    qsizetype index = 0;
    double before = 0;
    for (const Clip &clip : clips) {
        // Skipping the dragged clip makes the index count the other clips only, which is the
        // position QList::move() expects as its target.
        if (clip.id == wanted.clip.id)
            continue;
        // With others 4 and 2 long and a middle at 4.5, the first is passed (4.5 is not below 2),
        // the second stops the loop (4.5 is below 4 + 1), and the index is 1.
        if (middle < before + clip.length() / 2)
            break;
        before += clip.length();
        ++index;
    }
    MoveStep step {
        MoveStep::Outcome::magnetic, copy, {}, QRectF(left, row.y, wanted.width, row.height), false};
    if (index != at->clip) {
        Track &track = step.copy.tracks[at->track];
        track.clips.move(at->clip, index);
        track.normalize();
        step.orderChanged = true;
    }
    return step;
}

} // namespace

std::optional<QUuid> placeholderUnderMouse(const Project &committed, const QUuid &draggedID, TrackKind kind,
                                           QPointF mouse, const QList<RowLayout> &rows, const SceneView &view)
{
    const std::optional<RowLayout> row = Metrics::targetRow(rows, mouse.y() + view.scrollY, kind);
    const Track *track = row ? committed.track(row->trackID) : nullptr;
    if (!track || track->isLocked)
        return std::nullopt;
    const double pps = view.pixelsPerSecond;
    const double time = Metrics::time(mouse.x(), view.scrollX, pps);
    for (const Clip &clip : track->clips) {
        if (clip.id == draggedID || !clip.isPlaceholder() || !clip.covers(time))
            continue;
        const double x0 = Metrics::x(clip.timelineStart, pps) - view.scrollX;
        const double x1 = x0 + clip.length() * pps;
        // A placeholder 100 points wide leaves 20 free at each end; one 300 wide would leave 60,
        // but is held to 40.
        const double margin = std::min((x1 - x0) * Moves::placeholderMargin, Moves::widestPlaceholderMargin);
        if (x0 + margin <= mouse.x() && mouse.x() <= x1 - margin)
            return clip.id;
        // The first placeholder covering the time decides; with the pointer in its margin the
        // search ends without a target.
        return std::nullopt;
    }
    return std::nullopt;
}

MoveStep moveClip(const Project &copy, const Project &committed, const QUuid &id, double grabOffset,
                  QPointF mouse, const QList<RowLayout> &rows, const SceneView &view, const Snap &snap)
{
    const std::optional<Project::ClipLocation> at = copy.locate(id);
    if (!at)
        return {MoveStep::Outcome::none, copy, {}, {}, false};
    const Track &current = copy.tracks.at(at->track);
    Wanted wanted;
    wanted.clip = current.clips.at(at->clip);
    wanted.x = mouse.x() - grabOffset;
    // The start is held at 0 or later, while the x above keeps following the pointer, so a
    // replacing clip can float left of time 0.
    wanted.start = std::max(0.0, Metrics::time(wanted.x, view.scrollX, view.pixelsPerSecond));
    wanted.length = wanted.clip.length();
    wanted.width = wanted.length * view.pixelsPerSecond;
    wanted.kind = current.kind;
    if (!wanted.clip.isPlaceholder() && !wanted.clip.isText()) {
        if (const std::optional<QUuid> target
            = placeholderUnderMouse(committed, id, wanted.kind, mouse, rows, view)) {
            // The floating clip keeps the height and position of its own row, not of the
            // placeholder's.
            const std::optional<RowLayout> row = Metrics::rowFor(rows, current.id);
            if (!row)
                return {MoveStep::Outcome::none, copy, {}, {}, false};
            const QRectF floating(wanted.x + view.scrollX, row->y, wanted.width, row->height);
            return {MoveStep::Outcome::replace, committed, target, floating, false};
        }
    }
    Project moved = copy;
    changeRow(moved, wanted, mouse, rows, view);
    // Located again because the row change may have put the clip on another track; when it was
    // refused, this finds the old one.
    const std::optional<Project::ClipLocation> now = moved.locate(id);
    const Track &track = moved.tracks.at(now->track);
    const std::optional<RowLayout> row = Metrics::rowFor(rows, track.id);
    if (!row)
        return {MoveStep::Outcome::none, copy, {}, {}, false};
    if (track.isMagnetic)
        return magneticStep(std::move(moved), wanted, *row, view);
    return freeStep(std::move(moved), wanted, snap);
}

std::optional<ClipMove> moveOf(const Project &copy, const QUuid &id)
{
    const std::optional<Project::ClipLocation> at = copy.locate(id);
    if (!at)
        return std::nullopt;
    const Track &track = copy.tracks.at(at->track);
    // A free track has no packed order, so its moves carry only a start.
    const std::optional<qsizetype> slot = track.isMagnetic ? std::optional(at->clip) : std::nullopt;
    return ClipMove {id, track.id, track.clips.at(at->clip).timelineStart, slot};
}

} // namespace timeline
