// Hiding and locking a track of any kind, each one named step. Only a video track's picture is in
// the preview composition; texts and captions are drawn over it and hidden sound still plays, so
// nothing else needs a rebuild.

#include "TrackCommands.h"

#include "DocumentState.h"

namespace {

enum class TrackFlag { hidden, locked };

void setTrackFlag(AppState &state, const QUuid &trackID, TrackFlag flag, bool value)
{
    const Track *current = documentState(state).project().track(trackID);
    const QString name = current ? current->name : QStringLiteral("Track");
    const bool hiding = flag == TrackFlag::hidden;
    const QString verb = hiding ? (value ? QStringLiteral("Hide ") : QStringLiteral("Show "))
                                : (value ? QStringLiteral("Lock ") : QStringLiteral("Unlock "));
    const bool rebuild = hiding && current && current->kind == TrackKind::video;

    Project next = documentState(state).project();
    if (Track *track = next.track(trackID)) {
        (hiding ? track->isHidden : track->isLocked) = value;
        track->normalize();
    }
    documentState(state).commit(next, verb + name, std::nullopt, rebuild);
}

} // namespace

Result<void> setHidden(AppState &state, const QUuid &trackID, bool hidden, EditRoad road)
{
    const Track *track = documentState(state).project().track(trackID);
    if (road == EditRoad::commandLine && track && track->kind == TrackKind::audio)
        return Error {QStringLiteral("Audio tracks cannot be hidden; mute them instead.")};
    setTrackFlag(state, trackID, TrackFlag::hidden, hidden);
    return {};
}

void setLocked(AppState &state, const QUuid &trackID, bool locked)
{
    setTrackFlag(state, trackID, TrackFlag::locked, locked);
}
