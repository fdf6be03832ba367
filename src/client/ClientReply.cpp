/*
 * Reads a reply line while keeping the bulk of its image data away from the JSON parser.
 * imageStrings scans the raw line for the image strings, withoutLifted cuts their contents out,
 * and ReplyReader parses the short remainder. When the parser reports an image string, the reader
 * takes the token at the same position and decodes its bytes straight from the original line. The
 * scan and the reader must therefore count the same strings in the same order. Syntax errors are
 * left for the parser to report.
 */
#include "ClientReply.h"

#include "model/plain/Utf8Text.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstring>
#include <set>

namespace {

using json = nlohmann::json;

constexpr int maxDepth = 512;

// A string token of the line: the bytes between its quotes, which are its value when it holds no
// escape.
struct StringToken
{
    std::size_t begin = 0;
    std::size_t end = 0;
    bool escaped = false;
};

// The string whose opening quote is at `open`; none when it does not end.
std::optional<StringToken> stringAt(std::string_view line, std::size_t open)
{
    const char *data = line.data();
    StringToken token {open + 1, open + 1, false};
    // Finds the next quote, then looks for a backslash before it. If there is one, the search
    // resumes two bytes after the backslash, past the escaped character. In "a\"b" the quote after
    // the backslash is skipped this way and the last one ends the string.
    for (std::size_t at = open + 1; at < line.size();) {
        const auto *quote = static_cast<const char *>(std::memchr(data + at, '"', line.size() - at));
        if (!quote)
            return std::nullopt;
        const auto *escape = static_cast<const char *>(
            std::memchr(data + at, '\\', static_cast<std::size_t>(quote - data) - at));
        if (!escape) {
            token.end = static_cast<std::size_t>(quote - data);
            return token;
        }
        token.escaped = true;
        at = static_cast<std::size_t>(escape - data) + 2;
    }
    return std::nullopt;
}

// The string elements of the top-level object's "images" array, in order, found by following
// only nesting and strings. Nothing for a line that is no such object; the reader judges it.
std::vector<StringToken> imageStrings(std::string_view line)
{
    std::vector<StringToken> found;
    int depth = 0;
    bool inObject = false;
    bool keyNext = false;
    bool inImages = false;
    std::string_view key;
    for (std::size_t at = 0; at < line.size(); ++at) {
        const char c = line[at];
        if (c == '"') {
            const std::optional<StringToken> token = stringAt(line, at);
            if (!token)
                return {};
            // The key is compared as raw bytes. A key spelled with escapes is not recognised here,
            // so nothing is lifted and the reader decodes those images from the parsed strings.
            if (depth == 1 && inObject && keyNext)
                key = line.substr(token->begin, token->end - token->begin);
            else if (depth == 2 && inImages)
                found.push_back(*token);
            keyNext = false;
            // Lands on the closing quote, and the loop's increment steps past it. Brackets and
            // commas inside strings are thus never counted.
            at = token->end;
        } else if (c == '{' || c == '[') {
            ++depth;
            if (depth == 1)
                inObject = keyNext = c == '{';
            // Set when the array that is the value of "images" opens at depth 2, and cleared when
            // depth 2 closes. Strings nested deeper inside it are not collected.
            inImages = inImages || (depth == 2 && c == '[' && inObject && key == "images");
        } else if (c == '}' || c == ']') {
            inImages = inImages && depth != 2;
            --depth;
        } else if (c == ',' && depth == 1) {
            keyNext = inObject;
            key = {};
        }
    }
    return found;
}

// The line without the bytes of the tokens that hold no escape.
std::string withoutLifted(std::string_view line, const std::vector<StringToken> &tokens)
{
    std::string reduced;
    reduced.reserve(256);
    std::size_t from = 0;
    for (const StringToken &token : tokens) {
        // An escaped string stays in the text, because its value is known only once the parser has
        // resolved the escapes.
        if (token.escaped)
            continue;
        // Copies up to and including the opening quote; the next copy starts at the closing one.
        // {"images":["QUJD"]} becomes {"images":[""]}, so the parser still reports one string per
        // image.
        reduced.append(line.substr(from, token.begin - from));
        from = token.end;
    }
    reduced.append(line.substr(from));
    return reduced;
}

// The flag words of the editor's reading of a value as true or false.
std::optional<bool> flagWord(const std::string &typed)
{
    const std::string word = Utf8::lowerAscii(typed);
    for (const char *yes : {"true", "yes", "on", "1"}) {
        if (word == yes)
            return true;
    }
    for (const char *no : {"false", "no", "off", "0"}) {
        if (word == no)
            return false;
    }
    return std::nullopt;
}

// Reads the reduced line through nlohmann's event parser, keeping only the top-level members the
// client uses and checking what the editor's strict reader checks. Each open object remembers its
// keys, to refuse one that comes twice.
class ReplyReader : public nlohmann::json_sax<json>
{
public:
    // The line and the tokens are referred to, not copied, so both must outlive the reader.
    ReplyReader(std::string_view line, const std::vector<StringToken> &tokens)
        : m_line(line)
        , m_tokens(tokens)
    {
    }

    ClientReply takeReply() { return std::move(m_reply); }
    const std::string &failure() const { return m_failure; }

    bool null() override { return put(); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value != 0); }
    bool number_unsigned(number_unsigned_t value) override { return put(value != 0); }
    bool number_float(number_float_t value, const string_t &) override { return put(value != 0); }
    bool binary(binary_t &) override { return fail("Binary values are not JSON."); }

    bool string(string_t &value) override
    {
        // Depth 2 means directly inside the array, matching the depth at which imageStrings
        // collects tokens. Strings that are neither images nor a used member are ignored.
        if (m_frames.size() == 2 && m_inImages)
            addImage(value);
        else if (atTopMember("ok"))
            m_reply.ok = flagWord(value).value_or(false);
        else if (atTopMember("text"))
            m_reply.text = std::move(value);
        return true;
    }

    bool start_object(std::size_t) override { return open(true); }
    bool start_array(std::size_t) override
    {
        // Must be asked before open pushes a frame, since atTopMember holds only while the
        // top-level object is the sole open frame.
        const bool images = atTopMember("images");
        if (!open(false))
            return false;
        m_inImages = m_inImages || images;
        return true;
    }
    bool end_object() override { return close(); }
    bool end_array() override { return close(); }

    bool key(string_t &key) override
    {
        Frame &frame = m_frames.back();
        // insert copies the key, so it can still be moved into the frame afterwards. That stored
        // key tells atTopMember which member the next value belongs to.
        if (!frame.keys.insert(key).second)
            return fail("The key \"" + key + "\" appears twice in one object.");
        frame.key = std::move(key);
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        return fail(std::string("The data is not valid JSON: ") + error.what());
    }

private:
    struct Frame
    {
        bool object = false;
        std::set<std::string> keys;
        std::string key;
    };

    bool atTopMember(const char *name) const
    {
        return m_frames.size() == 1 && m_frames.front().object && m_frames.front().key == name;
    }

    bool put(std::optional<bool> flag = std::nullopt)
    {
        if (atTopMember("ok"))
            m_reply.ok = flag.value_or(false);
        return true;
    }

    void addImage(const std::string &parsed)
    {
        const StringToken token = m_next < m_tokens.size() ? m_tokens[m_next] : StringToken {0, 0, true};
        ++m_next;
        const std::string_view base64
            = token.escaped ? std::string_view(parsed) : m_line.substr(token.begin, token.end - token.begin);
        // An image that does not decode is left out, and the rest of the reply is kept. The parser
        // never saw the lifted bytes, so this is where they are checked.
        if (std::optional<std::string> image = CLIClient::decodeBase64(base64))
            m_reply.images.push_back(std::move(*image));
    }

    bool open(bool object)
    {
        // With 512 frames open, one more is refused. Returning false from a handler stops the
        // parser.
        if (static_cast<int>(m_frames.size()) >= maxDepth)
            return fail("The data is nested more than 512 levels deep.");
        m_frames.emplace_back().object = object;
        return true;
    }

    bool close()
    {
        m_frames.pop_back();
        // Closing the images array leaves one frame and clears the flag; closing something nested
        // inside it leaves at least two and keeps it.
        m_inImages = m_inImages && m_frames.size() >= 2;
        return true;
    }

    bool fail(std::string message)
    {
        // The first message stands, so a later error cannot hide the original cause.
        if (m_failure.empty())
            m_failure = std::move(message);
        return false;
    }

    std::string_view m_line;
    const std::vector<StringToken> &m_tokens;
    std::size_t m_next = 0;
    std::vector<Frame> m_frames;
    bool m_inImages = false;
    ClientReply m_reply;
    std::string m_failure;
};

constexpr std::array<signed char, 256> base64Digits()
{
    std::array<signed char, 256> digits {};
    // Bytes outside the alphabet, "=" among them, map to -1, which decodeBase64 treats as an
    // error.
    digits.fill(-1);
    const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        digits[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return digits;
}

} // namespace

namespace CLIClient {

Outcome<ClientReply> readReply(std::string_view line)
{
    const std::vector<StringToken> tokens = imageStrings(line);
    const std::string reduced = tokens.empty() ? std::string(line) : withoutLifted(line, tokens);
    ReplyReader reader(line, tokens);
    // The last argument makes the parser refuse anything that follows the JSON value.
    if (!json::sax_parse(reduced.begin(), reduced.end(), &reader, json::input_format_t::json, true))
        return Failure {reader.failure().empty() ? "The data is not valid JSON." : reader.failure()};
    return reader.takeReply();
}

std::optional<std::string> decodeBase64(std::string_view text)
{
    static constexpr std::array<signed char, 256> digits = base64Digits();
    std::size_t length = text.size();
    // Padding is optional, but padded text must be a multiple of four long. That also guarantees
    // that the byte before the last exists. "QUI=" leaves 3 digits to read and "QQ==" leaves 2.
    if (length > 0 && text.back() == '=') {
        if (length % 4 != 0)
            return std::nullopt;
        length -= text[length - 2] == '=' ? 2 : 1;
    }
    std::string decoded;
    decoded.reserve(length / 4 * 3 + 3);
    unsigned bits = 0;
    int count = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const int digit = digits[static_cast<unsigned char>(text[i])];
        if (digit < 0)
            return std::nullopt;
        // Old bits may shift out at the top, as at most 12 are pending. For "QUI=" the digits are
        // 16, 20 and 8: the second brings the count to 12 and yields "A", the third brings it to
        // 10 and yields "B", and the 2 bits left over are dropped.
        bits = (bits << 6) | static_cast<unsigned>(digit);
        count += 6;
        if (count >= 8) {
            count -= 8;
            decoded += static_cast<char>((bits >> count) & 0xFF);
        }
    }
    return decoded;
}

} // namespace CLIClient
