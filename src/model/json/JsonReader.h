#pragma once

#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <optional>
#include <string_view>

// Parses JSON text from outside the program strictly. Invalid UTF-8, a key that appears twice in
// one object, nesting deeper than kMaxJsonDepth and numbers beyond the range of a double are
// errors; so is anything after the value but white space.
inline constexpr int kMaxJsonDepth = 512;

struct JsonReadOptions
{
    // A string longer than this many UTF-16 code units is cut to it (one more where the cut would
    // split a surrogate pair). The rest of it is still checked, but never held: a reader that cuts
    // its texts anyway reads a document of one huge text in little more memory than the document.
    std::optional<qsizetype> longestString;
};

Result<JSONValue> parseJson(std::string_view text, const JsonReadOptions &options = {});
