/*
 * Converts between JSON nodes and basic C++ and Qt values, refusing a node of the wrong type with
 * a JsonDecodeError. JsonObjectReader looks up the keys of one object, and the decoders check a
 * node's type before reading it. An error starts with the problem alone; code further out prepends
 * path components as it passes, so the final message names the place in the document.
 */
#include "JsonCodec.h"

#include "Uuid.h"

#include <charconv>
#include <cmath>
#include <limits>

JsonDecodeError::JsonDecodeError(QString problem)
    : m_problem(std::move(problem))
    , m_what(message().toStdString())
{
}

// Called from the innermost value outwards, so the new component goes in front. A dot follows it
// unless the path is empty or starts with an index: "scale", then "[2]", then "clips" gives
// "clips[2].scale".
void JsonDecodeError::prependPath(const QString &component)
{
    if (m_path.isEmpty() || m_path.startsWith('['))
        m_path.prepend(component);
    else
        m_path.prepend(component + '.');
    // what() hands out a pointer into this string and may not throw, so the text is rebuilt here;
    // a pointer taken before this call must not be used after it.
    m_what = message().toStdString();
}

QString JsonDecodeError::message() const
{
    if (m_path.isEmpty())
        return QStringLiteral("The data %1.").arg(m_problem);
    return QStringLiteral("The value at %1 %2.").arg(m_path, m_problem);
}

const char *JsonDecodeError::what() const noexcept
{
    return m_what.c_str();
}

JsonObjectReader::JsonObjectReader(const nlohmann::json &value)
    : m_object(value)
{
    if (!value.is_object())
        throw JsonDecodeError(QStringLiteral("is not an object"));
}

// A key that holds null counts as absent, so requiredValue reports it as missing.
const nlohmann::json *JsonObjectReader::find(std::string_view key) const
{
    const auto found = m_object.find(key);
    if (found == m_object.end() || found->is_null())
        return nullptr;
    return &*found;
}

const nlohmann::json &JsonObjectReader::requiredValue(std::string_view key) const
{
    const nlohmann::json *value = find(key);
    if (!value)
        failMissing(key);
    return *value;
}

void JsonObjectReader::failMissing(std::string_view key)
{
    JsonDecodeError error(QStringLiteral("is missing"));
    error.prependPath(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    throw error;
}

double float32JsonValue(float value)
{
    if (!std::isfinite(value))
        return value;
    char buffer[32];
    // The float overload writes the shortest digits that identify the float, and reading them as a
    // double drops the widening noise: 0.1f widens to 0.10000000149011612 but comes back as 0.1.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = value;
    std::from_chars(buffer, written.ptr, wide);
    return wide;
}

bool JsonCodec<bool>::decode(const nlohmann::json &value)
{
    if (!value.is_boolean())
        throw JsonDecodeError(QStringLiteral("is not true or false"));
    return value.get<bool>();
}

double JsonCodec<double>::decode(const nlohmann::json &value)
{
    if (!value.is_number())
        throw JsonDecodeError(QStringLiteral("is not a number"));
    return value.get<double>();
}

float JsonCodec<float>::decode(const nlohmann::json &value)
{
    const double wide = JsonCodec<double>::decode(value);
    // Must come before the cast, which is undefined for a double beyond the float range; 1e39 is
    // refused here.
    if (std::fabs(wide) > std::numeric_limits<float>::max())
        throw JsonDecodeError(QStringLiteral("does not fit in a 32-bit number"));
    return static_cast<float>(wide);
}

int JsonCodec<int>::decode(const nlohmann::json &value)
{
    const double wide = JsonCodec<double>::decode(value);
    // Going through double accepts 3.0 as 3 and refuses 3.5. The range test keeps the cast
    // defined: 2147483648 is whole but does not fit.
    if (wide != std::trunc(wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        throw JsonDecodeError(QStringLiteral("is not a whole number"));
    return static_cast<int>(wide);
}

QString JsonCodec<QString>::decode(const nlohmann::json &value)
{
    if (!value.is_string())
        throw JsonDecodeError(QStringLiteral("is not text"));
    return QString::fromStdString(value.get_ref<const std::string &>());
}

nlohmann::json JsonCodec<QUuid>::encode(const QUuid &value)
{
    return uuidText(value).toStdString();
}

QUuid JsonCodec<QUuid>::decode(const nlohmann::json &value)
{
    if (!value.is_string())
        throw JsonDecodeError(QStringLiteral("is not text"));
    if (std::optional<QUuid> id = parseUuid(std::string_view(value.get_ref<const std::string &>())))
        return *id;
    throw JsonDecodeError(QStringLiteral("is not a valid UUID"));
}

nlohmann::json JsonCodec<QUrl>::encode(const QUrl &value)
{
    return value.toString(QUrl::FullyEncoded).toStdString();
}

QUrl JsonCodec<QUrl>::decode(const nlohmann::json &value)
{
    const QString text = JsonCodec<QString>::decode(value);
    const QUrl url(text, QUrl::StrictMode);
    // Strict mode reports malformed text as invalid instead of repairing it.
    if (text.isEmpty() || !url.isValid())
        throw JsonDecodeError(QStringLiteral("is not a valid URL"));
    return url;
}

nlohmann::json JsonCodec<QByteArray>::encode(const QByteArray &value)
{
    return value.toBase64().toStdString();
}

QByteArray JsonCodec<QByteArray>::decode(const nlohmann::json &value)
{
    const QString text = JsonCodec<QString>::decode(value);
    // Without the abort flag, characters outside the Base64 alphabet would be skipped silently.
    // Empty text is valid and gives an empty array.
    const auto decoded = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw JsonDecodeError(QStringLiteral("is not valid Base64 text"));
    return decoded.decoded;
}
