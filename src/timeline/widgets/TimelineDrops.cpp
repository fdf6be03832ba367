// Files dragged onto the timeline: every drag update computes one target and moves the indicator
// (an insertion bar and a row outline, a placeholder's border, or the add strip's outline),
// repainting only what changed; the drop hands the files and the target to onDrop.

#include "TimelineView.h"

#include "kit/Palette.h"

#include <QDropEvent>
#include <QMimeData>

using namespace timeline;

namespace {

// An event without URLs gives an empty list, which updateDrag and dropEvent take as a reason to
// ignore it.
QList<DroppedFile> filesOf(const QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    return mime && mime->hasUrls() ? droppedFiles(mime->urls()) : QList<DroppedFile> {};
}

// The strip's border with no drag over it. clearDropIndication compares against the same colour
// and width to tell whether a repaint is due, so the two must agree.
void rest(Layer &addZone)
{
    addZone.borderColor = kit::colour(kit::Colour::fill);
    addZone.borderWidth = 1;
}

} // namespace

DropTarget TimelineView::dropTarget(QPointF point, const QList<DroppedFile> &files) const
{
    // Qualified because the member of the same name hides the free function.
    return timeline::dropTarget(point, files, shownProject(), rows(), m_view);
}

// Puts the outlines back and returns the area of the rows and the strip for the caller to repaint;
// resetClipBorders requests its own repaint. The insertion bar is left to the callers.
QRegion TimelineView::clearDropIndication()
{
    const QPointF scroll(m_view.scrollX, m_view.scrollY);
    // Layer frames are in scene coordinates, so the scroll is taken off; the margin of 2 takes in
    // the border around the edge.
    const auto repaint = [&scroll](const QRectF &frame) {
        return QRegion(frame.translated(-scroll).adjusted(-2, -2, 2, 2).toAlignedRect());
    };
    QRegion dirty;
    for (Layer &row : m_scene.editableTrackLayers()) {
        // Tested before the width is zeroed, since afterwards nothing would tell which row had
        // been outlined.
        if (row.borderWidth > 0)
            dirty += repaint(row.frame);
        row.borderWidth = 0;
    }
    Layer &addZone = m_scene.editableAddZoneLayer();
    if (addZone.borderColor != kit::colour(kit::Colour::fill) || addZone.borderWidth != 1)
        dirty += repaint(addZone.frame);
    rest(addZone);
    resetClipBorders();
    return dirty;
}

// Clears the previous indication, then shows just one: the placeholder to be replaced, else the
// bar and outline of a row, else the add strip. A target whose placeholder or track can't be found
// falls through to the next case.
void TimelineView::showDropIndicator(const DropTarget &target)
{
    QRegion dirty = clearDropIndication();
    // Taken before the frame is overwritten, so the bar's old place is repainted too. This frame
    // is already in view coordinates and needs no scroll shift.
    const QRect barBefore = m_insertion.hidden ? QRect() : m_insertion.frame.toAlignedRect();
    m_insertion.hidden = true;
    const QPointF scroll(m_view.scrollX, m_view.scrollY);
    auto &clips = m_scene.editableClipLayers();
    const auto placeholder = target.replacing ? clips.find(*target.replacing) : clips.end();
    const Project &shown = shownProject();
    const Track *track = target.trackID ? shown.track(*target.trackID) : nullptr;
    const std::optional<RowLayout> row = target.trackID ? rowFor(*target.trackID) : std::nullopt;
    if (placeholder != clips.end()) {
        placeholder->container.borderColor = kit::colour(kit::Colour::insertion);
        placeholder->container.borderWidth = 2;
        dirty += placeholder->container.frame.translated(-scroll).adjusted(-2, -2, 2, 2).toAlignedRect();
    } else if (track && row) {
        const double time = insertionTime(*track, target.time);
        // The 1.5 centres the 3-wide bar on its time, and the bar stands out 4 above and below the
        // row. At 50 pixels per second with a scroll of 30, a time of 2 s puts the left edge at
        // 100 + leftPad - 30 - 1.5.
        m_insertion.frame = QRectF(time * m_view.pixelsPerSecond + Metrics::leftPad - m_view.scrollX - 1.5,
                                   row->y - m_view.scrollY - 4, 3, row->height + 8);
        m_insertion.hidden = false;
        dirty += m_insertion.frame.toAlignedRect();
        Layer &rowLayer = m_scene.editableTrackLayers()[row->trackID];
        rowLayer.borderColor = kit::colour(kit::Colour::insertion);
        rowLayer.borderWidth = 1.5;
        dirty += rowLayer.frame.translated(-scroll).adjusted(-2, -2, 2, 2).toAlignedRect();
    } else {
        Layer &addZone = m_scene.editableAddZoneLayer();
        addZone.borderColor = kit::colour(kit::Colour::insertion);
        addZone.borderWidth = 1.5;
        dirty += addZone.frame.translated(-scroll).adjusted(-2, -2, 2, 2).toAlignedRect();
    }
    update(dirty + barBefore);
}

// Safe to call repeatedly: with nothing showing, the region is empty and no repaint is asked for
// here.
void TimelineView::hideDropIndicator()
{
    QRegion dirty = clearDropIndication();
    if (!m_insertion.hidden)
        dirty += m_insertion.frame.toAlignedRect();
    m_insertion.hidden = true;
    if (!dirty.isEmpty())
        update(dirty);
}

void TimelineView::updateDrag(QDropEvent *event, const QList<DroppedFile> &files)
{
    if (files.isEmpty()) {
        hideDropIndicator();
        event->ignore();
        return;
    }
    showDropIndicator(dropTarget(event->position(), files));
    // Copy is set explicitly, whatever action the source proposed, so the source isn't told that
    // its files were moved.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void TimelineView::dragEnterEvent(QDragEnterEvent *event)
{
    // Read once on entry and reused for each move, which spares parsing the URLs at every pointer
    // step.
    m_draggedFiles = filesOf(event);
    updateDrag(event, m_draggedFiles);
}

void TimelineView::dragMoveEvent(QDragMoveEvent *event)
{
    updateDrag(event, m_draggedFiles);
}

void TimelineView::dragLeaveEvent(QDragLeaveEvent *)
{
    m_draggedFiles.clear();
    hideDropIndicator();
}

// The files are read again from the event, as the list kept for the drag has just been cleared.
// The indicator goes before onDrop runs, so the callback starts from resting outlines.
void TimelineView::dropEvent(QDropEvent *event)
{
    m_draggedFiles.clear();
    hideDropIndicator();
    const QList<DroppedFile> files = filesOf(event);
    if (files.isEmpty()) {
        event->ignore();
        return;
    }
    if (onDrop)
        onDrop(urlsOf(files), dropTarget(event->position(), files));
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
