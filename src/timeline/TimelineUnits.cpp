/*
 * Binds both caches to the state's asset store and turns thumbnail notices into a higher revision
 * number.
 */
#include "TimelineUnits.h"

#include "editor/state/AppState.h"
#include "editor/state/StatePointer.h"
#include "media/AssetServices.h"

TimelineUnits::TimelineUnits(AppState &state)
    : listing(state, &StateUnits::timeline, *this)
    , thumbnails(assets(state))
    , waveforms(assets(state))
{
    // The callback tests its pointer before it touches the state.
    thumbnails.listeners.insert(state.tickID, [self = StatePointer(&state)] {
        if (self)
            self->thumbnailRevision.set(self->thumbnailRevision() + 1);
    });
}
