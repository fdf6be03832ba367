#include "TypeScale.h"

#include <QGuiApplication>

#include <algorithm>

namespace kit {

namespace {

struct Style
{
    int pixels;
    Weight weight;
};

constexpr Style styles[] = {
    {24, Weight::bold}, // largeTitle
    {20, Weight::bold}, // title1
    {17, Weight::bold}, // title2
    {15, Weight::semibold}, // title3
    {14, Weight::semibold}, // heading
    {13, Weight::semibold}, // headline
    {13, Weight::regular}, // body
    {12, Weight::regular}, // callout
    {11, Weight::regular}, // subheadline
    {10, Weight::regular}, // caption
    {9, Weight::regular}, // small
};

QFont::Weight qtWeight(Weight weight)
{
    switch (weight) {
    case Weight::light:
        return QFont::Light;
    case Weight::regular:
        return QFont::Normal;
    case Weight::medium:
        return QFont::Medium;
    case Weight::semibold:
        return QFont::DemiBold;
    case Weight::bold:
        return QFont::Bold;
    }
    return QFont::Normal;
}

} // namespace

int pixelSize(TextRole role)
{
    return styles[int(role)].pixels;
}

QFont font(TextRole role)
{
    return font(role, styles[int(role)].weight);
}

QFont font(TextRole role, Weight weight)
{
    return fontOfSize(pixelSize(role), weight);
}

QFont monoDigits(TextRole role, Weight weight)
{
    return fontOfSize(pixelSize(role), weight, Face::mono);
}

QFont fontOfSize(double pixels, Weight weight, Face face)
{
    QFont chosen = QGuiApplication::font();
    if (face == Face::mono) {
        // The program's own monospaced face where it is registered, else the system's.
        chosen.setFamilies({QStringLiteral("JetBrains Mono"), QStringLiteral("DejaVu Sans Mono")});
        chosen.setStyleHint(QFont::Monospace);
        chosen.setFixedPitch(true);
    }
    chosen.setPixelSize(std::max(1, qRound(pixels)));
    chosen.setWeight(qtWeight(weight));
    return chosen;
}

} // namespace kit
