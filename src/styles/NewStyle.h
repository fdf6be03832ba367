#pragma once

// The style that the styles window's "+" adds: a caption style named "New Style" (names may repeat)
// in the system font, semibold 54, white on a 55 % black box; or a favourite with the first free
// name of "New Favorite", "New Favorite 2", ... in Instrument Sans SemiBold 76, white with a shadow
// and no box. Each has a fresh id.

#include "model/overlays/CaptionStyle.h"

class StyleStore;

CaptionStyle newStyle(const StyleStore &styles, bool forText);
