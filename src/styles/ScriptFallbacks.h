#pragma once

// The faces that draw what a style's face has no glyph for. The program's own faces cover Latin and
// a little more; Japanese, Chinese and Korean come from Noto Sans CJK, emoji from Noto Color Emoji
// (both installed by scripts/setup from Debian's packages). They are named, not left to
// fontconfig's ranking, so that an emoji is drawn in colour rather than from the first monochrome
// symbol font that has it, and a Han character in the same face on every machine. Scripts neither
// face covers (Arabic and Hebrew among them) keep fontconfig's own fallback, which shapes them as
// before. A named family that is not installed is skipped.

#include <QFont>

// `font` drawing from the fallback faces, in the order they are named, whatever it lacks.
QFont withScriptFallbacks(QFont font);
