#include "styles/CaptionFont.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>

#include <gtest/gtest.h>

#include <limits>

namespace {

CaptionStyle styleNamed(const QString &fontName, double fontSize = 52)
{
    CaptionStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    return style;
}

QString drawnFamily(const QFont &font)
{
    return QFontInfo(font).family();
}

QString desktopFamily(QFontDatabase::SystemFont which)
{
    return drawnFamily(QFontDatabase::systemFont(which));
}

struct DesktopCase
{
    const char *fontName;
    QFontDatabase::SystemFont which;
    QFont::Weight weight;
};

void PrintTo(const DesktopCase &c, std::ostream *out)
{
    *out << '"' << c.fontName << '"';
}

class DesktopFontNames : public testing::TestWithParam<DesktopCase>
{
};

TEST_P(DesktopFontNames, ResolveToTheDesktopFontAtTheirWeight)
{
    const DesktopCase c = GetParam();

    const QFont font = nsFont(styleNamed(QString::fromUtf8(c.fontName)), 1);

    EXPECT_EQ(drawnFamily(font), desktopFamily(c.which));
    EXPECT_EQ(font.family(), QFontDatabase::systemFont(c.which).family());
    EXPECT_EQ(font.weight(), c.weight);
    EXPECT_EQ(font.pixelSize(), 52);
}

INSTANTIATE_TEST_SUITE_P(
    Names, DesktopFontNames,
    testing::Values(DesktopCase {"system:light", QFontDatabase::GeneralFont, QFont::Light},
                    DesktopCase {"system:regular", QFontDatabase::GeneralFont, QFont::Normal},
                    DesktopCase {"system:medium", QFontDatabase::GeneralFont, QFont::Medium},
                    DesktopCase {"system:semibold", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"system:bold", QFontDatabase::GeneralFont, QFont::Bold},
                    DesktopCase {"system:heavy", QFontDatabase::GeneralFont, QFont::ExtraBold},
                    DesktopCase {"system:", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"system:Bold", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"system:black", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"mono:bold", QFontDatabase::FixedFont, QFont::Bold},
                    DesktopCase {"mono:medium", QFontDatabase::FixedFont, QFont::Medium},
                    DesktopCase {"mono:", QFontDatabase::FixedFont, QFont::Medium},
                    DesktopCase {"mono:thin", QFontDatabase::FixedFont, QFont::Medium},
                    // Not the "system:" prefix: a PostScript name nothing has, so the fallback.
                    DesktopCase {"System:bold", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"NoSuchFont-Regular", QFontDatabase::GeneralFont, QFont::DemiBold},
                    DesktopCase {"Optima-Regular", QFontDatabase::GeneralFont, QFont::DemiBold}));

TEST(DesktopFonts, GeneralAndFixedFontsAreDifferentFaces)
{
    EXPECT_NE(desktopFamily(QFontDatabase::GeneralFont), desktopFamily(QFontDatabase::FixedFont));
    EXPECT_TRUE(QFontInfo(nsFont(styleNamed("mono:medium"), 1)).fixedPitch());
}

TEST(CaptionFontSize, IsScaleTimesFontSizeInWholePixelsAtLeastOne)
{
    const struct
    {
        double fontSize;
        double scale;
        int pixels;
    } rows[] = {
        {52, 1, 52},
        {52, 0.5, 26},
        {76, 720.0 / 1080.0, 51},
        {120, 2, 240},
        {52, 0, 1},
        {0, 1, 1},
        {52, -1, 1},
        {52, std::numeric_limits<double>::quiet_NaN(), 1},
        {52, 1e300, 100000},
    };
    for (const auto &row : rows) {
        EXPECT_EQ(nsFont(styleNamed("system:bold", row.fontSize), row.scale).pixelSize(), row.pixels)
            << row.fontSize << " x " << row.scale;
        EXPECT_EQ(nsFont(styleNamed("Anton-Regular", row.fontSize), row.scale).pixelSize(), row.pixels);
    }
}

struct OwnFontCase
{
    const char *fontName;
    const char *file; // in resources/Fonts, as scripts/setup names it
    const char *family;
    int weight;
};

void PrintTo(const OwnFontCase &c, std::ostream *out)
{
    *out << '"' << c.fontName << '"';
}

// Every name of the first font group, in its order.
const OwnFontCase kOwnFonts[] = {
    {"InstrumentSans-Regular_SemiBold", "InstrumentSans-SemiBold.ttf", "Instrument Sans", 600},
    {"Gabarito-Regular_SemiBold", "Gabarito-SemiBold.ttf", "Gabarito", 600},
    {"BebasNeue-Regular", "BebasNeue-Regular.ttf", "Bebas Neue", 400},
    {"Neonderthaw-Regular", "Neonderthaw-Regular.ttf", "Neonderthaw", 400},
    {"CourierPrime-Regular", "CourierPrime-Regular.ttf", "Courier Prime", 400},
    {"CourierPrime-Bold", "CourierPrime-Bold.ttf", "Courier Prime", 700},
    {"Anton-Regular", "Anton-Regular.ttf", "Anton", 400},
    {"AnticDidone-Regular", "AnticDidone-Regular.ttf", "Antic Didone", 400},
    {"CormorantGaramond-SemiBold", "CormorantGaramond-SemiBold.ttf", "Cormorant Garamond", 600},
    {"Lexend-SemiBold", "Lexend-SemiBold.ttf", "Lexend", 600},
    {"MarckScript-Regular", "MarckScript-Regular.ttf", "Marck Script", 400},
    {"JetBrainsMonoRoman-Medium", "JetBrainsMono-Medium.ttf", "JetBrains Mono", 500},
    {"Coiny-Regular", "Coiny-Regular.ttf", "Coiny", 400},
    {"Quicksand-Bold", "Quicksand-Bold.ttf", "Quicksand", 700},
    {"GravitasOne", "GravitasOne.ttf", "Gravitas One", 400},
    {"FjallaOne-Regular", "FjallaOne-Regular.ttf", "Fjalla One", 400},
    {"CaveatRoman-Bold", "Caveat-Bold.ttf", "Caveat", 700},
    {"ProtestRevolution-Regular", "ProtestRevolution-Regular.ttf", "Protest Revolution", 400},
};

void skipWithoutOwnFont(const char *fileName)
{
    const QString file = QStringLiteral(VISTREL_OWN_FONTS "/") + QString::fromUtf8(fileName);
    if (!QFileInfo::exists(file))
        GTEST_SKIP() << qPrintable(file) << " is missing: scripts/setup fetches it (the npm fonts need npm)";
}

class OwnFonts : public testing::TestWithParam<OwnFontCase>
{
protected:
    void SetUp() override { skipWithoutOwnFont(GetParam().file); }
};

TEST_P(OwnFonts, EveryOwnFontNameDrawsInItsFamilyAndWeight)
{
    const OwnFontCase c = GetParam();

    const QFontInfo drawn(nsFont(styleNamed(QString::fromUtf8(c.fontName)), 1));

    EXPECT_EQ(drawn.family(), QString::fromUtf8(c.family));
    EXPECT_EQ(drawn.weight(), c.weight);
    EXPECT_FALSE(drawn.italic());
}

INSTANTIATE_TEST_SUITE_P(FirstGroup, OwnFonts, testing::ValuesIn(kOwnFonts));

TEST(OwnFontTable, IsTheFirstFontGroup)
{
    QStringList tested;
    for (const OwnFontCase &c : kOwnFonts)
        tested << QString::fromUtf8(c.fontName);
    QStringList offered;
    for (const CaptionStyle::FontOption &option : CaptionStyle::vistFontOptions())
        offered << option.name;

    EXPECT_EQ(tested, offered);
}

TEST(OwnFontNames, MatchTheirCaseExactly)
{
    skipWithoutOwnFont("Anton-Regular.ttf");

    const QFont font = nsFont(styleNamed("anton-regular"), 1);

    EXPECT_EQ(drawnFamily(font), desktopFamily(QFontDatabase::GeneralFont));
    EXPECT_EQ(font.weight(), QFont::DemiBold);
}

} // namespace
