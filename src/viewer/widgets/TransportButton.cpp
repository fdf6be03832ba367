/*
 * Sets up a flat, fixed-size tool button and renders its symbol at the widget's pixel ratio.
 */
#include "TransportButton.h"

#include "kit/Icons.h"

#include <QPixmap>

namespace {

constexpr int kSide = 28;
constexpr int kIconSide = 14;

} // namespace

TransportButton::TransportButton(const QString &name, const QString &symbol, const QString &help,
                                 QWidget *parent)
    : QToolButton(parent)
{
    setObjectName(name);
    setAutoRaise(true);
    setFixedSize(kSide, kSide);
    setIconSize(QSize(kIconSide, kIconSide));
    setToolTip(help);
    setCursor(Qt::PointingHandCursor);
    setSymbol(symbol);
}

void TransportButton::setSymbol(const QString &symbol)
{
    // TransportBar::refresh() sets the play symbol on every run, so an unchanged symbol returns
    // before anything is rendered.
    if (symbol == m_symbol)
        return;
    m_symbol = symbol;
    const double scale = devicePixelRatioF();
    QPixmap picture = QPixmap::fromImage(kit::Icons::shape(symbol, QSizeF(kIconSide, kIconSide), scale));
    // At a ratio of 2, 28 pixels then count as 14 points.
    picture.setDevicePixelRatio(scale);
    setIcon(QIcon(picture));
}
