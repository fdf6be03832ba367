#include "CaptionFont.h"

#include "FontFace.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr QFont::Weight kWeights[]
    = {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold};
static_assert(std::size(kWeights) == std::size(kFontWeightWords));

QFont::Weight weightNamed(QStringView word, QFont::Weight fallback)
{
    for (size_t i = 0; i < std::size(kFontWeightWords); ++i) {
        if (word == QLatin1String(kFontWeightWords[i]))
            return kWeights[i];
    }
    return fallback;
}

// Whole pixels from 1 up; the upper bound only keeps the conversion to int defined.
int pixelSizeOf(double size)
{
    if (!(size >= 1))
        return 1;
    return static_cast<int>(std::lround(std::min(size, 100000.0)));
}

QFont desktopFont(QFontDatabase::SystemFont which, QFont::Weight weight, int pixelSize)
{
    QFont font = QFontDatabase::systemFont(which);
    font.setWeight(weight);
    font.setPixelSize(pixelSize);
    return font;
}

std::optional<QFont> postScriptFont(const QString &name, int pixelSize)
{
    std::optional<FontFace> face = findFontFace(name);
    if (!face)
        face = findFontFace(installedFaceName(name));
    if (!face)
        return std::nullopt;
    QFont font(face->family);
    font.setStyleName(face->styleName);
    font.setWeight(static_cast<QFont::Weight>(face->weight));
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace

QFont nsFont(const CaptionStyle &style, double scale)
{
    static const QString systemPrefix = QStringLiteral("system:");
    static const QString monoPrefix = QStringLiteral("mono:");
    const QString &name = style.fontName;
    const int pixelSize = pixelSizeOf(scale * style.fontSize);

    if (name.startsWith(systemPrefix)) {
        const QFont::Weight weight = weightNamed(QStringView(name).mid(systemPrefix.size()), QFont::DemiBold);
        return desktopFont(QFontDatabase::GeneralFont, weight, pixelSize);
    }
    if (name.startsWith(monoPrefix)) {
        const QFont::Weight weight = weightNamed(QStringView(name).mid(monoPrefix.size()), QFont::Medium);
        return desktopFont(QFontDatabase::FixedFont, weight, pixelSize);
    }
    if (!name.isEmpty()) {
        if (std::optional<QFont> font = postScriptFont(name, pixelSize))
            return *font;
    }
    return desktopFont(QFontDatabase::GeneralFont, QFont::DemiBold, pixelSize);
}
