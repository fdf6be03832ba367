/*
 * Decodes a photo from a descriptor that is opened once and held throughout. decodeImage opens the
 * file, picks libheif or Qt by the file name's suffix, and returns nothing on failure. Both routes
 * check the stated pixel count against maxSourcePixels before they decode, and both take their
 * final size from boundedSize. They differ in when they shrink: Qt's reader is given the target
 * size before it reads, while the libheif route decodes in full and scales afterwards.
 */
#include "platform/av/media/ImageDecoder.h"

#include <QFileInfo>
#include <QImageReader>

#include "platform/av/media/HeifLibrary.h"
#include "platform/files/FileDescriptor.h"
#include "platform/files/RegularFile.h"

#include <memory>

namespace av {

namespace {

// HEIF containers (HEIC and AVIF photos), which Qt's readers here cannot open.
bool isHeif(const QString &path)
{
    // The name decides, not the content: a HEIC photo named .jpg goes to Qt's reader.
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QLatin1String("heic") || suffix == QLatin1String("heif")
        || suffix == QLatin1String("hif") || suffix == QLatin1String("avif");
}

// Made only once heifFunctions() has given a table.
template<class T, auto HeifFunctions::*release> struct HeifDeleter
{
    // unique_ptr does not call its deleter for a null pointer, so a failed allocation needs no
    // check here.
    void operator()(T *object) const { (heifFunctions()->*release)(object); }
};
using HeifContext
    = std::unique_ptr<heif_context, HeifDeleter<heif_context, &HeifFunctions::heif_context_free>>;
using HeifHandle = std::unique_ptr<heif_image_handle,
                                   HeifDeleter<heif_image_handle, &HeifFunctions::heif_image_handle_release>>;
using HeifImage = std::unique_ptr<heif_image, HeifDeleter<heif_image, &HeifFunctions::heif_image_release>>;

// `path` names a held descriptor (RegularFile::heldPath).
std::optional<QImage> decodeHeif(const QByteArray &path, int maxPixel)
{
    const HeifFunctions *heif = heifFunctions();
    if (!heif)
        return std::nullopt;
    HeifContext context(heif->heif_context_alloc());
    if (!context)
        return std::nullopt;
    if (heif->heif_context_read_from_file(context.get(), path.constData(), nullptr).code != heif_error_Ok)
        return std::nullopt;
    heif_image_handle *rawHandle = nullptr;
    if (heif->heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return std::nullopt;
    const HeifHandle handle(rawHandle);
    // Widened before multiplying, as 60000 x 60000 is 3.6 billion and would overflow an int.
    const qint64 pixels = qint64(heif->heif_image_handle_get_width(rawHandle))
        * heif->heif_image_handle_get_height(rawHandle);
    // Must come before heif_decode_image, which allocates the full picture.
    if (pixels <= 0 || pixels > maxSourcePixels)
        return std::nullopt;
    // libheif applies the file's rotation and mirroring while decoding.
    heif_image *rawImage = nullptr;
    if (heif->heif_decode_image(rawHandle, &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA,
                                nullptr)
            .code
        != heif_error_Ok)
        return std::nullopt;
    const HeifImage image(rawImage);
    int stride = 0;
    // Rows may be padded, so the stride is passed on to QImage rather than taken as four times the
    // width.
    const uint8_t *data = heif->heif_image_get_plane_readonly(rawImage, heif_channel_interleaved, &stride);
    const int width = heif->heif_image_get_width(rawImage, heif_channel_interleaved);
    const int height = heif->heif_image_get_height(rawImage, heif_channel_interleaved);
    if (!data || width <= 0 || height <= 0)
        return std::nullopt;
    // This QImage constructor only wraps the plane, which is freed with `image` on return; copy()
    // gives the result pixels of its own.
    const QImage decoded = QImage(data, width, height, stride, QImage::Format_RGBA8888).copy();
    const QSize target = boundedSize(decoded.size(), maxPixel);
    // The target already has the right proportions, so the aspect ratio need not be worked out
    // again.
    return target == decoded.size() ? decoded
                                    : decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

std::optional<QImage> decodeWithQt(const FileDescriptor &held, const QString &path, int maxPixel)
{
    QFile file;
    // A QFile opened on a descriptor does not close it by default, so `held` remains the owner.
    if (!file.open(held.get(), QIODevice::ReadOnly))
        return std::nullopt;
    // The descriptor carries no file name, so the suffix is passed as the format hint.
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    reader.setAutoTransform(true);
    const QSize stored = reader.size();
    // A format whose reader cannot tell its size up front is refused too, since the limit could
    // not be checked.
    if (!stored.isValid() || qint64(stored.width()) * stored.height() > maxSourcePixels)
        return std::nullopt;
    // The stored size bounds the upright one too: orientation only swaps the sides.
    const QSize target = boundedSize(stored, maxPixel);
    // Scaling is applied before the orientation, so the target follows the stored sides: 4000x3000
    // with a limit of 1000 is read as 1000x750 and may then be turned to 750x1000.
    if (target != stored)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

QSize boundedSize(QSize size, int maxPixel)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= maxPixel || longer <= 0)
        return size;
    // For 6000x4000 and a limit of 1500 the scale is 0.25, giving 1500x1000. A very thin picture
    // keeps at least one pixel: 4000x10 at 100 would round to a height of 0 and becomes 100x1.
    const double scale = double(maxPixel) / longer;
    return QSize(std::max(1, int(std::lround(size.width() * scale))),
                 std::max(1, int(std::lround(size.height() * scale))));
}

std::optional<QSize> storedSize(const QString &path)
{
    const Result<std::unique_ptr<FileDescriptor>, int> held = RegularFile::open(path);
    QFile file;
    if (!held || !file.open((*held)->get(), QIODevice::ReadOnly))
        return std::nullopt;
    // Asking for the size does not decode the picture.
    QImageReader reader(&file, QFileInfo(path).suffix().toLatin1());
    const QSize stored = reader.size();
    return stored.isValid() ? std::optional<QSize>(stored) : std::nullopt;
}

std::optional<QImage> decodeImage(const QString &path, int maxPixel)
{
    // A pipe in the photo's place would hold the decoding thread until something writes to it.
    const Result<std::unique_ptr<FileDescriptor>, int> file = RegularFile::open(path);
    if (!file)
        return std::nullopt;
    // `file` must stay alive until the decoder returns, because the held path given to libheif
    // names its descriptor.
    return isHeif(path) ? decodeHeif(RegularFile::heldPath(**file), maxPixel)
                        : decodeWithQt(**file, path, maxPixel);
}

} // namespace av
