#include "TintedSymbol.h"

#include "styles/SymbolImage.h"

#include <QHash>

namespace timeline {

QImage tintedSymbol(QStringView symbol, QSizeF points, const QColor &colour, double scale)
{
    static QHash<QString, QImage> cache;
    const QString key = QStringLiteral("%1|%2x%3|%4|%5")
                            .arg(symbol)
                            .arg(points.width())
                            .arg(points.height())
                            .arg(colour.name(QColor::HexArgb))
                            .arg(scale);
    if (const auto found = cache.constFind(key); found != cache.cend())
        return *found;
    const QImage image = tintedSymbolImage(symbol, points, colour, scale);
    cache.insert(key, image);
    return image;
}

} // namespace timeline
