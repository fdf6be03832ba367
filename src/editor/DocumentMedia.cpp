/*
 * Turns a document's asset references into media entries and a list of failures, one reference at
 * a time. An entry supplied by `known` is used as it is; the others wait for the importer.
 * withoutOrphanClips() removes the clips whose asset is not among the entries.
 */
#include "DocumentMedia.h"

#include "AppState.h"
#include "model/IDKey.h"
#include "render/MediaImporter.h"

#include <QPointer>

QCoro::Task<std::optional<DocumentMedia>> importDocumentMedia(AppState &state,
                                                              QList<ProjectDocument::AssetRef> refs,
                                                              QUrl folder, MissingMedia missing,
                                                              KnownAsset known)
{
    const QPointer<AppState> self(&state);
    DocumentMedia media;
    for (const ProjectDocument::AssetRef &ref : refs) {
        const QUrl file = ref.fileURL(folder);
        if (const std::optional<MediaAsset> kept = known ? known(ref.id, file) : std::nullopt) {
            media.assets.insert(ref.id, *kept);
            continue;
        }
        const Result<MediaAsset> imported = co_await state.importer().importFile(file, ref.id);
        // The state may be destroyed during the wait, so it must not be touched before this check.
        if (!self)
            co_return std::nullopt;
        if (imported) {
            media.assets.insert(ref.id, *imported);
            continue;
        }
        media.failures.append({file, imported.error()});
        // Stopping still returns what was gathered, with the failure listed.
        if (missing == MissingMedia::stop)
            break;
    }
    co_return media;
}

QList<Track> withoutOrphanClips(QList<Track> tracks, const IDHash<MediaAsset> &assets)
{
    for (Track &track : tracks) {
        track.clips.removeIf([&](const Clip &clip) {
            // Placeholders and texts need no asset and stay.
            return !clip.placeholderName && !clip.text && !assets.contains(clip.assetID);
        });
    }
    return tracks;
}
