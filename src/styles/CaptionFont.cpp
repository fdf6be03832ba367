#include "CaptionFont.h"

#include "FontFace.h"
#include "ScriptFallbacks.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

constexpr QFont::Weight kWeights[]
    = {QFont::Light, QFont::Normal, QFont::Medium, QFont::DemiBold, QFont::Bold, QFont::ExtraBold};
static_assert(std::size(kWeights) == std::size(kFontWeightWords));

constexpr QLatin1String systemPrefix("system:");
constexpr QLatin1String monoPrefix("mono:");
// The weights of "system:" and "mono:" names whose word is unknown.
constexpr QStringView systemDefaultWeight(u"semibold");
constexpr QStringView monoDefaultWeight(u"medium");

// The index of `word` in kFontWeightWords, or nothing.
std::optional<size_t> weightIndex(QStringView word)
{
    for (size_t i = 0; i < std::size(kFontWeightWords); ++i) {
        if (word == QLatin1String(kFontWeightWords[i]))
            return i;
    }
    return std::nullopt;
}

// Whole pixels from 1 up; the upper bound only keeps the conversion to int defined.
int pixelSizeOf(double size)
{
    if (!(size >= 1))
        return 1;
    return static_cast<int>(std::lround(std::min(size, 100000.0)));
}

// The installed or registered face of that PostScript name.
std::optional<QFont> faceFont(const QString &postScriptName, int pixelSize)
{
    const std::optional<FontFace> face = findFontFace(postScriptName);
    if (!face)
        return std::nullopt;
    QFont font(face->family);
    font.setStyleName(face->styleName);
    font.setWeight(static_cast<QFont::Weight>(face->weight));
    font.setPixelSize(pixelSize);
    return font;
}

// A "system:" or "mono:" name (`prefix` + word) drawn in its substitute face, else in the desktop's
// general or fixed font at that weight. An unknown word counts as `defaultWord`.
QFont systemFont(QLatin1String prefix, QStringView word, QStringView defaultWord, int pixelSize,
                 std::span<const FontSubstitute> substitutes)
{
    const size_t weight = weightIndex(word).value_or(*weightIndex(defaultWord));
    const QString name = prefix + QLatin1String(kFontWeightWords[weight]);
    if (const FontSubstitute *row = fontSubstitute(substitutes, name)) {
        if (std::optional<QFont> font = faceFont(QLatin1String(row->face), pixelSize))
            return *font;
    }
    QFont font = QFontDatabase::systemFont(prefix == monoPrefix ? QFontDatabase::FixedFont
                                                                : QFontDatabase::GeneralFont);
    font.setWeight(kWeights[weight]);
    font.setPixelSize(pixelSize);
    return font;
}

// A name that starts with "mono:", else one that starts with "system:".
QFont namedSystemFont(QStringView name, int pixelSize, std::span<const FontSubstitute> substitutes)
{
    if (name.startsWith(monoPrefix))
        return systemFont(monoPrefix, name.mid(monoPrefix.size()), monoDefaultWeight, pixelSize, substitutes);
    return systemFont(systemPrefix, name.mid(systemPrefix.size()), systemDefaultWeight, pixelSize,
                      substitutes);
}

// The face `name` is drawn in, without the fallbacks for other scripts.
QFont styleFace(const QString &name, int pixelSize, std::span<const FontSubstitute> substitutes)
{
    if (name.startsWith(systemPrefix) || name.startsWith(monoPrefix))
        return namedSystemFont(name, pixelSize, substitutes);
    if (!name.isEmpty()) {
        // The face itself wins where this system has it.
        if (std::optional<QFont> font = faceFont(name, pixelSize))
            return *font;
        if (const FontSubstitute *row = fontSubstitute(substitutes, name)) {
            if (std::optional<QFont> font = faceFont(QLatin1String(row->face), pixelSize))
                return *font;
            return namedSystemFont(QString::fromLatin1(row->fallback), pixelSize, substitutes);
        }
    }
    return systemFont(systemPrefix, {}, systemDefaultWeight, pixelSize, substitutes);
}

} // namespace

QFont nsFont(const CaptionStyle &style, double scale, std::span<const FontSubstitute> substitutes)
{
    return withScriptFallbacks(styleFace(style.fontName, pixelSizeOf(scale * style.fontSize), substitutes));
}
