#include "editor/files/DocumentMedia.h"

#include "editor/state/AppState.h"
#include "editor/state/StatePointer.h"
#include "model/json/IDKey.h"

#include <QFileInfo>

#include <vector>

namespace {

// One reference on its way: taken as the editor has it, or being imported.
struct Pending
{
    QUuid id;
    QUrl file;
    std::optional<MediaAsset> kept;
    std::optional<QCoro::Task<Result<MediaAsset>>> import;
};

} // namespace

QCoro::Task<std::optional<DocumentMedia>> importDocumentMedia(AppState &state,
                                                              QList<ProjectDocument::AssetRef> refs,
                                                              QUrl folder, MissingMedia missing,
                                                              KnownAsset known)
{
    const StatePointer self(&state);
    // Every import starts before the first is awaited, so their probes share the probe pool
    // instead of waiting one for another; the outcomes are then taken in document order.
    std::vector<Pending> pending;
    pending.reserve(size_t(refs.size()));
    for (const ProjectDocument::AssetRef &ref : refs) {
        Pending next {ref.id, ref.fileURL(folder), std::nullopt, std::nullopt};
        if (known)
            next.kept = known(ref.id, next.file);
        if (!next.kept)
            next.import.emplace(state.ports().media.importAsset(state, next.file, ref.id));
        pending.push_back(std::move(next));
    }
    DocumentMedia media;
    bool stopped = false;
    for (Pending &next : pending) {
        const Result<MediaAsset> outcome
            = next.kept ? Result<MediaAsset>(*next.kept) : co_await std::move(*next.import);
        if (!self)
            co_return std::nullopt;
        // After a stop the rest are awaited all the same, so that no import outlives the open.
        if (stopped)
            continue;
        if (outcome)
            media.assets.insert(next.id, *outcome);
        else
            media.failures.append({next.file, outcome.error()});
        stopped = !outcome && missing == MissingMedia::stop;
    }
    co_return media;
}

std::optional<IDHash<MediaAsset>> namedMedia(AppState &state, const QList<ProjectDocument::AssetRef> &refs,
                                             const QUrl &folder)
{
    IDHash<MediaAsset> assets;
    for (const ProjectDocument::AssetRef &ref : refs) {
        const QUrl file = ref.fileURL(folder);
        const Result<MediaAsset> named = state.ports().media.namedAsset(file, ref.id);
        if (!named || !QFileInfo(file.toLocalFile()).isFile())
            return std::nullopt;
        assets.insert(ref.id, *named);
    }
    return assets;
}

QList<Track> withoutOrphanClips(QList<Track> tracks, const IDHash<MediaAsset> &assets)
{
    for (Track &track : tracks) {
        track.clips.removeIf([&](const Clip &clip) {
            return !clip.placeholderName && !clip.text && !assets.contains(clip.assetID);
        });
    }
    return tracks;
}
