#pragma once

// What a request to the service gives: its value, the service client's own error, or another
// failure passed on unchanged as its sentence (a transport failure of GET v1/me, an answer that
// does not decode, a body that cannot be written). Callers that only show the failure take
// error(); the account store looks at quenloError() to tell a revoked token from the rest.

#include "QuenloError.h"

#include <variant>

template<class T> class [[nodiscard]] QuenloResult
{
public:
    QuenloResult(T value)
        : m_value(std::in_place_index<0>, std::move(value))
    {
    }
    QuenloResult(QuenloError error)
        : m_value(std::in_place_index<1>, std::move(error))
    {
    }
    QuenloResult(Error error)
        : m_value(std::in_place_index<2>, std::move(error))
    {
    }

    bool ok() const { return m_value.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T &value() const & { return std::get<0>(m_value); }
    T &&value() && { return std::get<0>(std::move(m_value)); }
    const T &operator*() const & { return value(); }
    const T *operator->() const { return &value(); }

    // The service client's own error, or null when the failure is of another kind (or none).
    const QuenloError *quenloError() const { return std::get_if<1>(&m_value); }
    // The sentence of the failure, whatever its kind.
    Error error() const
    {
        if (const QuenloError *quenlo = quenloError())
            return quenlo->error();
        return std::get<2>(m_value);
    }

    // The failure, of whatever kind, as the failure of a result of another value type.
    template<class U> QuenloResult<U> failure() const
    {
        if (const QuenloError *quenlo = quenloError())
            return *quenlo;
        return std::get<2>(m_value);
    }

private:
    std::variant<T, QuenloError, Error> m_value;
};
