// What a file on disk holds, told before it is imported. Movies are probed on a worker thread,
// since opening one blocks on the file; the reply is built back on the main thread.
#include "Toolbox.h"
#include "model/Try.h"

#include "model/workspace/CanonicalPath.h"
#include "platform/av/media/Asset.h"
#include "render/media/ImportError.h"
#include "render/media/MediaImporter.h"
#include "render/media/ProbePool.h"
#include "render/media/StillRenderer.h"

#include <QDir>
#include <QFileInfo>
#include <QFuture>
#include <QImageReader>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace {

const QString photoNote = QStringLiteral("Photos become 3-second clips (stretchable to 60 s).");
constexpr double photoSeconds = 3;

// The stored pixel counts, the orientation tag not applied; a header that cannot be read gives none.
void insertPhotoSize(JSONValue::Object &reply, const QString &path)
{
    QImageReader reader(path);
    reader.setAutoTransform(false);
    const QSize size = reader.size();
    if (size.width() >= 0)
        reply.insert(QStringLiteral("width"), size.width());
    if (size.height() >= 0)
        reply.insert(QStringLiteral("height"), size.height());
}

bool hasSound(const av::Asset &asset)
{
    return std::any_of(asset.tracks().cbegin(), asset.tracks().cend(),
                       [](const av::AssetTrack &track) { return track.type == av::TrackType::audio; });
}

// A length, size or rate the file does not state leaves its key out rather than show 0 or "null".
void insertIfKnown(JSONValue::Object &reply, const QString &key, double value)
{
    if (std::isfinite(value) && value > 0)
        reply.insert(key, value);
}

void insertPicture(JSONValue::Object &reply, const av::AssetTrack &video)
{
    const QSize shown = video.displaySize();
    insertIfKnown(reply, QStringLiteral("width"), shown.width());
    insertIfKnown(reply, QStringLiteral("height"), shown.height());
    const double rate = double(video.frameRate.num) / video.frameRate.den;
    insertIfKnown(reply, QStringLiteral("fps"), Toolbox::thousandths(rate));
    if (video.isHDR())
        reply.insert(QStringLiteral("hdr"), true);
}

// Futures and results are held in named variables across the co_await: GCC 12 destroys
// temporaries of an awaited full-expression twice.
QCoro::Task<Result<std::shared_ptr<const av::Asset>>> opened(QString path)
{
    QFuture<Result<std::shared_ptr<const av::Asset>>> opening
        = QtConcurrent::run(&probePool(), [path] { return av::Asset::open(path); });
    Result<std::shared_ptr<const av::Asset>> asset = co_await opening;
    co_return asset;
}

// The kind follows what the file holds: a movie without a picture is sound, whatever its name.
QCoro::Task<Result<JSONValue::Object>> movieFacts(JSONValue::Object reply, QString path)
{
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await opened(path));
    const av::Asset &movie = *asset;
    CO_TRY(MediaImporter::playable(movie, QUrl::fromLocalFile(path)));
    insertIfKnown(reply, QStringLiteral("duration"), Toolbox::thousandths(movie.duration().seconds()));
    const std::optional<av::AssetTrack> video = movie.firstTrack(av::TrackType::video);
    reply.insert(QStringLiteral("kind"), video ? QStringLiteral("video") : QStringLiteral("audio"));
    if (video)
        insertPicture(reply, *video);
    reply.insert(QStringLiteral("hasAudio"), hasSound(movie));
    co_return reply;
}

} // namespace

QCoro::Task<Result<ToolResult>> Toolbox::probe(QUrl location)
{
    const QString path = QDir::cleanPath(localPath(location));
    const QFileInfo file(path);
    if (!file.exists())
        co_return Error {QStringLiteral("No file at ") + path + QLatin1Char('.')};
    const std::optional<MediaKind> kind = file.isDir() ? std::nullopt : MediaImporter::kind(location);
    if (!kind && file.isDir())
        co_return Error {path + QStringLiteral(" is a folder, not a video, photo or audio file.")};
    if (!kind)
        co_return Error {file.fileName() + QStringLiteral(" is not a video, photo or audio file.")};
    // A pipe named like media would hold the probe, and quitting after it, until something writes.
    if (!file.isFile())
        co_return ImportError {ImportError::Case::notAFile, location}.error();
    const QString name = file.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    JSONValue::Object reply {
        {QStringLiteral("path"), path},
        {QStringLiteral("name"), dot > 0 ? name.left(dot) : name},
        {QStringLiteral("kind"), rawValue(*kind)},
    };
    if (*kind == MediaKind::image) {
        // The import's own rule, so a photo probe takes is one an import takes.
        CO_TRY(StillRenderer::admits(path));
        insertPhotoSize(reply, path);
        reply.insert(QStringLiteral("duration"), photoSeconds);
        reply.insert(QStringLiteral("note"), photoNote);
        co_return ToolResult::json(reply);
    }
    CO_TRY_LET(const JSONValue::Object facts, co_await movieFacts(std::move(reply), path));
    co_return ToolResult::json(facts);
}
