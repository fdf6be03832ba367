/*
 * Turns a photo, or a plain black frame, into a movie file that is kept in a cache folder and
 * found again by its name. A request works out the movie's path and returns it at once if that
 * file exists; otherwise a worker on the still pool gets the picture, writes its frames to a
 * temporary file and renames that into place. The existence of the final file is all that one
 * request learns from another, so the rename has to be the last step. When decoding fails, the
 * photo's header is read to word the reason.
 */
#include "render/media/StillRenderer.h"

#include "model/Try.h"
#include "platform/av/media/ImageDecoder.h"
#include "platform/av/writing/VideoWriter.h"
#include "render/media/ImportError.h"
#include "render/media/StillPool.h"

#include <QCoroFuture>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>
#include <QtConcurrent/QtConcurrentRun>

#include <sys/stat.h>

#include <charconv>
#include <cmath>

namespace StillRenderer {

namespace {

constexpr int moviePixels = 1920;
constexpr int framesPerSecond = 2;
constexpr int frameCount = 120;
// The name is the whole cache key here: if the black frame or the movie format changes under the
// same name, existing caches go on returning the old file.
const QString blackMovieName = QStringLiteral("black-9x16-v1.mov");

// Shortest text that reads back to the same double, always with a fractional part; positional
// (1700000000.25, not 1.70000000025e+09) except for magnitudes no file time has.
QString shortestDecimal(double value)
{
    const double magnitude = std::abs(value);
    const bool positional = magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16);
    // Within the bounds above, fixed notation needs a few dozen characters at most, so the
    // conversion cannot run out of room and its error code is not read.
    char text[400];
    const auto end = positional ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr
                                : std::to_chars(text, text + sizeof text, value).ptr;
    QString result = QString::fromLatin1(text, end - text);
    // A whole number gets ".0": 1700000000 becomes "1700000000.0". An exponent, or the "n" in
    // "inf" and "nan", leaves the text as it is.
    if (!result.contains(QLatin1Char('.')) && !result.contains(QLatin1Char('e'))
        && !result.contains(QLatin1Char('n')))
        result += QStringLiteral(".0");
    return result;
}

// "<path>|<modification seconds>|<size>|v1"; an unreadable file gives time 0.0 and size 0.
QString keyText(const QString &photoPath)
{
    struct stat info {};
    double modified = 0;
    qint64 size = 0;
    if (::stat(QFile::encodeName(photoPath).constData(), &info) == 0) {
        // Near 1.7e9 a double moves in steps of about 0.24 microseconds, so finer differences in
        // time do not reach the key.
        modified = double(info.st_mtim.tv_sec) + double(info.st_mtim.tv_nsec) / 1e9;
        size = info.st_size;
    }
    return photoPath + QLatin1Char('|') + shortestDecimal(modified) + QLatin1Char('|') + QString::number(size)
        + QStringLiteral("|v1");
}

QString cachedPath(const QString &fileName)
{
    return QDir(cacheDirectory()).filePath(fileName);
}

QImage blackFrame()
{
    QImage frame(90, 160, QImage::Format_RGB32);
    frame.fill(Qt::black);
    return frame;
}

Result<void> writeFrames(av::VideoWriter &writer, const QImage &frame)
{
    for (int i = 0; i < frameCount; ++i) {
        if (Result<void> appended = writer.append(frame, av::MediaTime(i, framesPerSecond)); !appended)
            return appended;
    }
    return writer.finish();
}

// Writes the still movie of `image` to `destination`, by way of a temporary file beside it that
// is renamed into place only once the movie is complete.
Result<void> render(const QImage &image, const QString &destination)
{
    // Clearing the lowest bit makes both sides even, which H.264 with 4:2:0 colour needs: 1081 ×
    // 721 becomes 1080 × 720. The lower bound turns a side of 1 into 2 instead of 0.
    const QSize size(std::max(image.width(), 2) & ~1, std::max(image.height(), 2) & ~1);
    QImage frame(size, QImage::Format_RGB32);
    // RGB32 has no alpha, so transparent parts of the picture come out in this black.
    frame.fill(Qt::black);
    {
        // The block ends the painter before the frame is read by the writer.
        QPainter painter(&frame);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), image);
    }
    const QFileInfo target(destination);
    // The same folder keeps the rename within one file system, and the UUID keeps two writers of
    // one movie out of each other's file.
    const QString partial = target.dir().filePath(
        QStringLiteral(".%1.%2.partial")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::WithoutBraces)));
    // The lambda's scope destroys the writer before the file is renamed or removed below.
    Result<void> written = [&]() -> Result<void> {
        TRY_LET(std::unique_ptr<av::VideoWriter> writer,
                av::VideoWriter::create(
                    {partial, QStringLiteral("mov"), QStringLiteral("libx264"), size, framesPerSecond}));
        return writeFrames(*writer, frame);
    }();
    if (written
        && ::rename(QFile::encodeName(partial).constData(), QFile::encodeName(destination).constData()) != 0)
        written = Error {QStringLiteral("Could not save %1: %2.")
                             .arg(target.fileName(), QString::fromLocal8Bit(strerror(errno)))};
    // Covers a failed write and a failed rename; if no file was created, remove just returns
    // false.
    if (!written)
        QFile::remove(partial);
    return written;
}

// Why a photo's header, as stored, refuses it, if it does.
std::optional<QString> headerRefusal(const std::optional<QSize> &stored)
{
    if (!stored)
        return QStringLiteral("It could not be read as a picture.");
    // Widened before multiplying: 50000 × 50000 is 2500000000, more than an int holds.
    if (qint64(stored->width()) * stored->height() > av::maxSourcePixels)
        return QStringLiteral(
                   "Its picture, %1 × %2 pixels, is larger than a photo may be; export it smaller first.")
            .arg(stored->width())
            .arg(stored->height());
    return std::nullopt;
}

// Why a photo gave no picture, as far as its header tells.
QString whyNotDecoded(const QString &photoPath)
{
    const std::optional<QSize> stored = av::storedSize(photoPath);
    // Past this check `stored` has a value, because headerRefusal refuses an empty one; the sizes
    // below rely on that.
    if (const std::optional<QString> refusal = headerRefusal(stored))
        return *refusal;
    return QStringLiteral(
               "Its picture, %1 × %2 pixels, could not be decoded; export it again, smaller, first.")
        .arg(stored->width())
        .arg(stored->height());
}

} // namespace

QString cacheDirectory()
{
    QString caches = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    // Without a user cache folder the movies go to the temporary folder rather than the working one.
    if (caches.isEmpty())
        caches = QDir::tempPath();
    const QString folder = QDir(caches).filePath(QStringLiteral("Vistrel/stills"));
    QDir().mkpath(folder);
    return folder;
}

QString movieFileName(const QString &photoPath)
{
    // The path is hashed as it was passed in, so two spellings of one file's path get two movies.
    const QByteArray digest
        = QCryptographicHash::hash(keyText(photoPath).toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex()) + QStringLiteral(".mov");
}

Result<void> admits(const QString &photoPath)
{
    if (const std::optional<QString> refusal = headerRefusal(av::storedSize(photoPath)))
        return ImportError {ImportError::Case::renderFailed, QUrl::fromLocalFile(photoPath), *refusal}
            .error();
    return {};
}

std::optional<QImage> loadImage(const QString &path, int maxPixel)
{
    return av::decodeImage(path, maxPixel);
}

// The path is taken by value so that the coroutine keeps its own copy while suspended, when a
// caller's string may be gone.
QCoro::Task<Result<QString>> renderedMovie(QString photoPath)
{
    const QString movie = cachedPath(movieFileName(photoPath));
    if (QFileInfo::exists(movie))
        co_return movie;
    // The future and the result are named: GCC 12 destroys temporaries of an awaited expression twice.
    QFuture<Result<QString>> rendering
        = QtConcurrent::run(&stillPool(), [photoPath, movie]() -> Result<QString> {
              const std::optional<QImage> image = loadImage(photoPath, moviePixels);
              if (!image)
                  return ImportError {ImportError::Case::renderFailed, QUrl::fromLocalFile(photoPath),
                                      whyNotDecoded(photoPath)}
                      .error();
              TRY(render(*image, movie));
              return movie;
          });
    Result<QString> result = co_await rendering;
    co_return result;
}

QCoro::Task<Result<QString>> blackMovie()
{
    const QString movie = cachedPath(blackMovieName);
    if (QFileInfo::exists(movie))
        co_return movie;
    QFuture<Result<QString>> rendering = QtConcurrent::run(&stillPool(), [movie]() -> Result<QString> {
        TRY(render(blackFrame(), movie));
        return movie;
    });
    Result<QString> result = co_await rendering;
    co_return result;
}

} // namespace StillRenderer
