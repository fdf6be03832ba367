/*
 * Cuts a file into encoded chunk files, one at a time. chunks() opens the asset on the probe pool,
 * then for each piece awaits a sound pool job that runs encode(), which pulls blocks from a range
 * reader into a movie writer. Failures are cleaned up at two levels: encode() removes the file it
 * was writing, and chunks() removes those finished before it. After success the files stay on disk
 * until the caller hands the list to remove().
 */
#include "AudioChunker.h"

#include "DeepgramError.h"
#include "model/Try.h"
#include "model/json/Uuid.h"
#include "platform/av/reading/AudioRangeReader.h"
#include "platform/av/writing/MovieWriter.h"
#include "platform/sound/SoundPool.h"
#include "render/media/ProbePool.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>

namespace AudioChunker {

namespace {

// Everything a chunk's encoding reports besides its own two sentences is the framework's error.
Result<void> pump(av::AudioRangeReader &reader, av::MovieWriter &writer)
{
    // An empty block, unlike an error, marks the end of the range. The writer is finished only
    // after that, so a failed read or append returns with the file unfinished.
    while (true) {
        Result<av::Frame> block = reader.next();
        if (!block)
            return DeepgramError::couldNotEncode(block.error().message);
        if (!block.value())
            break;
        if (Result<void> appended = writer.appendAudio(*block.value()); !appended)
            return DeepgramError::couldNotEncode(appended.error().message);
    }
    if (Result<void> finished = writer.finish(); !finished)
        return DeepgramError::couldNotEncode(finished.error().message);
    return {};
}

Result<void> encodeInto(const av::Asset &asset, av::MediaTime start, av::MediaTime duration,
                        const QString &destination)
{
    // The track is looked up before the writer is created, so a source without sound never gets as
    // far as a destination file.
    const std::optional<av::AssetTrack> track = asset.firstTrack(av::TrackType::audio);
    if (!track)
        return DeepgramError::noAudio();
    // The sound-only form of the export's writer: AAC in an M4A file.
    TRY_LET(std::unique_ptr<av::MovieWriter> writer,
            av::MovieWriter::create(
                {destination, std::nullopt, av::MovieAudioSettings {kSampleRate, 1, kBitRate}}));
    // The reader is opened with the writer's own audio format, which is why the writer has to
    // exist first and why pump() can pass blocks on without converting them.
    Result<std::unique_ptr<av::AudioRangeReader>> reader
        = av::AudioRangeReader::open(asset, *track, start, duration, writer->audioFormat());
    if (!reader)
        return DeepgramError::couldNotPrepare(reader.error().message);
    return pump(*reader.value(), *writer);
}

QString newChunkPath()
{
    return QDir(QDir::tempPath())
        .filePath(QStringLiteral("vistrel-chunk-%1.m4a").arg(uuidText(QUuid::createUuid())));
}

} // namespace

Result<void> encode(const av::Asset &asset, av::MediaTime start, av::MediaTime duration,
                    const QString &destination)
{
    // The writer belongs to encodeInto() and is destroyed when that returns, so the partial file
    // is removed only after its writer is gone.
    Result<void> encoded = encodeInto(asset, start, duration, destination);
    if (!encoded)
        QFile::remove(destination);
    return encoded;
}

namespace {

// One chunk on a worker thread. Arguments are taken by value: they live in this coroutine's frame.
QCoro::Task<Result<void>> encodeChunk(std::shared_ptr<const av::Asset> source, Chunk chunk)
{
    // The job captures the shared pointer and the chunk by value, so it keeps its own hold on the
    // asset and doesn't depend on the coroutine's frame while it runs.
    QFuture<Result<void>> work = QtConcurrent::run(&soundPool(), [source, chunk] {
        return encode(*source, av::MediaTime::fromSeconds(chunk.offset),
                      av::MediaTime::fromSeconds(chunk.seconds), chunk.path);
    });
    Result<void> result = co_await work;
    co_return result;
}

} // namespace

QCoro::Task<Result<QList<Chunk>>> chunks(QString path, double seconds)
{
    QFuture<Result<std::shared_ptr<const av::Asset>>> opening
        = QtConcurrent::run(&probePool(), &av::Asset::open, path);
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await opening);
    const double total = asset->duration().seconds();
    QList<Chunk> made;
    double offset = 0;
    // With 30 s chunks, a 70 s source gives 30, 30 and 10, and a 60.03 s source gives two, as the
    // last 0.03 s is within the tolerance. The length must be above zero, because the offset
    // advances by it.
    while (offset < total - 0.05) {
        Chunk chunk {newChunkPath(), offset, std::min(seconds, total - offset)};
        Result<void> encoded = co_await encodeChunk(asset, chunk);
        if (!encoded) {
            // The failed chunk isn't in the list yet; encode() has already removed its file.
            remove(made);
            co_return encoded.error();
        }
        made.append(chunk);
        offset += chunk.seconds;
    }
    co_return made;
}

void remove(const QList<Chunk> &chunks)
{
    for (const Chunk &chunk : chunks)
        QFile::remove(chunk.path);
}

} // namespace AudioChunker
