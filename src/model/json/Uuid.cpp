/*
 * Writes UUIDs as text and reads them back, checking the form itself first because QUuid's own
 * parser also accepts braces.
 */
#include "model/json/Uuid.h"

#include <cctype>

QString uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toUpper();
}

std::optional<QUuid> parseUuid(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (hyphenPlace ? c != '-' : !std::isxdigit(c))
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1String(text.data(), static_cast<qsizetype>(text.size())));
}

std::optional<QUuid> parseUuid(const QString &text)
{
    // A character beyond ASCII becomes several bytes, each of which fails the hyphen or hex test
    // if the length still fits.
    const QByteArray bytes = text.toUtf8();
    return parseUuid(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}
