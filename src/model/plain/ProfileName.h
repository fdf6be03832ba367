#pragma once

// The profile that lets a second editor run beside the first, as the editor and the client both
// read it: QUENLO_PROFILE, trimmed, keeping the user-perceived characters whose base is a letter
// or a number in the Unicode sense, ".", "_" or "-". A character is a base code point with the
// marks and joiners that follow it, so "é" written as "e" and a combining accent stays whole.
// The names the profile's files carry (socket, lock, settings suite) all come from here.

#include <optional>
#include <string>
#include <string_view>

namespace Profile {

inline constexpr char variable[] = "QUENLO_PROFILE";

// The kept characters of the text, read as UTF-8; none when nothing is left, or only "." or
// "..", which as folder names would not be a folder of their own.
std::optional<std::string> profileName(std::string_view raw);

// The profile of this process, read from the environment on first use and then kept.
const std::optional<std::string> &current();

} // namespace Profile
