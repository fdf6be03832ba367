#pragma once

// The preview of an editor state: the player (viewer/PlayerController.h), the composition it
// plays, which is brought up to the open project at each commit that asks for it
// (MediaPort::rebuildPreview(), editor/ports/EditorPorts.h) by the least work the edit needs
// (render/composition/CompositionKeeper.h): the player loads a whole build anew, and takes a changed audio
// mix or video composition in place, and the playback values the views draw: whether it plays, the playhead
// and the scrub overlay. The values follow the player; besides seek() and tick(), only the editor's ports
// move the playhead (selecting a clip, a rebuild that lands it elsewhere). The preview is a media unit of the
// state (MediaUnits.h); only rebuild() loads a new build, everyone else reads it and drives the player.
//
// Threads: main thread, like the state and the player.

#include "platform/Observed.h"
#include "render/composition/BuiltComposition.h"
#include "render/composition/CompositionKeeper.h"
#include "viewer/PlayerController.h"

#include <QUuid>

#include <optional>

class AppState;
class AssetStore;
struct Project;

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

    // Brings the build up to `project` over `assets` and gives the player what changed, the
    // playhead at `seekTo` when given; a project with nothing to play loads none and puts the
    // playhead at 0.
    void rebuild(const Project &project, const AssetStore &assets, std::optional<double> seekTo);
    // Swap the loaded item's audio mix or video composition for those of `project`, against the
    // track tables of the last build, which keeps them; nothing while none is loaded. A picture
    // swapped while paused is drawn again.
    void swapAudioMix(const Project &project, const AssetStore &assets);
    void swapPicture(const Project &project, const AssetStore &assets);

    // The moment of the picture at the playhead, whose texts are drawn over it: the playhead, or
    // the start of the last frame once the playhead is past it, as the player shows that frame
    // there (at the end of the piece, say).
    double pictureTime() const;

    // What the player plays now: the last build with the live edits' sound and picture swapped in,
    // so stills and the preview show the same; none while the project has nothing to play.
    const std::optional<BuiltComposition> &built() const { return m_builds.built(); }

private:
    // Hands the player the parts of the build that `update` changed.
    void play(const CompositionKeeper::Update &update, std::optional<double> seekTo);
    // Takes the player's playhead after a load or a seek moved it.
    void followLoad();

    CompositionKeeper m_builds;
};

Preview &preview(const AppState &state);
