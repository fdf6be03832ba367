#pragma once

// Reads the words of one transcription reply: the "words" of the first alternative of the first
// channel of "results". A reply without that road (a member absent or null, an array empty) has no
// words, which is no error by itself; a word without "word", "start" or "end" is.

#include "model/Result.h"
#include "model/json/JSONValue.h"
#include "model/overlays/CaptionBar.h"

#include <QList>

namespace DeepgramResponse {

// The words with their times as the reply gives them, relative to the chunk. A word's text is its
// "punctuated_word" when present (even empty), else its "word".
Result<QList<CaptionWord>> words(const JSONValue::Object &reply);

} // namespace DeepgramResponse
