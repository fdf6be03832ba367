/*
 * Paints the library card from a single accent: paintEvent() goes through the static paint(),
 * which callers without a card widget can use too, and tint() supplies both the fill and the
 * outline.
 */
#include "workspace/widgets/sidebar/LibraryCard.h"

#include "kit/DocumentColour.h"
#include "kit/Surfaces.h"
#include "workspace/media/LibraryLink.h"

#include <QPainter>

LibraryCard::LibraryCard(double radius, QWidget *parent)
    : QWidget(parent)
    , m_radius(radius)
{
    setObjectName(QStringLiteral("LibraryCard"));
}

QColor LibraryCard::tint(double alpha)
{
    QColor colour = kit::documentColour(LibraryLink::tint());
    // Scales the accent's own opacity instead of replacing it: an accent at 0.5 gives a fill of
    // 0.05 for `alpha` 0.10.
    colour.setAlphaF(colour.alphaF() * float(alpha));
    return colour;
}

void LibraryCard::paint(QPainter &painter, const QRectF &bounds, double radius)
{
    kit::paintCard(painter, bounds, radius, tint(0.10), tint(0.75));
}

void LibraryCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect(), m_radius);
}
