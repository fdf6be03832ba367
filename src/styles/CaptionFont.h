#pragma once

// Turning a style's fontName into the font it is drawn in. Needs a QGuiApplication; main thread.

#include "model/CaptionStyle.h"

#include <QFont>

// The font of `style` at scale × fontSize pixels; the scale is the caller's factor from style points
// to drawing pixels. The size is rounded to whole pixels, at least 1. Never fails:
// - "system:<weight>": the desktop's general font at that weight, semibold when the word is empty or
//   not one of kFontWeightWords;
// - "mono:<weight>": the desktop's fixed-pitch font at that weight, medium when the word is unknown;
// - any other name: the installed face with exactly that PostScript name, or the program's own face
//   the name stands for (installedFaceName);
// - an empty name or one nothing answers to: the general font in semibold.
QFont nsFont(const CaptionStyle &style, double scale);
