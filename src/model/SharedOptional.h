#pragma once

// An optional value held behind a shared pointer and copied on write: a copy of its holder shares
// the value, and the first change through a copy that shares it copies it first. For a large part
// of a value that is copied often, changed seldom and often absent: a track's captions then take a
// pointer's room in every undo step's copy of the project's tracks, not their whole style's.
// Reads through a const holder never copy; read through `std::as_const` where nothing changes.
//
// Threads: a value, as std::optional; copies on different threads share the held value safely.

#include <memory>
#include <optional>
#include <utility>

template<class T> class SharedOptional
{
public:
    SharedOptional() = default;
    SharedOptional(std::nullopt_t) { }
    SharedOptional(T value)
        : m_value(std::make_shared<T>(std::move(value)))
    {
    }
    SharedOptional(const std::optional<T> &value)
        : m_value(value ? std::make_shared<T>(*value) : nullptr)
    {
    }

    bool has_value() const { return m_value != nullptr; }
    explicit operator bool() const { return has_value(); }

    const T &operator*() const { return *m_value; }
    const T *operator->() const { return m_value.get(); }
    T value_or(T fallback) const { return m_value ? *m_value : std::move(fallback); }
    T &operator*() { return own(); }
    T *operator->() { return &own(); }

    void reset() { m_value.reset(); }
    template<class... Arguments> T &emplace(Arguments &&...arguments)
    {
        m_value = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        return *m_value;
    }

    bool operator==(const SharedOptional &other) const
    {
        return m_value == other.m_value || (m_value && other.m_value && *m_value == *other.m_value);
    }
    bool operator==(std::nullopt_t) const { return !m_value; }

private:
    T &own()
    {
        if (m_value.use_count() > 1)
            m_value = std::make_shared<T>(std::as_const(*m_value));
        return *m_value;
    }

    std::shared_ptr<T> m_value;
};
