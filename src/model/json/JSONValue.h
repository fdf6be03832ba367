#pragma once

// The program's one JSON tree: protocol requests and replies, tool arguments and results, service
// request and response bodies, templates, settings files and, through the typed codecs of
// JsonCodec.h, the project model. Only the reader behind parse() knows the parsing library; the
// one writer walks this tree itself.
//
// Numbers are doubles whatever their JSON form, and JSON true stays apart from 1. Equality is by
// value: 0 equals -0, NaN equals nothing, texts compare as Unicode text. Objects hold their keys
// in a QMap (UTF-16 order); the writer puts them in UTF-8 byte order.

#include "model/Result.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>
#include <string_view>
#include <variant>

class JSONValue
{
public:
    using Array = QList<JSONValue>;
    using Object = QMap<QString, JSONValue>;
    enum class Kind { boolean, number, string, array, object, null };

    JSONValue() = default;
    JSONValue(std::nullptr_t) { }
    JSONValue(bool value)
        : m_value(value)
    {
    }
    JSONValue(double value)
        : m_value(value)
    {
    }
    JSONValue(int value)
        : m_value(static_cast<double>(value))
    {
    }
    JSONValue(qint64 value)
        : m_value(static_cast<double>(value))
    {
    }
    JSONValue(const char *text)
        : m_value(QString::fromUtf8(text))
    {
    }
    JSONValue(QString text)
        : m_value(std::move(text))
    {
    }
    JSONValue(Array elements)
        : m_value(std::move(elements))
    {
    }
    JSONValue(Object members)
        : m_value(std::move(members))
    {
    }

    static JSONValue array(std::initializer_list<JSONValue> elements) { return Array(elements); }
    static JSONValue object(std::initializer_list<std::pair<QString, JSONValue>> members);

    Kind kind() const { return static_cast<Kind>(kindIndex()); }
    bool isNull() const { return kind() == Kind::null; }

    // The payload when the value is of that kind, else null.
    const bool *boolean() const { return std::get_if<bool>(&m_value); }
    const double *number() const { return std::get_if<double>(&m_value); }
    const QString *string() const { return std::get_if<QString>(&m_value); }
    const Array *elements() const { return std::get_if<Array>(&m_value); }
    const Object *members() const { return std::get_if<Object>(&m_value); }

    // The member under `key` of an object; null for a missing key or a value that is no object.
    const JSONValue &operator[](const QString &key) const;

    // Lenient readings: numbers and words such as "yes" and "off" as booleans, numeric text as a
    // number. Anything else is absent.
    std::optional<bool> boolValue() const;
    std::optional<double> doubleValue() const;

    // Strict parsing of outside text (see parseJson).
    static Result<JSONValue> parse(std::string_view text);

    // Compact and pretty text with sorted keys and unescaped slashes; a number that is not finite
    // is written as null in its place.
    QString text() const;
    QString pretty() const;

    bool operator==(const JSONValue &other) const;

private:
    int kindIndex() const;

    std::variant<std::monostate, bool, double, QString, Array, Object> m_value;
};
