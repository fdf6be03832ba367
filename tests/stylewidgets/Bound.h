#pragma once

// A value a control is bound to in a test, remembering every write the control makes.

#include "styles/widgets/Binding.h"

#include <QList>

namespace stylewidgets {

template<class T> struct Bound
{
    T value;
    QList<T> writes = {};

    Binding<T> binding()
    {
        return {[this] { return value; },
                [this](const T &next) {
                    value = next;
                    writes << next;
                }};
    }
};

} // namespace stylewidgets
