/*
 * Draws SVG symbols as single-colour bitmaps in layers: shape renders the file and whitens it,
 * image tints that and keeps the result, and pixmap and icon convert it for widgets. A failure
 * travels up as a null image, which each layer passes on. Sizes are in points until shape
 * multiplies them by the scale; the scale is then set as the device pixel ratio, so the bitmap
 * paints at its size in points.
 */
#include "Icons.h"

#include "Palette.h"
#include "ResourceFolders.h"
#include "platform/desktop/SymbolNames.h"

#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>

#include <cmath>

namespace kit::Icons {

namespace {

QString iconPath(const QString &file, const QStringList &folders)
{
    // The first folder holding the file wins, so the order of the list matters. An empty result
    // leaves the renderer in shape invalid.
    for (const QString &folder : folders) {
        const QString path = folder + QStringLiteral("/Icons/") + file;
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QImage filled(QImage image, const QColor &colour)
{
    if (image.isNull())
        return image;
    QPainter painter(&image);
    // SourceIn keeps the image's alpha and replaces its colour, so an edge pixel half covered
    // before stays half covered under an opaque colour.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), colour);
    return image;
}

} // namespace

QImage shape(QStringView symbol, QSizeF points, double scale, const QStringList &folders)
{
    const std::optional<QString> file = symbolFile(symbol);
    // Written as !(x > 0) so that a NaN is turned away along with zero and negative sizes.
    if (!file || !(scale > 0) || !(points.width() > 0) || !(points.height() > 0))
        return {};
    QSvgRenderer renderer(iconPath(*file, folders));
    if (!renderer.isValid())
        return {};
    // Rounded up so no part of a pixel is lost: 13 points at a scale of 1.25 is 16.25, giving 17
    // pixels.
    const QSize pixels(int(std::ceil(points.width() * scale)), int(std::ceil(points.height() * scale)));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    // Painting must end before the image is copied and replaced below.
    painter.end();
    // The icons draw in their "currentColor", black here; only their shape is kept.
    image = filled(image, colour(Colour::bright));
    image.setDevicePixelRatio(scale);
    return image;
}

QImage shape(QStringView symbol, QSizeF points, double scale)
{
    return shape(symbol, points, scale, resourceFolders());
}

QImage image(QStringView symbol, QSizeF points, const QColor &tint, double scale)
{
    // Entries are not evicted and nothing locks the table, hence the main thread rule. Null images
    // are kept too, so a symbol that failed once is not looked up again.
    static QHash<QString, QImage> kept;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(symbol)
                            .arg(points.width())
                            .arg(points.height())
                            .arg(tint.name(QColor::HexArgb))
                            .arg(scale);
    if (const auto found = kept.constFind(key); found != kept.cend())
        return *found;
    QImage drawn = filled(shape(symbol, points, scale), tint);
    if (!drawn.isNull())
        drawn.setDevicePixelRatio(scale);
    kept.insert(key, drawn);
    return drawn;
}

QPixmap pixmap(QStringView symbol, double points, const QColor &tint, double scale)
{
    const QImage drawn = image(symbol, QSizeF(points, points), tint, scale);
    if (drawn.isNull())
        return {};
    QPixmap result = QPixmap::fromImage(drawn);
    result.setDevicePixelRatio(scale);
    return result;
}

QIcon icon(QStringView symbol, double points, const QColor &tint)
{
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QPixmap drawn = pixmap(symbol, points, tint, scale);
    return drawn.isNull() ? QIcon() : QIcon(drawn);
}

QPixmap appMark(int points, double scale)
{
    QPixmap mark(QSize(points, points) * scale);
    // With the ratio set before the painter opens, the drawing below is in points. At 100 points
    // the square runs from 6 to 94 with corners of radius 22.
    mark.setDevicePixelRatio(scale);
    mark.fill(Qt::transparent);
    QPainter painter(&mark);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF square(points * 0.06, points * 0.06, points * 0.88, points * 0.88);
    // The mark's own gradient, from a lighter accent to violet.
    QLinearGradient gradient(square.topLeft(), square.bottomRight());
    gradient.setColorAt(0, QColor(0x5b, 0x9c, 0xff));
    gradient.setColorAt(1, QColor(0x7b, 0x4d, 0xf2));
    QPainterPath outline;
    outline.addRoundedRect(square, points * 0.22, points * 0.22);
    painter.fillPath(outline, gradient);
    // Whole-number division: 25 points gives a film 12 wide, and dividing by 2.0 below still
    // centres it, at 6.5.
    const int inner = points / 2;
    const QPixmap film = pixmap(u"film", inner, colour(Colour::bright), scale);
    if (!film.isNull())
        painter.drawPixmap(QPointF((points - inner) / 2.0, (points - inner) / 2.0), film);
    return mark;
}

} // namespace kit::Icons
