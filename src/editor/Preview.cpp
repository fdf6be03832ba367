/*
 * Keeps the observed playback values in step with the player: callbacks set in the constructor
 * pass on play and scrub changes, ticks copy the player's clock, and seek() publishes the new
 * position itself.
 */
#include "Preview.h"

#include "AppState.h"
#include "AttachedServices.h"

#include <cmath>

Preview::Preview(const QUuid &tickKey)
{
    player.onPlayingChanged = [this](bool playing) { isPlaying.set(playing); };
    player.onScrubOverlayVisible = [this](bool visible) { scrubOverlayVisible.set(visible); };
    player.tickObservers.insert(tickKey, [this] { tick(); });
}

void Preview::seek(double time)
{
    if (!std::isfinite(time))
        return;
    player.stopFreeRun();
    player.pause();
    player.seek(time);
    currentTime.set(player.currentTime());
}

void Preview::tick()
{
    const double now = player.currentTime();
    // A drift of 0.0003 seconds is left alone, one of 0.001 is published.
    if (std::abs(now - currentTime()) > tickTolerance)
        currentTime.set(now);
}

Preview &preview(const AppState &state)
{
    return attached(state).get<Preview>([&state] { return std::make_unique<Preview>(state.tickID); });
}
