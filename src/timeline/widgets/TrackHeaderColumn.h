#pragma once

// The narrow column at the timeline's left edge: one header per track, each level with its row of
// the timeline, and the "Add Track" menu under the last one.
//
// Invariants
// - Headers lie where the timeline's own row layout puts the rows (RowLayout.h), shifted by the
//   state's timelineScrollY, which the timeline host keeps equal to the timeline's vertical scroll;
//   the column has no scroll of its own and clips whatever lies outside it.
// - Headers are kept by track id: a header keeps its rename field, hover and focus while its track
//   moves to another row. A header is made only for a track that has none; a scroll step only moves
//   headers; a project change hands each header its track, and an equal track changes nothing.
// - The column follows changed() of the project, the scroll, the pane's height, and for the
//   headers' looks the active track, the track panel and the transcription. Alone it is the pane's
//   height; in a layout it takes the height the layout gives it.
//
// Threads: main thread. The state must outlive the column.

#include "model/json/IDKey.h"
#include "timeline/scene/RowLayout.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QWidget>

class AppState;
class ObservedSignals;
class QToolButton;
class TrackHeaderRow;

class TrackHeaderColumn : public QWidget
{
    Q_OBJECT

public:
    explicit TrackHeaderColumn(AppState &state, QWidget *parent = nullptr);
    // Sends a rename under way, as its field losing the focus would, without following the change.
    ~TrackHeaderColumn() override;

    // The header of a track, or none.
    TrackHeaderRow *header(const QUuid &trackID) const;
    // In row order.
    QList<TrackHeaderRow *> headers() const;
    QToolButton *addTrackButton() const { return m_addTrack; }
    // How many headers the column has made since it was built.
    qint64 headersMade() const { return m_made; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QToolButton *makeAddTrackButton();
    // After a project change: headers made, handed their tracks, dropped, then placed.
    void layoutHeaders();
    // After a scroll step: headers and menu moved.
    void placeHeaders();
    void followState();
    void followHeight();
    void dropHeader(TrackHeaderRow *header);
    QList<ObservedSignals *> followedFields() const;

    AppState &m_state;
    QList<timeline::RowLayout> m_rows;
    IDHash<TrackHeaderRow *> m_headers;
    QToolButton *m_addTrack;
    qint64 m_made = 0;
};
