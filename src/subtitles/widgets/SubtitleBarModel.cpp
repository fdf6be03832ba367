/*
 * Keeps its own list of a track's bars and turns project changes into row signals. follow()
 * fetches the track's list, applyBars() finds what differs and updates the rows, and
 * followPlayhead() then settles which row is active; playhead moves go straight to that last step.
 * The held list shares its storage with the one last fetched, which lets an unrelated change be
 * passed over without a comparison.
 */
#include "SubtitleBarModel.h"

#include "editor/state/DocumentState.h"
#include "media/Preview.h"

#include <algorithm>
#include <cstring>

namespace {

QList<CaptionBar> barsOf(const Track *track)
{
    if (!track || track->kind != TrackKind::subtitles || !track->subtitles)
        return {};
    return track->subtitles->bars;
}

// An edit copies the bar list, and each bar it left alone still holds the same shared words: such
// a bar is byte for byte the one held, so two thousand bars are compared without reading their
// words. Any other pair is compared by value.
bool sameBar(const CaptionBar &held, const CaptionBar &now)
{
    return std::memcmp(static_cast<const void *>(&held), static_cast<const void *>(&now), sizeof(CaptionBar))
        == 0
        || held == now;
}

} // namespace

SubtitleBarModel::SubtitleBarModel(AppState &state, const QUuid &trackID, QObject *parent)
    : QAbstractListModel(parent)
    , m_state(state)
    , m_trackID(trackID)
{
    const Track *track = documentState(state).project().track(trackID);
    m_bars = barsOf(track);
    m_locked = track && track->isLocked;
    m_activeRow = rowAt(preview(state).currentTime());
    connect(&documentState(state).project, &ObservedSignals::changed, this, &SubtitleBarModel::follow);
    connect(&preview(state).currentTime, &ObservedSignals::changed, this, &SubtitleBarModel::followPlayhead);
}

int SubtitleBarModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_bars.size());
}

QVariant SubtitleBarModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_bars.size())
        return {};
    const CaptionBar &bar = m_bars.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return bar.text;
    case barIDRole:
        return bar.id;
    case activeRole:
        return index.row() == m_activeRow;
    default:
        return {};
    }
}

Qt::ItemFlags SubtitleBarModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    return m_locked ? flags : flags | Qt::ItemIsEditable;
}

int SubtitleBarModel::rowOf(const QUuid &barID) const
{
    for (int row = 0; row < m_bars.size(); ++row) {
        if (m_bars.at(row).id == barID)
            return row;
    }
    return -1;
}

int SubtitleBarModel::rowAt(double time) const
{
    for (int row = 0; row < m_bars.size(); ++row) {
        if (m_bars.at(row).shows(time))
            return row;
    }
    return -1;
}

void SubtitleBarModel::follow()
{
    const Track *track = documentState(m_state).project().track(m_trackID);
    const bool locked = track && track->isLocked;
    const QList<CaptionBar> bars = barsOf(track);
    // A project change elsewhere leaves this track's list shared with the one held.
    if (!bars.isSharedWith(m_bars))
        applyBars(bars);
    if (locked != m_locked) {
        m_locked = locked;
        // The lock changes the flags of each row, so the whole range is announced; an empty list
        // has no valid first and last index for it.
        if (!m_bars.isEmpty())
            emit dataChanged(index(0), index(int(m_bars.size()) - 1));
        emit lockChanged();
    }
    // Run last, against the new rows: an edit can move a bar under a playhead that stands still.
    followPlayhead();
}

// Finds the rows kept at both ends by comparing IDs and replaces what lies between. With A, B, C,
// D held and A, X, D arriving, head and tail are both 1: rows 1 to 2 are removed and one row is
// inserted at 1.
void SubtitleBarModel::applyBars(const QList<CaptionBar> &bars)
{
    const qsizetype oldCount = m_bars.size(), newCount = bars.size();
    qsizetype head = 0;
    while (head < oldCount && head < newCount && m_bars.at(head).id == bars.at(head).id)
        ++head;
    // The tail stops at what the head has taken, so no row is counted twice: A, B becoming A gives
    // head 1 and tail 0.
    qsizetype tail = 0;
    while (tail < oldCount - head && tail < newCount - head
           && m_bars.at(oldCount - 1 - tail).id == bars.at(newCount - 1 - tail).id)
        ++tail;
    // Rows kept at both ends that changed their value, in the new numbering.
    QList<int> changed;
    // Values are compared before rows move, while old positions still fit m_bars; the signals wait
    // until the new list is in place.
    for (qsizetype row = 0; row < head; ++row) {
        if (!sameBar(m_bars.at(row), bars.at(row)))
            changed.append(int(row));
    }
    for (qsizetype i = 0; i < tail; ++i) {
        if (!sameBar(m_bars.at(oldCount - 1 - i), bars.at(newCount - 1 - i)))
            changed.append(int(newCount - 1 - i));
    }
    if (oldCount - tail > head) {
        beginRemoveRows({}, int(head), int(oldCount - tail - 1));
        m_bars.remove(head, oldCount - tail - head);
        endRemoveRows();
    }
    if (newCount - tail > head) {
        beginInsertRows({}, int(head), int(newCount - tail - 1));
        // Blank bars make the room and are overwritten before endInsertRows(), after which views
        // may read them.
        m_bars.insert(head, newCount - tail - head, CaptionBar {});
        std::copy(bars.begin() + head, bars.begin() + (newCount - tail), m_bars.begin() + head);
        endInsertRows();
    }
    // Takes the new values of the kept rows and shares storage with the fetched list again, which
    // the test in follow() relies on.
    m_bars = bars;
    // Row numbers may have shifted, so the active row is forgotten; followPlayhead(), run at the
    // end of follow(), finds it again.
    if (oldCount - tail > head || newCount - tail > head)
        m_activeRow = -1;
    for (const int row : changed)
        emit dataChanged(index(row), index(row));
}

void SubtitleBarModel::followPlayhead()
{
    const int row = rowAt(preview(m_state).currentTime());
    if (row == m_activeRow)
        return;
    // Stored before the signals go out, because data() answers activeRole from m_activeRow.
    const int old = std::exchange(m_activeRow, row);
    if (old >= 0 && old < m_bars.size())
        emit dataChanged(index(old), index(old), {activeRole});
    if (row < 0)
        return;
    emit dataChanged(index(row), index(row), {activeRole});
    emit activeBarChanged(m_bars.at(row).id);
}
