/*
 * Writes a double with std::to_chars, whose shortest form fits the buffer, then marks whole
 * numbers with a decimal part.
 */
#include "model/text/DecimalText.h"

#include <charconv>

namespace DecimalText {

QString shortest(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    QString result = QString::fromLatin1(text, written.ptr - text);
    // The 'n' test keeps "inf" and "nan" from gaining ".0".
    const bool plainWhole = !result.contains(QLatin1Char('.')) && !result.contains(QLatin1Char('e'))
        && !result.contains(QLatin1Char('n'));
    if (plainWhole)
        result += QStringLiteral(".0");
    return result;
}

} // namespace DecimalText
