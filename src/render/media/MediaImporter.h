#pragma once

// The one gate through which files become media of a project.
//
// `importFile` decides a file's kind, duration, display name and playback file, opens it and
// stores its `LoadedAsset` in the asset store under the given id; the caller adds the returned
// `MediaAsset` to the project (the importer never touches the project). A photo plays from a
// cached 60-second still movie (StillRenderer).
//
// Threads: called and resumed on the main thread; probing runs on the probe pool, photo decoding
// and movie writing on the still pool (ProbePool.h, StillPool.h) while the import is suspended, so
// several imports may be under way at once.
// An import may outlive the importer (a window's open still probing when the editor state goes): it
// then ends with a refusal and leaves the store alone.
// Failure: the store is written only as the last step of a successful import, so a failed import
// leaves it as it was (an earlier entry under the same id stays). Errors are the ImportError
// sentences, or the media framework's and the still renderer's own, passed on unchanged.

#include "model/Result.h"
#include "model/project/MediaAsset.h"
#include "render/media/ImportError.h"
#include "render/media/LoadedAsset.h"

#include <QCoroTask>
#include <QStringList>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <optional>

class AssetStore;

class MediaImporter
{
public:
    explicit MediaImporter(AssetStore &store);

    AssetStore &store() const { return m_store; }

    // The media kind of a file by its name alone (an extension table first, the MIME database
    // second); nothing when the file is not media. Reads no file contents.
    static std::optional<MediaKind> kind(const QUrl &url);
    // The file name extensions (without the dot) that kind() gives `kind` by its own table, for
    // the open panels.
    static QStringList extensions(MediaKind kind);
    // The kind importFile() gives `url`, or its refusal of a file that is not media by its name or
    // is a pipe or device. Reads no contents: a caller asks before copying the file anywhere.
    static Result<MediaKind> admitted(const QUrl &url);
    // What importFile() knows of `url` before opening it: its kind by name (a movie may yet turn
    // out to hold sound only), its display name, the file itself to play, and no duration; or
    // admitted()'s refusal. Reads no contents.
    static Result<MediaAsset> named(const QUrl &url, const QUuid &id);

    // Whether importFile() would take `url`, asked of the file where it lies, before it is copied
    // anywhere: admitted(), then a photo's header or a movie's tracks by the same rule the import
    // applies. Refused with the import's sentence.
    static QCoro::Task<Result<void>> vetted(QUrl url);
    // The import's rule for an opened movie: something to play, a picture that moves or a sound.
    static Result<void> playable(const av::Asset &asset, const QUrl &url);

    // Imports the local file `url` under `id`, replacing the store's entry of that id on success.
    QCoro::Task<Result<MediaAsset>> importFile(QUrl url, QUuid id);

private:
    QCoro::Task<Result<LoadedAsset>> importPhoto(MediaAsset media);
    QCoro::Task<Result<LoadedAsset>> importMovie(MediaAsset media);

    AssetStore &m_store;
    // Watched by every import while it awaits, to know whether the importer is still there.
    std::shared_ptr<const int> m_alive = std::make_shared<const int>();
};
