/*
 * Converts a field's number to text and back with std::to_chars and std::from_chars, which ignore
 * the locale. fieldCommit compares texts first and parses only when they differ.
 */
#include "FieldNumber.h"

#include "model/text/TextTrimming.h"

#include <array>
#include <charconv>
#include <cmath>

QString formatFieldNumber(double value)
{
    // In fixed notation the largest double takes 309 digits; with sign, point and one decimal that
    // is 312 characters, so the buffer can't run out.
    std::array<char, 400> buffer {};
    const auto end
        = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 1);
    return QString::fromLatin1(buffer.data(), end.ptr - buffer.data());
}

namespace {

// Only what a decimal number is made of; std::from_chars alone would take "inf" and "nan".
bool decimalCharacters(const QByteArray &text)
{
    for (const char c : text) {
        const bool allowed
            = (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
        if (!allowed)
            return false;
    }
    return true;
}

} // namespace

std::optional<double> parseFieldNumber(const QString &text)
{
    QString rest = text;
    // Removed wherever it stands, so "5%0" reads as 50.
    rest.remove(QLatin1Char('%'));
    QByteArray bytes = trimmedSpacesAndTabs(rest).toLatin1();
    if (bytes.isEmpty() || !decimalCharacters(bytes))
        return std::nullopt;
    // from_chars takes a minus but not a plus; "+-1" must still fail.
    if (bytes.startsWith('+') && bytes.size() > 1 && bytes.at(1) != '-' && bytes.at(1) != '+')
        bytes.remove(0, 1);
    double number = 0;
    const auto [end, error] = std::from_chars(bytes.constData(), bytes.constData() + bytes.size(), number,
                                              std::chars_format::general);
    // "1.2.3" stops at the second point and fails the end check; "1e999" fails with an
    // out-of-range error.
    if (error != std::errc {} || end != bytes.constData() + bytes.size() || !std::isfinite(number))
        return std::nullopt;
    return number;
}

std::optional<double> fieldCommit(const QString &text, const QString &lastShown, double value)
{
    if (text == lastShown)
        return std::nullopt;
    const std::optional<double> number = parseFieldNumber(text);
    // Catches another spelling of the same number, such as "50" typed over "50.0" for a stored 50.
    if (!number || *number == value)
        return std::nullopt;
    return number;
}
