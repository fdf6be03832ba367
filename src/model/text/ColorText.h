#pragma once

// Colours as people and tools type them, and as the program prints them: the colour options of the
// command line's text tools and the "color" of a template share these two forms.

#include "model/Result.h"
#include "model/overlays/RGBAColor.h"

#include <QString>

namespace ColorText {

// "white", "black" or "yellow" in any letter case, or after trimming spaces and tabs an optional
// "#" and six (RRGGBB) or eight (RRGGBBAA) hexadecimal digits. Anything else fails with
// "Colors are #RRGGBB or #RRGGBBAA, not <text>.", the text as given.
Result<RGBAColor> read(const QString &text);

// "#RRGGBB" in upper case, or "#RRGGBBAA" when the alpha byte is not 255; each byte is the
// component times 255, rounded half away from zero and kept within 0 to 255.
QString hex(const RGBAColor &color);

} // namespace ColorText
