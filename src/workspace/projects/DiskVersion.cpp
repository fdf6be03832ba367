/*
 * Turns project bytes and documents into values fit for merging, and finds media records for a
 * document's references. guessedMedia asks knownAssets about each reference and passes the rest to
 * namedMedia. The resulting assets can then go to projectOf, which drops the clips they do not
 * cover. baseOf keeps the document's own assets and clips.
 */
#include "workspace/projects/DiskVersion.h"

#include "editor/state/DocumentState.h"
#include "model/workspace/CanonicalPath.h"

namespace WorkspaceProject {

std::optional<Project> baseOf(const std::optional<QByteArray> &known)
{
    if (!known)
        return std::nullopt;
    Result<ProjectDocument> document = ProjectDocument::read(*known);
    if (!document)
        return std::nullopt;
    Project base = document->project;
    for (Track &track : base.tracks)
        track.normalize();
    return base;
}

Project projectOf(const ProjectDocument &document, const IDHash<MediaAsset> &assets)
{
    Project project = document.project;
    project.assets = assets;
    // Orphans go before normalizing, so each track is normalized with just the clips it keeps.
    project.tracks = withoutOrphanClips(project.tracks, assets);
    for (Track &track : project.tracks)
        track.normalize();
    return project;
}

KnownAsset knownAssets(StatePointer state)
{
    // The lookup reads the document's state at each call, not when it is made, so the state must
    // still be alive then.
    return [state](const QUuid &id, const QUrl &file) -> std::optional<MediaAsset> {
        const auto known = documentState(*state).project().assets.constFind(id);
        // The id alone is not enough: a reference that kept its id but now names another file must
        // not get the old file's record.
        if (known == documentState(*state).project().assets.constEnd()
            || canonicalPath(known->url) != canonicalPath(file))
            return std::nullopt;
        return *known;
    };
}

std::optional<GuessedMedia> guessedMedia(AppState &state, const ProjectDocument &document, const QUrl &folder)
{
    const KnownAsset known = knownAssets(StatePointer(&state));
    GuessedMedia media;
    for (const ProjectDocument::AssetRef &ref : document.assetRefs) {
        if (std::optional<MediaAsset> asset = known(ref.id, ref.fileURL(folder)))
            media.assets.insert(ref.id, std::move(*asset));
        else
            media.unknown.append(ref);
    }
    const std::optional<IDHash<MediaAsset>> named = namedMedia(state, media.unknown, folder);
    if (!named)
        return std::nullopt;
    media.assets.insert(*named);
    return media;
}

} // namespace WorkspaceProject
