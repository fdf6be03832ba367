#include "model/json/JsonReader.h"

#include "model/json/StringTailSkipper.h"
#include "model/text/TextTrimming.h"

#include <nlohmann/json.hpp>

#include <unordered_map>
#include <vector>

namespace {

using json = nlohmann::json;

// Builds a JSONValue from nlohmann's event parser, adding the checks its own tree builder leaves
// out. Each open array or object is a frame; closing it hands the finished container to its parent.
class StrictBuilder : public nlohmann::json_sax<json>
{
public:
    explicit StrictBuilder(std::optional<qsizetype> longestString)
        : m_longestString(longestString)
    {
    }

    JSONValue takeRoot() { return std::move(m_root); }
    QString failure() const { return m_failure; }

    bool null() override { return put(JSONValue()); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(static_cast<double>(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(static_cast<double>(value)); }
    bool number_float(number_float_t value, const string_t &) override { return put(value); }
    bool string(string_t &value) override { return put(cut(QString::fromStdString(value))); }
    bool binary(binary_t &) override { return fail(QStringLiteral("Binary values are not JSON.")); }

    bool start_object(std::size_t) override { return open(Container::object); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Container::array); }
    bool end_array() override { return close(); }

    bool key(string_t &key) override
    {
        Frame &frame = m_stack.back();
        frame.key = sharedKey(key);
        if (frame.members.contains(frame.key))
            return fail(QStringLiteral("The key \"%1\" appears twice in one object.")
                            .arg(elidedMiddle(frame.key, 60, 20)));
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        QString what = QString::fromUtf8(error.what());
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest is a readable sentence.
        if (const qsizetype tagEnd = what.indexOf(QLatin1String("] ")); what.startsWith('[') && tagEnd > 0)
            what = what.mid(tagEnd + 2);
        // nlohmann quotes the broken token whole ("last read: '…'"), and a string or number that
        // never ends is the rest of the input: a sentence of megabytes in an alert.
        return fail(QStringLiteral("The data is not valid JSON: %1").arg(elidedMiddle(what, 160, 40)));
    }

private:
    enum class Container { array, object };

    struct Frame
    {
        Container container = Container::array;
        JSONValue::Array elements;
        JSONValue::Object members;
        QString key;
    };

    // Documents repeat a few keys many times; each distinct key is made once and then shared.
    QString sharedKey(const std::string &key)
    {
        auto [found, added] = m_keys.try_emplace(key);
        if (added)
            found->second = QString::fromStdString(key);
        return found->second;
    }

    QString cut(QString text) const
    {
        if (!m_longestString || text.size() <= *m_longestString)
            return text;
        const qsizetype length = *m_longestString;
        const bool splitsPair = length > 0 && text.at(length - 1).isHighSurrogate();
        text.truncate(splitsPair ? length + 1 : length);
        return text;
    }

    bool put(JSONValue value)
    {
        if (m_stack.empty()) {
            m_root = std::move(value);
            return true;
        }
        Frame &parent = m_stack.back();
        if (parent.container == Container::object)
            parent.members.insert(parent.key, std::move(value));
        else
            parent.elements.append(std::move(value));
        return true;
    }

    bool open(Container container)
    {
        if (static_cast<int>(m_stack.size()) >= kMaxJsonDepth)
            return fail(QStringLiteral("The data is nested more than %1 levels deep.").arg(kMaxJsonDepth));
        m_stack.emplace_back().container = container;
        return true;
    }

    bool close()
    {
        Frame frame = std::move(m_stack.back());
        m_stack.pop_back();
        if (frame.container == Container::object)
            return put(std::move(frame.members));
        return put(std::move(frame.elements));
    }

    bool fail(QString message)
    {
        if (m_failure.isEmpty())
            m_failure = std::move(message);
        return false;
    }

    std::optional<qsizetype> m_longestString;
    JSONValue m_root;
    std::vector<Frame> m_stack;
    std::unordered_map<std::string, QString> m_keys;
    QString m_failure;
};

// Every UTF-16 code unit of a string takes at most six bytes of its source, a \u escape.
constexpr std::size_t kMostSourceBytesPerUnit = 6;

bool parseInto(StrictBuilder &builder, std::string_view text, const JsonReadOptions &options)
{
    if (!options.longestString)
        return json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
    const std::size_t kept = kMostSourceBytesPerUnit * static_cast<std::size_t>(*options.longestString + 1);
    const char *end = text.data() + text.size();
    return json::sax_parse(StringTailSkipper(text.data(), end, kept), StringTailSkipper(end, end, kept),
                           &builder, json::input_format_t::json, true);
}

} // namespace

Result<JSONValue> parseJson(std::string_view text, const JsonReadOptions &options)
{
    StrictBuilder builder(options.longestString);
    const bool parsed = parseInto(builder, text, options);
    if (!parsed) {
        const QString failure = builder.failure();
        return Error {failure.isEmpty() ? QStringLiteral("The data is not valid JSON.") : failure};
    }
    return builder.takeRoot();
}
