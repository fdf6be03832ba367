/*
 * Turns a file URL into a media asset by checking, localizing and loading it, in that order.
 * importMedia() first looks for an asset the project already holds, then runs loadMedia() and
 * commits a newly loaded one as an edit. Paths decide whether a file is known; identifiers decide
 * whether a loaded asset still has to be registered.
 */
#include "ImportMediaCommand.h"

#include "AssetServices.h"
#include "ImportCommands.h"
#include "editor/state/DocumentState.h"
#include "editor/state/StatePointer.h"
#include "model/Try.h"
#include "render/media/MediaImporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Compares cleaned paths as text: /a/./b.mov matches /a/b.mov, while a link to the same file under
// another name does not. The asset is returned by value, so it outlasts later project edits.
std::optional<MediaAsset> knownAsset(const Project &project, const QUrl &location)
{
    const QString path = QDir::cleanPath(location.toLocalFile());
    for (const MediaAsset &asset : project.assets)
        if (QDir::cleanPath(asset.url.toLocalFile()) == path)
            return asset;
    return std::nullopt;
}

// A copy made for a file the importer refused goes again, unless the project has come to use it
// meanwhile (another import of the same file that got through).
void removeRefusedCopy(const Project &project, const QUrl &copy)
{
    if (!knownAsset(project, copy))
        QFile::remove(copy.toLocalFile());
}

} // namespace

QCoro::Task<Result<MediaAsset>> loadMedia(AppState &state, QUrl file, KnownFile known)
{
    // A pipe named like media is refused before localizing, which would copy from it.
    CO_TRY(MediaImporter::admitted(file));
    StatePointer self(&state);
    const Result<LocalFile> local = co_await localize(state, file);
    // The state may have been destroyed during the copy, so this test must come before
    // documentState() or importer() touches it.
    if (!self)
        co_return Error {};
    if (!local)
        co_return local.error();
    if (known == KnownFile::reused)
        if (std::optional<MediaAsset> asset = knownAsset(documentState(state).project(), local->url))
            co_return *asset;
    QCoro::Task<Result<MediaAsset>> importing = importer(state).importFile(local->url, QUuid::createUuid());
    Result<MediaAsset> loaded = co_await std::move(importing);
    // Only a copy made by this load may be removed, and the project can be asked about it only
    // while the state lives.
    if (!loaded && local->isNewCopy && self)
        removeRefusedCopy(documentState(state).project(), local->url);
    co_return loaded;
}

QCoro::Task<Result<MediaAsset>> importMedia(AppState &state, QUrl file)
{
    const QString path = file.toLocalFile();
    if (!QFileInfo::exists(path))
        co_return Error {QStringLiteral("No file at ") + path + QLatin1Char('.')};
    if (std::optional<MediaAsset> asset = knownAsset(documentState(state).project(), file))
        co_return *asset;
    Result<MediaAsset> loaded = co_await loadMedia(state, file, KnownFile::reused);
    // A reused asset keeps its identifier and is found here, so no empty step is committed; a
    // fresh load has a new one.
    if (!loaded || documentState(state).project().assets.contains(loaded->id))
        co_return loaded;
    Project next = documentState(state).project();
    next.assets.insert(loaded->id, *loaded);
    documentState(state).commitEdit(next, QStringLiteral("Import Media"), std::nullopt, false);
    co_return loaded;
}
