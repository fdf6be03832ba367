#pragma once

// The media of a project document: each reference imported under its id, all imports under way at
// once (their probes share the probe pool) and their outcomes taken in document order, and the
// clips whose media did not come. Opening a document and reading a workspace project back from
// disk both go through here; the open stops at the first file that fails (the imports still under
// way are awaited and left unused), the read-back leaves such files out and keeps the media
// the editor already has.
//
// Threads: main thread; each import resumes there, and the editor stays usable meanwhile. The
// state may go while an import is awaited: the loop then ends without a result.
//
// Failure: a file that cannot be imported is a failure of its own, with the importer's reason;
// the asset store keeps what it had for that id.

#include "model/Result.h"
#include "model/json/IDKey.h"
#include "model/project/MediaAsset.h"
#include "model/project/ProjectDocument.h"
#include "model/project/Track.h"

#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class AppState;

struct DocumentMedia
{
    struct Failure
    {
        QUrl file;
        Error reason;
    };

    IDHash<MediaAsset> assets;
    // In document order.
    QList<Failure> failures;
};

enum class MissingMedia {
    stop, // nothing after the first file that fails (in document order) is taken
    skip, // every file is tried; those that fail are left out
};

// The asset to take for reference `id` pointing at `file` without importing it; none to import.
using KnownAsset = std::function<std::optional<MediaAsset>(const QUuid &id, const QUrl &file)>;

// Imports the files of `refs` (resolved against `folder`, the document's folder) under their ids;
// none when the state went meanwhile.
QCoro::Task<std::optional<DocumentMedia>> importDocumentMedia(AppState &state,
                                                              QList<ProjectDocument::AssetRef> refs,
                                                              QUrl folder, MissingMedia missing,
                                                              KnownAsset known = {});

// The media of `refs` (resolved against `folder`) as their names tell them, before any is opened
// (MediaPort::namedAsset(), editor/ports/EditorPorts.h), to show a document while its imports run; none when
// a file is not a regular file of media by its name, whose import would fail at once.
std::optional<IDHash<MediaAsset>> namedMedia(AppState &state, const QList<ProjectDocument::AssetRef> &refs,
                                             const QUrl &folder);

// The tracks without the media clips whose asset is not in `assets`; slots and texts always stay.
QList<Track> withoutOrphanClips(QList<Track> tracks, const IDHash<MediaAsset> &assets);
