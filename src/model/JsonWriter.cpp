/*
 * Writes a JSON tree as text by walking it recursively and appending to one string. Writer::write
 * picks the form by node type and calls itself through writeArray and writeObject, one depth
 * further in. A value that JSON cannot express makes it return false, which stops the walk at
 * every level above, and writeJson then gives no text.
 */
#include "JsonWriter.h"

#include <charconv>
#include <cmath>

namespace {

class Writer
{
public:
    Writer(std::string &out, JsonWriteOptions options)
        : m_out(out)
        , m_options(options)
    {
    }

    // After a false return the output holds a partial document and must be dropped. The depth
    // serves only the indentation, so compact output ignores it.
    bool write(const nlohmann::json &value, int depth)
    {
        using Type = nlohmann::json::value_t;
        switch (value.type()) {
        case Type::null:
        case Type::discarded:
            m_out += "null";
            return true;
        case Type::boolean:
            m_out += value.get<bool>() ? "true" : "false";
            return true;
        case Type::number_integer:
            appendNumber(value.get<std::int64_t>());
            return true;
        case Type::number_unsigned:
            appendNumber(value.get<std::uint64_t>());
            return true;
        case Type::number_float:
            return writeDouble(value.get<double>());
        case Type::string:
            writeString(value.get_ref<const std::string &>());
            return true;
        case Type::array:
            return writeArray(value, depth);
        case Type::object:
            return writeObject(value, depth);
        case Type::binary:
            return false;
        }
        return false;
    }

private:
    template<class N>
    void appendNumber(N number)
    {
        // Large enough that the error code needs no check: a 64-bit integer takes at most 20
        // characters and the shortest form of a double at most 24.
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
        m_out.append(buffer, end);
    }

    bool writeDouble(double number)
    {
        // JSON has no notation for infinity or NaN.
        if (!std::isfinite(number))
            return false;
        // The shortest form of a double may use an exponent: 100000.0 would come out as 1e+05, but
        // as an integer it is 100000. Below 1e15 the cast is in range and exact; 1e15 itself goes
        // to the double overload and is written as 1e+15.
        if (number == std::trunc(number) && std::fabs(number) < 1e15) {
            appendNumber(static_cast<std::int64_t>(number));
            return true;
        }
        appendNumber(number);
        return true;
    }

    void writeString(const std::string &text)
    {
        static const char hex[] = "0123456789abcdef";
        m_out += '"';
        // The bytes must be unsigned: as negative chars, the bytes of multi-byte UTF-8 characters
        // would pass the c < 0x20 test below and be escaped one by one.
        for (unsigned char c : text) {
            switch (c) {
            case '"': m_out += "\\\""; break;
            case '\\': m_out += "\\\\"; break;
            case '\b': m_out += "\\b"; break;
            case '\f': m_out += "\\f"; break;
            case '\n': m_out += "\\n"; break;
            case '\r': m_out += "\\r"; break;
            case '\t': m_out += "\\t"; break;
            case '/':
                m_out += m_options.escapeSlashes ? "\\/" : "/";
                break;
            default:
                if (c < 0x20) {
                    m_out += "\\u00";
                    m_out += hex[c >> 4];
                    m_out += hex[c & 0xf];
                } else {
                    m_out += static_cast<char>(c);
                }
            }
        }
        m_out += '"';
    }

    void newline(int depth)
    {
        if (!m_options.pretty)
            return;
        m_out += '\n';
        m_out.append(static_cast<size_t>(depth) * 2, ' ');
    }

    bool writeArray(const nlohmann::json &array, int depth)
    {
        // Returning early keeps the brackets together in pretty output, with no line break between
        // them.
        if (array.empty()) {
            m_out += "[]";
            return true;
        }
        m_out += '[';
        bool first = true;
        for (const auto &element : array) {
            if (!first)
                m_out += ',';
            first = false;
            // Elements sit one level deeper than their brackets. At depth 0, pretty output of
            // [1,2] puts 1 and 2 on their own lines with two spaces before them, and the closing
            // bracket on a line with none.
            newline(depth + 1);
            if (!write(element, depth + 1))
                return false;
        }
        newline(depth);
        m_out += ']';
        return true;
    }

    bool writeObject(const nlohmann::json &object, int depth)
    {
        if (object.empty()) {
            m_out += "{}";
            return true;
        }
        m_out += '{';
        bool first = true;
        for (const auto &[key, element] : object.items()) {
            if (!first)
                m_out += ',';
            first = false;
            newline(depth + 1);
            // Keys are escaped by the same rules as text values, slashes included.
            writeString(key);
            m_out += m_options.pretty ? " : " : ":";
            if (!write(element, depth + 1))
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

std::optional<std::string> writeJson(const nlohmann::json &tree, JsonWriteOptions options)
{
    std::string out;
    // Partial text in the string is discarded when the walk fails.
    if (!Writer(out, options).write(tree, 0))
        return std::nullopt;
    return out;
}
