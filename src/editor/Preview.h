#pragma once

// The preview of an editor state: the player (viewer/PlayerController.h), the composition it
// plays, which the state builds again from the open project at each commit that asks for it
// (AppState::rebuild()), and the playback values the views draw: whether it plays, the playhead
// and the scrub overlay. The values follow the player; besides seek() and tick(), only the state
// moves the playhead (selecting a clip, a rebuild that lands it elsewhere). The state makes the preview as it
// starts and keeps it (AttachedServices.h); only the state loads a new build, everyone else reads it and
// drives the player.
//
// Threads: main thread, like the state and the player.

#include "platform/Observed.h"
#include "render/BuiltComposition.h"
#include "viewer/PlayerController.h"

#include <QUuid>

#include <optional>

class AppState;

class Preview
{
public:
    // Playhead moves smaller than this are not worth a redraw.
    static constexpr double tickTolerance = 0.0005;

    // Follows the player, observing its ticks under `tickKey`.
    explicit Preview(const QUuid &tickKey);

    // Before the player, so that they outlive its callbacks.
    Observed<bool> isPlaying {false};
    Observed<double> currentTime {0.0};
    Observed<bool> scrubOverlayVisible {false};
    PlayerController player;

    // Ends a free run and moves the playhead; a time that is not finite is ignored.
    void seek(double time);
    // Follows the player's clock, ignoring drift within tickTolerance.
    void tick();

    // The last build; none while the project has nothing to play.
    const std::optional<BuiltComposition> &built() const { return m_built; }

private:
    friend class AppState;
    std::optional<BuiltComposition> m_built;
};

Preview &preview(const AppState &state);
