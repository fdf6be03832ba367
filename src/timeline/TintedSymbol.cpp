/*
 * Hands the request on to the icon kit unchanged.
 */
#include "TintedSymbol.h"

#include "kit/Icons.h"

namespace timeline {

QImage tintedSymbol(QStringView symbol, QSizeF points, const QColor &colour, double scale)
{
    return kit::Icons::image(symbol, points, colour, scale);
}

} // namespace timeline
