/*
 * Re-encodes the first audio track of a media file into a sound file of its own. The work runs as
 * one blocking job on the sound pool, pulling blocks from a reader and pushing them into a writer
 * until the track ends, while the awaiting coroutine stays free. Errors from either side come back
 * as values.
 */
#include "ReelDownloader.h"

#include "model/Try.h"
#include "platform/av/media/Asset.h"
#include "platform/av/reading/AudioRangeReader.h"
#include "platform/av/writing/MovieWriter.h"
#include "platform/sound/SoundPool.h"

#include <QFile>
#include <QtConcurrent>

#include <QCoroFuture>

namespace ReelDownloader {

namespace {

Result<void> copySound(av::AudioRangeReader &reader, av::MovieWriter &writer)
{
    while (true) {
        TRY_LET(av::Frame block, reader.next());
        // An empty frame marks the end of the track. Only then is the writer finished; a read or
        // write error returns without finishing.
        if (!block)
            return writer.finish();
        if (Result<void> appended = writer.appendAudio(*block); !appended)
            return appended;
    }
}

// The whole of `track` through the export's M4A writer.
Result<void> encodeSound(const av::Asset &asset, const av::AssetTrack &track, const QString &destination)
{
    TRY_LET(std::unique_ptr<av::MovieWriter> writer,
            av::MovieWriter::create({destination, std::nullopt, av::MovieAudioSettings {}}));
    // The writer is made first because the reader is opened with the writer's audio format, so
    // blocks can pass between them unchanged.
    TRY_LET(
        std::unique_ptr<av::AudioRangeReader> reader,
        av::AudioRangeReader::open(asset, track, av::MediaTime(), asset.duration(), writer->audioFormat()));
    return copySound(*reader, *writer);
}

// The destination is replaced only once the source is known to have sound; a failed writing
// leaves no file there.
Result<void> writeSound(const QString &source, const QString &destination)
{
    TRY_LET(const std::shared_ptr<const av::Asset> asset, av::Asset::open(source));
    const std::optional<av::AssetTrack> track = asset->firstTrack(av::TrackType::audio);
    if (!track)
        return Error {QStringLiteral("The reel has no sound.")};
    QFile::remove(destination);
    Result<void> written = encodeSound(*asset, *track, destination);
    // Reader and writer were local to the call above and are gone by now, so nothing there still
    // holds the partial file.
    if (!written)
        QFile::remove(destination);
    return written;
}

} // namespace

QCoro::Task<Result<void>> extractAudio(QString source, QString destination)
{
    // The job gets its own copies of both paths. It takes no stop token, so once started it runs
    // to its end.
    QFuture<Result<void>> writing = QtConcurrent::run(&soundPool(), &writeSound, source, destination);
    co_return co_await writing;
}

} // namespace ReelDownloader
