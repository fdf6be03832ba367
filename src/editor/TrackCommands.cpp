// Track commands: the switches, level and opacity on the live routes, and free or magnetic,
// rename, add and remove through commit. Every one applies to locked tracks too.

#include "AppState.h"
#include "model/TextTrimming.h"

#include "render/AssetStore.h"
#include "viewer/PlayerController.h"

#include <algorithm>
#include <cmath>

namespace {

// The track's name before the command, for the step's name.
QString trackName(const Project &project, const QUuid &trackID)
{
    const Track *track = project.track(trackID);
    return track ? track->name : QStringLiteral("Track");
}

// A copy of the project with `change` applied to the first track of the id; unchanged without one.
Project withTrack(const Project &project, const QUuid &trackID, const std::function<void(Track &)> &change)
{
    Project next = project;
    if (Track *track = next.track(trackID)) {
        change(*track);
        track->normalize();
    }
    return next;
}

} // namespace

void AppState::setMuted(const QUuid &trackID, bool muted)
{
    const QString name
        = (muted ? QStringLiteral("Mute ") : QStringLiteral("Unmute ")) + trackName(project(), trackID);
    applyLiveAudio(withTrack(project(), trackID, [muted](Track &t) { t.isMuted = muted; }), name, false);
}

void AppState::setSolo(const QUuid &trackID, bool solo)
{
    const QString name
        = (solo ? QStringLiteral("Solo ") : QStringLiteral("Unsolo ")) + trackName(project(), trackID);
    applyLiveAudio(withTrack(project(), trackID, [solo](Track &t) { t.isSolo = solo; }), name, false);
}

void AppState::setDucks(const QUuid &trackID, bool ducks)
{
    const QString name
        = (ducks ? QStringLiteral("Duck ") : QStringLiteral("Stop Ducking ")) + trackName(project(), trackID);
    applyLiveAudio(withTrack(project(), trackID, [ducks](Track &t) { t.ducks = ducks; }), name, false);
}

void AppState::setTrackVolume(const QUuid &trackID, float volume, bool editing)
{
    if (!std::isfinite(volume))
        return;
    const QString name = trackName(project(), trackID) + QStringLiteral(" Level");
    applyLiveAudio(withTrack(project(), trackID, [volume](Track &t) { t.volume = volume; }), name, editing);
}

void AppState::applyLiveAudio(const Project &next, const QString &actionName, bool editing)
{
    beginLiveEdit(editing);
    project.set(next);
    if (m_built)
        m_player->setAudioMix(CompositionBuilder::audioMix(next, m_built->audioTrackIDs));
    if (!editing)
        endLiveEdit(actionName, true);
}

void AppState::setTrackOpacity(const QUuid &trackID, double opacity, bool editing)
{
    const Track *track = project().track(trackID);
    if (!track || track->kind != TrackKind::video || !std::isfinite(opacity))
        return;
    const QString name = track->name + QStringLiteral(" Opacity");
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    const Project next = withTrack(project(), trackID, [clamped](Track &t) { t.opacity = clamped; });
    beginLiveEdit(editing);
    project.set(next);
    refreshLivePicture();
    if (!editing)
        endLiveEdit(name, true);
}

// The settings of the editor's own rebuild, against the track tables of the loaded composition.
void AppState::refreshLivePicture()
{
    if (!m_built || !m_player->currentItem())
        return;
    CompositionBuilder::Output output;
    output.hdr = CompositionBuilder::isHDR(project(), *m_assets);
    m_player->setVideoComposition(CompositionBuilder::videoComposition(
        project(), *m_assets, m_built->videoTrackIDs, m_built->fillerTrackID, m_built->duration, output,
        m_built->composition.duration()));
    if (m_player->rate() == 0 && !m_player->freeRunStart())
        m_player->seek(m_player->currentTime());
}

void AppState::setMagnetic(const QUuid &trackID, bool magnetic)
{
    const QString name = QStringLiteral("Make ") + trackName(project(), trackID)
        + (magnetic ? QStringLiteral(" Magnetic") : QStringLiteral(" Free"));
    Project next = project();
    next.setMagnetic(trackID, magnetic);
    commit(next, name);
}

void AppState::renameTrack(const QUuid &trackID, const QString &name)
{
    const QString trimmed = trimmedSpacesAndTabs(name);
    if (trimmed.isEmpty())
        return;
    commit(withTrack(project(), trackID, [&trimmed](Track &t) { t.name = trimmed; }),
           QStringLiteral("Rename Track"));
}

QUuid AppState::addTrack(TrackKind kind, std::optional<qsizetype> at)
{
    Project next = project();
    const QUuid added = next.addTrack(kind, std::nullopt, at);
    commit(next, QStringLiteral("Add ") + trackKindName(kind) + QStringLiteral(" Track"));
    activeTrack.set(added);
    return added;
}

void AppState::removeTrack(const QUuid &trackID)
{
    if (project().tracks.size() < 2) {
        errorMessage.set(QStringLiteral("A project needs at least one track."));
        return;
    }
    const QString name = QStringLiteral("Delete ") + trackName(project(), trackID);
    Project next = project();
    next.tracks.removeIf([&trackID](const Track &t) { return t.id == trackID; });
    next.clampAudioToTimeline();
    if (selection() && !next.locate(*selection()))
        selection.set(std::nullopt);
    commit(next, name);
}
