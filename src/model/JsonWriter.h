#pragma once

#include "JSONValue.h"

#include <optional>
#include <string>

// The one JSON writer of the program. Every format goes through it: project documents (pretty,
// slashes escaped), protocol lines (compact, slashes as they are), settings and template files.
//
// Object keys come out in ascending order of their UTF-8 bytes, whatever order the tree keeps them
// in. Text is written as UTF-8, escaping only what JSON requires. Numbers take the shortest text
// that reads back to the same double; whole numbers below 1e15 are written without a fraction. A
// tree holding a number that is not finite cannot be written.
struct JsonWriteOptions
{
    bool pretty = false;
    bool escapeSlashes = false;
};

std::optional<std::string> writeJson(const JSONValue &tree, JsonWriteOptions options = {});
