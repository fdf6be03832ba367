/*
 * Adds an empty track in one step and, when a name or a magnetic flag is asked for, sets it up in
 * a second. addTrack() takes the new identifier from the first edit, makes that track active and
 * reads the document's project again for the set-up, because the project it started from does not
 * hold the track.
 */
#include "editor/commands/AddTrackCommand.h"

#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"

ProjectEdit<QUuid> trackAddedProject(const Project &project, const NewTrack &track)
{
    Project next = project;
    const QUuid added = next.addTrack(track.kind, std::nullopt, track.at);
    return {std::move(next), added};
}

Project trackSetUpProject(const Project &project, const QUuid &trackID, const NewTrack &wanted)
{
    Project next = project;
    if (Track *track = next.track(trackID)) {
        // An absent value keeps what the track has, so a request with only a name leaves the
        // magnetic flag alone.
        track->name = wanted.name.value_or(track->name);
        track->isMagnetic = wanted.magnetic.value_or(track->isMagnetic);
        track->normalize();
    }
    return next;
}

QUuid addTrack(AppState &state, const NewTrack &track)
{
    const ProjectEdit<QUuid> added = trackAddedProject(documentState(state).project(), track);
    documentState(state).commitEdit(
        added.project, QStringLiteral("Add ") + trackKindName(track.kind) + QStringLiteral(" Track"));
    selectionState(state).activeTrack.set(added.made);
    if (track.name || track.magnetic)
        documentState(state).commitEdit(trackSetUpProject(documentState(state).project(), added.made, track),
                                        QStringLiteral("Set Up Track"), std::nullopt, false);
    return added.made;
}
