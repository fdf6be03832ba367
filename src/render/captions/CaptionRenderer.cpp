/*
 * Draws styled text into bitmaps and keeps them in a cache. A request is checked, looked up, and
 * on a miss measured, laid out and painted in the order box, shadow, outline, letters; render then
 * adds the place in the video. A second cache holds brightened linear copies for extended range.
 * Both share one lock that is not held while drawing, so two threads may draw the same text, and
 * the one that stores first supplies the bitmap for both.
 */
#include "render/captions/CaptionRenderer.h"

#include "kit/DocumentColour.h"

#include "render/captions/AlphaBlur.h"
#include "render/captions/CaptionTextLayout.h"
#include "styles/CaptionFont.h"

#include <QCache>
#include <QColorSpace>
#include <QFloat16>
#include <QMutex>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

struct BitmapKey
{
    CaptionStyle style;
    int width = 0;
    int height = 0;
    double sizeScale = 0;
    QString text;

    bool operator==(const BitmapKey &) const = default;
};

size_t qHash(const BitmapKey &key, size_t seed = 0)
{
    return qHashMulti(seed, key.style, key.width, key.height, key.sizeScale, key.text);
}

struct ExtendedCopy
{
    QImage copy;
};

// Lookups need the lock too, because QCache moves a found entry to the front of its order of use.
QMutex cacheLock;

QCache<BitmapKey, CaptionRenderer::Bitmap> &bitmapCache()
{
    // Entries are inserted at the default cost of 1, so the limit counts bitmaps, and the least
    // recently used goes first.
    static QCache<BitmapKey, CaptionRenderer::Bitmap> cache(300);
    return cache;
}

QCache<QPair<qint64, double>, ExtendedCopy> &extendedCache()
{
    static QCache<QPair<qint64, double>, ExtendedCopy> cache(120);
    return cache;
}

// Sizes read from a style come from files and tools: anything not a finite positive number is 0.
double measure(double value)
{
    return std::isfinite(value) && value > 0 ? value : 0;
}

// Everything one drawing needs, in pixels of the bitmap.
struct Measures
{
    double scale = 0;
    double pad = 0;
    double stroke = 0;
    double blur = 0;
    bool shadow = false;
    bool box = false;
    // Clear border around the box that leaves room for the shadow's blur and the outline.
    double margin = 0;
    double wrapWidth = 0;
};

Measures measuresOf(const CaptionStyle &style, const QSizeF &videoSize, double sizeScale)
{
    Measures m;
    // Style sizes are meant for a video 1080 on its shorter side. At 1280x720 and a size scale of
    // 1 the scale is 0.667, so a padding of 12 becomes 8 pixels.
    m.scale = sizeScale * std::min(videoSize.width(), videoSize.height()) / 1080;
    // Nothing wider than the largest bitmap can show; capping keeps the arithmetic finite.
    const double side = CaptionRenderer::maximumSide(videoSize);
    m.pad = std::min(measure(m.scale * style.padding), side);
    m.stroke = style.outlineEnabled ? std::min(measure(m.scale * style.strokeWidth), side) : 0;
    m.shadow = style.shadowEnabled && style.shadowOpacity > 0;
    m.blur = m.shadow ? std::min(measure(m.scale * style.shadowRadius), side) : 0;
    m.box = style.backgroundEnabled && style.backgroundColor.alpha > 0.005;
    m.margin = std::ceil(m.blur + m.stroke + 2);
    // Padding counts against the allowed width: 1920 wide with a fraction of 0.8 and a padding of
    // 20 leaves 1496. The test for not-a-number is needed because clamp would let one through.
    const double wrap = sizeScale * videoSize.width() * style.maxWidthFraction - 2 * m.pad;
    m.wrapWidth
        = std::clamp(std::isnan(wrap) ? 40.0 : wrap, 40.0, double(CaptionRenderer::maximumSide(videoSize)));
    return m;
}

// The shadow: the text's alpha, blurred, in black at the style's opacity, 2 x scale pixels lower.
void drawShadow(QPainter &painter, const CaptionTextLayout &layout, const CaptionStyle &style,
                const Measures &m, const QRectF &textRect, QSize size)
{
    QImage alpha(size, QImage::Format_Alpha8);
    alpha.fill(0);
    {
        // The inner scope ends this painter before the blur writes to the same image.
        QPainter mask(&alpha);
        mask.setRenderHint(QPainter::TextAntialiasing);
        // Only alpha is stored, so half-transparent text casts a weaker shadow.
        mask.setPen(QColor(0, 0, 0, kit::documentColour(style.textColor).alpha()));
        layout.draw(mask, textRect.topLeft() + QPointF(0, 2 * m.scale), textRect.width(), size.height());
    }
    // The blur radius is twice the sigma: a radius of 8 blurs with 4, and one below 1 pixel does
    // not blur at all.
    blurAlpha(alpha, m.blur / 2);
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    const double opacity = std::min(style.shadowOpacity, 1.0);
    for (int y = 0; y < size.height(); ++y) {
        const uchar *from = alpha.constScanLine(y);
        auto *to = reinterpret_cast<QRgb *>(shadow.scanLine(y));
        // Black needs no premultiplying, so only alpha varies: 255 at an opacity of 0.35 gives 89.
        // The cap at 1 above keeps the result within a byte.
        for (int x = 0; x < size.width(); ++x)
            to[x] = qRgba(0, 0, 0, int(from[x] * opacity + 0.5));
    }
    painter.drawImage(0, 0, shadow);
}

QFont fontOf(const CaptionStyle &style, double scale)
{
    QFont font = nsFont(style, scale);
    if (style.letterSpacing != 0 && std::isfinite(style.letterSpacing))
        font.setLetterSpacing(QFont::AbsoluteSpacing, scale * style.letterSpacing);
    return font;
}

// The text as it is laid out on a canvas of 1080 on its shorter side, drawn to the size of this
// one. Laid out at each size, a text would differ from one size to the next: font sizes are whole
// pixels, so a line fills otherwise against its wrap width, and a face that picks its letters by
// the letters before them (a handwritten one) starts each line with others once a line break
// interrupts the text. The preview, stills and exports of every size show the same lines of the
// same letters.
CaptionTextLayout laidOut(const QString &text, const CaptionStyle &style, const QSizeF &videoSize,
                          double sizeScale, const Measures &m)
{
    const double shorter = std::min(videoSize.width(), videoSize.height());
    // A side of zero or not a number also goes this way, which avoids dividing by it.
    if (shorter == 1080 || !(shorter > 0))
        return CaptionTextLayout(text, fontOf(style, m.scale), m.wrapWidth);
    // A 1280x720 video is measured as 1920x1080, and the layout gets 0.667 to shrink the result.
    const Measures reference = measuresOf(style, videoSize * (1080 / shorter), sizeScale);
    return CaptionTextLayout(text, fontOf(style, reference.scale), reference.wrapWidth, shorter / 1080);
}

QImage draw(const QString &text, const CaptionStyle &style, const QSizeF &videoSize, double sizeScale,
            double &margin)
{
    const Measures m = measuresOf(style, videoSize, sizeScale);
    const CaptionTextLayout layout = laidOut(text, style, videoSize, sizeScale, m);
    const double textW = std::ceil(layout.measuredSize().width()) + 2;
    const double textH = std::ceil(layout.measuredSize().height());
    const double inset = m.pad + m.margin;
    const double side = CaptionRenderer::maximumSide(videoSize);
    // Text measuring 600 by 80 with a padding of 20 and a margin of 10 makes a bitmap of 662 by
    // 140.
    const double width = std::min(std::ceil(2 * inset + textW), side);
    const double height = std::min(std::ceil(2 * inset + textH), side);
    if (!(width >= 1) || !(height >= 1))
        return {};

    const QSize size {int(width), int(height)};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.setColorSpace(QColorSpace::SRgb);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const QRectF textRect(inset, inset, textW, textH);
    if (m.box) {
        QPainterPath box;
        const double radius = measure(m.scale * style.cornerRadius);
        box.addRoundedRect(QRectF(m.margin, m.margin, width - 2 * m.margin, height - 2 * m.margin), radius,
                           radius);
        painter.fillPath(box, kit::documentColour(style.backgroundColor));
    }
    if (m.shadow)
        drawShadow(painter, layout, style, m, textRect, size);
    if (m.stroke > 0) {
        // The pen is centred on the letters' edge, so it is twice the outline's width; the inner
        // half is covered by the letters painted afterwards.
        const QPen pen(kit::documentColour(style.strokeColor), 2 * m.stroke, Qt::SolidLine, Qt::RoundCap,
                       Qt::RoundJoin);
        painter.strokePath(layout.outline(textRect.topLeft(), textW, height), pen);
    }
    painter.setPen(kit::documentColour(style.textColor));
    layout.draw(painter, textRect.topLeft(), textW, height);
    margin = m.margin;
    return image;
}

double srgbToLinear(float v)
{
    return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

// The source is converted to unpremultiplied floats because the curve must act on the plain
// colour; alpha is multiplied in afterwards. Opaque white at a gain of 2 is stored as 2.0, which
// half floats can hold. An empty result means a conversion or an allocation failed.
QImage extendedCopy(const QImage &image, double gain)
{
    const QImage source = image.convertToFormat(QImage::Format_RGBA32FPx4);
    QImage copy(source.size(), QImage::Format_RGBA16FPx4_Premultiplied);
    if (source.isNull() || copy.isNull())
        return {};
    for (int y = 0; y < source.height(); ++y) {
        const auto *from = reinterpret_cast<const float *>(source.constScanLine(y));
        auto *to = reinterpret_cast<qfloat16 *>(copy.scanLine(y));
        for (int x = 0; x < source.width(); ++x, from += 4, to += 4) {
            const float a = from[3];
            for (int c = 0; c < 3; ++c)
                to[c] = qfloat16(float(srgbToLinear(from[c]) * gain * a));
            to[3] = qfloat16(a);
        }
    }
    copy.setColorSpace(QColorSpace::SRgbLinear);
    return copy;
}

} // namespace

int CaptionRenderer::maximumSide(const QSizeF &videoSize)
{
    const double longer = std::max(videoSize.width(), videoSize.height());
    // Four times the longer side, from 1 to 16384: 1920 gives 7680, while 7680 is capped. A size
    // that is not finite gets the upper limit.
    return int(std::clamp(std::isfinite(longer) ? 4 * longer : 16384.0, 1.0, 16384.0));
}

std::optional<CaptionRenderer::Bitmap> CaptionRenderer::bitmap(const QString &text, const CaptionStyle &style,
                                                               const QSizeF &videoSize, double sizeScale)
{
    const double w = videoSize.width();
    const double h = videoSize.height();
    if (!(w > 1 && h > 1 && std::isfinite(w) && std::isfinite(h))
        || !(sizeScale > 0 && std::isfinite(sizeScale)))
        return std::nullopt;
    // Capitals are made before the key, so with an uppercase style "Hi" and "HI" share one bitmap.
    const QString drawn = style.uppercase ? text.toUpper() : text;
    if (drawn.trimmed().isEmpty())
        return std::nullopt;
    const BitmapKey key {style, int(w), int(h), sizeScale, drawn};
    // A style with a number that is not a number (from a bad file) makes a key unequal to itself:
    // the cache could never find it again, nor drop it without erasing a wrong entry of its table.
    const bool cacheable = key == key;
    if (cacheable) {
        QMutexLocker locker(&cacheLock);
        // Copied out while locked, since another thread's insert may delete the entry later.
        if (const Bitmap *cached = bitmapCache().object(key))
            return *cached;
    }
    double margin = 0;
    const QImage image = draw(drawn, style, videoSize, sizeScale, margin);
    if (image.isNull())
        return std::nullopt;
    if (!cacheable)
        return Bitmap {image, QSizeF(image.size()), margin};
    QMutexLocker locker(&cacheLock);
    // Another thread may have stored the same text meanwhile. Returning its image keeps one cache
    // key per bitmap, which caches keyed by it rely on for hits.
    if (const Bitmap *cached = bitmapCache().object(key))
        return *cached;
    auto *made = new Bitmap {image, QSizeF(image.size()), margin};
    // Copied before the insert, after which the cache owns the object and may delete it.
    const Bitmap result = *made;
    bitmapCache().insert(key, made);
    return result;
}

std::optional<CaptionRenderer::Placement> CaptionRenderer::render(const QString &text,
                                                                  const CaptionStyle &style,
                                                                  const CaptionPlacement &placement,
                                                                  const QSizeF &videoSize)
{
    const std::optional<Bitmap> drawn = bitmap(text, style, videoSize, 1);
    if (!drawn)
        return std::nullopt;
    const double w = drawn->size.width();
    const double h = drawn->size.height();
    const double W = videoSize.width();
    const double H = videoSize.height();
    double y = 0;
    // The margin is taken out so that the visible block, not its clear border, meets the position.
    // With a height of 1080 and a margin of 11, top gives 151; bottom with an offset of 0.1 and a
    // bitmap 120 high gives 863, which puts the block's lower edge at 972.
    switch (placement.position) {
    case CaptionPosition::top:
        y = 0.15 * H - drawn->margin;
        break;
    case CaptionPosition::center:
        y = (H - h) / 2;
        break;
    case CaptionPosition::bottom:
        y = H - placement.verticalOffset * H - h + drawn->margin;
        break;
    }
    return Placement {drawn->image, QRectF(roundPixel((W - w) / 2), roundPixel(y), w, h), drawn->margin};
}

QImage CaptionRenderer::extendedRangeImage(const QImage &image, double gain)
{
    const QPair<qint64, double> key(image.cacheKey(), gain);
    {
        QMutexLocker locker(&cacheLock);
        if (const ExtendedCopy *cached = extendedCache().object(key))
            return cached->copy;
    }
    const QImage copy = extendedCopy(image, gain);
    // On failure the caller gets the unbrightened original, and nothing is cached, so the next
    // call tries again.
    if (copy.isNull())
        return image;
    QMutexLocker locker(&cacheLock);
    if (const ExtendedCopy *cached = extendedCache().object(key))
        return cached->copy;
    extendedCache().insert(key, new ExtendedCopy {copy});
    return copy;
}
