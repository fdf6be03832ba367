/*
 * Turns a local file into an entry of the asset store. importFile has the name checked and a
 * provisional record made, hands that record to importPhoto or importMovie, which open the file on
 * worker pools and correct the record, and stores the finished entry last. vetted asks the same
 * questions without storing anything, sharing admitted and playable with the import so that the
 * two agree. Errors travel back through the TRY macros, ending the coroutine at the first failure.
 */
#include "render/media/MediaImporter.h"

#include "model/Try.h"
#include "render/media/AssetStore.h"
#include "render/media/ProbePool.h"
#include "render/media/StillPool.h"
#include "render/media/StillRenderer.h"

#include <QCoroFuture>
#include <QFileInfo>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int stillImagePixels = 320;
constexpr double photoDuration = 60;

// The last path component without its last extension: "clip.final.mp4" gives "clip.final".
QString displayNameOf(const QUrl &url)
{
    const QString name = url.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place starts a hidden file's name, not an extension, so ".mp4" stays whole.
    return dot > 0 ? name.left(dot) : name;
}

// Futures and results are held in named variables across each co_await: GCC 12 destroys
// temporaries of an awaited full-expression twice.
QCoro::Task<Result<std::shared_ptr<const av::Asset>>> probe(QString path)
{
    // The path is copied into the worker's lambda, which therefore does not depend on this
    // coroutine's frame.
    QFuture<Result<std::shared_ptr<const av::Asset>>> probing
        = QtConcurrent::run(&probePool(), [path] { return av::Asset::open(path); });
    Result<std::shared_ptr<const av::Asset>> asset = co_await probing;
    co_return asset;
}

// For an entry with a picture; the sizes, transform and HDR flag must be read from `video` before
// it is moved into the entry.
LoadedAsset movieEntry(MediaAsset media, std::shared_ptr<const av::Asset> asset, av::AssetTrack video,
                       std::optional<av::AssetTrack> audio)
{
    LoadedAsset entry;
    entry.media = std::move(media);
    entry.avAsset = std::move(asset);
    entry.rawNaturalSize = QSizeF(video.naturalSize);
    entry.displaySize = QSizeF(video.displaySize());
    entry.preferredTransform = video.preferredTransform;
    entry.isHDR = video.isHDR();
    entry.videoTrack = std::move(video);
    entry.audioTrack = std::move(audio);
    return entry;
}

} // namespace

MediaImporter::MediaImporter(AssetStore &store)
    : m_store(store)
{
}

Result<MediaKind> MediaImporter::admitted(const QUrl &url)
{
    const std::optional<MediaKind> fileKind = kind(url);
    if (!fileKind)
        return ImportError {ImportError::Case::unsupported, url}.error();
    // A pipe named like media would hold its reader until something writes to it; a folder or a
    // file that is gone is left to the media framework, which names the system's reason.
    if (const QFileInfo file(url.toLocalFile()); file.exists() && !file.isFile() && !file.isDir())
        return ImportError {ImportError::Case::notAFile, url}.error();
    return *fileKind;
}

Result<MediaAsset> MediaImporter::named(const QUrl &url, const QUuid &id)
{
    TRY_LET(const MediaKind fileKind, admitted(url));
    // The file stands in as its own playback file and the duration is 0 until the import has
    // opened it: importPhoto replaces both, importMovie the duration.
    return MediaAsset {id, url, url, fileKind, 0, displayNameOf(url)};
}

Result<void> MediaImporter::playable(const av::Asset &asset, const QUrl &url)
{
    const bool video = asset.firstTrack(av::TrackType::video).has_value();
    const bool audio = asset.firstTrack(av::TrackType::audio).has_value();
    // A single picture in a movie's name (a photo renamed .mp4) has a video track but nothing to
    // play: no clip could take any of it. A sound of no length stays the caller's to judge.
    const bool stillPicture = video && !audio && !(asset.duration().seconds() > 0);
    // A video track of duration 0 without sound is refused, while the same file with a sound track
    // passes. The negated comparison above also treats a NaN duration as nothing to play.
    if ((!video && !audio) || stillPicture)
        return ImportError {ImportError::Case::noTracks, url}.error();
    return {};
}

QCoro::Task<Result<void>> MediaImporter::vetted(QUrl url)
{
    CO_TRY_LET(const MediaKind fileKind, admitted(url));
    const QString path = url.toLocalFile();
    if (fileKind == MediaKind::image) {
        // A photo is judged by the still renderer's own check, without rendering its movie.
        QFuture<Result<void>> reading
            = QtConcurrent::run(&probePool(), [path] { return StillRenderer::admits(path); });
        Result<void> admitted = co_await reading;
        co_return admitted;
    }
    QCoro::Task<Result<std::shared_ptr<const av::Asset>>> probing = probe(path);
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await std::move(probing));
    co_return playable(*asset, url);
}

QCoro::Task<Result<MediaAsset>> MediaImporter::importFile(QUrl url, QUuid id)
{
    CO_TRY_LET(MediaAsset media, named(url, id));
    const bool photo = media.kind == MediaKind::image;
    // Copied into the coroutine's frame before the first suspension, because `m_alive` cannot be
    // reached once the importer is gone.
    const std::weak_ptr<const int> alive = m_alive;
    // Both openers may still be running after the importer is destroyed, so they must not touch
    // its members; they work only on the record moved into them.
    QCoro::Task<Result<LoadedAsset>> opening
        = photo ? importPhoto(std::move(media)) : importMovie(std::move(media));
    CO_TRY_LET(const LoadedAsset entry, co_await std::move(opening));
    // Has to come before `m_store`, which is reached through the importer. Nothing suspends
    // between this test and the insert, so on the main thread the answer still holds.
    if (alive.expired())
        co_return Error {QStringLiteral("The import of %1 was cancelled.").arg(url.fileName())};
    m_store.insert(entry);
    co_return entry.media;
}

QCoro::Task<Result<LoadedAsset>> MediaImporter::importPhoto(MediaAsset media)
{
    const QString photo = media.url.toLocalFile();
    // The movie is rendered first: if that fails, neither the still nor the probe is started.
    QCoro::Task<Result<QString>> rendering = StillRenderer::renderedMovie(photo);
    CO_TRY_LET(const QString movie, co_await std::move(rendering));
    QFuture<std::optional<QImage>> decoding = QtConcurrent::run(
        &stillPool(), [photo] { return StillRenderer::loadImage(photo, stillImagePixels); });
    // An empty still does not fail the import; the entry is then stored without one.
    std::optional<QImage> still = co_await decoding;
    QCoro::Task<Result<std::shared_ptr<const av::Asset>>> probing = probe(movie);
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await std::move(probing));
    const std::optional<av::AssetTrack> video = asset->firstTrack(av::TrackType::video);
    if (!video)
        co_return ImportError {ImportError::Case::renderFailed, media.url}.error();

    // From here the record plays the rendered movie, while its `url` goes on naming the photo. The
    // duration is the fixed 60 seconds, not the probed length.
    media.playbackURL = QUrl::fromLocalFile(movie);
    media.duration = photoDuration;
    LoadedAsset entry = movieEntry(std::move(media), asset, *video, std::nullopt);
    // movieEntry filled these from the rendered movie's track; a photo's entry always has equal
    // sizes, no transform and no HDR, whatever that track reports.
    entry.displaySize = entry.rawNaturalSize;
    entry.preferredTransform = QTransform();
    entry.isHDR = false;
    entry.stillImage = std::move(still);
    co_return entry;
}

QCoro::Task<Result<LoadedAsset>> MediaImporter::importMovie(MediaAsset media)
{
    QCoro::Task<Result<std::shared_ptr<const av::Asset>>> probing = probe(media.url.toLocalFile());
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await std::move(probing));
    // After this there is a video or a sound track, so a file without video below is sure to have
    // sound.
    CO_TRY(playable(*asset, media.url));
    const std::optional<av::AssetTrack> video = asset->firstTrack(av::TrackType::video);
    std::optional<av::AssetTrack> audio = asset->firstTrack(av::TrackType::audio);
    media.duration = asset->duration().seconds();
    // The tracks overrule the kind guessed from the name: an .mp4 holding only sound becomes
    // audio, and a file named like audio that has a video track becomes video. The sizes and
    // transform keep their defaults here.
    if (!video) {
        media.kind = MediaKind::audio;
        LoadedAsset entry;
        entry.media = std::move(media);
        entry.avAsset = asset;
        entry.audioTrack = std::move(audio);
        co_return entry;
    }
    media.kind = MediaKind::video;
    co_return movieEntry(std::move(media), asset, *video, std::move(audio));
}
