#pragma once

// Finding an installed face by its exact PostScript name. fontconfig's matching would hand back the
// nearest font without a word; a listing compared exactly gives a real "not found", which the
// fallback of style font names depends on. Needs a QGuiApplication (its font database owns the
// fontconfig setup and the program's registered files); main thread. The first lookup registers the
// program's style fonts (FontRegistry.h), so every style's face resolves through here.

#include <QString>

#include <optional>

struct FontFace
{
    QString family;
    QString styleName;
    int weight = 400; // OpenType scale, 1…1000, as QFont takes it
};

// The installed or registered face whose PostScript name is exactly `postScriptName` (case
// included), or nothing.
std::optional<FontFace> findFontFace(const QString &postScriptName);
