/*
 * Converts between colour text and components from 0 to 1. Reading tries the fixed names first,
 * then pairs of hexadecimal digits divided by 255; writing rounds each component back to a byte,
 * so a colour read from digits is written with the same bytes.
 */
#include "model/text/ColorText.h"

#include "model/text/TextTrimming.h"

#include <algorithm>
#include <cmath>
#include <optional>

using namespace Qt::StringLiterals;

namespace ColorText {

namespace {

std::optional<RGBAColor> namedColor(const QString &lowered)
{
    if (lowered == u"white"_s)
        return RGBAColor {1, 1, 1, 1};
    if (lowered == u"black"_s)
        return RGBAColor {0, 0, 0, 1};
    if (lowered == u"yellow"_s)
        return RGBAColor {1, 0.87, 0.1, 1};
    return std::nullopt;
}

std::optional<int> hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return std::nullopt;
}

// The bytes of RRGGBB or RRGGBBAA, or nothing for any other text.
std::optional<QList<int>> hexBytes(QStringView digits)
{
    // Checking the length first also keeps digits[i + 1] within range below.
    if (digits.size() != 6 && digits.size() != 8)
        return std::nullopt;
    QList<int> bytes;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const std::optional<int> high = hexDigit(digits[i]);
        const std::optional<int> low = hexDigit(digits[i + 1]);
        if (!high || !low)
            return std::nullopt;
        // The first digit is the high half: "FA" gives 15 * 16 + 10 = 250.
        bytes.append(*high * 16 + *low);
    }
    return bytes;
}

int byteOf(double component)
{
    // std::clamp lets NaN through, and converting NaN to int is undefined, so it is caught first.
    if (std::isnan(component))
        return 0;
    return static_cast<int>(std::round(std::clamp(component, 0.0, 1.0) * 255));
}

} // namespace

Result<RGBAColor> read(const QString &text)
{
    // Names are matched before any trimming, so " white" falls through to the digits and fails
    // there.
    if (std::optional<RGBAColor> named = namedColor(text.toLower()))
        return *named;
    const QString trimmed = trimmedSpaceSeparators(text);
    QStringView digits = trimmed;
    // A single "#" is dropped; a second one stays and makes the digits invalid.
    if (digits.startsWith(u'#'))
        digits = digits.sliced(1);
    const std::optional<QList<int>> bytes = hexBytes(digits);
    if (!bytes)
        return Error {u"Colors are #RRGGBB or #RRGGBBAA, not %1."_s.arg(text)};
    const double alpha = bytes->size() == 4 ? bytes->at(3) / 255.0 : 1.0;
    return RGBAColor {bytes->at(0) / 255.0, bytes->at(1) / 255.0, bytes->at(2) / 255.0, alpha};
}

QString hex(const RGBAColor &color)
{
    QString text = u"#"_s;
    for (double component : {color.red, color.green, color.blue})
        text += u"%1"_s.arg(byteOf(component), 2, 16, QLatin1Char('0'));
    // The rounded byte decides, not the component: an alpha of 0.999 becomes 255 and is left out,
    // while 0.5 becomes 128 and adds "80".
    if (const int alpha = byteOf(color.alpha); alpha != 255)
        text += u"%1"_s.arg(alpha, 2, 16, QLatin1Char('0'));
    return text.toUpper();
}

} // namespace ColorText
