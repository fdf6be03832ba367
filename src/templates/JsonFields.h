#pragma once

// The strict reading of JSON objects that templates and reel analyses share: the keys of an
// object matched exactly, a null counting as absent where a key is optional, a value of the wrong
// kind failing the whole read with the keys down to the fault. Failures travel as ReadFailure
// inside a reader only; each reader's entry point catches it and hands the error out as a value.

#include "TemplateReadError.h"
#include "model/json/JSONValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace JsonFields {

using namespace Qt::StringLiterals;
using Kind = TemplateReadError::Kind;

// Thrown inside the reader only, and only on failure; fromJson() hands the error out as a value.
// Each level puts its key in front of the path on the way out, so a read that succeeds builds no
// path at all.
struct ReadFailure
{
    TemplateReadError error;
};

inline QString foundWord(const JSONValue &value)
{
    switch (value.kind()) {
    case JSONValue::Kind::boolean:
        return *value.boolean() ? u"true"_s : u"false"_s;
    case JSONValue::Kind::number:
        return u"a number"_s;
    case JSONValue::Kind::string:
        return u"text"_s;
    case JSONValue::Kind::array:
        return u"a list"_s;
    case JSONValue::Kind::object:
        return u"an object"_s;
    case JSONValue::Kind::null:
        break;
    }
    return u"null"_s;
}

// `expected` names the kind of value that was wanted: "text", "a number".
[[noreturn]] inline void failType(const QString &expected, const JSONValue &value)
{
    const Kind kind = value.isNull() ? Kind::nullValue : Kind::wrongType;
    throw ReadFailure {{kind, {}, u"Expected %1 but found %2."_s.arg(expected, foundWord(value))}};
}

inline QString textOf(const JSONValue &value)
{
    if (const QString *text = value.string())
        return *text;
    failType(u"text"_s, value);
}

inline double numberOf(const JSONValue &value)
{
    if (const double *number = value.number())
        return *number;
    failType(u"a number"_s, value);
}

inline bool booleanOf(const JSONValue &value)
{
    if (const bool *boolean = value.boolean())
        return *boolean;
    failType(u"true or false"_s, value);
}

inline const JSONValue::Object &membersOf(const JSONValue &value)
{
    if (const JSONValue::Object *members = value.members())
        return *members;
    failType(u"an object"_s, value);
}

// Runs `read` on the value under a key or index, which a failure inside gets in front of its path.
template<class Read> auto within(const QString &component, Read &&read)
{
    try {
        return read();
    } catch (ReadFailure &failure) {
        failure.error.path.prepend(component);
        throw;
    }
}

// Each element read by `readElement`; a failure inside gets its index in front of its path.
template<class Read>
auto listOf(const JSONValue &value, Read readElement) -> QList<decltype(readElement(JSONValue()))>
{
    const JSONValue::Array *elements = value.elements();
    if (!elements)
        failType(u"a list"_s, value);
    QList<decltype(readElement(JSONValue()))> list;
    list.reserve(elements->size());
    for (qsizetype i = 0; i < elements->size(); ++i)
        list.append(within(u"[%1]"_s.arg(i), [&] { return readElement(elements->at(i)); }));
    return list;
}

// The keys of one object, matched exactly. A key holding null counts as absent where it is
// optional and is a null-value failure where it is required.
class Fields
{
public:
    explicit Fields(const JSONValue &value)
        : m_object(membersOf(value))
    {
    }

    QString requiredText(const QString &key) const
    {
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd())
            throw ReadFailure {{Kind::missingKey, {}, key}};
        return within(key, [&] { return textOf(*found); });
    }

    template<class Read>
    auto optional(const QString &key, Read read) const -> std::optional<decltype(read(JSONValue()))>
    {
        const auto found = m_object.constFind(key);
        if (found == m_object.constEnd() || found->isNull())
            return std::nullopt;
        return within(key, [&] { return read(*found); });
    }

    // Absent or null means an empty list.
    template<class Read>
    auto list(const QString &key, Read readElement) const -> QList<decltype(readElement(JSONValue()))>
    {
        using List = QList<decltype(readElement(JSONValue()))>;
        return optional(key, [&](const JSONValue &value) { return listOf(value, readElement); })
            .value_or(List {});
    }

private:
    const JSONValue::Object &m_object;
};

} // namespace JsonFields
