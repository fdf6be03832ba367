/*
 * Keeps the player in step with the project and publishes its playhead to the views. An edit goes
 * through m_builds, which reports what changed, and play() hands over just that: a whole build is
 * loaded, a mix or a picture is exchanged in the loaded item.
 */
#include "Preview.h"

#include "MediaUnits.h"

#include <algorithm>
#include <cmath>

Preview::Preview(const QUuid &tickKey)
{
    // The callbacks hold `this`, so a preview must stay at the address where it was made.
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
    // Measured from the last published value, so slow drift adds up: from 1.0, a player at 1.0004
    // changes nothing, and one at 1.0006 is published.
    if (std::abs(now - currentTime()) > tickTolerance)
        currentTime.set(now);
}

void Preview::rebuild(const Project &project, const AssetStore &assets, std::optional<double> seekTo)
{
    play(m_builds.update(project, assets), seekTo);
}

void Preview::swapAudioMix(const Project &project, const AssetStore &assets)
{
    // play() reads through the build unchecked when only a part changed, so there has to be one.
    if (!built())
        return;
    std::optional<CompositionKeeper::Update> update = m_builds.updateInPlace(project, assets);
    if (!update) {
        m_builds.replaceAudioMix(project);
        update = CompositionKeeper::Update {false, true, false};
    }
    play(*update, std::nullopt);
}

void Preview::swapPicture(const Project &project, const AssetStore &assets)
{
    if (!built() || !player.currentItem())
        return;
    std::optional<CompositionKeeper::Update> update = m_builds.updateInPlace(project, assets);
    if (!update) {
        m_builds.replacePicture(project, assets);
        update = CompositionKeeper::Update {false, false, true};
    }
    play(*update, std::nullopt);
}

void Preview::play(const CompositionKeeper::Update &update, std::optional<double> seekTo)
{
    const std::optional<BuiltComposition> &built = m_builds.built();
    if (update.whole) {
        player.load(built, seekTo);
        followLoad();
        return;
    }
    if (update.audioMix)
        player.setAudioMix(built->audioMix);
    if (update.picture)
        player.setVideoComposition(built->videoComposition);
    // A paused player has no next frame coming to show the new picture, so it is sent to where it
    // already stands; an explicit seek makes that unnecessary.
    if (seekTo)
        player.seek(*seekTo);
    else if (update.picture && player.rate() == 0 && !player.freeRunStart())
        player.seek(player.currentTime());
    if (seekTo)
        followLoad();
}

// Not left to the next tick: a piece shortened under the playhead would have it read past the end
// until then.
void Preview::followLoad()
{
    if (currentTime() != player.currentTime())
        currentTime.set(player.currentTime());
}

double Preview::pictureTime() const
{
    const double playhead = currentTime();
    if (!built() || built()->videoComposition.instructions.isEmpty())
        return playhead;
    const av::VideoComposition &video = built()->videoComposition;
    // With frames of 0.04 s and an end at 10 s, the last frame starts at 9.96: a playhead at 10
    // gives 9.96, one at 4 stays 4.
    const double lastFrame = (video.instructions.last().timeRange().end() - video.frameDuration).seconds();
    return std::max(0.0, std::min(playhead, lastFrame));
}

Preview &preview(const AppState &state)
{
    return mediaUnits(state).preview;
}
