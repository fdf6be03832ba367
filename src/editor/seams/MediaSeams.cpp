/*
 * Forwards each media call to the port held by the state, so callers need neither the port's type
 * nor the library above. Nothing is cached or checked here; results and refusals come back
 * unchanged.
 */
#include "editor/seams/MediaSeams.h"

#include "editor/seams/EditorPorts.h"
#include "editor/state/AppState.h"

void rebuildPreview(AppState &state, std::optional<double> seekTo)
{
    state.ports().media.rebuildPreview(state, seekTo);
}

void refreshLiveAudio(AppState &state)
{
    state.ports().media.refreshLiveAudio(state);
}

void refreshLivePicture(AppState &state)
{
    state.ports().media.refreshLivePicture(state);
}

double playheadTime(const AppState &state)
{
    return state.ports().media.playheadTime(state);
}

void movePlayhead(AppState &state, double time)
{
    state.ports().media.movePlayhead(state, time);
}

void stopPlayback(AppState &state)
{
    state.ports().media.stopPlayback(state);
}

Result<MediaAsset> namedAsset(AppState &state, const QUrl &file, const QUuid &id)
{
    // The state only selects the port; it is not passed on.
    return state.ports().media.namedAsset(file, id);
}

QCoro::Task<Result<MediaAsset>> importAsset(AppState &state, QUrl file, QUuid id)
{
    // Hands back the port's own task without awaiting it, so this function is no coroutine itself.
    return state.ports().media.importAsset(state, std::move(file), id);
}

void syncStyles(AppState &state)
{
    state.ports().media.syncStyles(state);
}
