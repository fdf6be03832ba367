#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The one JSON writer of the program. Every format goes through it: project documents (pretty,
// slashes escaped), protocol lines (compact, slashes as they are), settings and template files.
//
// Object keys come out in the tree's own order, which for nlohmann::json is ascending byte order.
// Numbers take the shortest text that reads back to the same double; whole numbers below 1e15 are
// written without a fraction. A tree holding a number that is not finite cannot be written.
struct JsonWriteOptions
{
    bool pretty = false;
    bool escapeSlashes = false;
};

std::optional<std::string> writeJson(const nlohmann::json &tree, JsonWriteOptions options = {});
