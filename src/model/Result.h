#pragma once

#include "model/Refusal.h"

#include <QString>

#include <utility>
#include <variant>

// A failure the user can read: the exact English sentence an alert or a command-line reply shows,
// or the refusal of an edit that each road words itself (Refusal.h), with no sentence of its own.
struct Error
{
    QString message;
    // The words of the library that failed, when the message says what happened in its own words
    // instead (an alert shows them under the message); empty for most errors.
    QString detail {};
    Refusal refusal {};

    Error() = default;
    Error(QString message, QString detail = {})
        : message(std::move(message))
        , detail(std::move(detail))
    {
    }
    template<class Kind>
        requires isRefusalKind<Kind>
    Error(Kind kind, QString message = {})
        : message(std::move(message))
        , refusal(std::move(kind))
    {
    }

    // Whether the edit was refused for this reason (Refusal.h).
    template<class Kind> bool is() const { return std::holds_alternative<Kind>(refusal); }

    // The message with its detail after it, for a reply of one line.
    QString line() const { return detail.isEmpty() ? message : message + u' ' + detail; }

    bool operator==(const Error &) const = default;
};

// A value or the error that stopped it. Edits and readers return these instead of throwing. A
// reader whose caller words the failure itself (where, and of what kind) returns its own error type.
template<class T, class E = Error> class [[nodiscard]] Result
{
public:
    Result(T value)
        : m_value(std::in_place_index<0>, std::move(value))
    {
    }
    Result(E error)
        : m_value(std::in_place_index<1>, std::move(error))
    {
    }

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_value); }
    T &value() & { return std::get<0>(m_value); }
    T &&value() && { return std::get<0>(std::move(m_value)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    const E &error() const { return std::get<1>(m_value); }

private:
    std::variant<T, E> m_value;
};

// The outcome of an operation that yields nothing but can fail.
template<class E> class [[nodiscard]] Result<void, E>
{
public:
    Result() = default;
    Result(E error)
        : m_error(std::move(error))
        , m_failed(true)
    {
    }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const E &error() const { return m_error; }

private:
    E m_error;
    bool m_failed = false;
};
