// A tool's declaration enforced before the tool runs: a call names only the parameters the tool
// declares, gives every required one, gives numbers and flags where the declaration says so, picks
// its words from the declared ones and keeps a text within the length it declares.
// The type sentences are the accessors' own, so a value is refused in the same words whether this
// check or the tool reads it first.
#include "Tool.h"
#include "model/Try.h"

namespace {

// The declared type when the schema names one; a time declares two and is left to its tool, as is
// the range of an integer.
QString declaredType(const JSONValue &schema)
{
    const QString *type = schema["type"].string();
    return type ? *type : QString();
}

Result<void> typed(const ToolArgs &args, const QString &name, const JSONValue &schema)
{
    const QString type = declaredType(schema);
    if (type == QLatin1String("number") || type == QLatin1String("integer")) {
        TRY(args.double_(name));
    } else if (type == QLatin1String("boolean")) {
        TRY(args.bool_(name));
    } else if (const std::optional<double> longest = schema["maxLength"].doubleValue();
               type == QLatin1String("string") && longest) {
        const std::optional<QString> given = args.string(name);
        if (given && given->size() > qsizetype(*longest))
            return Error {QStringLiteral("%1 must be %2 characters or fewer; this one has %3.")
                              .arg(name)
                              .arg(qsizetype(*longest))
                              .arg(given->size())};
    } else if (type == QLatin1String("array") && declaredType(schema["items"]) == QLatin1String("number")) {
        TRY(args.doubles(name));
    }
    return {};
}

// "a, b or c".
QString spokenList(const QStringList &words)
{
    if (words.size() < 2)
        return words.join(QString());
    return words.first(words.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" or ") + words.last();
}

// A word given for a parameter that declares its words is one of them, in any case.
Result<void> listed(const ToolArgs &args, const QString &name, const JSONValue &schema)
{
    const JSONValue::Array *declared = schema["enum"].elements();
    const std::optional<QString> given = declared ? args.string(name) : std::nullopt;
    if (!given)
        return {};
    QStringList words;
    for (const JSONValue &element : *declared) {
        if (const QString *word = element.string()) {
            if (word->compare(*given, Qt::CaseInsensitive) == 0)
                return {};
            words.append(*word);
        }
    }
    return Error {name + QStringLiteral(" must be ") + spokenList(words) + QLatin1Char('.')};
}

} // namespace

Result<void> Tool::check(const ToolArgs &args) const
{
    if (const JSONValue::Object *named = args.raw.members()) {
        for (auto given = named->cbegin(); given != named->cend(); ++given) {
            if (!properties.contains(given.key()))
                return Error {QStringLiteral("Unknown option --%1 for %2. Run `cli help %2`.")
                                  .arg(given.key(), dashedName())};
        }
    }
    for (const QString &name : required) {
        if (!args.string(name))
            return Error {name + QStringLiteral(" is required.")};
    }
    for (auto parameter = properties.cbegin(); parameter != properties.cend(); ++parameter) {
        TRY(typed(args, parameter.key(), parameter.value()));
        if (!openEnums.contains(parameter.key()))
            TRY(listed(args, parameter.key(), parameter.value()));
    }
    return {};
}
