/*
 * Decodes, checks, repairs and trims UTF-8 without Qt. decode alone judges what a valid sequence
 * is; isValid and valid walk the text by the byte counts it returns. trimmed expects text that is
 * already valid, so raw input goes through valid first.
 */
#include "Utf8Text.h"

#include "UnicodeClasses.h"

#include <cstdint>
#include <cstring>

namespace {

// U+FFFD, which stands for a byte that starts no valid sequence.
constexpr std::string_view replacementSequence = "\xEF\xBF\xBD";

// Continuation bytes have 10 as their top two bits.
bool isContinuation(unsigned char byte)
{
    return (byte & 0xC0) == 0x80;
}

// The code point that ends just before `end`, and where its sequence starts.
Utf8::Decoded lastCodePoint(std::string_view validText, std::size_t end)
{
    // Steps back over continuation bytes to the lead byte. `end` must be above 0, and the text
    // valid, or the start found may be wrong.
    std::size_t start = end - 1;
    while (start > 0 && isContinuation(static_cast<unsigned char>(validText[start])))
        --start;
    return {Utf8::decode(validText, start).value_or(Utf8::Decoded {}).codePoint, end - start};
}

} // namespace

namespace Utf8 {

// `at` must lie inside the text, because the lead byte is read before any length check.
std::optional<Decoded> decode(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    if (lead < 0x80)
        return Decoded {lead, 1};
    std::size_t bytes;
    char32_t codePoint;
    char32_t least;
    // C0 and C1 could only begin overlong forms of ASCII, so two-byte leads start at C2.
    if (lead >= 0xC2 && lead <= 0xDF) {
        bytes = 2;
        codePoint = lead & 0x1F;
        least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        bytes = 3;
        codePoint = lead & 0x0F;
        least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        bytes = 4;
        codePoint = lead & 0x07;
        least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() - at < bytes)
        return std::nullopt;
    for (std::size_t i = 1; i < bytes; ++i) {
        if (!isContinuation(byte(at + i)))
            return std::nullopt;
        // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC, the euro
        // sign.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3F);
    }
    // `least` rejects overlong forms the lead byte can't reveal, such as E0 80 80, which would
    // give 0.
    if (codePoint < least || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return std::nullopt;
    return Decoded {codePoint, bytes};
}

bool isValid(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        // Replies are megabytes of ASCII; eight bytes at a time pass while none has its top bit.
        std::uint64_t word;
        if (text.size() - at >= sizeof word) {
            // memcpy reads the eight bytes at any alignment.
            std::memcpy(&word, text.data() + at, sizeof word);
            if ((word & 0x8080808080808080U) == 0) {
                at += sizeof word;
                continue;
            }
        }
        const std::optional<Decoded> decoded = decode(text, at);
        if (!decoded)
            return false;
        at += decoded->bytes;
    }
    return true;
}

std::string valid(std::string_view text)
{
    std::string made;
    made.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        // A failure moves on by one byte only, so a cut-off E2 82 before an "A" gives two
        // replacement characters and keeps the "A".
        if (const std::optional<Decoded> decoded = decode(text, at)) {
            made.append(text.substr(at, decoded->bytes));
            at += decoded->bytes;
        } else {
            made.append(replacementSequence);
            ++at;
        }
    }
    return made;
}

// The result is a view into the argument, so the text passed in must outlive it. Text that is all
// white space gives an empty view.
std::string_view trimmed(std::string_view validText)
{
    std::size_t begin = 0;
    while (begin < validText.size()) {
        // The fallback length of 1 keeps the loop moving forward.
        const Decoded first = decode(validText, begin).value_or(Decoded {0, 1});
        if (!Unicode::isSpace(first.codePoint))
            break;
        begin += first.bytes;
    }
    std::size_t end = validText.size();
    while (end > begin) {
        const Decoded last = lastCodePoint(validText, end);
        if (!Unicode::isSpace(last.codePoint))
            break;
        end -= last.bytes;
    }
    return validText.substr(begin, end - begin);
}

std::string lowerAscii(std::string text)
{
    for (char &c : text)
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    return text;
}

} // namespace Utf8
