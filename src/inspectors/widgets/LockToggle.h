#pragma once

// The switch that locks the track a panel shows: "Locked" after a padlock, closed while the track
// is locked and open while it is not, over the sentence saying what locking prevents for the
// track's kind. It works on the track value its host hands it and never looks the track up; a
// turn calls setLocked() once, and the host then hands it the new value. Main thread.

#include "kit/widgets/controls/SwitchRow.h"

#include <QUuid>

class AppState;
struct Track;

class LockToggle : public kit::SwitchRow
{
    Q_OBJECT

public:
    explicit LockToggle(AppState &state, QWidget *parent = nullptr);

    void showTrack(const Track &track);

private:
    AppState &m_state;
    QUuid m_trackID;
};
