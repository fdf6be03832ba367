#pragma once

// UTF-8 read as the editor's Qt side reads it, for code that runs without Qt. A valid sequence is
// the shortest form of a code point up to U+10FFFF that is no surrogate; where none starts, that
// one byte stands for U+FFFD and reading goes on at the next byte.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Utf8 {

struct Decoded
{
    char32_t codePoint = 0;
    std::size_t bytes = 0;
};

// The code point whose sequence starts at `at`; none when no valid sequence starts there.
std::optional<Decoded> decode(std::string_view text, std::size_t at);

bool isValid(std::string_view text);

// The text with every byte that starts no valid sequence replaced by U+FFFD.
std::string valid(std::string_view text);

// Valid text without the white space (Unicode::isSpace) at either end.
std::string_view trimmed(std::string_view validText);

// The text with A to Z lower-cased and every other byte kept: the case of the command line's
// words, option values and file suffixes, which are ASCII.
std::string lowerAscii(std::string text);

} // namespace Utf8
