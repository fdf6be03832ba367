#include "DeepgramResponse.h"

#include "model/JsonCodec.h"

namespace {

using json = nlohmann::json;

// The first element of the optional array under `key`, or null when there is none.
const json *firstOf(const JsonObjectReader &reader, std::string_view key)
{
    const json *array = reader.find(key);
    if (!array)
        return nullptr;
    if (!array->is_array())
        throw JsonDecodeError(QStringLiteral("is not an array")).prependPath(QString::fromLatin1(key.data(), qsizetype(key.size()))), nullptr;
    return array->empty() ? nullptr : &array->front();
}

} // namespace
