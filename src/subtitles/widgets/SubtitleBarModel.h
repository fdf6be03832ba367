#pragma once

// The bars of one subtitles track as a list model, following the editor state row by row.
//
// Invariants
// - The rows are the track's bars in their stored order; a track that is gone, is no subtitles
//   track or has no subtitle data has none.
// - A change of the project is applied as the smallest change of rows: a bar whose value changed
//   is one dataChanged, bars added or removed between an unchanged start and end of the list are
//   one removal and one insertion. The model is never reset after it is made, so an open editor,
//   the selection and the scroll position survive every edit.
// - A playhead move changes at most the two rows whose active state changed.
//
// Threads: main thread, like the state.

#include "model/overlays/CaptionBar.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include <optional>

class AppState;

class SubtitleBarModel : public QAbstractListModel
{
    Q_OBJECT

public:
    enum Role { barIDRole = Qt::UserRole + 1, activeRole };

    SubtitleBarModel(AppState &state, const QUuid &trackID, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QUuid &trackID() const { return m_trackID; }
    const CaptionBar &bar(int row) const { return m_bars.at(row); }
    bool locked() const { return m_locked; }
    // The row of the bar under the playhead, or -1.
    int activeRow() const { return m_activeRow; }
    int rowOf(const QUuid &barID) const;

signals:
    // The playhead entered another bar (not when it left every bar).
    void activeBarChanged(const QUuid &barID);
    // The lock of the track changed.
    void lockChanged();

private:
    void follow();
    void applyBars(const QList<CaptionBar> &bars);
    void followPlayhead();
    int rowAt(double time) const;

    AppState &m_state;
    QUuid m_trackID;
    QList<CaptionBar> m_bars;
    bool m_locked = false;
    int m_activeRow = -1;
};
