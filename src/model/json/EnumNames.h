#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>
#include <string_view>
#include <utility>

// The raw strings of an enumeration, in the enumeration's order. Specialise with
//   static constexpr std::array<std::pair<E, std::string_view>, N> entries;
template<class E> struct EnumNames;

template<class E>
concept NamedEnum = requires { EnumNames<E>::entries; };

template<NamedEnum E> std::string_view rawName(E value)
{
    for (const auto &[candidate, name] : EnumNames<E>::entries) {
        if (candidate == value)
            return name;
    }
    return {};
}

template<NamedEnum E> QString rawValue(E value)
{
    const std::string_view name = rawName(value);
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The case whose raw value equals the text exactly, case-sensitive.
template<NamedEnum E> std::optional<E> fromRawValue(std::string_view text)
{
    for (const auto &[candidate, name] : EnumNames<E>::entries) {
        if (name == text)
            return candidate;
    }
    return std::nullopt;
}

template<NamedEnum E> std::optional<E> fromRawValue(const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    return fromRawValue<E>(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

template<NamedEnum E> constexpr auto allCases()
{
    std::array<E, EnumNames<E>::entries.size()> cases {};
    for (size_t i = 0; i < cases.size(); ++i)
        cases[i] = EnumNames<E>::entries[i].first;
    return cases;
}
