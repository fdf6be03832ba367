/*
 * Reads command-line words into a CLIInvocation and writes that as one line of JSON. parse first
 * repairs the arguments to valid UTF-8, then branches to helpRequest or walks the words, passing
 * options to readOption and typing values through value. The tool name must be set before options
 * are read, because readOption uses it to decide who owns --out. requestLine then sends either the
 * help target or the tool with its arguments.
 */
#include "CLIInvocation.h"

#include "model/plain/Utf8Text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <locale.h>

namespace {

constexpr std::string_view optionPrefix = "--";

bool isHelpWord(const std::string &argument)
{
    return argument == "help" || argument == "--help" || argument == "-h";
}

// The number the whole text spells in the C locale's syntax, if it does.
std::optional<double> cNumber(const std::string &text)
{
    // Created once and kept for the life of the process. It makes "." the decimal point whatever
    // locale the user has set.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    char *end = nullptr;
    const double number = strtod_l(text.c_str(), &end, cLocale);
    // For "1:30" parsing stops at the colon, short of the end, so there is no number. Empty text
    // needs its own test, since there the start is also the end.
    if (text.empty() || end != text.c_str() + text.size())
        return std::nullopt;
    return number;
}

// A whole number within a double's exact integers goes into the JSON as an integer, so that it is
// written as one; negative zero stays a double, so that its sign stays too.
nlohmann::json number(double value)
{
    // This is 2 to the power 53. The range test also keeps the cast to a 64-bit integer defined.
    // So 1e3 becomes 1000, while 0.5 stays a double.
    constexpr double exactIntegers = 9007199254740992.0;
    if (value == std::trunc(value) && std::fabs(value) <= exactIntegers
        && !(value == 0 && std::signbit(value)))
        return static_cast<std::int64_t>(value);
    return value;
}

CLIInvocation helpRequest(const std::vector<std::string> &arguments)
{
    CLIInvocation invocation;
    invocation.help = true;
    const auto target = std::find_if_not(arguments.begin(), arguments.end(), isHelpWord);
    if (target != arguments.end())
        invocation.name = *target;
    return invocation;
}

void readOption(CLIInvocation &invocation, const std::string &key, const std::optional<std::string> &text)
{
    // Reached by --help=..., as a plain --help was already caught in parse. The text after the
    // equals sign is dropped.
    if (key == "help") {
        invocation.help = true;
        return;
    }
    // Kept untyped, so a folder named 5 stays text. A later bare --out clears an earlier one.
    if (key == "out" && CLIClient::makesImages(invocation.name)) {
        invocation.out = text;
        return;
    }
    invocation.options[key] = text ? CLIClient::value(*text) : nlohmann::json(true);
}

} // namespace

namespace CLIClient {

bool makesImages(const std::string &name)
{
    const std::string lower = Utf8::lowerAscii(name);
    return lower == "frame" || lower == "contact-sheet" || lower == "contact_sheet";
}

CLIInvocation parse(const std::vector<std::string> &typed)
{
    std::vector<std::string> arguments;
    arguments.reserve(typed.size());
    for (const std::string &argument : typed)
        arguments.push_back(Utf8::valid(argument));
    // The scan comes before any option is read, so a help word counts even as an option's value or
    // after "--".
    if (arguments.empty() || std::any_of(arguments.begin(), arguments.end(), isHelpWord))
        return helpRequest(arguments);
    CLIInvocation invocation;
    invocation.name = arguments.front();
    for (std::size_t i = 1; i < arguments.size(); ++i) {
        const std::string &argument = arguments[i];
        if (argument == optionPrefix) {
            for (++i; i < arguments.size(); ++i)
                invocation.positional.push_back(value(arguments[i]));
            break;
        }
        if (!argument.starts_with(optionPrefix)) {
            invocation.positional.push_back(value(argument));
            continue;
        }
        // Only the first "=" splits: --a=b=c gives key a and text b=c. Without one, the next word
        // is consumed as the value, and -0.5 qualifies because it has a single dash.
        const std::string body = argument.substr(optionPrefix.size());
        const std::size_t equals = body.find('=');
        if (equals != std::string::npos)
            readOption(invocation, body.substr(0, equals), body.substr(equals + 1));
        else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with(optionPrefix))
            readOption(invocation, body, arguments[++i]);
        else
            readOption(invocation, body, std::nullopt);
    }
    return invocation;
}

nlohmann::json value(const std::string &text)
{
    const std::string lower = Utf8::lowerAscii(text);
    if (lower == "true" || lower == "false")
        return lower == "true";
    // The first character is checked because strtod would also accept leading spaces, "+5" and
    // "nan", which must stay text.
    const bool numeric = !text.empty()
        && ((text.front() >= '0' && text.front() <= '9') || text.front() == '-' || text.front() == '.');
    if (numeric) {
        if (const std::optional<double> parsed = cNumber(text); parsed && std::isfinite(*parsed))
            return number(*parsed);
    }
    return text;
}

std::string requestLine(const CLIInvocation &invocation, const std::string &currentFolder)
{
    nlohmann::json request {{"id", 1}, {"cwd", Utf8::valid(currentFolder)}};
    if (invocation.help) {
        request["help"] = invocation.name;
    } else {
        nlohmann::json args = invocation.options;
        if (!invocation.positional.empty())
            args["_"] = invocation.positional;
        request["tool"] = invocation.name;
        request["args"] = std::move(args);
    }
    // dump escapes line breaks inside strings, so the newline added here is the only raw one and
    // ends the request.
    return request.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

} // namespace CLIClient
