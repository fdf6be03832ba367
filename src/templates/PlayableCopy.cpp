/*
 * Finds out whether a downloaded reel can be played and uses ffmpeg to make the copies that are
 * needed. Both videoCodec() and length() open the file through probe(), away from the awaiting
 * thread. ensurePlayable() converts a reel with an unlisted codec and puts the result in its
 * place, so a failed conversion is an error. proxy() makes a smaller copy beside the reel and
 * falls back to the reel itself, since the copy is only a convenience. Both conversions share the
 * same argument builders.
 */
#include "ReelDownloader.h"

#include "model/Try.h"
#include "platform/av/media/Asset.h"
#include "render/media/ProbePool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QtConcurrent>

#include <QCoroFuture>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace ReelDownloader {

namespace {

// The video codes this program plays, compared lower-cased.
const QSet<QString> kPlayableCodecs {QStringLiteral("avc1"), QStringLiteral("hvc1"), QStringLiteral("hev1"),
                                     QStringLiteral("mp4v"), QStringLiteral("apch"), QStringLiteral("apcn"),
                                     QStringLiteral("apcs"), QStringLiteral("apco"), QStringLiteral("ap4h"),
                                     QStringLiteral("jpeg"), QStringLiteral("dvh1"), QStringLiteral("dvhe")};

// Opening happens on the probe pool, so the awaiting thread is free meanwhile. The error of a
// failed opening is dropped and callers see only a null pointer.
QCoro::Task<std::shared_ptr<const av::Asset>> probe(QString file)
{
    QFuture<Result<std::shared_ptr<const av::Asset>>> opening
        = QtConcurrent::run(&probePool(), &av::Asset::open, file);
    const Result<std::shared_ptr<const av::Asset>> asset = co_await opening;
    co_return asset ? asset.value() : nullptr;
}

// `file` beside itself with its extension replaced by `ending` ("-h264.mp4", ".mp4").
QString sibling(const QString &file, const QString &ending)
{
    // completeBaseName() cuts only the last extension: "reel.v2.webm" with "-h264.mp4" becomes
    // "reel.v2-h264.mp4" in the same folder.
    const QFileInfo info(file);
    return info.dir().filePath(info.completeBaseName() + ending);
}

// The threads ffmpeg's decoder and its encoder may each use: one fewer than the computer's cores.
// At full width a conversion keeps every core busy, and the main thread waits for one each time
// it wakes.
QString converterThreads()
{
    // Eight cores give 7. The floor of 1 matters on a single core, because ffmpeg reads 0 as leave
    // to choose the number itself.
    return QString::number(std::max(1, QThread::idealThreadCount() - 1));
}

// These must follow the input arguments: ffmpeg applies options to the next file named, so here
// they shape the output, which comes last. A lower `crf` means better quality and a larger file.
// The yuv420p format is the one players widely support, and faststart moves the index to the front
// of the file.
QStringList encoderArguments(const QString &crf, const QString &audioRate, const QString &output)
{
    return {QStringLiteral("-threads"),
            converterThreads(),
            QStringLiteral("-c:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-preset"),
            QStringLiteral("veryfast"),
            QStringLiteral("-crf"),
            crf,
            QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"),
            QStringLiteral("-movflags"),
            QStringLiteral("+faststart"),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-b:a"),
            audioRate,
            output};
}

// Placed before "-i", the thread count applies to the decoder. "-y" overwrites without a question
// that nobody could answer, and "-v error" limits standard error to real errors, which
// ensurePlayable() quotes in its message.
QStringList inputArguments(const QString &input)
{
    return {QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-y"),
            QStringLiteral("-threads"),
            converterThreads(),
            QStringLiteral("-i"),
            input};
}

// Puts the converted copy in the target's place first, so a failure never leaves the reel nowhere;
// only then is an input of another name deleted.
Result<QString> replaceInput(const QString &input, const QString &converted)
{
    const QString target = sibling(input, QStringLiteral(".mp4"));
    // Both names are in one folder, so this is a plain rename, and it replaces a file already at
    // the target. For "reel.webm", "reel-h264.mp4" becomes "reel.mp4".
    if (std::rename(QFile::encodeName(converted).constData(), QFile::encodeName(target).constData()) != 0)
        return Error {QStringLiteral("The converted reel could not be moved to %1.").arg(target)};
    // When the input was itself "reel.mp4", the rename has already replaced it, and removing that
    // path would delete the new copy.
    if (QFileInfo(input).absoluteFilePath() != QFileInfo(target).absoluteFilePath())
        QFile::remove(input);
    return target;
}

} // namespace

QCoro::Task<std::optional<QString>> videoCodec(QString file)
{
    const std::shared_ptr<const av::Asset> asset = co_await probe(file);
    const std::optional<av::AssetTrack> video
        = asset ? asset->firstTrack(av::TrackType::video) : std::nullopt;
    // A file that cannot be opened and one without a video track give the same empty result.
    if (!video)
        co_return std::nullopt;
    co_return video->fourCharacterCode();
}

QCoro::Task<std::optional<double>> length(QString file)
{
    const std::shared_ptr<const av::Asset> asset = co_await probe(file);
    // A failed opening counts as 0 seconds, so the test below covers it together with empty files
    // and durations that are not finite.
    const double seconds = asset ? asset->duration().seconds() : 0;
    if (!std::isfinite(seconds) || seconds <= 0)
        co_return std::nullopt;
    co_return seconds;
}

QCoro::Task<Result<QString>> ensurePlayable(QString file, Log log, ChildGroups children, std::stop_token stop)
{
    const std::optional<QString> codec = co_await videoCodec(file);
    // An unknown codec is not an error here: with nothing to convert from, the file is handed back
    // unchanged. The lookup is lower-cased to match the set, so "AVC1" counts as playable.
    if (!codec || kPlayableCodecs.contains(codec->toLower()))
        co_return file;
    const std::optional<QString> ffmpeg = co_await locateInBackground(QStringLiteral("ffmpeg"));
    if (!ffmpeg)
        co_return Error {QStringLiteral("The reel came as %1 video, which this computer cannot play. Install "
                                        "ffmpeg (sudo apt install ffmpeg) so it can be converted.")
                             .arg(*codec)};
    log(QStringLiteral("Converting %1 video to H.264").arg(*codec));
    const QString converted = sibling(file, QStringLiteral("-h264.mp4"));
    // Clears any leftover of an earlier run, so the file found after the conversion must come from
    // this one.
    QFile::remove(converted);
    CO_TRY_LET(const Output output,
               co_await run(*ffmpeg,
                            inputArguments(file)
                                + encoderArguments(QStringLiteral("20"), QStringLiteral("160k"), converted),
                            std::move(children), stop));
    // Success needs both a zero exit status and an output file; otherwise the original is left as
    // it was.
    if (output.status != 0 || !QFileInfo(converted).isFile())
        co_return Error {QStringLiteral("ffmpeg could not convert the reel: ")
                         + QString::fromUtf8(output.standardError).trimmed()};
    // The returned path can differ from `file`, which may no longer exist, so callers must go on
    // with the result.
    co_return replaceInput(file, converted);
}

// Has no error to report: whatever goes wrong, the caller gets `file` back and can carry on with
// it. The original is not changed or removed, so after a success both files exist.
QCoro::Task<QString> proxy(QString file, int maxHeight, Log log, ChildGroups children, std::stop_token stop)
{
    const std::optional<QString> ffmpeg = co_await locateInBackground(QStringLiteral("ffmpeg"));
    if (!ffmpeg)
        co_return file;
    const QString copy = sibling(file, QStringLiteral("-analysis.mp4"));
    QFile::remove(copy);
    log(QStringLiteral("Making a small copy for the analysis"));
    // The height is capped but not raised: with a limit of 640, a 1080x1920 reel becomes 360x640,
    // and one 480 high keeps its height. "-2" derives the width from the aspect ratio and makes it
    // even, as yuv420p needs. The inner quotes stop ffmpeg from reading the comma as the start of
    // another filter.
    const QStringList scale {QStringLiteral("-vf"), QStringLiteral("scale=-2:'min(%1,ih)'").arg(maxHeight)};
    const Result<Output> output = co_await run(
        *ffmpeg,
        inputArguments(file) + scale + encoderArguments(QStringLiteral("28"), QStringLiteral("96k"), copy),
        std::move(children), stop);
    if (!output || output->status != 0 || !QFileInfo(copy).isFile())
        co_return file;
    co_return copy;
}

} // namespace ReelDownloader
