/*
 * Checks CaptionStyle as a value: scaling, labels, the built-in tables, JSON, equality and
 * hashing. The tests start from a preset or the placeholder and change copies of it, so the shared
 * tables stay as they are. Preset ids are compared within one run only, never with a fixed value.
 */
#include "model/overlays/CaptionStyle.h"
#include "JsonEdits.h"
#include "model/json/JsonReader.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

// Gives each scaled measure a value of its own, so a ratio applied to the wrong field shows up in
// the result.
CaptionStyle sized(double fontSize, double padding)
{
    CaptionStyle style = CaptionStyle::presets().first();
    style.fontSize = fontSize;
    style.padding = padding;
    style.letterSpacing = 2;
    style.cornerRadius = 10;
    style.shadowRadius = 5;
    style.strokeWidth = 4;
    return style;
}

TEST(CaptionStyle, ScaledClampsTheSizeAndAppliesTheActualRatio)
{
    // 200 doubled would be 400, but the size stops at 240. The other measures follow the ratio
    // really reached, 240 / 200 = 1.2, so padding goes from 20 to 24 and not to 40.
    const CaptionStyle doubled = sized(200, 20).scaled(2);
    EXPECT_EQ(doubled.fontSize, 240);
    EXPECT_DOUBLE_EQ(doubled.padding, 24);
    EXPECT_DOUBLE_EQ(doubled.letterSpacing, 2.4);
    EXPECT_DOUBLE_EQ(doubled.cornerRadius, 12);
    EXPECT_DOUBLE_EQ(doubled.shadowRadius, 6);
    EXPECT_DOUBLE_EQ(doubled.strokeWidth, 4.8);

    // 56 * 0.1 = 5.6 is raised to the minimum of 8, so padding shrinks by 8 / 56 rather than by
    // 0.1.
    const CaptionStyle tiny = sized(56, 20).scaled(0.1);
    EXPECT_EQ(tiny.fontSize, 8);
    EXPECT_DOUBLE_EQ(tiny.padding, 20 * 8.0 / 56);

    const CaptionStyle base = sized(56, 20);
    // A factor that is zero, negative or NaN leaves the style unchanged.
    for (double factor : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(base.scaled(factor), base) << factor;
    // With a font size of 0 there is no ratio to work out, so the style comes back as it was.
    EXPECT_EQ(sized(0, 20).scaled(2), sized(0, 20));

    // Identity, width fraction and opacity are not lengths in the caption's scale and stay the
    // same.
    const CaptionStyle grown = base.scaled(1.5);
    EXPECT_EQ(grown.id, base.id);
    EXPECT_EQ(grown.maxWidthFraction, base.maxWidthFraction);
    EXPECT_EQ(grown.shadowOpacity, base.shadowOpacity);
}

TEST(CaptionStyle, FeatureSummaryAndFontLabel)
{
    CaptionStyle style = CaptionStyle::presets().first();
    style.backgroundEnabled = true;
    style.shadowEnabled = false;
    style.outlineEnabled = true;
    style.uppercase = true;
    EXPECT_EQ(style.featureSummary(), QStringLiteral("Box \u00B7 Outline \u00B7 Caps"));
    // With no feature on, the summary is empty, without a stray separator.
    style.backgroundEnabled = style.outlineEnabled = style.uppercase = false;
    EXPECT_EQ(style.featureSummary(), QString());

    style.fontName = QStringLiteral("BebasNeue-Regular");
    EXPECT_EQ(style.fontLabel(), QStringLiteral("Strong (Bebas Neue)"));
    style.fontName = QStringLiteral("mono:medium");
    EXPECT_EQ(style.fontLabel(), QStringLiteral("System Mono"));
    // A font outside the table is shown by its raw name.
    style.fontName = QStringLiteral("Nonexistent-Font");
    EXPECT_EQ(style.fontLabel(), QStringLiteral("Nonexistent-Font"));
}

TEST(CaptionStyle, PresetTablesAreCompleteAndStableWithinARun)
{
    ASSERT_EQ(CaptionStyle::presets().size(), 8);
    ASSERT_EQ(CaptionStyle::textPresets().size(), 17);
    ASSERT_EQ(CaptionStyle::fontOptions().size(), 38);
    EXPECT_EQ(CaptionStyle::presets().first().name, QStringLiteral("Soft Pill"));
    EXPECT_EQ(CaptionStyle::fontOptions()[18].name, QStringLiteral("system:light"));
    EXPECT_EQ(CaptionStyle::fontOptions()[25].name, QStringLiteral("AvenirNext-Medium"));
    // Two separate calls must give the same id, so the table can't be rebuilt with fresh ids on
    // each call.
    EXPECT_EQ(CaptionStyle::presets().first().id, CaptionStyle::presets().first().id);

    QSet<QString> names;
    for (const CaptionStyle::FontOption &option : CaptionStyle::fontOptions())
        names.insert(option.name);
    // Both tables feed one set: 8 + 17 = 25 ids means none repeats, within a table or across the
    // two.
    QSet<QUuid> ids;
    for (const auto *table : {&CaptionStyle::presets(), &CaptionStyle::textPresets()}) {
        for (const CaptionStyle &preset : *table) {
            EXPECT_TRUE(names.contains(preset.fontName)) << preset.name.toStdString();
            ids.insert(preset.id);
        }
    }
    EXPECT_EQ(ids.size(), 25);
    EXPECT_EQ(CaptionStyle::textPresets().last().fontName, QStringLiteral("ProtestRevolution-Regular"));
}

TEST(CaptionStyle, JsonNeedsAllEighteenKeys)
{
    const CaptionStyle style = CaptionStyle::textPresets()[5];
    const JSONValue written = toJson(style);
    const JSONValue::Object &members = *written.members();
    ASSERT_EQ(members.size(), 18);
    EXPECT_EQ(decodeJson<CaptionStyle>(written).value(), style);
    // No key has a default: leaving out any one of them makes decoding fail.
    for (const QString &key : members.keys())
        EXPECT_FALSE(decodeJson<CaptionStyle>(without(members, key)).ok()) << key.toStdString();
    // The error names the full path to the missing key, through the nested colour object.
    const JSONValue::Object noAlpha
        = with(members, "textColor", without(*written["textColor"].members(), "alpha"));
    EXPECT_EQ(decodeJson<CaptionStyle>(noAlpha).error().message,
              QStringLiteral("The value at textColor.alpha is missing."));
}

TEST(CaptionStyle, EqualityAndHashCoverEveryField)
{
    const CaptionStyle a = CaptionStyle::presets()[2];
    CaptionStyle b = a;
    EXPECT_EQ(qHash(a), qHash(b));
    b.id = QUuid::createUuid();
    EXPECT_NE(a, b);
    EXPECT_NE(qHash(a), qHash(b));

    // -0.0 == 0.0 holds for doubles though their bits differ, so a hash over the raw bits would
    // break the rule that equal values hash alike.
    CaptionStyle negativeZero = a;
    CaptionStyle positiveZero = a;
    negativeZero.letterSpacing = -0.0;
    positiveZero.letterSpacing = 0.0;
    EXPECT_EQ(negativeZero, positiveZero);
    EXPECT_EQ(qHash(negativeZero), qHash(positiveZero));

    // The same text in composed and decomposed Unicode form. QString's own comparison tells the
    // two apart, so equality and hash both have to treat canonically equivalent names as one.
    CaptionStyle composed = a;
    CaptionStyle decomposed = a;
    composed.name = QStringLiteral("\u00C9t\u00E9");
    decomposed.name = QStringLiteral("E\u0301te\u0301");
    EXPECT_EQ(composed, decomposed);
    EXPECT_EQ(qHash(composed), qHash(decomposed));
}

TEST(CaptionStyle, PlaceholderPlate)
{
    const CaptionStyle &plate = CaptionStyle::placeholder();
    EXPECT_EQ(plate.name, QStringLiteral("Placeholder"));
    EXPECT_EQ(plate.fontName, QStringLiteral("system:semibold"));
    EXPECT_EQ(plate.fontSize, 56);
    EXPECT_EQ(plate.textColor, (RGBAColor {0.85, 0.85, 0.85, 1}));
    EXPECT_EQ(plate.maxWidthFraction, 0.8);
    // The same object is returned each time, so a reference to it can be kept.
    EXPECT_EQ(&plate, &CaptionStyle::placeholder());
}

} // namespace
