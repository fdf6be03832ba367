/*
 * Builds pixel-sized fonts and recolours a label through a copy of its palette, leaving the other
 * roles alone.
 */
#include "ViewText.h"

#include <QLabel>

QFont pixelFont(int pixels, QFont::Weight weight)
{
    QFont font;
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

void tint(QLabel *label, const QColor &colour)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}
