#pragma once

#include "model/Result.h"
#include "model/json/JSONValue.h"

#include <string_view>

// Parses JSON text from outside the program strictly. Invalid UTF-8, a key that appears twice in
// one object, nesting deeper than kMaxJsonDepth and numbers beyond the range of a double are
// errors; so is anything after the value but white space.
inline constexpr int kMaxJsonDepth = 512;

Result<JSONValue> parseJson(std::string_view text);
