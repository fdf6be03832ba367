/*
 * Writes and reads the line by which a later launch passes on its arguments; forwardable prepares
 * them, encode writes them and decode checks them on arrival.
 */
#include "InstanceMessage.h"

#include "OpenRouting.h"
#include "model/json/JSONValue.h"

#include <QDir>

namespace InstanceMessage {

QByteArray encode(const QStringList &arguments)
{
    JSONValue::Array values;
    for (const QString &argument : arguments)
        values.append(argument);
    return JSONValue::object({{QStringLiteral("arguments"), values}}).text().toUtf8() + '\n';
}

std::optional<QStringList> decode(const QByteArray &line)
{
    // The newline is already cut off here but counts towards the limit, hence >=: the longest line
    // accepted is 65535 bytes.
    if (line.size() >= maxLineBytes)
        return std::nullopt;
    const Result<JSONValue> parsed = JSONValue::parse(std::string_view(line.constData(), line.size()));
    if (!parsed || !parsed->members())
        return std::nullopt;
    const JSONValue::Array *values = (*parsed)[QStringLiteral("arguments")].elements();
    if (!values)
        return std::nullopt;
    QStringList arguments;
    for (const JSONValue &value : *values) {
        // One element that is not a string refuses the whole line, so a launch is never half read.
        if (!value.string())
            return std::nullopt;
        arguments.append(*value.string());
    }
    return arguments;
}

QStringList forwardable(const QStringList &arguments, const QString &folder)
{
    QStringList kept;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        // The primary may run in another folder, so "clip.mov" launched from /home/u goes out as
        // /home/u/clip.mov.
        kept.append(OpenRouting::hasScheme(argument) ? argument : QDir(folder).absoluteFilePath(argument));
    }
    return kept;
}

} // namespace InstanceMessage
