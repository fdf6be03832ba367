#include "ProfileName.h"

#include "UnicodeClasses.h"
#include "Utf8Text.h"

#include <cstdlib>

namespace {

bool keeps(char32_t base)
{
    return Unicode::isLetterOrNumber(base) || base == U'.' || base == U'_' || base == U'-';
}

// Code points that belong to the character before them: marks, the zero-width joiners, emoji
// skin tones and tag characters.
bool extendsCharacter(char32_t c)
{
    return Unicode::isMark(c) || c == 0x200C || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF)
        || (c >= 0xE0020 && c <= 0xE007F);
}

} // namespace

namespace Profile {

std::optional<std::string> profileName(std::string_view raw)
{
    const std::string text = Utf8::valid(raw);
    const std::string_view trimmed = Utf8::trimmed(text);
    std::string kept;
    for (std::size_t at = 0; at < trimmed.size();) {
        const std::size_t start = at;
        const Utf8::Decoded base = *Utf8::decode(trimmed, at);
        at += base.bytes;
        while (at < trimmed.size()) {
            const Utf8::Decoded next = *Utf8::decode(trimmed, at);
            if (!extendsCharacter(next.codePoint))
                break;
            at += next.bytes;
        }
        if (keeps(base.codePoint))
            kept.append(trimmed.substr(start, at - start));
    }
    // "." and ".." would name the profile folder's parent, which is the main account's folder.
    if (kept.empty() || kept == "." || kept == "..")
        return std::nullopt;
    return kept;
}

const std::optional<std::string> &current()
{
    static const std::optional<std::string> value = [] {
        const char *raw = std::getenv(variable);
        return profileName(raw ? raw : "");
    }();
    return value;
}

} // namespace Profile
