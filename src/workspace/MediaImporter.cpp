/*
 * Turns a media file into a LoadedAsset and puts it in the asset store. importFile() takes the
 * photo or the movie path by the file's kind; both open an av::Asset off the calling thread and
 * read its tracks. A photo is first rendered to a movie, so playback has a movie for it too. The
 * store is filled only after a path has succeeded, so a failed import adds nothing.
 */
#include "MediaImporter.h"

#include "StillRenderer.h"
#include "render/AssetStore.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int stillImagePixels = 320;
// In seconds, the unit importMovie() stores too. A photo gets this length without a look at the
// rendered movie's own duration.
constexpr double photoDuration = 60;

// The last path component without its last extension: "clip.final.mp4" gives "clip.final".
QString displayNameOf(const QUrl &url)
{
    const QString name = url.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at index 0 starts no extension, so ".mov" stays ".mov"; a name without a dot gives -1
    // and is kept whole.
    return dot > 0 ? name.left(dot) : name;
}

QCoro::Task<Result<std::shared_ptr<const av::Asset>>> probe(QString path)
{
    // The lambda runs on a pool thread, so it holds its own copy of the path.
    co_return co_await QtConcurrent::run([path] { return av::Asset::open(path); });
}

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
    // Moved only here because the lines above still read the track.
    entry.videoTrack = std::move(video);
    entry.audioTrack = std::move(audio);
    return entry;
}

} // namespace

MediaImporter::MediaImporter(AssetStore &store)
    : m_store(store)
{
}

// The task uses m_store after it has been suspended, so the importer and its store must outlive
// it.
QCoro::Task<Result<MediaAsset>> MediaImporter::importFile(QUrl url, QUuid id)
{
    const std::optional<MediaKind> fileKind = kind(url);
    if (!fileKind)
        co_return ImportError{ImportError::Case::unsupported, url}.error();
    // Duration 0 stands until the chosen path sets the real one. Both URLs start equal, and
    // importPhoto() later changes playbackURL.
    MediaAsset media{id, url, url, *fileKind, 0, displayNameOf(url)};
    Result<LoadedAsset> entry = fileKind == MediaKind::image ? co_await importPhoto(std::move(media))
                                                              : co_await importMovie(std::move(media));
    if (!entry)
        co_return entry.error();
    m_store.insert(entry.value());
    co_return entry.value().media;
}

QCoro::Task<Result<LoadedAsset>> MediaImporter::importPhoto(MediaAsset media)
{
    const QString photo = media.url.toLocalFile();
    const Result<QString> movie = co_await StillRenderer::renderedMovie(photo);
    if (!movie)
        co_return movie.error();
    // A still that cannot be loaded does not fail the import: the optional is passed on empty.
    std::optional<QImage> still =
        co_await QtConcurrent::run([photo] { return StillRenderer::loadImage(photo, stillImagePixels); });
    const Result<std::shared_ptr<const av::Asset>> asset = co_await probe(movie.value());
    if (!asset)
        co_return asset.error();
    const std::optional<av::AssetTrack> video = asset.value()->firstTrack(av::TrackType::video);
    if (!video)
        co_return ImportError{ImportError::Case::renderFailed, media.url}.error();

    // The url field keeps naming the photo; only playback goes to the rendered movie.
    media.playbackURL = QUrl::fromLocalFile(movie.value());
    media.kind = MediaKind::image;
    media.duration = photoDuration;
    LoadedAsset entry = movieEntry(std::move(media), asset.value(), *video, std::nullopt);
    // Overrides what movieEntry() read from the rendered track: a photo's entry has its raw size,
    // no transform and no HDR.
    entry.displaySize = entry.rawNaturalSize;
    entry.preferredTransform = QTransform();
    entry.isHDR = false;
    entry.stillImage = std::move(still);
    co_return entry;
}

QCoro::Task<Result<LoadedAsset>> MediaImporter::importMovie(MediaAsset media)
{
    const Result<std::shared_ptr<const av::Asset>> asset = co_await probe(media.url.toLocalFile());
    if (!asset)
        co_return asset.error();
    const std::optional<av::AssetTrack> video = asset.value()->firstTrack(av::TrackType::video);
    std::optional<av::AssetTrack> audio = asset.value()->firstTrack(av::TrackType::audio);
    if (!video && !audio)
        co_return ImportError{ImportError::Case::noTracks, media.url}.error();
    media.duration = asset.value()->duration().seconds();
    if (!video) {
        // The tracks found decide the kind, not the one importFile() started with: a file with
        // sound but no picture becomes audio, and its entry's video fields keep their defaults.
        media.kind = MediaKind::audio;
        LoadedAsset entry;
        entry.media = std::move(media);
        entry.avAsset = asset.value();
        entry.audioTrack = std::move(audio);
        co_return entry;
    }
    media.kind = MediaKind::video;
    co_return movieEntry(std::move(media), asset.value(), *video, std::move(audio));
}
