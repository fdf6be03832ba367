/*
 * Builds, reads and compares JSON trees, leaving parsing to parseJson and output to writeJson. The
 * readings go through the typed pointers, which are null for another kind, so a mismatch gives a
 * shared null value or nullopt and not an exception. Equality matches the kinds before it follows
 * those pointers, then descends into lists and objects by calling itself.
 */
#include "model/json/JSONValue.h"
#include "model/text/TextTrimming.h"

#include "model/json/JsonReader.h"
#include "model/json/JsonWriter.h"
#include "model/text/TextEquality.h"

#include <cstdlib>
#include <locale.h>

namespace {

// strtod in the POSIX locale, accepting the whole text or nothing.
std::optional<double> parseWholeNumber(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    // Made once and kept. Its decimal separator is a point, so 1.5 reads the same under a user
    // locale that writes 1,5.
    static const locale_t posix = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    char *end = nullptr;
    const double value = strtod_l(bytes.constData(), &end, posix);
    // strtod stops at the first character it can't use: in 12px that is the p, short of the end,
    // so the text is refused.
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return value;
}

QString writeText(const JSONValue &value, bool pretty)
{
    const JsonWriteOptions options {.pretty = pretty, .escapeSlashes = false, .nonFinite = NonFinite::null};
    return QString::fromStdString(writeJson(value, options).value());
}

} // namespace

JSONValue JSONValue::object(std::initializer_list<std::pair<QString, JSONValue>> members)
{
    Object object;
    for (const auto &[key, value] : members)
        object.insert(key, value);
    return object;
}

int JSONValue::kindIndex() const
{
    // Listed in the variant's order, which differs from Kind's: a double has index 2, but
    // Kind::number is 1. A new alternative needs its entry at the same position.
    static constexpr Kind byIndex[]
        = {Kind::null, Kind::boolean, Kind::number, Kind::string, Kind::array, Kind::object};
    return static_cast<int>(byIndex[m_value.index()]);
}

const JSONValue &JSONValue::operator[](const QString &key) const
{
    // Returned by reference, so it must outlive the call; lookups can then be chained through
    // missing keys.
    static const JSONValue null;
    const Object *object = members();
    if (!object)
        return null;
    const auto found = object->constFind(key);
    return found == object->constEnd() ? null : *found;
}

std::optional<bool> JSONValue::boolValue() const
{
    if (const bool *b = boolean())
        return *b;
    if (const double *n = number())
        return *n != 0;
    // Text is matched whole and untrimmed, so the number 2 is true but the text 2 is absent.
    if (const QString *s = string()) {
        const QString word = s->toLower();
        for (const char *yes : {"true", "yes", "on", "1"}) {
            if (word == QLatin1String(yes))
                return true;
        }
        for (const char *no : {"false", "no", "off", "0"}) {
            if (word == QLatin1String(no))
                return false;
        }
    }
    return std::nullopt;
}

std::optional<double> JSONValue::doubleValue() const
{
    if (const double *n = number())
        return *n;
    if (const QString *s = string()) {
        const QString trimmed = trimmedSpacesAndTabs(*s);
        // From an empty text strtod reads nothing and stops at its end, which parseWholeNumber
        // would take for a valid 0.
        if (trimmed.isEmpty())
            return std::nullopt;
        return parseWholeNumber(trimmed);
    }
    return std::nullopt;
}

Result<JSONValue> JSONValue::parse(std::string_view text)
{
    return parseJson(text);
}

QString JSONValue::text() const
{
    return writeText(*this, false);
}

QString JSONValue::pretty() const
{
    return writeText(*this, true);
}

bool JSONValue::operator==(const JSONValue &other) const
{
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::boolean:
        return *boolean() == *other.boolean();
    case Kind::number:
        return *number() == *other.number();
    case Kind::string:
        return sameText(*string(), *other.string());
    case Kind::array:
        return *elements() == *other.elements();
    case Kind::object:
        return *members() == *other.members();
    case Kind::null:
        return true;
    }
    return false;
}
