// Hiding and locking a track of any kind, each one named step. Only a video track's picture is in
// the preview composition; texts and captions are drawn over it and hidden sound still plays, so
// nothing else needs a rebuild.

#include "editor/commands/TrackCommands.h"

#include "editor/state/DocumentState.h"

namespace {

// "Hide NAME" or "Show NAME", "Lock NAME" or "Unlock NAME": the track's name before the command.
QString stepName(const Project &project, const QUuid &trackID, const QString &verb)
{
    const Track *track = project.track(trackID);
    return verb + (track ? track->name : QStringLiteral("Track"));
}

} // namespace

Result<Project> withTrackHidden(const Project &project, const QUuid &trackID, bool hidden)
{
    Project next = project;
    Track *track = next.track(trackID);
    if (!track)
        return Error {trackVanished()};
    if (track->kind == TrackKind::audio)
        return Error {QStringLiteral("Audio tracks cannot be hidden; mute them instead.")};
    track->isHidden = hidden;
    track->normalize();
    return next;
}

Result<Project> withTrackLocked(const Project &project, const QUuid &trackID, bool locked)
{
    Project next = project;
    Track *track = next.track(trackID);
    if (!track)
        return Error {trackVanished()};
    track->isLocked = locked;
    track->normalize();
    return next;
}

Result<void> setHidden(AppState &state, const QUuid &trackID, bool hidden)
{
    DocumentState &document = documentState(state);
    const Track *track = document.project().track(trackID);
    const bool rebuild = track && track->kind == TrackKind::video;
    return document.commitEdit(
        withTrackHidden(document.project(), trackID, hidden),
        stepName(document.project(), trackID, hidden ? QStringLiteral("Hide ") : QStringLiteral("Show ")),
        std::nullopt, rebuild);
}

Result<void> setLocked(AppState &state, const QUuid &trackID, bool locked)
{
    DocumentState &document = documentState(state);
    return document.commitEdit(
        withTrackLocked(document.project(), trackID, locked),
        stepName(document.project(), trackID, locked ? QStringLiteral("Lock ") : QStringLiteral("Unlock ")),
        std::nullopt, false);
}
