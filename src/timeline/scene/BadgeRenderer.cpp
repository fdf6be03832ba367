/*
 * Draws short texts into transparent bitmaps and keeps each result in one process-wide hash. Both
 * drawing paths first turn the scale into a usable one, then look up a key built from text or
 * percentage, size and scale, and draw only on a miss. Hint tiles are caption tiles measured
 * beforehand, so they share the same entries and the same bound.
 */
#include "timeline/scene/BadgeRenderer.h"

#include "kit/Icons.h"
#include "kit/Palette.h"
#include "kit/TypeScale.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Caption tiles and volume badges share this hash; the "cap|" and "vol|" prefixes keep their keys
// apart.
QHash<QString, Badge> &cache()
{
    static QHash<QString, Badge> badges;
    return badges;
}

const QFont &labelFont()
{
    static const QFont font = kit::font(kit::TextRole::caption, kit::Weight::medium);
    return font;
}

const QFont &percentFont()
{
    static const QFont font = kit::monoDigits(kit::TextRole::small, kit::Weight::bold);
    return font;
}

// A scale that makes a bitmap: finite and positive, else 2 as without a window.
double usable(double scale)
{
    return std::isfinite(scale) && scale > 0 ? scale : 2;
}

// A whole number of points, at least 1, from a size that may be anything.
double wholePoints(double size, double most)
{
    // NaN fails the comparison and gives 1, as does minus infinity; plus infinity gives `most`.
    if (!std::isfinite(size))
        return size > 0 ? most : 1;
    return std::clamp(std::ceil(size), 1.0, most);
}

QImage blank(QSizeF points, double scale)
{
    // Truncates to whole pixels: 15 points at scale 1.5 make 22 pixels.
    QImage image(int(points.width() * scale), int(points.height() * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be filled before anything is blended
    // onto it.
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(scale);
    return image;
}

Badge drawCaptionTile(const QString &text, QSizeF size, double scale)
{
    QImage image = blank(size, scale);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(labelFont());
    painter.setPen(kit::colour(kit::Colour::bright));
    const QFontMetricsF metrics(labelFont());
    const QString shown = metrics.elidedText(text, Qt::ElideRight, size.width(), Qt::TextSingleLine);
    const double textHeight = metrics.height();
    painter.drawText(QRectF(0, (size.height() - textHeight) / 2, size.width(), textHeight),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
    // Ended before the image is copied: copying a QImage that is still being painted on makes a
    // deep copy.
    painter.end();
    return {image, size};
}

void drawSymbol(QPainter &painter, const QImage &symbol)
{
    if (!symbol.isNull())
        painter.drawImage(QRectF(4, 3, 10, 9), symbol);
}

} // namespace

Badge BadgeRenderer::captionTile(const QString &text, double width, double height, double scale)
{
    scale = usable(scale);
    const auto whole = [](double value) { return std::isfinite(value) ? qint64(value) : 0; };
    // The multi-argument arg() replaces all places in one pass, so a "%2" inside the caption's own
    // text stays as it is.
    const QString key = QStringLiteral("cap|%1|%2|%3|%4")
                            .arg(text, QString::number(whole(width)), QString::number(whole(height)),
                                 QString::number(scale));
    if (const auto found = cache().constFind(key); found != cache().cend())
        return *found;
    // Emptied before drawing, so the new tile survives. Badges already handed out keep their
    // pixels, since QImage shares them by reference count.
    if (cache().size() > cacheBound)
        cache().clear();
    const QSizeF size(wholePoints(width, maxTileWidth), wholePoints(height, maxTileWidth));
    const Badge badge = drawCaptionTile(text, size, scale);
    cache().insert(key, badge);
    return badge;
}

Badge BadgeRenderer::hintTile(const QString &text, double scale)
{
    // The 4 spare points keep the text from being elided: 37.3 points of text ask for a tile of
    // 42.
    return captionTile(text, std::ceil(labelTextWidth(text)) + 4, 16, scale);
}

Badge BadgeRenderer::volumeBadge(int percent, double scale)
{
    scale = usable(scale);
    const QString key = QStringLiteral("vol|%1|%2").arg(percent).arg(scale);
    if (const auto found = cache().constFind(key); found != cache().cend())
        return *found;
    const QString text = QString::number(percent) + QLatin1Char('%');
    const QFontMetricsF metrics(percentFont());
    const QImage symbol = kit::Icons::shape(percent == 0 ? u"speaker.slash.fill" : u"speaker.wave.2.fill",
                                            QSizeF(10, 9), scale);
    // The symbol spans 4 to 14, so the text starts at 15; without a symbol it moves left to 4.
    // Text 22.4 points wide gives a pill of 44.
    const double symbolWidth = symbol.isNull() ? 0 : 11;
    const QSizeF size(std::ceil(metrics.horizontalAdvance(text) + symbolWidth + 10), 15);
    QImage image = blank(size, scale);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(QPointF(0, 0), size), 4, 4);
    painter.fillPath(pill, kit::colour(kit::Colour::shadow, 0.72));
    drawSymbol(painter, symbol);
    painter.setFont(percentFont());
    painter.setPen(kit::colour(kit::Colour::bright));
    // drawText at a point takes the baseline, hence the ascent on top of the centring offset.
    painter.drawText(QPointF(symbolWidth + 4, (15 - metrics.height()) / 2 + metrics.ascent()), text);
    painter.end();
    const Badge badge {image, size};
    cache().insert(key, badge);
    return badge;
}

// Measures with the very font the tiles are drawn in, so a width taken from here fits the drawn
// text.
double BadgeRenderer::labelTextWidth(const QString &text)
{
    return QFontMetricsF(labelFont()).horizontalAdvance(text);
}

qsizetype BadgeRenderer::cacheSize()
{
    return cache().size();
}
