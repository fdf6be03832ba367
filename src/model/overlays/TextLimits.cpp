/*
 * Tests a text's numbers, brings its centre, size and words within limits, and phrases the refusal
 * of words that are too long. Call isFinite before clamp, because clamp would hide a NaN.
 */
#include "model/overlays/TextLimits.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

bool finite(const RGBAColor &color)
{
    return std::isfinite(color.red) && std::isfinite(color.green) && std::isfinite(color.blue)
        && std::isfinite(color.alpha);
}

double within(double value, double lower, double upper)
{
    // With this argument order a NaN turns into the lower bound, so a NaN x would become -0.25.
    return std::min(std::max(lower, value), upper);
}

} // namespace

bool TextLimits::isFinite(const TextOverlay &overlay)
{
    const CaptionStyle &s = overlay.style;
    for (const double value : {overlay.x, overlay.y, s.fontSize, s.letterSpacing, s.maxWidthFraction,
                               s.cornerRadius, s.padding, s.shadowOpacity, s.shadowRadius, s.strokeWidth}) {
        if (!std::isfinite(value))
            return false;
    }
    return finite(s.textColor) && finite(s.backgroundColor) && finite(s.strokeColor);
}

void TextLimits::clamp(TextOverlay &overlay)
{
    overlay.x = within(overlay.x, kMinCentre, kMaxCentre);
    overlay.y = within(overlay.y, kMinCentre, kMaxCentre);
    // The font size is the only style number limited here; 500 becomes 240.
    overlay.style.fontSize = within(overlay.style.fontSize, kMinFontSize, kMaxFontSize);
    overlay.text = TextOverlay::limited(std::move(overlay.text));
}

std::optional<QString> TextLimits::lengthRefusal(const QString &option, const QString &words)
{
    // The size counts UTF-16 code units, so an emoji outside the basic plane counts as two in the
    // message as well.
    if (words.size() <= TextOverlay::maxLength)
        return std::nullopt;
    return option + QStringLiteral(" must be ") + QString::number(TextOverlay::maxLength)
        + QStringLiteral(" characters or fewer; this one has ") + QString::number(words.size())
        + QLatin1Char('.');
}
