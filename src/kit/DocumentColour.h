#pragma once

// A colour the document holds (a caption's fill, a text clip's colour, a library's tint) as Qt
// draws it: each channel clamped to 0…1, a channel that is not a number as 0. These are data, not
// the look, so they are the one way a view or the renderer turns a stored colour into a QColor.

#include "model/overlays/RGBAColor.h"

#include <QColor>

namespace kit {

QColor documentColour(const RGBAColor &colour);

} // namespace kit
