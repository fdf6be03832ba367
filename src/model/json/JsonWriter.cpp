/*
 * Turns a JSON tree into text by walking it recursively and appending to one string. writeJson
 * starts a Writer at depth 0; write picks the form by kind, and arrays and objects call it again
 * one level deeper for what they hold. A refused number returns false up through the arrays and
 * objects still open, and writeJson then drops the partial text. Keys and string values share one
 * escaping path.
 */
#include "model/json/JsonWriter.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

using Member = JSONValue::Object::const_iterator;

bool hasSurrogate(const QString &text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSurrogate(); });
}

// The members in UTF-8 byte order. The map's UTF-16 order is the same unless a key holds a
// character beyond U+FFFF, whose surrogates sort below U+E000 in UTF-16 and above it in UTF-8.
QVarLengthArray<Member, 32> byteOrder(const JSONValue::Object &object)
{
    // Holds iterators rather than copied members, so the object must stay alive and unchanged
    // while the result is in use.
    QVarLengthArray<Member, 32> members;
    bool mapOrder = true;
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        members.append(it);
        mapOrder = mapOrder && !hasSurrogate(it.key());
    }
    // Example: U+1F600 starts with D83D in UTF-16, below U+FF01, but with byte F0 in UTF-8, above
    // EF. Without such a key the sort and its toUtf8() calls are spared.
    if (!mapOrder)
        std::sort(members.begin(), members.end(),
                  [](Member a, Member b) { return a.key().toUtf8() < b.key().toUtf8(); });
    return members;
}

class Writer
{
public:
    Writer(std::string &out, JsonWriteOptions options)
        : m_out(out)
        , m_options(options)
    {
    }

    // depth is the level of value itself and serves only the indentation. Each dereference relies
    // on the case having matched the accessor's kind.
    bool write(const JSONValue &value, int depth)
    {
        switch (value.kind()) {
        case JSONValue::Kind::null:
            m_out += "null";
            return true;
        case JSONValue::Kind::boolean:
            m_out += *value.boolean() ? "true" : "false";
            return true;
        case JSONValue::Kind::number:
            return writeNumber(*value.number());
        case JSONValue::Kind::string:
            writeString(*value.string());
            return true;
        case JSONValue::Kind::array:
            return writeArray(*value.elements(), depth);
        case JSONValue::Kind::object:
            return writeObject(*value.members(), depth);
        }
        return false;
    }

private:
    template<class N> void appendNumber(N number)
    {
        // 32 characters are enough for both uses: a whole number below 1e15 takes at most 16 with
        // its sign, a double at most 24, as in -2.2250738585072014e-308.
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
        m_out.append(buffer, end);
    }

    bool writeNumber(double number)
    {
        if (!std::isfinite(number)) {
            if (m_options.nonFinite == NonFinite::refused)
                return false;
            m_out += "null";
            return true;
        }
        // Going through an integer keeps exponents out of whole numbers: 100000 as a double would
        // come out as 1e+05. Below 1e15 the cast is exact and cannot overflow; -0 takes this path
        // too and gives 0.
        if (number == std::trunc(number) && std::fabs(number) < 1e15) {
            appendNumber(static_cast<std::int64_t>(number));
            return true;
        }
        appendNumber(number);
        return true;
    }

    // Runs of ASCII that need no escape are copied whole; from the first other character on, the
    // rest goes through Qt's UTF-8 encoder, so the bytes are those of QString::toUtf8() for any text.
    void writeString(const QString &text)
    {
        m_out += '"';
        const char16_t *next = reinterpret_cast<const char16_t *>(text.utf16());
        const char16_t *const end = next + text.size();
        while (next != end) {
            // A slash ends the run as well, because only appendEscaped knows whether the options
            // want it escaped. For a"b the loop copies a, escapes the quote, then copies b.
            const char16_t *special = std::find_if_not(next, end, [](char16_t c) {
                return c >= 0x20 && c < 0x80 && c != '"' && c != '\\' && c != '/';
            });
            const size_t start = m_out.size();
            m_out.resize(start + static_cast<size_t>(special - next));
            // Narrows each UTF-16 unit to one byte, which loses nothing as the run holds only
            // values below 0x80.
            std::copy(next, special, m_out.begin() + static_cast<std::ptrdiff_t>(start));
            if (special == end)
                break;
            if (*special >= 0x80) {
                // Encoding the whole rest at once keeps surrogate pairs together. ASCII in that
                // rest still needs its escapes, so each byte passes through appendEscaped.
                for (char c : QStringView(special, end).toUtf8())
                    appendEscaped(static_cast<unsigned char>(c));
                break;
            }
            appendEscaped(static_cast<unsigned char>(*special));
            next = special + 1;
        }
        m_out += '"';
    }

    // Takes one byte of UTF-8. It is unsigned so that bytes from 0x80 up are not taken for control
    // characters and reach the output unchanged.
    void appendEscaped(unsigned char c)
    {
        static const char hex[] = "0123456789abcdef";
        switch (c) {
        case '"':
            m_out += "\\\"";
            break;
        case '\\':
            m_out += "\\\\";
            break;
        case '\b':
            m_out += "\\b";
            break;
        case '\f':
            m_out += "\\f";
            break;
        case '\n':
            m_out += "\\n";
            break;
        case '\r':
            m_out += "\\r";
            break;
        case '\t':
            m_out += "\\t";
            break;
        case '/':
            m_out += m_options.escapeSlashes ? "\\/" : "/";
            break;
        default:
            // Control characters without a short form get four hex digits: 0x1f gives 00, then 1
            // from the high half and f from the low.
            if (c < 0x20) {
                m_out += "\\u00";
                m_out += hex[c >> 4];
                m_out += hex[c & 0xf];
            } else {
                m_out += static_cast<char>(c);
            }
        }
    }

    void newline(int depth)
    {
        if (!m_options.pretty)
            return;
        m_out += '\n';
        m_out.append(static_cast<size_t>(depth) * 2, ' ');
    }

    bool writeArray(const JSONValue::Array &array, int depth)
    {
        if (array.isEmpty()) {
            m_out += "[]";
            return true;
        }
        m_out += '[';
        bool first = true;
        for (const JSONValue &element : array) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            // Stops at the first refusal with the bracket left open; the text is useless from here
            // on.
            if (!write(element, depth + 1))
                return false;
        }
        // The closing bracket returns to the array's own level, two spaces left of its elements.
        newline(depth);
        m_out += ']';
        return true;
    }

    bool writeObject(const JSONValue::Object &object, int depth)
    {
        if (object.isEmpty()) {
            m_out += "{}";
            return true;
        }
        m_out += '{';
        bool first = true;
        for (const Member &member : byteOrder(object)) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            writeString(member.key());
            m_out += m_options.pretty ? " : " : ":";
            if (!write(member.value(), depth + 1))
                return false;
        }
        newline(depth);
        m_out += '}';
        return true;
    }

    std::string &m_out;
    JsonWriteOptions m_options;
};

} // namespace

std::optional<std::string> writeJson(const JSONValue &tree, JsonWriteOptions options)
{
    std::string out;
    if (!Writer(out, options).write(tree, 0))
        return std::nullopt;
    return out;
}
