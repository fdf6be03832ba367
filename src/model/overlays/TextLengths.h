#pragma once

// The longest text of each kind a project keeps, in UTF-16 code units: the command line refuses a
// longer one, naming the limit, and reading a document cuts one to it (ProjectRanges.h), so that no
// text makes every frame, view or message that repeats it slow or huge.

#include "model/overlays/TextOverlay.h"

namespace TextLengths {

// An on-screen text's words.
inline constexpr qsizetype onScreenText = TextOverlay::maxLength;
// A caption bar's words: a line or two of speech.
inline constexpr qsizetype captionBar = 1000;
// A track's or a project's name.
inline constexpr qsizetype name = 200;
// What a video is about, in the person's words.
inline constexpr qsizetype brief = 20000;

} // namespace TextLengths
