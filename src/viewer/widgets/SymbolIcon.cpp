#include "SymbolIcon.h"

#include "styles/SymbolImage.h"

#include <QGuiApplication>
#include <QPainter>

QIcon symbolIcon(QStringView symbol, QSizeF points, double opacity)
{
    const double scale = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
    const QImage shape = symbolImage(symbol, points, scale);
    if (shape.isNull())
        return {};
    QImage faded(shape.size(), QImage::Format_ARGB32_Premultiplied);
    faded.fill(Qt::transparent);
    faded.setDevicePixelRatio(scale);
    QPainter painter(&faded);
    painter.setOpacity(opacity);
    painter.drawImage(QPointF(), shape);
    painter.end();
    return QIcon(QPixmap::fromImage(faded));
}
