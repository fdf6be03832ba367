/*
 * Parses JSON text into a tree, refusing repeated keys and nesting beyond kMaxJsonDepth as well as
 * bad syntax. The parser calls StrictBuilder for each token; the builder writes the value into the
 * place chosen by slot() and tracks the open containers on a stack. A callback that returns false
 * ends the parse, and parseJson turns the recorded message into an Error.
 */
#include "JsonReader.h"

#include <vector>

namespace {

using json = nlohmann::json;

// Builds the tree like nlohmann's own DOM parser, adding the checks that parser leaves out.
class StrictBuilder : public nlohmann::json_sax<json>
{
public:
    explicit StrictBuilder(json &root)
        : m_root(root)
    {
    }

    QString failure() const { return m_failure; }

    bool null() override { return put(nullptr); }
    bool boolean(bool value) override { return put(value); }
    bool number_integer(number_integer_t value) override { return put(value); }
    bool number_unsigned(number_unsigned_t value) override { return put(value); }
    bool number_float(number_float_t value, const string_t &) override { return put(value); }
    bool string(string_t &value) override { return put(std::move(value)); }
    bool binary(binary_t &) override { return fail(QStringLiteral("Binary values are not JSON.")); }

    bool start_object(std::size_t) override { return open(json::object()); }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(json::array()); }
    bool end_array() override { return close(); }

    bool key(string_t &key) override
    {
        json &object = *m_stack.back();
        // Without this test, object[key] would return the existing member and the later value
        // would overwrite the earlier one.
        if (object.contains(key))
            return fail(QStringLiteral("The key \"%1\" appears twice in one object.").arg(QString::fromStdString(key)));
        // Creates the member as null and remembers its address; the value that follows the key is
        // written there through slot().
        m_pendingKey = &object[key];
        return true;
    }

    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        QString what = QString::fromUtf8(error.what());
        // Drop nlohmann's "[json.exception.parse_error.101] " tag; the rest is a readable sentence.
        if (const qsizetype tagEnd = what.indexOf(QLatin1String("] ")); what.startsWith('[') && tagEnd > 0)
            what = what.mid(tagEnd + 2);
        return fail(QStringLiteral("The data is not valid JSON: %1").arg(what));
    }

private:
    json *slot()
    {
        // With no container open, the value is the document itself. In an array a null is appended
        // first to make room; in an object, key() has already made the place.
        if (m_stack.empty())
            return &m_root;
        json &parent = *m_stack.back();
        if (parent.is_array()) {
            parent.push_back(nullptr);
            return &parent.back();
        }
        return m_pendingKey;
    }

    template<class V>
    bool put(V &&value)
    {
        *slot() = std::forward<V>(value);
        return true;
    }

    bool open(json container)
    {
        // Tested before the container is attached, so at most kMaxJsonDepth are open at once. This
        // also bounds the recursion of code that walks the parsed tree, such as the JSON writer.
        if (static_cast<int>(m_stack.size()) >= kMaxJsonDepth)
            return fail(QStringLiteral("The data is nested more than %1 levels deep.").arg(kMaxJsonDepth));
        json *target = slot();
        *target = std::move(container);
        m_stack.push_back(target);
        return true;
    }

    bool close()
    {
        m_stack.pop_back();
        return true;
    }

    bool fail(QString message)
    {
        // The first message is kept, as it names the cause.
        if (m_failure.isEmpty())
            m_failure = std::move(message);
        return false;
    }

    json &m_root;
    // The open containers, outermost first, as pointers into the tree. They stay valid because
    // only the innermost one grows: an array can move its elements on push_back, but by then those
    // are closed.
    std::vector<json *> m_stack;
    json *m_pendingKey = nullptr;
    QString m_failure;
};

} // namespace

Result<nlohmann::json> parseJson(std::string_view text)
{
    json root;
    StrictBuilder builder(root);
    // The final true makes the parser refuse text left over after the value, as in "1 2".
    const bool parsed = json::sax_parse(text.begin(), text.end(), &builder, json::input_format_t::json, true);
    if (!parsed) {
        const QString failure = builder.failure();
        return Error{failure.isEmpty() ? QStringLiteral("The data is not valid JSON.") : failure};
    }
    return root;
}
