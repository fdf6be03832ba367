// Colours, fonts and saved looks by the names the assistant types. The colour texts are shared
// beyond the command line: templates write and read their colours in the same form.
#include "Toolbox.h"

#include "model/TextTrimming.h"
#include "model/Uuid.h"
#include "styles/FontFace.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

using FontOption = CaptionStyle::FontOption;

std::optional<RGBAColor> namedColor(const QString &text)
{
    const QString name = text.toLower();
    if (name == QLatin1String("white"))
        return RGBAColor {1, 1, 1, 1};
    if (name == QLatin1String("black"))
        return RGBAColor {0, 0, 0, 1};
    if (name == QLatin1String("yellow"))
        return RGBAColor {1, 0.87, 0.1, 1};
    return std::nullopt;
}

// Components outside 0...1 (or not numbers) print as the nearest byte, never as a wrong-length text.
int byteOf(double component)
{
    const double scaled = std::round(component * 255);
    return std::isnan(scaled) ? 0 : int(std::clamp(scaled, 0.0, 255.0));
}

// The first element, in list order, that the test accepts.
template<class T, class Test> std::optional<T> firstOf(const QList<T> &list, Test accepts)
{
    for (const T &element : list) {
        if (accepts(element))
            return element;
    }
    return std::nullopt;
}

std::optional<QString> optionFor(const QString &key)
{
    const QList<FontOption> &options = CaptionStyle::fontOptions();
    std::optional<FontOption> found
        = firstOf(options, [&](const FontOption &option) { return option.name.toLower() == key; });
    if (!found)
        found = firstOf(options,
                        [&](const FontOption &option) { return option.label.toLower().startsWith(key); });
    if (!found)
        found = firstOf(options,
                        [&](const FontOption &option) { return option.label.toLower().contains(key); });
    return found ? std::optional(found->name) : std::nullopt;
}

Error noFont(const QString &text)
{
    QStringList labels;
    for (const FontOption &option : CaptionStyle::vistFontOptions())
        labels.append(option.label);
    return Error {QStringLiteral("No font ") + text + QStringLiteral(". Vist fonts: ")
                  + labels.join(QStringLiteral(", "))
                  + QStringLiteral(". Also system:bold, mono:medium, or any installed PostScript name.")};
}

} // namespace

Result<RGBAColor> Toolbox::color(const QString &text)
{
    if (const std::optional<RGBAColor> named = namedColor(text))
        return *named;
    QString digits = trimmedSpaceSeparators(text);
    if (digits.startsWith(QLatin1Char('#')))
        digits.remove(0, 1);
    static const QRegularExpression hexDigits(QStringLiteral("^([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"));
    if (!hexDigits.match(digits).hasMatch())
        return Error {QStringLiteral("Colors are #RRGGBB or #RRGGBBAA, not ") + text + QLatin1Char('.')};
    const auto component
        = [&](qsizetype index) { return digits.mid(index * 2, 2).toInt(nullptr, 16) / 255.0; };
    return RGBAColor {component(0), component(1), component(2), digits.size() == 8 ? component(3) : 1.0};
}

QString Toolbox::hex(const RGBAColor &color)
{
    const int alpha = byteOf(color.alpha);
    const auto digits
        = [](int byte) { return QStringLiteral("%1").arg(byte, 2, 16, QLatin1Char('0')).toUpper(); };
    QString text = QLatin1Char('#') + digits(byteOf(color.red)) + digits(byteOf(color.green))
        + digits(byteOf(color.blue));
    if (alpha != 255)
        text += digits(alpha);
    return text;
}

Result<QString> Toolbox::font(const QString &text)
{
    const QString trimmed = trimmedSpaceSeparators(text);
    if (const std::optional<QString> name = optionFor(trimmed.toLower()))
        return *name;
    if (trimmed.startsWith(QLatin1String("system:")) || trimmed.startsWith(QLatin1String("mono:")))
        return trimmed;
    if (findFontFace(trimmed))
        return trimmed;
    return noFont(text);
}

Result<CaptionStyle> Toolbox::favorite(const QString &text, const QList<CaptionStyle> &styles,
                                       const QString &what)
{
    const QString key = trimmedSpaceSeparators(text).toLower();
    std::optional<CaptionStyle> found
        = firstOf(styles, [&](const CaptionStyle &style) { return style.name.toLower() == key; });
    if (!found && key.size() >= shortestIDPrefix)
        found = firstOf(
            styles, [&](const CaptionStyle &style) { return uuidText(style.id).toLower().startsWith(key); });
    if (!found)
        found = firstOf(styles,
                        [&](const CaptionStyle &style) { return style.name.toLower().startsWith(key); });
    if (found)
        return *found;
    QStringList names;
    for (const CaptionStyle &style : styles)
        names.append(style.name);
    return Error {QStringLiteral("No ") + what + QStringLiteral(" named ") + text
                  + QStringLiteral(". Available: ") + names.join(QStringLiteral(", ")) + QLatin1Char('.')};
}
