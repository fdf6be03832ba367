// Colours, fonts and saved looks by the names the assistant types. The colour texts are the model's
// (model/text/ColorText.h), which templates read and write too.
#include "Toolbox.h"
#include "model/Try.h"

#include "model/json/Uuid.h"
#include "model/overlays/TextLimits.h"
#include "model/text/ColorText.h"
#include "model/text/TextTrimming.h"
#include "styles/FontFace.h"

#include <QStringList>

#include <algorithm>

namespace {

using FontOption = CaptionStyle::FontOption;

// The first element, in list order, that the test accepts.
template<class T, class Test> std::optional<T> firstOf(const QList<T> &list, Test accepts)
{
    for (const T &element : list) {
        if (accepts(element))
            return element;
    }
    return std::nullopt;
}

// Runs three passes over the options, from strict to loose: the whole name, then the start of a
// label, then a label that contains the key. A loose hit early in the list therefore cannot win
// over an exact name further down. `key` must already be in lower case, because the option's side
// alone is lowered here. The result is the option's name, not its label.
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

// The message lists labels from the Vist options alone, while optionFor searches the wider
// fontOptions list, so a name can be accepted without being listed here.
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
    return ColorText::read(text);
}

QString Toolbox::hex(const RGBAColor &color)
{
    return ColorText::hex(color);
}

// The option list is asked first and ignores case. After it, the text keeps the case it was typed
// in: the "system:" and "mono:" prefixes are matched exactly and what follows them is passed on
// unchecked, and anything else has to be a face that findFontFace knows.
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
    // A key shorter than the shortest id prefix skips this pass, so a few letters are taken as the
    // start of a name. For a longer key, an id match wins over a name that begins the same way.
    if (!found && key.size() >= shortestIDPrefix)
        found = firstOf(
            styles, [&](const CaptionStyle &style) { return uuidText(style.id).toLower().startsWith(key); });
    // When several names begin with the key, the first in list order is taken; nothing is refused
    // as ambiguous.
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

// Writes into `style` as it goes: a bad size or colour returns an error after the font has already
// been replaced. A caller that must not keep half a look should pass a copy.
Result<void> Toolbox::applyLook(const ToolArgs &args, CaptionStyle &style)
{
    if (const std::optional<QString> text = args.string(QStringLiteral("font"))) {
        TRY_LET(style.fontName, font(*text));
    }
    if (const std::optional<double> size = args.number(QStringLiteral("size"))) {
        // The range test is negated so that NaN, which fails both comparisons, is refused too.
        if (!(*size >= TextLimits::kMinFontSize && *size <= TextLimits::kMaxFontSize))
            return Error {QStringLiteral("size must be ") + QString::number(TextLimits::kMinFontSize)
                          + QStringLiteral(" to ") + QString::number(TextLimits::kMaxFontSize)
                          + QStringLiteral(" points.")};
        style.fontSize = *size;
    }
    if (const std::optional<QString> text = args.string(QStringLiteral("color"))) {
        TRY_LET(style.textColor, color(*text));
    }
    // An absent flag keeps the style's own setting; an explicit false turns upper case off.
    style.uppercase = args.flag(QStringLiteral("uppercase")).value_or(style.uppercase);
    return {};
}
