#include "ScriptFallbacks.h"

#include <QFontInfo>
#include <QStringList>

namespace {

// CJK first: a symbol both faces have (a sun, a football) keeps the plain look it has in text
// without an emoji presentation selector; the emoji face draws the pictographs the CJK face lacks.
const QStringList &fallbackFamilies()
{
    static const QStringList families {QStringLiteral("Noto Sans CJK JP"),
                                       QStringLiteral("Noto Color Emoji")};
    return families;
}

} // namespace

QFont withScriptFallbacks(QFont font)
{
    // The family the font resolves to, not the name it was asked by: the desktop's font may be named
    // by a fontconfig alias ("Sans Serif"), which a list of families skips for the next name.
    font.setFamilies(QStringList {QFontInfo(font).family()} + fallbackFamilies());
    return font;
}
