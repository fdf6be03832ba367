/*
 * Tints the symbol's image white, with the opacity as its alpha, at the application's device pixel
 * ratio, or 1 without a QGuiApplication.
 */
#include "SymbolIcon.h"

#include "styles/SymbolImage.h"

#include <QGuiApplication>

QIcon symbolIcon(QStringView symbol, QSizeF points, double opacity)
{
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QImage shape = tintedSymbolImage(symbol, points, QColor::fromRgbF(1, 1, 1, float(opacity)), scale);
    if (shape.isNull())
        return {};
    return QIcon(QPixmap::fromImage(shape));
}
