#include "Toolbox.h"

#include "editor/DocumentState.h"
#include "editor/EditorServices.h"
#include "editor/ImportCommands.h"
#include "render/MediaImporter.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::optional<MediaAsset> knownAsset(const Project &project, const QUrl &location)
{
    const QString path = QDir::cleanPath(location.toLocalFile());
    for (const MediaAsset &asset : project.assets)
        if (QDir::cleanPath(asset.url.toLocalFile()) == path)
            return asset;
    return std::nullopt;
}

} // namespace

QCoro::Task<Result<MediaAsset>> Toolbox::importMedia(AppState &state, QUrl location)
{
    const QString path = location.toLocalFile();
    if (!QFileInfo::exists(path))
        co_return Error {QStringLiteral("No file at ") + path + QLatin1Char('.')};
    if (std::optional<MediaAsset> known = knownAsset(documentState(state).project(), location))
        co_return *known;
    // Refused before localizing: a file the importer would refuse must not be copied into the
    // project's media/ folder first.
    if (const Result<MediaKind> kind = MediaImporter::admitted(location); !kind)
        co_return kind.error();
    const Result<QUrl> local = co_await localize(state, location);
    if (!local)
        co_return local.error();
    if (std::optional<MediaAsset> known = knownAsset(documentState(state).project(), *local))
        co_return *known;
    Result<MediaAsset> imported
        = co_await editorServices(state).importer().importFile(*local, QUuid::createUuid());
    if (!imported)
        co_return imported.error();
    // Other requests and the user may have edited the project during the waits: only the asset
    // is added to what is there now.
    Project next = documentState(state).project();
    next.assets.insert(imported->id, *imported);
    documentState(state).commit(next, QStringLiteral("Import Media"), std::nullopt, false);
    co_return *imported;
}
