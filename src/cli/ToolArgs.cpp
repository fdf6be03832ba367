/*
 * Reads loosely typed JSON arguments as text, numbers, flags and lists. The accessors look a
 * parameter up through value(), which makes absent and JSON null the same, so a missing value is a
 * successful empty optional and not an Error. double_(), doubles() and bool_() report bad syntax;
 * number(), numbers() and flag() repeat those reads in plain form and rely on Tool::check having
 * run first.
 */
#include "ToolArgs.h"

#include "model/text/DecimalText.h"
#include "model/text/TextTrimming.h"

#include <cmath>

namespace {

// The pieces of a comma-separated text, each trimmed of blanks, empty ones dropped.
QStringList commaPieces(const QString &text)
{
    QStringList pieces;
    for (const QString &piece : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString trimmed = trimmedSpaceSeparators(piece);
        // SkipEmptyParts drops only zero-length pieces; in "1, ,2," the middle one is a space and
        // is empty only once trimmed, leaving "1" and "2".
        if (!trimmed.isEmpty())
            pieces.append(trimmed);
    }
    return pieces;
}

// A number, or a text that is one once trimmed of blanks.
std::optional<double> numberOf(const JSONValue &value)
{
    if (const double *number = value.number())
        return std::isfinite(*number) ? std::optional(*number) : std::nullopt;
    if (const QString *text = value.string())
        return toolNumber(trimmedSpaceSeparators(*text));
    return std::nullopt;
}

Error mustBe(const QString &name, const char *what)
{
    return Error {name + QLatin1String(" must be ") + QLatin1String(what) + QLatin1Char('.')};
}

} // namespace

std::optional<double> toolNumber(const QString &text)
{
    // The empty test comes first because front() and back() need a character. A line break left
    // after the caller's trimming, as in "5\n", is refused here.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace())
        return std::nullopt;
    const std::optional<double> number = JSONValue(text).doubleValue();
    if (!number || !std::isfinite(*number))
        return std::nullopt;
    return number;
}

const JSONValue *ToolArgs::value(const QString &name) const
{
    const JSONValue &found = raw[name];
    return found.isNull() ? nullptr : &found;
}

std::optional<QString> ToolArgs::string(const QString &name) const
{
    const JSONValue *found = value(name);
    if (!found)
        return std::nullopt;
    // A number is read as its JSON text. Blank text counts as not given, which is how Tool::check
    // refuses a blank required parameter.
    const QString text = (found->string() ? *found->string() : found->text()).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

QString ToolArgs::required(const QString &name) const
{
    return string(name).value_or(QString());
}

std::optional<QStringList> ToolArgs::strings(const QString &name) const
{
    const JSONValue *found = value(name);
    if (!found)
        return std::nullopt;
    // A text always gives a list, so "," yields an empty one and not nothing.
    if (const QString *text = found->string())
        return commaPieces(*text);
    const JSONValue::Array *elements = found->elements();
    if (!elements)
        return std::nullopt;
    QStringList texts;
    for (const JSONValue &element : *elements) {
        if (const QString *text = element.string())
            texts.append(*text);
        else if (const double *number = element.number())
            texts.append(DecimalText::shortest(*number));
    }
    return texts;
}

Result<std::optional<double>> ToolArgs::double_(const QString &name) const
{
    const JSONValue *found = value(name);
    if (!found)
        return std::optional<double>();
    if (const std::optional<double> number = numberOf(*found))
        return number;
    return mustBe(name, "a number");
}

Result<std::optional<QList<double>>> ToolArgs::doubles(const QString &name) const
{
    const JSONValue *found = value(name);
    if (!found)
        return std::optional<QList<double>>();
    // One bad item fails the whole list, where strings() would skip an element it cannot use. JSON
    // elements go through numberOf, which trims; comma pieces arrive trimmed and go straight to
    // toolNumber.
    const auto readAll = [&](const auto &items, const auto &read) -> Result<std::optional<QList<double>>> {
        QList<double> numbers;
        for (const auto &item : items) {
            const std::optional<double> number = read(item);
            if (!number)
                return mustBe(name, "numbers");
            numbers.append(*number);
        }
        return std::optional(numbers);
    };
    if (const JSONValue::Array *elements = found->elements())
        return readAll(*elements, numberOf);
    // Tried before splitting, so 4.5 or "4.5" becomes a list of one, while "1,2" is no single
    // number and falls through to the split. A blank text has no pieces and gives an empty list,
    // not an Error.
    if (const std::optional<double> number = numberOf(*found))
        return std::optional(QList<double> {*number});
    if (const QString *text = found->string())
        return readAll(commaPieces(*text), toolNumber);
    return mustBe(name, "numbers");
}

Result<std::optional<bool>> ToolArgs::bool_(const QString &name) const
{
    const JSONValue *found = value(name);
    if (!found)
        return std::optional<bool>();
    if (const std::optional<bool> flag = found->boolValue())
        return flag;
    return mustBe(name, "true or false");
}

std::optional<double> ToolArgs::number(const QString &name) const
{
    // An Error turns into nothing here, so without the earlier check a malformed value would look
    // like an absent one.
    const Result<std::optional<double>> read = double_(name);
    return read ? *read : std::nullopt;
}

std::optional<bool> ToolArgs::flag(const QString &name) const
{
    const Result<std::optional<bool>> read = bool_(name);
    return read ? *read : std::nullopt;
}

std::optional<QList<double>> ToolArgs::numbers(const QString &name) const
{
    const Result<std::optional<QList<double>>> read = doubles(name);
    return read ? *read : std::nullopt;
}
