/*
 * Turns JSON values into basic C++ and Qt values and back, refusing a value of the wrong kind
 * instead of converting it. A reader finds a field in an object and hands it to a codec; a codec
 * that can't take it throws an error with no path, and each enclosing field or list adds its key
 * or index as the exception passes outwards. The richer codecs build on the plain ones: float and
 * int start from double, and ids, URLs and bytes from text.
 */
#include "model/json/JsonCodec.h"

#include "model/json/Uuid.h"

#include <QVarLengthArray>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// message() reads the problem and the path, so m_what has to stay declared after both of them.
JsonDecodeError::JsonDecodeError(QString problem)
    : m_problem(std::move(problem))
    , m_what(message().toStdString())
{
}

// A component is a key from the input, which may be of any length.
void JsonDecodeError::prependPath(const QString &component)
{
    const QString shown = elidedMiddle(component, 60, 20);
    // The path grows from the inside out, and an index takes no point before it: sourceEnd, then
    // [2].sourceEnd, then clips[2].sourceEnd.
    if (m_path.isEmpty() || m_path.startsWith('['))
        m_path.prepend(shown);
    else
        m_path.prepend(shown + '.');
    // what() returns a pointer and may not throw, so its text is rebuilt here and kept in the
    // object.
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

namespace {

const JSONValue::Object &membersOf(const JSONValue &value)
{
    const JSONValue::Object *members = value.members();
    if (!members)
        throw JsonDecodeError(QStringLiteral("is not an object"));
    return *members;
}

// A lookup for every field read: an ASCII key, as every key a reader asks for is, is widened on
// the stack and looked up without a heap copy.
JSONValue::Object::const_iterator findKey(const JSONValue::Object &object, std::string_view key)
{
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would pass
    // as ASCII.
    const bool ascii
        = std::all_of(key.begin(), key.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
    if (!ascii)
        return object.constFind(QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())));
    const QVarLengthArray<char16_t, 64> wide(key.begin(), key.end());
    // fromRawData copies nothing: the key points into wide, which must live until the lookup is
    // done. Keys over 64 characters make wide use the heap.
    return object.constFind(QString::fromRawData(reinterpret_cast<const QChar *>(wide.data()), wide.size()));
}

} // namespace

// Throws when the value is no object. The reader keeps only a reference to the members, so the
// value must outlive it.
JsonObjectReader::JsonObjectReader(const JSONValue &value)
    : m_object(membersOf(value))
{
}

const JSONValue *JsonObjectReader::find(std::string_view key) const
{
    const auto found = findKey(m_object, key);
    if (found == m_object.constEnd() || found->isNull())
        return nullptr;
    return &*found;
}

const JSONValue &JsonObjectReader::requiredValue(std::string_view key) const
{
    const JSONValue *value = find(key);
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
    // Without a precision, to_chars writes the fewest digits that still identify this float;
    // reading them as a double drops the digits that plain widening would add.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double wide = value;
    std::from_chars(buffer, written.ptr, wide);
    return wide;
}

bool JsonCodec<bool>::decode(const JSONValue &value)
{
    const bool *boolean = value.boolean();
    if (!boolean)
        throw JsonDecodeError(QStringLiteral("is not true or false"));
    return *boolean;
}

double JsonCodec<double>::decode(const JSONValue &value)
{
    const double *number = value.number();
    if (!number)
        throw JsonDecodeError(QStringLiteral("is not a number"));
    return *number;
}

float JsonCodec<float>::decode(const JSONValue &value)
{
    const double wide = JsonCodec<double>::decode(value);
    // Checked before the cast, since converting a double beyond float's range is undefined. 1e39
    // is refused, while extra digits within the range are rounded away.
    if (std::fabs(wide) > std::numeric_limits<float>::max())
        throw JsonDecodeError(QStringLiteral("does not fit in a 32-bit number"));
    return static_cast<float>(wide);
}

int JsonCodec<int>::decode(const JSONValue &value)
{
    const double wide = JsonCodec<double>::decode(value);
    // 3.0 passes and 2.5 does not. NaN fails the first test because it equals nothing; infinity
    // equals its own truncation and is caught by the range, as is 2147483648. Only then is the
    // cast below defined.
    if (wide != std::trunc(wide) || wide < std::numeric_limits<int>::min()
        || wide > std::numeric_limits<int>::max())
        throw JsonDecodeError(QStringLiteral("is not a whole number"));
    return static_cast<int>(wide);
}

QString JsonCodec<QString>::decode(const JSONValue &value)
{
    const QString *text = value.string();
    if (!text)
        throw JsonDecodeError(QStringLiteral("is not text"));
    return *text;
}

JSONValue JsonCodec<QUuid>::encode(const QUuid &value)
{
    return uuidText(value);
}

QUuid JsonCodec<QUuid>::decode(const JSONValue &value)
{
    if (std::optional<QUuid> id = parseUuid(JsonCodec<QString>::decode(value)))
        return *id;
    throw JsonDecodeError(QStringLiteral("is not a valid UUID"));
}

JSONValue JsonCodec<QUrl>::encode(const QUrl &value)
{
    return value.toString(QUrl::FullyEncoded);
}

QUrl JsonCodec<QUrl>::decode(const JSONValue &value)
{
    const QString text = JsonCodec<QString>::decode(value);
    // The default tolerant mode would repair faulty text; strict mode leaves the URL invalid, so
    // the test below can refuse it.
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        throw JsonDecodeError(QStringLiteral("is not a valid URL"));
    return url;
}

JSONValue JsonCodec<QByteArray>::encode(const QByteArray &value)
{
    return QString::fromLatin1(value.toBase64());
}

QByteArray JsonCodec<QByteArray>::decode(const JSONValue &value)
{
    const QString text = JsonCodec<QString>::decode(value);
    // By default Qt skips characters outside the Base64 alphabet and returns whatever is left;
    // this option makes them an error. Empty text gives empty bytes.
    const auto decoded
        = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        throw JsonDecodeError(QStringLiteral("is not valid Base64 text"));
    return decoded.decoded;
}
