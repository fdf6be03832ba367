/*
 * Gives a caption style its equality, hash, resizing, short descriptions, placeholder and JSON
 * form. Equality, qHash, encode and decode each go through the same eighteen fields, so a new
 * field belongs in all four. The hash must also treat as equal whatever the comparison does, which
 * is why texts and doubles have their own hash helpers.
 */
#include "model/overlays/CaptionStyle.h"

#include "model/json/NumberHash.h"
#include "model/overlays/TextLimits.h"
#include "model/text/TextEquality.h"

#include <QStringList>

#include <algorithm>

using namespace Qt::StringLiterals;

bool CaptionStyle::FontOption::operator==(const FontOption &other) const
{
    return sameText(label, other.label) && sameText(name, other.name);
}

bool CaptionStyle::operator==(const CaptionStyle &other) const
{
    return id == other.id && sameText(name, other.name) && sameText(fontName, other.fontName)
        && fontSize == other.fontSize && textColor == other.textColor && uppercase == other.uppercase
        && letterSpacing == other.letterSpacing && maxWidthFraction == other.maxWidthFraction
        && backgroundEnabled == other.backgroundEnabled && backgroundColor == other.backgroundColor
        && cornerRadius == other.cornerRadius && padding == other.padding
        && shadowEnabled == other.shadowEnabled && shadowOpacity == other.shadowOpacity
        && shadowRadius == other.shadowRadius && outlineEnabled == other.outlineEnabled
        && strokeColor == other.strokeColor && strokeWidth == other.strokeWidth;
}

CaptionStyle CaptionStyle::scaled(double factor) const
{
    // Written as a negated test so that NaN is caught too, which a plain "<= 0" would let through.
    // It also keeps the division below away from zero.
    if (!(factor > 0) || !(fontSize > 0))
        return *this;
    // Example: size 200 with factor 2 asks for 400 and is held at 240, so the ratio is 1.2 and a
    // padding of 20 becomes 24, not 40.
    const double newSize = std::clamp(factor * fontSize, TextLimits::kMinFontSize, TextLimits::kMaxFontSize);
    const double ratio = newSize / fontSize;
    // The copy keeps its id and name. maxWidthFraction and shadowOpacity are left alone, being
    // fractions rather than sizes.
    CaptionStyle copy = *this;
    copy.fontSize = newSize;
    copy.letterSpacing *= ratio;
    copy.padding *= ratio;
    copy.cornerRadius *= ratio;
    copy.shadowRadius *= ratio;
    copy.strokeWidth *= ratio;
    return copy;
}

QString CaptionStyle::featureSummary() const
{
    QStringList features;
    if (backgroundEnabled)
        features << QStringLiteral("Box");
    if (shadowEnabled)
        features << QStringLiteral("Shadow");
    if (outlineEnabled)
        features << QStringLiteral("Outline");
    if (uppercase)
        features << QStringLiteral("Caps");
    // The separator goes only between entries, so a style with just a box and capitals reads "Box
    // · Caps" and a single feature stands alone.
    return features.join(QStringLiteral(" \u00B7 "));
}

QString CaptionStyle::fontLabel() const
{
    // The first option whose name equals fontName exactly wins; a name outside the table is shown
    // as stored.
    for (const FontOption &option : fontOptions()) {
        if (option.name == fontName)
            return option.label;
    }
    return fontName;
}

const CaptionStyle &CaptionStyle::placeholder()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // good and repeated calls give the same id. Every field is set here, so changing a default in
    // the struct, such as its font size of 52, does not alter this style.
    static const CaptionStyle style = [] {
        CaptionStyle s;
        s.id = QUuid::createUuid();
        s.name = QStringLiteral("Placeholder");
        s.fontName = QStringLiteral("system:semibold");
        s.fontSize = 56;
        s.textColor = {0.85, 0.85, 0.85, 1};
        s.uppercase = false;
        s.letterSpacing = 0;
        s.maxWidthFraction = 0.8;
        s.backgroundEnabled = false;
        s.backgroundColor = {0, 0, 0, 0.55};
        s.cornerRadius = 18;
        s.padding = 20;
        s.shadowEnabled = false;
        s.shadowOpacity = 0.6;
        s.shadowRadius = 10;
        s.outlineEnabled = false;
        s.strokeColor = {0, 0, 0, 1};
        s.strokeWidth = 4;
        return s;
    }();
    return style;
}

// Each result seeds the next call, so a value's place in the chain counts as well as the value.
// Doubles use numberHash because a letterSpacing of 0 equals one of -0 and both must hash alike;
// texts use textHash because equality compares them with sameText.
size_t qHash(const CaptionStyle &style, size_t seed)
{
    seed = qHash(style.id, seed);
    seed = textHash(style.name, seed);
    seed = textHash(style.fontName, seed);
    seed = numberHash(style.fontSize, seed);
    seed = qHash(style.textColor, seed);
    seed = qHash(style.uppercase, seed);
    seed = numberHash(style.letterSpacing, seed);
    seed = numberHash(style.maxWidthFraction, seed);
    seed = qHash(style.backgroundEnabled, seed);
    seed = qHash(style.backgroundColor, seed);
    seed = numberHash(style.cornerRadius, seed);
    seed = numberHash(style.padding, seed);
    seed = qHash(style.shadowEnabled, seed);
    seed = numberHash(style.shadowOpacity, seed);
    seed = numberHash(style.shadowRadius, seed);
    seed = qHash(style.outlineEnabled, seed);
    seed = qHash(style.strokeColor, seed);
    return numberHash(style.strokeWidth, seed);
}

size_t qHash(const CaptionStyle::FontOption &option, size_t seed)
{
    // Covers both fields that FontOption's equality compares, the label first and its hash as the
    // seed for the name.
    return textHash(option.name, textHash(option.label, seed));
}

JSONValue JsonCodec<CaptionStyle>::encode(const CaptionStyle &s)
{
    // The order of this list does not reach the output: writeJson sorts the keys, so
    // backgroundColor comes first there. The key texts must match those in decode letter for
    // letter.
    return JSONValue::Object {
        {u"id"_s, toJson(s.id)},
        {u"name"_s, toJson(s.name)},
        {u"fontName"_s, toJson(s.fontName)},
        {u"fontSize"_s, s.fontSize},
        {u"textColor"_s, toJson(s.textColor)},
        {u"uppercase"_s, s.uppercase},
        {u"letterSpacing"_s, s.letterSpacing},
        {u"maxWidthFraction"_s, s.maxWidthFraction},
        {u"backgroundEnabled"_s, s.backgroundEnabled},
        {u"backgroundColor"_s, toJson(s.backgroundColor)},
        {u"cornerRadius"_s, s.cornerRadius},
        {u"padding"_s, s.padding},
        {u"shadowEnabled"_s, s.shadowEnabled},
        {u"shadowOpacity"_s, s.shadowOpacity},
        {u"shadowRadius"_s, s.shadowRadius},
        {u"outlineEnabled"_s, s.outlineEnabled},
        {u"strokeColor"_s, toJson(s.strokeColor)},
        {u"strokeWidth"_s, s.strokeWidth},
    };
}

CaptionStyle JsonCodec<CaptionStyle>::decode(const JSONValue &value)
{
    // Fields are assigned by name, so this code does not depend on their order in the struct. All
    // are asked for as required, with no fallback here to the struct's defaults, and numbers are
    // taken as read: the font size limits apply only in scaled.
    const JsonObjectReader o(value);
    CaptionStyle s;
    s.id = o.required<QUuid>("id");
    s.name = o.required<QString>("name");
    s.fontName = o.required<QString>("fontName");
    s.fontSize = o.required<double>("fontSize");
    s.textColor = o.required<RGBAColor>("textColor");
    s.uppercase = o.required<bool>("uppercase");
    s.letterSpacing = o.required<double>("letterSpacing");
    s.maxWidthFraction = o.required<double>("maxWidthFraction");
    s.backgroundEnabled = o.required<bool>("backgroundEnabled");
    s.backgroundColor = o.required<RGBAColor>("backgroundColor");
    s.cornerRadius = o.required<double>("cornerRadius");
    s.padding = o.required<double>("padding");
    s.shadowEnabled = o.required<bool>("shadowEnabled");
    s.shadowOpacity = o.required<double>("shadowOpacity");
    s.shadowRadius = o.required<double>("shadowRadius");
    s.outlineEnabled = o.required<bool>("outlineEnabled");
    s.strokeColor = o.required<RGBAColor>("strokeColor");
    s.strokeWidth = o.required<double>("strokeWidth");
    return s;
}
