#pragma once

// The media services that the editor's own commands call: the preview, the importer and the
// caption style store of a state. Their library lies above the editor (src/media), so each call
// goes to the media port the state was made with (MediaPort, EditorPorts.h). With the "none" port
// a state has no preview and no importer: nothing is built or shown, the playhead stays at 0, style
// copies stay as the tracks carry them, and an import is refused.
//
// Threads: main thread, like the state.

#include "model/Result.h"
#include "model/project/MediaAsset.h"

#include <QCoroTask>
#include <QUrl>
#include <QUuid>

#include <optional>

class AppState;

// Builds the preview composition of the open project and loads it into the player; the playhead
// goes to `seekTo` when given.
void rebuildPreview(AppState &state, std::optional<double> seekTo = std::nullopt);
// Swaps the loaded item's audio mix for one of the open project, without a rebuild.
void refreshLiveAudio(AppState &state);
// Swaps the loaded item's video composition for one of the open project and, while paused, draws
// the frame again.
void refreshLivePicture(AppState &state);
// The player's time, exact also while it plays.
double playheadTime(const AppState &state);
// Moves the player and the shown playhead to `time`; playing goes on from there.
void movePlayhead(AppState &state, double time);
// Ends a free run and pauses.
void stopPlayback(AppState &state);
// What an import of `file` under `id` knows before opening it (its kind and display name by the
// file's name, no duration), or the importer's refusal. Reads no contents.
Result<MediaAsset> namedAsset(AppState &state, const QUrl &file, const QUuid &id);
// Imports `file` under `id` into the state's asset store; the asset, or the importer's refusal.
QCoro::Task<Result<MediaAsset>> importAsset(AppState &state, QUrl file, QUuid id);
// Refreshes the subtitles tracks' style copies from the caption style store, as a plain
// assignment: no step, not dirty.
void syncStyles(AppState &state);
