/*
 * Hands these units to `listing` before the other members are built.
 */
#include "RecordingUnits.h"

RecordingUnits::RecordingUnits(AppState &state)
    : listing(state, &StateUnits::recording, *this)
{
}
