#pragma once

// One observed field of the editor state. Assigning a value stores it and, when it differs from
// the old one, emits changed(); an equal value is stored silently. assigned() follows every
// assignment, equal or not, for reactions that must run each time (the dirty flag's). A type
// without equality (a callback) always counts as changed.
//
// Views connect to changed() of the fields they draw; a read is `field()` or `field.get()`.

#include <QObject>

#include <concepts>
#include <utility>

class ObservedSignals : public QObject
{
    Q_OBJECT

signals:
    void changed();
    void assigned();
};

template<class T> class Observed : public ObservedSignals
{
public:
    Observed() = default;
    explicit Observed(T initial)
        : m_value(std::move(initial))
    {
    }

    const T &get() const { return m_value; }
    const T &operator()() const { return m_value; }

    void set(T value)
    {
        bool differs = true;
        if constexpr (std::equality_comparable<T>)
            differs = !(m_value == value);
        m_value = std::move(value);
        if (differs)
            emit changed();
        emit assigned();
    }
    // Changes the value in place, so a long list grows without being copied, and reports a change.
    template<class Change> void update(Change &&change)
    {
        change(m_value);
        emit changed();
        emit assigned();
    }

private:
    T m_value {};
};

// An observed field that only `Owner` assigns: everyone reads it and follows its signals, and the
// owner's functions are the one road by which it changes.
template<class T, class Owner> class OwnedObserved : public Observed<T>
{
public:
    using Observed<T>::Observed;

private:
    friend Owner;
    using Observed<T>::set;
    using Observed<T>::update;
};
