#pragma once

// Turning a style's fontName into the font it is drawn in. Needs a QGuiApplication; main thread.

#include "FontSubstitutes.h"
#include "model/overlays/CaptionStyle.h"

#include <QFont>

// The font of `style` at scale × fontSize pixels; the scale is the caller's factor from style points
// to drawing pixels. The size is rounded to whole pixels, at least 1. Never fails:
// - "system:<weight>": the system face of that weight, semibold when the word is empty or not one of
//   kFontWeightWords;
// - "mono:<weight>": the monospaced system face of that weight, medium when the word is unknown;
// - any other name: the installed face with exactly that PostScript name, else the face that
//   `substitutes` draws for it;
// - an empty name or one nothing answers to: the system face in semibold.
// A face that is not installed draws as its row's fallback (see FontSubstitutes.h).
// Characters the face lacks (CJK, emoji) are drawn from the fallback faces of ScriptFallbacks.h.
QFont nsFont(const CaptionStyle &style, double scale,
             std::span<const FontSubstitute> substitutes = fontSubstitutes());
