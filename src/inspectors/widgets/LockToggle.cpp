/*
 * Sends each turn of the switch to setLocked() for the track last given to showTrack(), which also
 * sets the switch, padlock and caption from that track's value.
 */
#include "LockToggle.h"

#include "editor/commands/TrackCommands.h"
#include "editor/state/RefusalAlert.h"
#include "inspectors/TrackPanelRows.h"

LockToggle::LockToggle(AppState &state, QWidget *parent)
    : kit::SwitchRow(QStringLiteral("Locked"), parent)
    , m_state(state)
{
    connect(this, &kit::SwitchRow::toggled, this,
            [this](bool locked) { showRefusal(m_state, setLocked(m_state, m_trackID, locked)); });
}

void LockToggle::showTrack(const Track &track)
{
    m_trackID = track.id;
    setChecked(track.isLocked);
    setSymbol(lockSymbol(track.isLocked));
    setCaption(lockHelp(track.kind));
}
