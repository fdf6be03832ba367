// Colours both ways, the three passes of font names with the installed-face fallback, and saved
// looks by name, identifier prefix or name prefix.
#include "app/Session.h"
#include "cli/Toolbox.h"
#include "fixtures/EditorFixture.h"
#include "media/StyleStores.h"
#include "styles/StyleStore.h"

#include <limits>

namespace {

// Folds both outcomes of a color lookup into one string, the printed color or the refusal, so a
// table row needs a single expected column. A row that parses therefore checks reading and
// printing together.
QString colorText(const QString &text)
{
    const Result<RGBAColor> color = Toolbox::color(text);
    return color ? Toolbox::hex(*color) : color.error().message;
}

// Hexadecimal digits may be padded with spaces, even a no-break one, but a color name may not: "
// white" is refused, and its refusal quotes the text untrimmed, hence the two spaces after "not".
// An alpha of FF is left out when printed, so "#ff8800FF" comes back as "#FF8800", while alpha 80
// is kept.
TEST(ToolColors, readNamesAndHexadecimalAndPrintThemBack)
{
    const struct
    {
        const char *text;
        const char *expected;
    } rows[] = {
        {"WHITE", "#FFFFFF"},
        {"Black", "#000000"},
        {"yellow", "#FFDE1A"},
        {"#ff8800", "#FF8800"},
        {"FF8800", "#FF8800"},
        {" #FF8800\u00A0", "#FF8800"},
        {"#FF880080", "#FF880080"},
        {"#ff8800FF", "#FF8800"},
        {"red", "Colors are #RRGGBB or #RRGGBBAA, not red."},
        {" white", "Colors are #RRGGBB or #RRGGBBAA, not  white."},
        {"#FFF", "Colors are #RRGGBB or #RRGGBBAA, not #FFF."},
        {"#FF88001", "Colors are #RRGGBB or #RRGGBBAA, not #FF88001."},
        {"#GG0000", "Colors are #RRGGBB or #RRGGBBAA, not #GG0000."},
        {"##FF8800", "Colors are #RRGGBB or #RRGGBBAA, not ##FF8800."},
        {"rgb(255,0,0)", "Colors are #RRGGBB or #RRGGBBAA, not rgb(255,0,0)."},
        {"", "Colors are #RRGGBB or #RRGGBBAA, not ."},
    };
    // The no-break space takes two bytes in UTF-8, so the rows are decoded as UTF-8; Latin-1 would
    // turn it into two characters.
    for (const auto &row : rows)
        EXPECT_EQ(colorText(QString::fromUtf8(row.text)), QString::fromUtf8(row.expected)) << row.text;
}

TEST(ToolColors, componentsAreBytesOver255AndPrintRoundedHalvesUp)
{
    // The bytes 88 and 80 are 136 and 128, so the expected components are written as the same
    // divisions by 255.
    EXPECT_EQ(*Toolbox::color(QStringLiteral("#FF880080")), (RGBAColor {1, 136 / 255.0, 0, 128 / 255.0}));
    // The named yellow holds its own decimals, not the bytes it prints as: 0.87 × 255 = 221.85
    // prints as DE (222) and 0.1 × 255 = 25.5 as 1A (26). Reading "#FFDE1A" back would give
    // 222/255, which is not quite 0.87.
    EXPECT_EQ(*Toolbox::color(QStringLiteral("yellow")), (RGBAColor {1, 0.87, 0.1, 1}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A half rounds up: 0.5 × 255 = 127.5 becomes 128, printed 80. Components outside 0 to 1 print
    // as the nearest end, so 2 gives FF and -1 gives 00, and NaN also prints as 00.
    const struct
    {
        RGBAColor color;
        const char *expected;
    } rows[] = {
        {{1, 0.5, 0, 1}, "#FF8000"},
        {{1, 0.5, 0, 0.5}, "#FF800080"},
        {{2, -1, nan, 1}, "#FF0000"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(Toolbox::hex(row.color), QString::fromUtf8(row.expected)) << row.expected;
}

TEST(ToolFonts, takeOptionsByNameThenLabelPrefixThenLabelSubstring)
{
    // The tail of every font refusal in the table; it starts with the full stop that closes the
    // sentence quoting the name.
    const QString list = QStringLiteral(
        ". Vist fonts: Classic (Instrument Sans), Modern (Gabarito), Strong (Bebas Neue), Neon "
        "(Neonderthaw), "
        "Typewriter (Courier Prime), Typewriter Bold (Courier Prime), Meme (Anton), Elegant (Antic Didone), "
        "Literature (Cormorant Garamond), Directional (Lexend), Signature (Marck Script), Editor (JetBrains "
        "Mono), Bubble (Coiny), Deco (Quicksand), Poster (Gravitas One), Squeeze (Fjalla One), Journal "
        "(Caveat), Ravella (Protest Revolution). Also system:bold, mono:medium, or any installed PostScript "
        "name.");
    // "anton" is no font's whole name and starts no listed label, yet is found inside "Meme
    // (Anton)". Padding is trimmed for matching, but a refusal quotes the text as typed, as the
    // last row shows. The DejaVuSans-Bold row needs that face installed where the test runs.
    const struct
    {
        const char *text;
        QString expected;
    } rows[] = {
        {"Anton-Regular", "Anton-Regular"},
        {"anton-regular", "Anton-Regular"},
        {"Meme", "Anton-Regular"},
        {"anton", "Anton-Regular"},
        {" classic\t", "InstrumentSans-Regular_SemiBold"},
        {"System Bold", "system:bold"},
        {"system", "system:light"},
        {"mono", "JetBrainsMonoRoman-Medium"},
        {"Helvetica", "HelveticaNeue-Light"},
        {"system:black", "system:black"},
        {" mono:thin ", "mono:thin"},
        {"DejaVuSans-Bold", "DejaVuSans-Bold"},
        // Installed faces are known by their exact name, and the prefixes by their exact case.
        {"dejavusans-bold", "No font dejavusans-bold" + list},
        {"System:black", "No font System:black" + list},
        {" NoSuchFont-Bold", "No font  NoSuchFont-Bold" + list},
    };
    for (const auto &row : rows) {
        const Result<QString> font = Toolbox::font(QString::fromUtf8(row.text));
        EXPECT_EQ(font ? *font : font.error().message, row.expected) << row.text;
    }
}

// Sets just the name and identifier, the two things a look is found by here. The identifier must
// be a complete UUID text, because QUuid turns a malformed one into the null identifier.
CaptionStyle look(const char *name, const char *id)
{
    CaptionStyle style;
    style.name = QString::fromUtf8(name);
    style.id = QUuid(QString::fromLatin1(id));
    return style;
}

TEST(ToolFavorites, findByNameThenIdentifierPrefixThenNamePrefix)
{
    // The names and identifiers collide on purpose. "cafe" is one look's name and the start of
    // Mocha's identifier, and the name wins; "face" starts Other's identifier and Facebook's name,
    // and the identifier wins. List order matters too: "bo" fits both Bold Outline and Boxed, and
    // the first is taken.
    const QList<CaptionStyle> styles = {
        look("Bold Outline", "5ab00000-0000-4000-8000-000000000001"),
        look("Boxed", "5ab01000-0000-4000-8000-000000000002"),
        look("Facebook", "0f000000-0000-4000-8000-000000000003"),
        look("Other", "face0000-0000-4000-8000-000000000004"),
        look("Cafe", "12340000-0000-4000-8000-000000000005"),
        look("Mocha", "cafe0000-0000-4000-8000-000000000006"),
    };
    // The refusal lists the looks in the order given, not sorted.
    const QString available
        = QStringLiteral(". Available: Bold Outline, Boxed, Facebook, Other, Cafe, Mocha.");
    const struct
    {
        const char *text;
        QString expected;
    } rows[] = {
        {"bold outline", "Bold Outline"},
        {"BOLD", "Bold Outline"},
        {"bo", "Bold Outline"},
        {"\u2003boxed ", "Boxed"},
        {"5AB01", "Boxed"},
        {"5ab01000-0000", "Boxed"},
        // Both identifiers begin with 5ab0: the first look wins, unlike tracks and clips.
        {"5ab0", "Bold Outline"},
        {"5ab", "No text favorite named 5ab" + available},
        {"face", "Other"},
        {"facebook", "Facebook"},
        {"cafe", "Cafe"},
        {"nope", "No text favorite named nope" + available},
    };
    for (const auto &row : rows) {
        const Result<CaptionStyle> found
            = Toolbox::favorite(QString::fromUtf8(row.text), styles, QStringLiteral("text favorite"));
        EXPECT_EQ(found ? found->name : found.error().message, row.expected) << row.text;
    }
    // With no looks at all the list is simply empty, leaving "Available: ." in the sentence. The
    // last argument supplies the noun for the refusal.
    const Result<CaptionStyle> none
        = Toolbox::favorite(QStringLiteral("x"), {}, QStringLiteral("caption style"));
    // An assertion rather than an expectation, so that the error is not read from a result that
    // holds a look.
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error().message, QStringLiteral("No caption style named x. Available: ."));
}

using SavedLooks = EditorTestOf<Session>;

TEST_F(SavedLooks, aLookSavedAMomentAgoIsFoundAtOnce)
{
    // Starts from the default look but takes a fresh identifier and name, so the final comparison
    // of identifiers can tell the saved look from the one it was copied from.
    CaptionStyle saved = textStyles(state).defaultStyle();
    saved.id = QUuid::createUuid();
    saved.name = QStringLiteral("Just Saved");
    textStyles(state).upsert(saved);
    // The styles are read from the store again after the save, with no wait in between.
    const Result<CaptionStyle> found = Toolbox::favorite(
        QStringLiteral("just saved"), textStyles(state).styles(), QStringLiteral("text favorite"));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->id, saved.id);
}

} // namespace
