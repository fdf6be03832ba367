#pragma once

// Hand-made JSON objects for the model's readers: a copy with one member set or taken away, and
// trees printed as their text in failure messages.

#include "model/json/JSONValue.h"

#include <ostream>

inline JSONValue::Object with(JSONValue::Object object, const QString &key, JSONValue value)
{
    object.insert(key, std::move(value));
    return object;
}

inline JSONValue::Object without(JSONValue::Object object, const QString &key)
{
    object.remove(key);
    return object;
}

inline void PrintTo(const JSONValue &value, std::ostream *out)
{
    *out << value.text().toStdString();
}
