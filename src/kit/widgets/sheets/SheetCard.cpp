/*
 * Shapes and paints a window as a rounded card, using one rectangle and one radius for both, so
 * the border drawn follows the edge that the mask leaves.
 */
#include "kit/widgets/sheets/SheetCard.h"

#include "kit/Palette.h"
#include "kit/Spacing.h"
#include "kit/Surfaces.h"

#include <QPainter>
#include <QPainterPath>
#include <QWidget>

namespace kit {

void maskAsCard(QWidget &window)
{
    QPainterPath card;
    card.addRoundedRect(QRectF(window.rect()), Spacing::radiusSheet, Spacing::radiusSheet);
    window.setMask(QRegion(card.toFillPolygon().toPolygon()));
}

void paintSheetCard(QWidget &window)
{
    QPainter painter(&window);
    paintCard(painter, QRectF(window.rect()), Spacing::radiusSheet, colour(Colour::window),
              colour(Colour::border));
}

} // namespace kit
