// Which face each font name draws in: the faces scripts/setup installs for the program's own fonts,
// the system fonts and the fonts that come with macOS, checked on the face that drawing really
// uses; the fallbacks when a face is missing; the pixel size.

#include "styles/CaptionFont.h"
#include "LogCapture.h"
#include "styles/FontRegistry.h"

#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QSet>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// The default size of 52 at scale 1 is what lets OptionFaces expect a pixel size of exactly 52.
// Fields not set here keep the defaults of CaptionStyle.
CaptionStyle styleNamed(const QString &fontName, double fontSize = 52)
{
    CaptionStyle style;
    style.fontName = fontName;
    style.fontSize = fontSize;
    return style;
}

// The face the glyphs of `text` are drawn from; its family is empty when they come from several.
QRawFont drawnFace(const QFont &font, const QString &text = QStringLiteral("Hamburgefonstiv"))
{
    // Laying the text out makes Qt shape it, so the result names the faces really used. A QFont
    // alone only repeats the family it was asked for, even when no such face is installed.
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // A face that lacks a glyph makes Qt take that glyph from another face, which gives a second
    // run. The default QRawFont returned then has no family, so the family comparison in
    // expectFace fails instead of passing on the first run's face.
    return runs.size() == 1 ? runs.first().rawFont() : QRawFont();
}

// The width of the ink on row `y` of `image`.
int inkWidth(const QImage &image, int y)
{
    // A pixel counts as ink when its alpha is above 128, about half covered, so faint anti-aliased
    // edges do not widen a row.
    int width = 0;
    for (int x = 0; x < image.width(); ++x)
        width += qAlpha(image.pixel(x, y)) > 128;
    return width;
}

// Whether the face draws serifs: its capital H is much wider at the feet than between the crossbar
// and the feet.
bool drawsSerifs(QFont font)
{
    // The font is taken by value, so this size stays here and the caller's font keeps its own. At
    // 200 pixels the stems and serifs are many pixels wide, which makes the ratio below steady,
    // and the 400 pixel image leaves room around the letter.
    font.setPixelSize(200);
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("H"));
    painter.end();
    // Both stay at -1 when nothing was drawn, and the return then answers false before it reads
    // any row. Otherwise they end as the first and last rows with ink. With ink from row 130 to
    // row 270, the foot is measured at row 268 and the stems at (130 + 810) / 4 = 235, halfway
    // between the middle of the letter and its foot. Without serifs both rows cross just the two
    // stems and the ratio stays near 1.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (inkWidth(image, y) > 0) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    // Two rows up from the foot, clear of its anti-aliased edge; the stems halfway from the crossbar.
    return top >= 0 && inkWidth(image, bottom - 2) > 1.5 * inkWidth(image, (top + 3 * bottom) / 4);
}

// Selects the shape check in expectFace. Faces marked display get none, since their letters fit
// neither the serif test nor the fixed pitch test reliably.
enum class Kind { sans, serif, mono, display };

// One font name and the face it must draw in. The family and weight are compared with the drawn
// face, while the file only decides whether the case can run on this machine.
struct FaceCase
{
    const char *fontName;
    const char *file; // in resources/Fonts, as scripts/fetch-fonts names it
    const char *family;
    int weight;
    Kind kind;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FaceCase. Failures then show the font name instead of the raw bytes of the struct.
void PrintTo(const FaceCase &c, std::ostream *out)
{
    *out << '"' << c.fontName << '"';
}

// Every font option, in the order of the font groups.
const FaceCase kOptionFaces[] = {
    {"InstrumentSans-Regular_SemiBold", "InstrumentSans-SemiBold.ttf", "Instrument Sans", 600, Kind::sans},
    {"Gabarito-Regular_SemiBold", "Gabarito-SemiBold.ttf", "Gabarito", 600, Kind::sans},
    {"BebasNeue-Regular", "BebasNeue-Regular.ttf", "Bebas Neue", 400, Kind::sans},
    {"Neonderthaw-Regular", "Neonderthaw-Regular.ttf", "Neonderthaw", 400, Kind::display},
    {"CourierPrime-Regular", "CourierPrime-Regular.ttf", "Courier Prime", 400, Kind::mono},
    {"CourierPrime-Bold", "CourierPrime-Bold.ttf", "Courier Prime", 700, Kind::mono},
    {"Anton-Regular", "Anton-Regular.ttf", "Anton", 400, Kind::sans},
    {"AnticDidone-Regular", "AnticDidone-Regular.ttf", "Antic Didone", 400, Kind::serif},
    {"CormorantGaramond-SemiBold", "CormorantGaramond-SemiBold.ttf", "Cormorant Garamond", 600, Kind::serif},
    {"Lexend-SemiBold", "Lexend-SemiBold.ttf", "Lexend", 600, Kind::sans},
    {"MarckScript-Regular", "MarckScript-Regular.ttf", "Marck Script", 400, Kind::display},
    {"JetBrainsMonoRoman-Medium", "JetBrainsMono-Medium.ttf", "JetBrains Mono", 500, Kind::mono},
    {"Coiny-Regular", "Coiny-Regular.ttf", "Coiny", 400, Kind::display},
    {"Quicksand-Bold", "Quicksand-Bold.ttf", "Quicksand", 700, Kind::sans},
    {"GravitasOne", "GravitasOne.ttf", "Gravitas One", 400, Kind::display},
    {"FjallaOne-Regular", "FjallaOne-Regular.ttf", "Fjalla One", 400, Kind::sans},
    {"CaveatRoman-Bold", "Caveat-Bold.ttf", "Caveat", 700, Kind::display},
    {"ProtestRevolution-Regular", "ProtestRevolution-Regular.ttf", "Protest Revolution", 400, Kind::display},

    {"system:light", "Inter-Light.otf", "Inter", 300, Kind::sans},
    {"system:regular", "Inter-Regular.otf", "Inter", 400, Kind::sans},
    {"system:medium", "Inter-Medium.otf", "Inter", 500, Kind::sans},
    {"system:semibold", "Inter-SemiBold.otf", "Inter", 600, Kind::sans},
    {"system:bold", "Inter-Bold.otf", "Inter", 700, Kind::sans},
    {"system:heavy", "Inter-ExtraBold.otf", "Inter", 800, Kind::sans},
    {"mono:medium", "JetBrainsMono-Medium.ttf", "JetBrains Mono", 500, Kind::mono},

    {"AvenirNext-Medium", "Manrope-Medium.ttf", "Manrope", 500, Kind::sans},
    {"AvenirNext-DemiBold", "Manrope-SemiBold.ttf", "Manrope", 600, Kind::sans},
    {"AvenirNext-Bold", "Manrope-Bold.ttf", "Manrope", 700, Kind::sans},
    {"HelveticaNeue-Light", "Roboto-Light.ttf", "Roboto", 300, Kind::sans},
    {"HelveticaNeue-Medium", "Roboto-Medium.ttf", "Roboto", 500, Kind::sans},
    {"HelveticaNeue-Bold", "Roboto-Bold.ttf", "Roboto", 700, Kind::sans},
    {"Futura-Medium", "LeagueSpartan-Medium.otf", "League Spartan", 500, Kind::sans},
    {"Optima-Regular", "LinBiolinumO.otf", "Linux Biolinum O", 400, Kind::sans},
    {"Didot", "GFSDidot-Regular.otf", "GFS Didot", 400, Kind::serif},
    {"Didot-Bold", "GFSDidot-Bold.otf", "GFS Didot", 700, Kind::serif},
    {"Baskerville-SemiBold", "Baskervville-SemiBold.ttf", "Baskervville", 600, Kind::serif},
    {"Georgia", "Gelasio-Regular.ttf", "Gelasio", 400, Kind::serif},
    {"Menlo-Regular", "DejaVuSansMono.ttf", "DejaVu Sans Mono", 400, Kind::mono},
};

// Throws for a name without a row, so a preset that uses an unlisted font fails its test instead
// of going unchecked. The match is exact in case, and the reference points into the constant
// table, so it stays valid.
const FaceCase &faceCaseOf(const QString &fontName)
{
    for (const FaceCase &c : kOptionFaces) {
        if (fontName == QLatin1String(c.fontName))
            return c;
    }
    throw std::out_of_range(fontName.toStdString());
}

// VISTREL_OWN_FONTS must be a string literal, because it is joined to the slash at compile time.
// Only existence is checked: a damaged file does not skip a test but lets it run and fail.
bool hasOwnFont(const char *fileName)
{
    return QFileInfo::exists(QStringLiteral(VISTREL_OWN_FONTS "/") + QString::fromUtf8(fileName));
}

std::string missingFontNote(const char *fileName)
{
    return std::string(fileName)
        + " is missing from resources/Fonts: scripts/setup fetches it (the npm fonts need npm)";
}

// Checks the face in which this very text is drawn, so a glyph the face lacks is caught. The serif
// check is separate from the text: it always draws a capital H.
void expectFace(const QFont &font, const FaceCase &c, const QString &text)
{
    const QRawFont drawn = drawnFace(font, text);
    EXPECT_EQ(drawn.familyName(), QString::fromUtf8(c.family))
        << c.fontName << " drawing " << text.toStdString();
    // The weight is read from the drawn face and not from the QFont, which would report the weight
    // asked for even if a different one was substituted.
    EXPECT_EQ(drawn.weight(), c.weight) << c.fontName;
    EXPECT_EQ(drawn.style(), QFont::StyleNormal) << c.fontName;
    switch (c.kind) {
    case Kind::serif:
        EXPECT_TRUE(drawsSerifs(font)) << c.fontName;
        break;
    case Kind::sans:
        EXPECT_FALSE(drawsSerifs(font)) << c.fontName;
        break;
    case Kind::mono:
        // QFontInfo describes the font that was matched, whereas QFont::fixedPitch() would only
        // repeat the request.
        EXPECT_TRUE(QFontInfo(font).fixedPitch()) << c.fontName;
        break;
    case Kind::display:
        break;
    }
}

// Runs once for each row of kOptionFaces. A skip in SetUp keeps the test body from running, so a
// machine without one font file still checks the other rows.
class OptionFaces : public testing::TestWithParam<FaceCase>
{
protected:
    void SetUp() override
    {
        if (!hasOwnFont(GetParam().file))
            GTEST_SKIP() << missingFontNote(GetParam().file);
    }
};

TEST_P(OptionFaces, DrawInAFaceOfTheirKindAndWeight)
{
    const FaceCase &c = GetParam();

    const QFont font = nsFont(styleNamed(QString::fromUtf8(c.fontName)), 1);

    expectFace(font, c, QStringLiteral("Hamburgefonstiv"));
    EXPECT_EQ(font.pixelSize(), 52);
}

// Each row becomes a test of its own, so one wrong face does not hide the result of the next.
INSTANTIATE_TEST_SUITE_P(FontGroups, OptionFaces, testing::ValuesIn(kOptionFaces));

// Guards the coverage of OptionFaces: a font option added, removed or moved in CaptionStyle fails
// here until kOptionFaces follows. It compares names alone, so it needs no font files and never
// skips.
TEST(OptionFaceTable, ListsEveryFontOptionInOrder)
{
    QStringList tested;
    for (const FaceCase &c : kOptionFaces)
        tested << QString::fromUtf8(c.fontName);
    QStringList offered;
    for (const CaptionStyle::FontOption &option : CaptionStyle::fontOptions())
        offered << option.name;

    EXPECT_EQ(tested, offered);
}

TEST(PresetFaces, EachPresetDrawsItsNameInTheFaceOfItsFont)
{
    // Pointers to the two lists, because a braced list of the lists themselves would copy them.
    for (const QList<CaptionStyle> *presets : {&CaptionStyle::presets(), &CaptionStyle::textPresets()}) {
        for (const CaptionStyle &preset : *presets) {
            const FaceCase &c = faceCaseOf(preset.fontName);
            // Passes over this preset alone. GTEST_SKIP would leave the test and drop the presets
            // still to come.
            if (!hasOwnFont(c.file))
                continue;
            // An uppercase preset is checked on capitals, so the glyphs looked up are those of the
            // capital letters.
            expectFace(nsFont(preset, 1), c, preset.uppercase ? preset.name.toUpper() : preset.name);
        }
    }
}

// Two font names that must end in the same face, the second being one that the table of
// substitutes knows.
struct NameCase
{
    const char *fontName;
    const char *meaning;
};

void PrintTo(const NameCase &c, std::ostream *out)
{
    *out << '"' << c.fontName << '"';
}

// Most rows mean system:semibold, so the file of that face decides whether the comparison is worth
// running.
class SystemNames : public testing::TestWithParam<NameCase>
{
protected:
    void SetUp() override
    {
        if (!hasOwnFont("Inter-SemiBold.otf"))
            GTEST_SKIP() << missingFontNote("Inter-SemiBold.otf");
    }
};

TEST_P(SystemNames, DrawLikeTheNameTheyMean)
{
    const NameCase c = GetParam();

    const QRawFont drawn = drawnFace(nsFont(styleNamed(QString::fromUtf8(c.fontName)), 1));
    const QRawFont meant = drawnFace(nsFont(styleNamed(QString::fromUtf8(c.meaning)), 1));

    // Family and style name are compared together, because the weights of one family share the
    // family name. Without the style name, system:Bold drawn in bold would pass as semibold.
    EXPECT_EQ(drawn.familyName(), meant.familyName());
    EXPECT_EQ(drawn.styleName(), meant.styleName());
}

// An unknown word after system: means semibold, and after mono: it means medium. The words are
// matched in their exact case, so system:Bold is an unknown word and draws semibold, not bold. A
// name without a known prefix or row, the empty one included, also ends at system:semibold.
INSTANTIATE_TEST_SUITE_P(
    UnknownWordsAndNames, SystemNames,
    testing::Values(NameCase {"system:", "system:semibold"}, NameCase {"system:Bold", "system:semibold"},
                    NameCase {"system:black", "system:semibold"}, NameCase {"mono:", "mono:medium"},
                    NameCase {"mono:thin", "mono:medium"},
                    // Not the "system:" prefix: a PostScript name nothing has.
                    NameCase {"System:bold", "system:semibold"}, NameCase {"", "system:semibold"},
                    NameCase {"NoSuchFont-Regular", "system:semibold"},
                    // Names match their case exactly.
                    NameCase {"anton-regular", "system:semibold"}, NameCase {"didot", "system:semibold"}));

// The faces the six weight words of `prefix` draw in, as family and style.
QStringList weightFaces(const QString &prefix)
{
    // The list keeps one entry for each word, repeats included, so the caller can tell when two
    // words share a face.
    QStringList faces;
    for (const char *word : kFontWeightWords) {
        const QRawFont drawn = drawnFace(nsFont(styleNamed(prefix + QLatin1String(word)), 1));
        faces << drawn.familyName() + QLatin1Char('/') + drawn.styleName();
    }
    return faces;
}

TEST(SystemWeights, AreSixDistinctFacesOfOneFamily)
{
    for (const char *file : {"Inter-ExtraBold.otf", "JetBrainsMono-ExtraBold.ttf"}) {
        if (!hasOwnFont(file))
            GTEST_SKIP() << missingFontNote(file);
    }

    for (const QString &prefix : {QStringLiteral("system:"), QStringLiteral("mono:")}) {
        const QStringList faces = weightFaces(prefix);
        // The set drops repeats, so a size of 6 proves that no two words fell back on the same
        // face.
        EXPECT_EQ(QSet<QString>(faces.begin(), faces.end()).size(), 6) << faces.join(", ").toStdString();
        // Each word must draw strictly heavier than the one before it, so this loop relies on
        // kFontWeightWords running from light to heavy. Starting at 0 lets the first word pass
        // with any positive weight.
        int lighter = 0;
        for (const char *word : kFontWeightWords) {
            const QRawFont drawn = drawnFace(nsFont(styleNamed(prefix + QLatin1String(word)), 1));
            EXPECT_EQ(drawn.familyName(), prefix == QLatin1String("mono:") ? "JetBrains Mono" : "Inter");
            EXPECT_GT(drawn.weight(), lighter) << word;
            lighter = drawn.weight();
        }
    }
}

TEST(CaptionFontSize, IsScaleTimesFontSizeInWholePixelsAtLeastOne)
{
    // The expected size is the product rounded to the nearest pixel: 76 x 720 / 1080 is 50.67 and
    // gives 51, where cutting off the fraction would give 50. Zero, negative and NaN products give
    // 1, and a huge one stops at 100000. The limits have to apply before the conversion to int,
    // since converting a NaN or an out-of-range double is undefined behaviour.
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
        // The names take different routes to a face: a system word, a font of the program's own, a
        // substitute for a macOS font and an unknown name. The size must not depend on the route,
        // and as it is read from the QFont, no font file has to be installed.
        for (const char *name : {"system:bold", "Anton-Regular", "Didot", "NoSuchFont-Regular"}) {
            EXPECT_EQ(nsFont(styleNamed(QString::fromUtf8(name), row.fontSize), row.scale).pixelSize(),
                      row.pixels)
                << name << " " << row.fontSize << " x " << row.scale;
        }
    }
}

// The program's table with the faces of some names replaced, as a broken installation leaves it.
class BrokenSubstitutes
{
public:
    // Works on a copy of the rows, so the table the other tests use stays whole. A name that
    // matches no row changes nothing and raises no error, so a misspelt name here would leave the
    // test running on the intact table.
    explicit BrokenSubstitutes(std::initializer_list<std::pair<const char *, const char *>> faces)
        : m_rows(fontSubstitutes().begin(), fontSubstitutes().end())
    {
        for (const auto &[name, face] : faces) {
            for (FontSubstitute &row : m_rows) {
                if (QLatin1String(row.name) == QLatin1String(name))
                    row.face = face;
            }
        }
    }

    // The third argument makes nsFont look names up in the altered rows instead of the program's
    // table.
    QFont font(const char *fontName) const
    {
        return nsFont(styleNamed(QString::fromUtf8(fontName)), 1, m_rows);
    }

private:
    std::vector<FontSubstitute> m_rows;
};

TEST(MissingFaces, DrawInTheSystemFaceOfTheirWeightWithoutAWord)
{
    // These are the faces the fallbacks must land on. Without them the expected families below
    // could not appear.
    for (const char *file : {"Inter-Bold.otf", "Inter-Light.otf", "JetBrainsMono-Regular.ttf"}) {
        if (!hasOwnFont(file))
            GTEST_SKIP() << missingFontNote(file);
    }
    // A font file that setup left unreadable: the registration skips it, so its face is missing.
    static QTemporaryDir folder;
    QFile broken(folder.filePath(QStringLiteral("GFSDidot-Unreadable.otf")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    // The file starts with the signature of an OpenType font with CFF outlines, followed by zeros,
    // so its table count is zero. It has the name and first bytes of a font but nothing that can
    // be loaded.
    broken.write(QByteArray("OTTO") + QByteArray(60, '\0'));
    // Closing flushes the bytes to disk before the registration reads the file.
    broken.close();
    FontRegistration registration({folder.path()});
    // Capture starts before registerOnce, so the check at the end covers the skipped file as well
    // as the missing faces.
    const LogCapture log;

    registration.registerOnce();
    // One face belongs to the unreadable file and two to no file at all. Both kinds of absence
    // must lead to the same fallback.
    const BrokenSubstitutes substitutes({{"Didot-Bold", "GFSDidot-Unreadable"},
                                         {"HelveticaNeue-Light", "NoSuchGrotesque-Light"},
                                         {"Menlo-Regular", "NoSuchMono-Regular"}});

    EXPECT_TRUE(registration.registeredFiles().isEmpty());
    // The fallback keeps the weight of the name asked for: Didot-Bold loses its serifs but stays
    // at 700. Menlo-Regular goes to the fixed pitch family, so text set in it keeps its columns.
    const struct
    {
        const char *fontName;
        const char *family;
        int weight;
    } rows[] = {
        {"Didot-Bold", "Inter", 700},
        {"HelveticaNeue-Light", "Inter", 300},
        {"Menlo-Regular", "JetBrains Mono", 400},
    };
    for (const auto &row : rows) {
        const QRawFont drawn = drawnFace(substitutes.font(row.fontName));
        EXPECT_EQ(drawn.familyName(), QString::fromUtf8(row.family)) << row.fontName;
        EXPECT_EQ(drawn.weight(), row.weight) << row.fontName;
    }
    EXPECT_TRUE(log.messages().isEmpty());
}

TEST(MissingFaces, WithoutTheSystemFaceDrawInTheDesktopsFontOfTheirWeight)
{
    // Breaks both steps for each name, its own face and the system row it falls back on. With only
    // the first broken, the system face would still be found, as in the test above.
    const BrokenSubstitutes broken({{"Didot-Bold", "NoSuchDidone-Bold"},
                                    {"system:bold", "NoSuchSystem-Bold"},
                                    {"Menlo-Regular", "NoSuchMono-Regular"},
                                    {"mono:regular", "NoSuchSystemMono-Regular"}});
    const LogCapture log;

    const QFont serif = broken.font("Didot-Bold");
    const QFont mono = broken.font("Menlo-Regular");

    // Both sides go through QFontInfo, because the desktop's font may be given as an alias such as
    // a generic family name. Comparing what each resolves to avoids a false difference.
    EXPECT_EQ(QFontInfo(serif).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).family());
    // The weight is read from the QFont, as a request: which weights the desktop's font really has
    // differs between machines.
    EXPECT_EQ(serif.weight(), QFont::Bold);
    EXPECT_EQ(QFontInfo(mono).family(),
              QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family());
    EXPECT_EQ(mono.weight(), QFont::Normal);
    EXPECT_TRUE(log.messages().isEmpty());
}

// The prefixes are matched in their exact case, as in the lookup the SystemNames rows describe.
bool isSystemName(QLatin1String name)
{
    return name.startsWith(QLatin1String("system:")) || name.startsWith(QLatin1String("mono:"));
}

// Keeps the table closed: every name the program offers has a row, and every fallback leads to a
// row that exists.
TEST(SubstituteTable, HasARowForEveryOptionAndWeightFallingBackOnSystemNames)
{
    QStringList names;
    for (const CaptionStyle::FontOption &option : CaptionStyle::fontOptions())
        names << option.name;
    for (const char *word : kFontWeightWords)
        names << QStringLiteral("system:") + QLatin1String(word)
              << QStringLiteral("mono:") + QLatin1String(word);
    for (const QString &name : names)
        EXPECT_TRUE(fontSubstitute(fontSubstitutes(), name)) << name.toStdString();

    // A system row has no fallback and any other row must name a system row, so a lookup takes at
    // most one step through the table and cannot go round in a circle.
    for (const FontSubstitute &row : fontSubstitutes()) {
        const QLatin1String fallback(row.fallback);
        if (isSystemName(QLatin1String(row.name)))
            EXPECT_TRUE(fallback.isEmpty()) << row.name;
        else
            EXPECT_TRUE(isSystemName(fallback) && fontSubstitute(fontSubstitutes(), fallback.toString()))
                << row.name << " falls back on " << row.fallback;
    }
}

} // namespace
