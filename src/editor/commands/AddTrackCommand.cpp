#include "editor/commands/AddTrackCommand.h"

#include "editor/state/DocumentState.h"
#include "editor/state/SelectionState.h"

namespace {

void setUp(AppState &state, const QUuid &trackID, const NewTrack &wanted)
{
    Project next = documentState(state).project();
    Track *track = next.track(trackID);
    if (!track)
        return;
    track->name = wanted.name.value_or(track->name);
    track->isMagnetic = wanted.magnetic.value_or(track->isMagnetic);
    track->normalize();
    documentState(state).commitEdit(next, QStringLiteral("Set Up Track"), std::nullopt, false);
}

} // namespace

QUuid addTrack(AppState &state, const NewTrack &track)
{
    Project next = documentState(state).project();
    const QUuid added = next.addTrack(track.kind, std::nullopt, track.at);
    documentState(state).commitEdit(
        next, QStringLiteral("Add ") + trackKindName(track.kind) + QStringLiteral(" Track"));
    selectionState(state).activeTrack.set(added);
    if (track.name || track.magnetic)
        setUp(state, added, track);
    return added;
}
