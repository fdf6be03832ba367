#pragma once

// Reading and writing the model's JSON. Every model type has a JsonCodec specialisation with
//   static JSONValue encode(const T &);
//   static T decode(const JSONValue &);   // throws JsonDecodeError
// so that lists, optional fields and nested values are all handled the same way. A decode failure
// carries the path of the value that broke it ("tracks[0].clips[2].sourceEnd is missing.") and
// aborts the whole read: no partial value leaves decodeJson(). Text goes to and from these trees
// through parseJson (JsonReader.h) and writeJson (JsonWriter.h).

#include "model/Result.h"
#include "model/json/EnumNames.h"
#include "model/json/JSONValue.h"
#include "model/text/TextTrimming.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <exception>
#include <optional>
#include <string>
#include <string_view>

class JsonDecodeError : public std::exception
{
public:
    // `problem` completes a sentence whose subject is the value: "is missing", "is not a number".
    explicit JsonDecodeError(QString problem);

    void prependPath(const QString &component);
    QString message() const;
    const char *what() const noexcept override;

private:
    QString m_problem;
    QString m_path;
    std::string m_what;
};

template<class T> struct JsonCodec;

template<class T> JSONValue toJson(const T &value)
{
    return JsonCodec<T>::encode(value);
}

template<class T> T fromJson(const JSONValue &value)
{
    return JsonCodec<T>::decode(value);
}

// Decodes a whole value, turning a failure into an error sentence.
template<class T> Result<T> decodeJson(const JSONValue &value)
{
    try {
        return fromJson<T>(value);
    } catch (const JsonDecodeError &error) {
        return Error {error.message()};
    }
}

// The fields of one JSON object, read by key. A key holding null counts as missing.
class JsonObjectReader
{
public:
    explicit JsonObjectReader(const JSONValue &value);

    // Missing, null or mistyped: the read fails.
    template<class T> T required(std::string_view key) const
    {
        const JSONValue *value = find(key);
        if (!value)
            failMissing(key);
        return decodeField<T>(key, *value);
    }

    // Missing or null: absent. Present but mistyped: the read fails.
    template<class T> std::optional<T> optional(std::string_view key) const
    {
        const JSONValue *value = find(key);
        if (!value)
            return std::nullopt;
        return decodeField<T>(key, *value);
    }

    template<class T> T optional(std::string_view key, T fallback) const
    {
        std::optional<T> value = optional<T>(key);
        return value ? std::move(*value) : std::move(fallback);
    }

    // The raw value under `key`: null when missing or null, or the read fails for `requiredValue`.
    const JSONValue *find(std::string_view key) const;
    const JSONValue &requiredValue(std::string_view key) const;

    // Decodes a value found under `key`, prefixing a failure with the key.
    template<class T> static T decodeField(std::string_view key, const JSONValue &value)
    {
        try {
            return fromJson<T>(value);
        } catch (JsonDecodeError &error) {
            error.prependPath(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
            throw;
        }
    }

private:
    [[noreturn]] static void failMissing(std::string_view key);

    const JSONValue::Object &m_object;
};

// Sets `key` only when the value is present: optional fields are left out of the written JSON.
template<class T>
void putOptional(JSONValue::Object &object, const QString &key, const std::optional<T> &value)
{
    if (value)
        object.insert(key, toJson(*value));
}

// The value a 32-bit field is written as: the double whose shortest text is the float's shortest
// text, so that a clip volume of 0.8f is written 0.8 and not 0.800000011920929.
double float32JsonValue(float value);

template<> struct JsonCodec<bool>
{
    static JSONValue encode(bool value) { return value; }
    static bool decode(const JSONValue &value);
};

template<> struct JsonCodec<double>
{
    static JSONValue encode(double value) { return value; }
    static double decode(const JSONValue &value);
};

template<> struct JsonCodec<float>
{
    static JSONValue encode(float value) { return float32JsonValue(value); }
    static float decode(const JSONValue &value);
};

template<> struct JsonCodec<int>
{
    static JSONValue encode(int value) { return value; }
    static int decode(const JSONValue &value);
};

template<> struct JsonCodec<QString>
{
    static JSONValue encode(const QString &value) { return value; }
    static QString decode(const JSONValue &value);
};

template<> struct JsonCodec<QUuid>
{
    static JSONValue encode(const QUuid &value);
    static QUuid decode(const JSONValue &value);
};

// A file location as its absolute URL text ("file:///Users/me/clip%20one.mov").
template<> struct JsonCodec<QUrl>
{
    static JSONValue encode(const QUrl &value);
    static QUrl decode(const JSONValue &value);
};

// Byte data as standard Base64 text with padding; text that is not Base64 fails the read.
template<> struct JsonCodec<QByteArray>
{
    static JSONValue encode(const QByteArray &value);
    static QByteArray decode(const JSONValue &value);
};

// Any list with value_type, reserve and append, as a JSON array.
template<class List> struct JsonListCodec
{
    using T = typename List::value_type;

    static JSONValue encode(const List &list)
    {
        JSONValue::Array array;
        array.reserve(list.size());
        for (const T &element : list)
            array.append(toJson(element));
        return array;
    }

    static List decode(const JSONValue &value)
    {
        const JSONValue::Array *elements = value.elements();
        if (!elements)
            throw JsonDecodeError(QStringLiteral("is not a list"));
        List list;
        list.reserve(elements->size());
        for (qsizetype i = 0; i < elements->size(); ++i) {
            try {
                list.append(fromJson<T>(elements->at(i)));
            } catch (JsonDecodeError &error) {
                error.prependPath(QStringLiteral("[%1]").arg(i));
                throw;
            }
        }
        return list;
    }
};

template<class T> struct JsonCodec<QList<T>> : JsonListCodec<QList<T>>
{
};

template<NamedEnum E> struct JsonCodec<E>
{
    static JSONValue encode(E value) { return rawValue(value); }

    static E decode(const JSONValue &value)
    {
        const QString *text = value.string();
        if (!text)
            throw JsonDecodeError(QStringLiteral("is not text"));
        if (std::optional<E> known = fromRawValue<E>(*text))
            return *known;
        throw JsonDecodeError(
            QStringLiteral("is not one of the known values (\"%1\")").arg(elidedMiddle(*text, 60, 20)));
    }
};
