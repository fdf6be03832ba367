#pragma once

// A reply line as the client reads it: whether it is ok, its text and the images it carries,
// decoded from strict standard Base64 (elements that are not strings or do not decode are skipped).
// The line must be strict JSON (no key twice in one object, at most 512 levels deep), or it is no
// reply at all. "ok" reads as the editor reads a flag: true, a number other than 0, or "true",
// "yes", "on" or "1" in any letter case; anything else, or a reply that is no object, is not ok.
//
// An image is a Base64 string of many megabytes, and a JSON reader spends several nanoseconds on
// each character of a string, more than moving and decoding it costs. So the strings of the
// top-level "images" array that hold no escape are lifted out of the line before it is parsed:
// the reader sees them empty, and they are decoded from the line's own bytes. Everything else,
// including an image string with an escape, goes through the reader as it is.
//
// Threads: the client's one thread. Failure: a line that is not JSON fails with the reader's
// reason.

#include "Outcome.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ClientReply
{
    bool ok = false;
    // The top-level "text" when it is a string.
    std::optional<std::string> text;
    std::vector<std::string> images;
};

namespace CLIClient {

Outcome<ClientReply> readReply(std::string_view line);

// Strict standard Base64: the alphabet with "+" and "/", optionally padded with one or two "="
// that end the text and make its length a multiple of four; nothing else, no white space.
std::optional<std::string> decodeBase64(std::string_view text);

} // namespace CLIClient
