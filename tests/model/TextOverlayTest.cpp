#include "model/TextOverlay.h"

#include <gtest/gtest.h>

namespace {

nlohmann::json overlayJson(double fontSize, double padding)
{
    CaptionStyle style = CaptionStyle::textPresets().first();
    style.fontSize = fontSize;
    style.padding = padding;
    return {{"text", "Hello"}, {"style", toJson(style)}};
}

TEST(TextOverlay, ReadsPositionDefaults)
{
    nlohmann::json input = overlayJson(60, 20);
    input["y"] = nullptr;
    const Result<TextOverlay> overlay = decodeJson<TextOverlay>(input);
    ASSERT_TRUE(overlay.ok());
    EXPECT_EQ(overlay->x, 0.5);
    EXPECT_EQ(overlay->y, 0.5);
    const nlohmann::json written = toJson(*overlay);
    EXPECT_EQ(written.size(), 4u);
}

TEST(TextOverlay, FoldsTheOlderScaleIntoTheStyle)
{
    const struct
    {
        nlohmann::json scale;
        double fontSize;
        double padding;
    } cases[] = {
        {1.5, 90, 30}, {1.00005, 60, 20}, {10, 240, 80}, {0, 60, 20}, {-2, 60, 20}, {nullptr, 60, 20},
    };
    for (const auto &c : cases) {
        nlohmann::json input = overlayJson(60, 20);
        input["scale"] = c.scale;
        const Result<TextOverlay> overlay = decodeJson<TextOverlay>(input);
        ASSERT_TRUE(overlay.ok()) << c.scale;
        EXPECT_DOUBLE_EQ(overlay->style.fontSize, c.fontSize) << c.scale;
        EXPECT_DOUBLE_EQ(overlay->style.padding, c.padding) << c.scale;
        EXPECT_FALSE(toJson(*overlay).contains("scale"));
    }
}

TEST(TextOverlay, RefusesMissingOrMistypedKeys)
{
    for (const char *key : {"text", "style"}) {
        nlohmann::json input = overlayJson(60, 20);
        input.erase(key);
        EXPECT_FALSE(decodeJson<TextOverlay>(input).ok()) << key;
    }
    for (const char *key : {"x", "y", "scale"}) {
        nlohmann::json input = overlayJson(60, 20);
        input[key] = "0.5";
        EXPECT_FALSE(decodeJson<TextOverlay>(input).ok()) << key;
    }
}

TEST(TextOverlay, TitleIsTheFirstNonBlankLine)
{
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
    EXPECT_EQ(qHash(a), qHash(b));
    b.style.name = QStringLiteral("Other");
    EXPECT_NE(a, b);
}

} // namespace
