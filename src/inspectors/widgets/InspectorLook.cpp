/*
 * Translates the weights and tones of this namespace into the kit's own and passes the work on to
 * the kit's fonts, colours, icons and labels. The one exception is the monospaced font, which is
 * put together here.
 */
#include "InspectorLook.h"

#include "kit/Icons.h"
#include "kit/TypeScale.h"
#include "kit/widgets/Labels.h"

#include <QLabel>

namespace InspectorLook {

namespace {

kit::Weight kitWeight(Weight weight)
{
    switch (weight) {
    case Weight::regular:
        return kit::Weight::regular;
    case Weight::medium:
        return kit::Weight::medium;
    case Weight::semibold:
        return kit::Weight::semibold;
    case Weight::bold:
        return kit::Weight::bold;
    case Weight::light:
        return kit::Weight::light;
    }
    // Reached only by a value outside the enum.
    return kit::Weight::regular;
}

kit::Colour tone(Tone tone)
{
    switch (tone) {
    case Tone::primary:
        return kit::Colour::text;
    case Tone::secondary:
        return kit::Colour::textSecondary;
    case Tone::tertiary:
        return kit::Colour::textTertiary;
    }
    return kit::Colour::text;
}

} // namespace

QFont font(int pixels, Weight weight, bool monospaced)
{
    if (!monospaced)
        return kit::fontOfSize(pixels, kitWeight(weight));
    // The sidebar's rows are measured in this face; the kit's monospaced face has other metrics,
    // and the sidebar's rows move to it with the sidebar's own move to the kit.
    QFont digits(QStringLiteral("DejaVu Sans Mono"));
    // Asks for another monospaced face where the named one is not installed.
    digits.setStyleHint(QFont::Monospace);
    digits.setPixelSize(pixels);
    // Takes the weight from the kit's font of the same size, so both faces turn a Weight into the
    // same font weight.
    digits.setWeight(kit::fontOfSize(pixels, kitWeight(weight)).weight());
    return digits;
}

// The parameter is `shade` here because one called `tone` would hide the tone() helper that the
// body calls.
QColor color(Tone shade)
{
    return kit::colour(tone(shade));
}

QPixmap symbolPixmap(const QString &symbol, int pixels, const QColor &tint, double scale)
{
    return kit::Icons::pixmap(symbol, pixels, tint, scale);
}

QLabel *note(const QString &text, int pixels, Tone shade, QWidget *parent)
{
    QLabel *label = kit::makeNote(text, kit::TextRole::body, tone(shade), parent);
    // Replaces the body role's font with one of exactly the size asked for.
    label->setFont(font(pixels));
    return label;
}

void setTone(QWidget *widget, Tone shade)
{
    kit::setTone(*widget, tone(shade));
}

} // namespace InspectorLook
