/*
 * Forwards each media call of the editor to a hook in editorHooks(), looked up anew at every call.
 * Without a hook the commands do nothing, playheadTime() answers 0 and the two asset calls return
 * an error, so their callers have to handle a failed Result.
 */
#include "MediaSeams.h"

#include "EditorHooks.h"

namespace {

// An import asked of a state whose media were never wired (a headless state without the media
// library) is refused, never left to fail later.
Error unwired(const QUrl &file)
{
    return Error {QStringLiteral("Could not import %1: media cannot be imported here.").arg(file.fileName())};
}

} // namespace

void startMedia(AppState &state)
{
    if (const auto &hook = editorHooks().startMedia)
        hook(state);
}

void rebuildPreview(AppState &state, std::optional<double> seekTo)
{
    if (const auto &hook = editorHooks().rebuildPreview)
        hook(state, seekTo);
}

void refreshLiveAudio(AppState &state)
{
    if (const auto &hook = editorHooks().refreshLiveAudio)
        hook(state);
}

void refreshLivePicture(AppState &state)
{
    if (const auto &hook = editorHooks().refreshLivePicture)
        hook(state);
}

double playheadTime(const AppState &state)
{
    const auto &hook = editorHooks().playheadTime;
    // 0.0 is also a real position, so a caller cannot tell a missing hook from a playhead at the
    // start.
    return hook ? hook(state) : 0.0;
}

void movePlayhead(AppState &state, double time)
{
    if (const auto &hook = editorHooks().movePlayhead)
        hook(state, time);
}

void stopPlayback(AppState &state)
{
    if (const auto &hook = editorHooks().stopPlayback)
        hook(state);
}

Result<MediaAsset> namedAsset(const QUrl &file, const QUuid &id)
{
    if (const auto &hook = editorHooks().namedAsset)
        return hook(file, id);
    return unwired(file);
}

QCoro::Task<Result<MediaAsset>> importAsset(AppState &state, QUrl file, QUuid id)
{
    // The file is moved only on the hook's branch, so the refusal below can still name it.
    if (const auto &hook = editorHooks().importAsset)
        co_return co_await hook(state, std::move(file), id);
    co_return unwired(file);
}

void syncStyles(AppState &state)
{
    if (const auto &hook = editorHooks().syncStyles)
        hook(state);
}
