#pragma once

// The preview of an editor state: the player (viewer/PlayerController.h) and the composition it
// plays, which the state builds again from the open project at each commit that asks for it
// (AppState::rebuild()). The state makes the preview as it starts and keeps it (AttachedServices.h);
// only the state loads a new build, everyone else reads it and drives the player.
//
// Threads: main thread, like the state and the player.

#include "render/BuiltComposition.h"
#include "viewer/PlayerController.h"

#include <optional>

class AppState;

class Preview
{
public:
    PlayerController player;

    // The last build; none while the project has nothing to play.
    const std::optional<BuiltComposition> &built() const { return m_built; }

private:
    friend class AppState;
    std::optional<BuiltComposition> m_built;
};

Preview &preview(const AppState &state);
