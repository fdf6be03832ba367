#include "Preview.h"

#include "editor/AppState.h"
#include "editor/AttachedServices.h"
#include "render/CompositionBuilder.h"

#include <algorithm>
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
    if (std::abs(now - currentTime()) > tickTolerance)
        currentTime.set(now);
}

void Preview::rebuild(const Project &project, const AssetStore &assets, std::optional<double> seekTo)
{
    CompositionBuilder::Output output;
    output.hdr = CompositionBuilder::isHDR(project, assets);
    m_built = CompositionBuilder::build(project, assets, output);
    player.load(m_built, seekTo);
    if (!m_built && currentTime() != 0)
        currentTime.set(0.0);
}

void Preview::swapAudioMix(const Project &project)
{
    if (!m_built)
        return;
    m_built->audioMix = CompositionBuilder::audioMix(project, m_built->audioTrackIDs);
    player.setAudioMix(m_built->audioMix);
}

void Preview::swapPicture(const Project &project, const AssetStore &assets)
{
    if (!m_built || !player.currentItem())
        return;
    CompositionBuilder::Output output;
    output.hdr = CompositionBuilder::isHDR(project, assets);
    m_built->videoComposition = CompositionBuilder::videoComposition(
        project, assets, m_built->videoTrackIDs, m_built->fillerTrackID, m_built->duration, output,
        m_built->composition.duration());
    player.setVideoComposition(m_built->videoComposition);
    if (player.rate() == 0 && !player.freeRunStart())
        player.seek(player.currentTime());
}

double Preview::pictureTime() const
{
    const double playhead = currentTime();
    if (!m_built || m_built->videoComposition.instructions.isEmpty())
        return playhead;
    const av::VideoComposition &video = m_built->videoComposition;
    const double lastFrame = (video.instructions.last().timeRange().end() - video.frameDuration).seconds();
    return std::max(0.0, std::min(playhead, lastFrame));
}

Preview &preview(const AppState &state)
{
    return attached(state).get<Preview>([&state] { return std::make_unique<Preview>(state.tickID); });
}
