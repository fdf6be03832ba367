#pragma once

#include "model/json/JSONValue.h"

#include <optional>
#include <string>

// The one JSON writer of the program. Every format goes through it: project documents (pretty,
// slashes escaped), protocol lines (compact, slashes as they are), settings and template files.
//
// Object keys come out in ascending order of their UTF-8 bytes, whatever order the tree keeps them
// in. Text is written as UTF-8, escaping only what JSON requires. Numbers take the shortest text
// that reads back to the same double; whole numbers below 1e15 are written without a fraction.
//
// JSON has no form for NaN or an infinity. A file refuses the whole tree: written as anything, it
// would not read back as it was. A view or a protocol line writes null in the number's place, as
// JavaScript's JSON.stringify does: every reader takes it, a reader wanting a number sees none
// rather than a wrong one, and the rest of the answer stays readable.
enum class NonFinite { refused, null };

struct JsonWriteOptions
{
    bool pretty = false;
    bool escapeSlashes = false;
    NonFinite nonFinite = NonFinite::refused;
};

// Nothing only when a refused non-finite number is met.
std::optional<std::string> writeJson(const JSONValue &tree, JsonWriteOptions options = {});
