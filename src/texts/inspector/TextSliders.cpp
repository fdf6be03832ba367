/*
 * Describes each look slider in one table: its label and range, how it reads and writes the style,
 * the words for its value, and the mapping between value and slider position. The range is in
 * slider positions, which differ from the stored value only for the font size. The table is built
 * on first use and handed out by reference, so callers may keep an entry.
 */
#include "TextSliders.h"
#include "model/overlays/TextLimits.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// The whole part, toward zero: 12.9 reads 12, -1.5 reads -1.
QString whole(double value, const QString &unit)
{
    // A value that is not finite reads 0. The clamp keeps the conversion to qint64 in range, since
    // converting a larger double would be undefined.
    const double part = std::isfinite(value) ? std::trunc(std::clamp(value, -1e15, 1e15)) : 0;
    return QString::number(qint64(part)) + unit;
}

double same(double value)
{
    return value;
}

double rounded(double value)
{
    return std::round(value);
}

TextSliderSpec wholeSlider(const QString &label, double lower, double upper, double CaptionStyle::*field,
                           const QString &unit)
{
    // Rounding applies only on the way from the slider: dragging to 7.6 stores 8. A 7.6 already in
    // the style is left as it is and reads 7.
    return {label,
            lower,
            upper,
            [field](const CaptionStyle &style) { return style.*field; },
            [field](CaptionStyle &style, double value) { style.*field = value; },
            [unit](double value) { return whole(value, unit); },
            same,
            rounded};
}

TextSliderSpec fractionSlider(const QString &label, std::function<double(const CaptionStyle &)> read,
                              std::function<void(CaptionStyle &, double)> write)
{
    // The style holds 0 to 1 and only the words are in percent, so 0.5 reads 50%. Nothing is
    // rounded on the way back, which keeps the drag smooth.
    return {label,
            0,
            1,
            std::move(read),
            std::move(write),
            [](double value) { return whole(value * 100, QStringLiteral("%")); },
            same,
            same};
}

// In the order of the enumeration.
std::array<TextSliderSpec, 8> makeSliders()
{
    const QString pt = QStringLiteral(" pt"), px = QStringLiteral(" px");
    // Size runs on a base-2 scale, so equal distances multiply the size equally: position 5 is 32
    // pt and position 6 is 64 pt. The floor of 1e-9 keeps zero or a negative size from giving a
    // logarithm that is no finite number.
    return {
        TextSliderSpec {QStringLiteral("Size"), std::log2(TextLimits::kMinFontSize),
                        std::log2(TextLimits::kMaxFontSize),
                        [](const CaptionStyle &style) { return style.fontSize; },
                        [](CaptionStyle &style, double value) { style.fontSize = value; },
                        [pt](double value) { return whole(value, pt); },
                        [](double size) { return std::log2(std::max(size, 1e-9)); },
                        [](double position) { return std::exp2(position); }},
        wholeSlider(QStringLiteral("Spacing"), -2, 16, &CaptionStyle::letterSpacing, pt),
        fractionSlider(
            QStringLiteral("Opacity"), [](const CaptionStyle &style) { return style.backgroundColor.alpha; },
            [](CaptionStyle &style, double value) { style.backgroundColor.alpha = value; }),
        wholeSlider(QStringLiteral("Corners"), 0, 60, &CaptionStyle::cornerRadius, px),
        wholeSlider(QStringLiteral("Padding"), 4, 60, &CaptionStyle::padding, px),
        fractionSlider(
            QStringLiteral("Strength"), [](const CaptionStyle &style) { return style.shadowOpacity; },
            [](CaptionStyle &style, double value) { style.shadowOpacity = value; }),
        wholeSlider(QStringLiteral("Softness"), 0, 30, &CaptionStyle::shadowRadius, px),
        wholeSlider(QStringLiteral("Width"), 1, 16, &CaptionStyle::strokeWidth, px),
    };
}

} // namespace

const TextSliderSpec &textSlider(TextSlider slider)
{
    static const std::array<TextSliderSpec, 8> sliders = makeSliders();
    // The enumerator's number is the index, so the table and the enumeration must change together.
    // at() throws for a number beyond the eight entries.
    return sliders.at(size_t(slider));
}
