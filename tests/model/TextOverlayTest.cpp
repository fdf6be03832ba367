/*
 * Checks how an on-screen text is decoded from JSON, cut to its longest length, titled and
 * compared. The decoding tests start from one valid object and change or drop a single key, so a
 * different outcome can be traced to that key. An older scale key is read but never written back:
 * its effect moves into the font size and padding of the style.
 */
#include "model/overlays/TextOverlay.h"
#include "JsonEdits.h"

#include <gtest/gtest.h>

namespace {

JSONValue::Object overlayJson(double fontSize, double padding)
{
    CaptionStyle style = CaptionStyle::textPresets().first();
    style.fontSize = fontSize;
    style.padding = padding;
    return {{"text", "Hello"}, {"style", toJson(style)}};
}

TEST(TextOverlay, ReadsPositionDefaults)
{
    // A null y counts as missing, as does the x that is not there at all.
    const Result<TextOverlay> overlay = decodeJson<TextOverlay>(with(overlayJson(60, 20), "y", nullptr));
    ASSERT_TRUE(overlay.ok());
    EXPECT_EQ(overlay->x, 0.5);
    EXPECT_EQ(overlay->y, 0.5);
    // Four members are written although only text and style came with a value.
    EXPECT_EQ(toJson(*overlay).members()->size(), 4);
}

TEST(TextOverlay, FoldsTheOlderScaleIntoTheStyle)
{
    // A scale multiplies both sizes: 1.5 turns 60 and 20 into 90 and 30. One within a hair of 1
    // changes nothing, and 10 has the effect of 4. Zero, negative and null scales leave the style
    // as it was.
    const struct
    {
        JSONValue scale;
        double fontSize;
        double padding;
    } cases[] = {
        {1.5, 90, 30}, {1.00005, 60, 20}, {10, 240, 80}, {0, 60, 20}, {-2, 60, 20}, {nullptr, 60, 20},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.scale.text().toStdString());
        const Result<TextOverlay> overlay
            = decodeJson<TextOverlay>(with(overlayJson(60, 20), "scale", c.scale));
        ASSERT_TRUE(overlay.ok());
        EXPECT_DOUBLE_EQ(overlay->style.fontSize, c.fontSize);
        EXPECT_DOUBLE_EQ(overlay->style.padding, c.padding);
        // Were the scale written again beside the enlarged style, the next reading would apply it
        // twice.
        EXPECT_FALSE(toJson(*overlay).members()->contains("scale"));
    }
}

TEST(TextOverlay, RefusesMissingOrMistypedKeys)
{
    for (const char *key : {"text", "style"})
        EXPECT_FALSE(decodeJson<TextOverlay>(without(overlayJson(60, 20), key)).ok()) << key;
    // A number written as a string is refused, even for the optional keys.
    for (const char *key : {"x", "y", "scale"})
        EXPECT_FALSE(decodeJson<TextOverlay>(with(overlayJson(60, 20), key, "0.5")).ok()) << key;
}

// Words are cut to what a text holds, and never between the halves of a character.
TEST(TextOverlay, LimitedWordsNeverEndInHalfACharacter)
{
    const QString emoji = QStringLiteral("\U0001F389");
    const QString longest(TextOverlay::maxLength, QLatin1Char('w'));
    // The emoji takes two UTF-16 units. After maxLength - 1 letters only its first half would fit,
    // so it is dropped whole and the result is one unit short of the limit. After maxLength - 2
    // letters it fits exactly and stays.
    const struct
    {
        QString stored;
        QString read;
    } rows[] = {
        {longest, longest},
        {QString(8 << 20, QLatin1Char('w')), longest},
        {longest.first(TextOverlay::maxLength - 1) + emoji, longest.first(TextOverlay::maxLength - 1)},
        {longest.first(TextOverlay::maxLength - 2) + emoji,
         longest.first(TextOverlay::maxLength - 2) + emoji},
    };
    for (const auto &row : rows)
        EXPECT_EQ(TextOverlay::limited(row.stored), row.read) << row.stored.size();
}

TEST(TextOverlay, TitleIsTheFirstNonBlankLine)
{
    // Line and paragraph separators and the next-line character end a line just as a line feed
    // does, and wide or no-break spaces are trimmed like plain ones. A text with nothing but
    // blanks falls back to "Text".
    const struct
    {
        const char16_t *text;
        const char16_t *title;
    } cases[] = {
        {u"\n   \n  A phrase here \t\nlast", u"A phrase here"},
        {u"", u"Text"},
        {u" \r\n\u2028\t", u"Text"},
        {u"One\u2029Two", u"One"},
        {u"\u00A0\u3000Wide spaces\u2003", u"Wide spaces"},
        {u"\r\nCRLF first", u"CRLF first"},
        {u"\u0085next line", u"next line"},
    };
    for (const auto &c : cases) {
        TextOverlay overlay;
        overlay.text = QString::fromUtf16(c.text);
        EXPECT_EQ(overlay.title(), QString::fromUtf16(c.title)) << overlay.text.toStdString();
    }
}

TEST(TextOverlay, EqualityIncludesTheStyle)
{
    TextOverlay a;
    a.text = QStringLiteral("Hi");
    a.style = CaptionStyle::textPresets().first();
    TextOverlay b = a;
    EXPECT_EQ(a, b);
    // Equal texts must have equal hashes to work as keys. The reverse is not promised, so no hash
    // is compared after the change below.
    EXPECT_EQ(qHash(a), qHash(b));
    b.style.name = QStringLiteral("Other");
    EXPECT_NE(a, b);
}

} // namespace
