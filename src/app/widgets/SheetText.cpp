/*
 * Makes the text labels for sheets. The two quieter variants start from label() and only lower the
 * opacity of its text colour, so they follow the palette in use.
 */
#include "SheetText.h"

#include <QLabel>

namespace {

QLabel *faded(const QString &text, int size, double opacity)
{
    QLabel *label = SheetText::label(text, size);
    QPalette palette = label->palette();
    QColor colour = palette.color(QPalette::WindowText);
    // Only the alpha changes, so the hue stays that of the palette.
    colour.setAlphaF(static_cast<float>(opacity));
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

} // namespace

namespace SheetText {

QLabel *label(const QString &text, int size, QFont::Weight weight)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setPixelSize(size);
    font.setWeight(weight);
    label->setFont(font);
    // Stops Qt from detecting rich text: "<b>" in a name shows literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLabel *secondary(const QString &text, int size)
{
    return faded(text, size, 0.55);
}

QLabel *tertiary(const QString &text, int size)
{
    return faded(text, size, 0.3);
}

} // namespace SheetText
