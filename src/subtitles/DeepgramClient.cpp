/*
 * Turns a media file into timed words by uploading its sound piece by piece. transcribe() passes a
 * copy of the client to transcribeFile(), which opens the file to check its duration, has
 * AudioChunker cut it and gives the chunks to transcribeChunks(). For each chunk, readChunk()
 * loads the bytes, request() wraps them in a POST and DeepgramResponse::words() reads the reply.
 * An error at one step travels back up the same path to the caller.
 */
#include "DeepgramClient.h"
#include "model/text/TextTrimming.h"

#include "AudioChunker.h"
#include "DeepgramError.h"
#include "DeepgramResponse.h"
#include "account/QuenloAPI.h"
#include "model/Try.h"
#include "platform/av/media/Asset.h"
#include "render/media/ProbePool.h"

#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>

namespace {

Result<QByteArray> readChunk(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Error {
            QStringLiteral("Could not read %1: %2.").arg(QFileInfo(path).fileName(), file.errorString())};
    return file.readAll();
}

// One chunk's words, times relative to the chunk.
QCoro::Task<Result<QList<CaptionWord>>> transcribeChunk(DeepgramClient client, AudioChunker::Chunk chunk)
{
    CO_TRY_LET(const QByteArray audio, readChunk(chunk.path));
    CO_TRY_LET(const JSONValue::Object reply,
               co_await QuenloClient::send(client.request(audio, chunk.seconds / 60.0)));
    co_return DeepgramResponse::words(reply);
}

QCoro::Task<Result<QList<CaptionWord>>> transcribeChunks(DeepgramClient client,
                                                         QList<AudioChunker::Chunk> chunks)
{
    QList<CaptionWord> words;
    for (qsizetype i = 0; i < chunks.size(); ++i) {
        CO_TRY_LET(QList<CaptionWord> chunkWords, co_await transcribeChunk(client, chunks[i]));
        for (CaptionWord word : chunkWords) {
            // Each reply counts from its own chunk's start, so the offset moves the word onto the
            // file's clock: 2.5 s in a chunk at offset 600 becomes 602.5 s.
            word.start += chunks[i].offset;
            word.end += chunks[i].offset;
            words.append(word);
        }
    }
    co_return words;
}

QCoro::Task<Result<QList<CaptionWord>>> transcribeFile(DeepgramClient client, QString audioFile)
{
    // Opening runs on the probe pool; awaiting it leaves the calling thread's event loop free.
    QFuture<Result<std::shared_ptr<const av::Asset>>> opening
        = QtConcurrent::run(&probePool(), &av::Asset::open, audioFile);
    CO_TRY_LET(const std::shared_ptr<const av::Asset> asset, co_await opening);
    const double duration = asset->duration().seconds();
    if (!std::isfinite(duration) || duration <= 0)
        co_return DeepgramError::noAudio();
    CO_TRY_LET(const QList<AudioChunker::Chunk> chunks,
               co_await AudioChunker::chunks(audioFile, client.chunkSeconds));
    // Kept as a Result rather than unwrapped with CO_TRY_LET, which would return on failure before
    // the chunk files are removed.
    const Result<QList<CaptionWord>> words = co_await transcribeChunks(client, chunks);
    AudioChunker::remove(chunks);
    if (!words)
        co_return words.error();
    if (words->isEmpty())
        co_return DeepgramError::noWords();
    co_return *words;
}

} // namespace

QCoro::Task<Result<QList<CaptionWord>>> DeepgramClient::transcribe(QString audioFile) const
{
    // The client is copied into the coroutine of transcribeFile(), so the task does not depend on
    // this object staying alive.
    return transcribeFile(*this, std::move(audioFile));
}

QList<std::pair<QString, QString>> DeepgramClient::queryItems() const
{
    QList<std::pair<QString, QString>> items {
        {QStringLiteral("model"), model},
        {QStringLiteral("smart_format"), QStringLiteral("true")},
        {QStringLiteral("punctuate"), QStringLiteral("true")},
    };
    if (const QString trimmed = trimmedSpacesAndTabs(language); !trimmed.isEmpty())
        items.append({QStringLiteral("language"), trimmed});
    // The test is on the prefix, so longer model names that begin with nova-3 also get "keyterm".
    const QString keywordName
        = model.startsWith(QLatin1String("nova-3")) ? QStringLiteral("keyterm") : QStringLiteral("keywords");
    for (const QString &keyword : keywords) {
        if (const QString trimmed = trimmedSpacesAndTabs(keyword); !trimmed.isEmpty())
            items.append({keywordName, trimmed});
    }
    return items;
}

QString DeepgramClient::units(double minutes)
{
    // Less than a second is raised to 1/60 minute: 0.2 s gives "0.02" where plain rounding would
    // give "0.00". A 600 s chunk gives "10.00".
    return QString::asprintf("%.2f", std::max(minutes, 1.0 / 60.0));
}

QuenloRequest DeepgramClient::request(QByteArray audio, double minutes) const
{
    QStringList query;
    // Values are encoded before they are joined, so a keyword such as R&D goes out as R%26D and
    // cannot split the query. StrictMode below then takes the text as already encoded.
    for (const auto &[name, value] : queryItems())
        query.append(name + QLatin1Char('=') + QString::fromLatin1(QUrl::toPercentEncoding(value)));
    QUrl url = QuenloAPI::endpoint(QStringLiteral("ai/deepgram/listen"));
    if (url.isValid())
        url.setQuery(query.join(QLatin1Char('&')), QUrl::StrictMode);
    QuenloRequest prepared {QuenloClient {token}.request(url, timeout), "POST", std::move(audio)};
    prepared.request.setRawHeader("Content-Type", "audio/mp4");
    prepared.request.setRawHeader("X-Quenlo-Units", units(minutes).toUtf8());
    return prepared;
}
