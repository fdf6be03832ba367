/*
 * Looks up a font face by PostScript name through a fontconfig listing and copies its family,
 * style and weight out. The style fonts are registered first, since the listing finds only what
 * fontconfig knows by then.
 */
#include "FontFace.h"

#include "FontRegistry.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

struct PatternFree
{
    void operator()(FcPattern *pattern) const { FcPatternDestroy(pattern); }
};
struct ObjectSetFree
{
    void operator()(FcObjectSet *objects) const { FcObjectSetDestroy(objects); }
};
struct FontSetFree
{
    void operator()(FcFontSet *fonts) const { FcFontSetDestroy(fonts); }
};

QString stringOf(FcPattern *pattern, const char *object)
{
    FcChar8 *value = nullptr;
    // The string belongs to the pattern; fromUtf8 copies it, so it outlives the font set.
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch)
        return {};
    return QString::fromUtf8(reinterpret_cast<const char *>(value));
}

int openTypeWeightOf(FcPattern *pattern)
{
    // Stays regular when the pattern has no weight.
    double weight = FC_WEIGHT_REGULAR;
    FcPatternGetDouble(pattern, FC_WEIGHT, 0, &weight);
    // The two scales differ: fontconfig's bold is 200, OpenType's 700.
    return std::clamp(static_cast<int>(std::lround(FcWeightToOpenTypeDouble(weight))), 1, 1000);
}

} // namespace

std::optional<FontFace> findFontFace(const QString &postScriptName)
{
    if (postScriptName.isEmpty())
        return std::nullopt;
    FontRegistry::ensureStyleFonts();
    const QByteArray name = postScriptName.toUtf8();
    std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8 *>(name.constData()));
    // Listed patterns carry only the properties named here, so one read below must also be asked
    // for here.
    std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
        FcObjectSetBuild(FC_POSTSCRIPT_NAME, FC_FAMILY, FC_STYLE, FC_WEIGHT, nullptr));
    std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
    if (!fonts)
        return std::nullopt;
    // The listing compares names without regard to case; the lookup must not.
    for (int i = 0; i < fonts->nfont; ++i) {
        FcPattern *font = fonts->fonts[i];
        if (stringOf(font, FC_POSTSCRIPT_NAME) == postScriptName)
            return FontFace {stringOf(font, FC_FAMILY), stringOf(font, FC_STYLE), openTypeWeightOf(font)};
    }
    return std::nullopt;
}
