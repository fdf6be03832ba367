#include "CLIInvocation.h"

#include <cmath>
#include <cstdlib>

#include <locale.h>

namespace {

const QString optionPrefix = QStringLiteral("--");

bool isHelpWord(const QString &argument)
{
    return argument == QLatin1String("help") || argument == QLatin1String("--help")
        || argument == QLatin1String("-h");
}

// The number the whole text spells in the C locale's syntax, if it does.
std::optional<double> cNumber(const QString &text)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    const QByteArray bytes = text.toUtf8();
    char *end = nullptr;
    const double number = strtod_l(bytes.constData(), &end, cLocale);
    if (bytes.isEmpty() || end != bytes.constData() + bytes.size())
        return std::nullopt;
    return number;
}

CLIInvocation helpRequest(const QStringList &arguments)
{
    CLIInvocation invocation;
    invocation.help = true;
    for (const QString &argument : arguments) {
        if (!isHelpWord(argument)) {
            invocation.name = argument;
            break;
        }
    }
    return invocation;
}

void readOption(CLIInvocation &invocation, const QString &key, const std::optional<QString> &text)
{
    if (key == QLatin1String("help")) {
        invocation.help = true;
        return;
    }
    if (key == QLatin1String("out") && CLIClient::makesImages(invocation.name)) {
        invocation.out = text;
        return;
    }
    invocation.options.insert(key, text ? CLIClient::value(*text) : JSONValue(true));
}

} // namespace

namespace CLIClient {

bool makesImages(const QString &name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("frame") || lower == QLatin1String("contact-sheet")
        || lower == QLatin1String("contact_sheet");
}

CLIInvocation parse(const QStringList &arguments)
{
    if (arguments.isEmpty() || std::any_of(arguments.begin(), arguments.end(), isHelpWord))
        return helpRequest(arguments);
    CLIInvocation invocation;
    invocation.name = arguments.first();
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &argument = arguments[i];
        if (argument == optionPrefix) {
            for (++i; i < arguments.size(); ++i)
                invocation.positional.append(value(arguments[i]));
            break;
        }
        if (!argument.startsWith(optionPrefix)) {
            invocation.positional.append(value(argument));
            continue;
        }
        const QString body = argument.mid(optionPrefix.size());
        const qsizetype equals = body.indexOf(QLatin1Char('='));
        if (equals >= 0)
            readOption(invocation, body.left(equals), body.mid(equals + 1));
        else if (i + 1 < arguments.size() && !arguments[i + 1].startsWith(optionPrefix))
            readOption(invocation, body, arguments[++i]);
        else
            readOption(invocation, body, std::nullopt);
    }
    return invocation;
}

JSONValue value(const QString &text)
{
    const QString lower = text.toLower();
    if (lower == QLatin1String("true") || lower == QLatin1String("false"))
        return lower == QLatin1String("true");
    const bool numeric = !text.isEmpty()
        && (text.front().isDigit() || text.front() == QLatin1Char('-') || text.front() == QLatin1Char('.'));
    if (numeric) {
        if (const std::optional<double> number = cNumber(text); number && std::isfinite(*number))
            return *number;
    }
    return text;
}

QByteArray requestLine(const CLIInvocation &invocation, const QString &currentFolder)
{
    JSONValue::Object request {{QStringLiteral("id"), 1}, {QStringLiteral("cwd"), currentFolder}};
    if (invocation.help) {
        request.insert(QStringLiteral("help"), invocation.name);
    } else {
        JSONValue::Object args = invocation.options;
        if (!invocation.positional.isEmpty())
            args.insert(QStringLiteral("_"), invocation.positional);
        request.insert(QStringLiteral("tool"), invocation.name);
        request.insert(QStringLiteral("args"), std::move(args));
    }
    return JSONValue(std::move(request)).text().toUtf8() + '\n';
}

} // namespace CLIClient
