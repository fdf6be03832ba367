/*
 * Turns a tool's answer into at most one complaint. An error answer is reported with its text at
 * once; otherwise the data is cut out of the text, parsed and searched for nulls, and the first
 * stage that finds something ends the check. An answer that carries no data passes.
 */
#include "ViewCheck.h"

#include "model/json/JsonReader.h"

#include <QSet>
#include <QStringList>

namespace ViewCheck {

namespace {

// Keys whose value is null when there is nothing to name: texts and choices, never numbers.
const QSet<QString> &nullableKeys()
{
    static const QSet<QString> keys {};
    return keys;
}

// Goes depth first and stops at the first null, building the path on the way down:
// {"a":{"b":[1,null]}} gives "null at .a.b[1]". An empty path means the root.
std::optional<QString> nullIn(const JSONValue &value, const QString &path)
{
    if (value.isNull())
        return path.isEmpty() ? QStringLiteral("the view is null") : QStringLiteral("null at ") + path;
    if (const JSONValue::Object *members = value.members()) {
        for (auto it = members->cbegin(); it != members->cend(); ++it) {
            if (it.value().isNull() && nullableKeys().contains(it.key()))
                continue;
            if (std::optional<QString> found = nullIn(it.value(), path + QLatin1Char('.') + it.key()))
                return found;
        }
    }
    if (const JSONValue::Array *elements = value.elements()) {
        for (qsizetype i = 0; i < elements->size(); ++i) {
            if (std::optional<QString> found = nullIn(elements->at(i), path + QStringLiteral("[%1]").arg(i)))
                return found;
        }
    }
    return std::nullopt;
}

// The data of a data answer: from the first line that opens an object or an array.
std::optional<QString> dataOf(const QString &text)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A bare null line counts as data, so a view that is null as a whole is reported instead
        // of passing as an answer without data.
        if (lines[i].startsWith(QLatin1Char('{')) || lines[i].startsWith(QLatin1Char('['))
            || lines[i] == QLatin1String("null"))
            return lines.mid(i).join(QLatin1Char('\n'));
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> fault(const ToolResult &result)
{
    if (result.isError)
        return QStringLiteral("refused: ") + result.text;
    const std::optional<QString> data = dataOf(result.text);
    if (!data)
        return std::nullopt;
    const QByteArray bytes = data->toUtf8();
    // The string view only borrows the bytes, so they need a name that outlives the parse.
    const Result<JSONValue> parsed = parseJson(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!parsed)
        return QStringLiteral("not JSON: ") + parsed.error().message;
    return nullIn(*parsed, QString());
}

} // namespace ViewCheck
