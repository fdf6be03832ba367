/*
 * Both faces go through the caption styles' font lookup: the family and a weight word are joined
 * into a name such as "system:semibold", which nsFont turns into a QFont.
 */
#include "TimelineFonts.h"

#include "styles/CaptionFont.h"

namespace timeline {

namespace {

QFont resolved(const char *family, double points, FontWeight weight)
{
    // Indexed by the value of FontWeight, so the words must keep the enum's order.
    static const char *const words[] = {"regular", "medium", "semibold", "bold"};
    CaptionStyle style;
    style.fontName = QString::fromLatin1(family) + QLatin1Char(':') + QLatin1String(words[int(weight)]);
    style.fontSize = points;
    return nsFont(style, 1);
}

} // namespace

QFont systemFont(double points, FontWeight weight)
{
    return resolved("system", points, weight);
}

QFont monospacedDigitFont(double points, FontWeight weight)
{
    return resolved("mono", points, weight);
}

} // namespace timeline
