/*
 * Makes plain-text labels, so markup in a title shows as typed, and colours widgets through their
 * palettes. The label makers share one helper, and tones end up in setTextColour().
 */
#include "kit/widgets/text/Labels.h"

#include <QLabel>

namespace kit {

namespace {

QLabel *labelIn(const QString &text, const QFont &font, Colour tone, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    setTone(*label, tone);
    return label;
}

} // namespace

QLabel *makeLabel(const QString &text, TextRole role, Colour tone, QWidget *parent)
{
    return labelIn(text, font(role), tone, parent);
}

QLabel *makeLabel(const QString &text, TextRole role, Weight weight, Colour tone, QWidget *parent)
{
    return labelIn(text, font(role, weight), tone, parent);
}

QLabel *makeNote(const QString &text, TextRole role, Colour tone, QWidget *parent)
{
    QLabel *label = makeLabel(text, role, tone, parent);
    label->setWordWrap(true);
    return label;
}

void setTone(QWidget &widget, Colour tone)
{
    setTextColour(widget, colour(tone));
}

void setTextColour(QWidget &widget, const QColor &colour)
{
    QPalette palette = widget.palette();
    // Labels, fields and buttons read different palette roles, so all three are set. No colour
    // group is named, so the colour holds for disabled and inactive widgets too.
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        palette.setColor(role, colour);
    widget.setPalette(palette);
}

} // namespace kit
