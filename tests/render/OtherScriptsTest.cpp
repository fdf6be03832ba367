// Words the presets' own faces have no glyphs for, Japanese and emoji, drawn through the caption
// renderer that the preview, stills and exports share, in every caption and text preset. A glyph
// that no face has is drawn as the face's empty box, the same box for every character: the same
// characters in another order then draw the same picture, where real glyphs move. An emoji drawn
// from a colour font shows colour in a text drawn white.

#include "render/captions/CaptionRenderer.h"
#include "styles/CaptionFont.h"

#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const QSizeF kTallCanvas(1080, 1920);

// The preset's face and size, drawn white with no box, shadow or outline, so that every coloured
// pixel comes from the glyphs' own colours.
CaptionStyle inWhite(CaptionStyle style)
{
    style.textColor = {1, 1, 1, 1};
    style.backgroundEnabled = false;
    style.shadowEnabled = false;
    style.outlineEnabled = false;
    return style;
}

QImage drawn(const QString &text, const CaptionStyle &style)
{
    const auto bitmap = CaptionRenderer::bitmap(text, style, kTallCanvas, 1);
    return bitmap ? bitmap->image.convertToFormat(QImage::Format_ARGB32) : QImage();
}

int inked(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    return count;
}

// Pixels inked in one picture and not in the other.
int moved(const QImage &first, const QImage &second)
{
    int count = 0;
    for (int y = 0; y < std::min(first.height(), second.height()); ++y)
        for (int x = 0; x < std::min(first.width(), second.width()); ++x)
            count += (qAlpha(first.pixel(x, y)) > 128) != (qAlpha(second.pixel(x, y)) > 128);
    return count;
}

// Inked pixels whose channels lie far apart: orange, red, yellow, never white or grey.
int coloured(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int spread
                = std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)});
            count += qAlpha(p) > 128 && spread > 96;
        }
    }
    return count;
}

QList<CaptionStyle> everyPreset()
{
    return CaptionStyle::presets() + CaptionStyle::textPresets();
}

TEST(OtherScripts, japaneseDrawsInRealGlyphsInEveryPreset)
{
    for (const CaptionStyle &preset : everyPreset()) {
        const CaptionStyle style = inWhite(preset);
        const QImage words = drawn(QStringLiteral("日本語"), style);
        const QImage turned = drawn(QStringLiteral("語本日"), style);
        ASSERT_FALSE(words.isNull()) << preset.name.toStdString();
        ASSERT_EQ(words.size(), turned.size()) << preset.name.toStdString();

        EXPECT_GT(moved(words, turned), inked(words) / 4) << preset.name.toStdString();
    }
}

// The umbrella is in DejaVu Sans too, a monochrome face that fontconfig's own fallback ranks
// first.
TEST(OtherScripts, emojiDrawInColourInEveryPreset)
{
    for (const QString &emoji : {QStringLiteral("🔥"), QStringLiteral("☔")}) {
        for (const CaptionStyle &preset : everyPreset()) {
            const QImage picture = drawn(emoji, inWhite(preset));
            ASSERT_FALSE(picture.isNull()) << preset.name.toStdString();

            EXPECT_GT(coloured(picture), inked(picture) / 3)
                << emoji.toStdString() << " in " << preset.name.toStdString();
        }
    }
}

// The emoji's shadow falls as the letters' does, although a colour glyph has no outline to take
// the shadow from.
TEST(OtherScripts, anEmojiCastsAShadow)
{
    CaptionStyle style = inWhite(CaptionStyle::presets().first());
    style.shadowEnabled = true;
    style.shadowOpacity = 1;
    style.shadowRadius = 0;
    const QImage plain = drawn(QStringLiteral("🔥"), inWhite(style));
    const QImage shadowed = drawn(QStringLiteral("🔥"), style);

    EXPECT_GT(inked(shadowed), inked(plain));
}

// Arabic and Hebrew keep the fallback they had: joined letters, laid right to left.
TEST(OtherScripts, rightToLeftWordsStillShapeRightToLeft)
{
    const QFont font = nsFont(CaptionStyle::textPresets().first(), 1);
    const QString word = QStringLiteral("مرحبا");
    QTextLayout layout(word, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_EQ(runs.size(), 1);

    EXPECT_TRUE(runs.first().isRightToLeft());
    // Joined: the initial, medial and final forms are other glyphs than the letters alone, which
    // would stand in the opposite order.
    QList<quint32> alone;
    for (QChar letter : word)
        alone.prepend(runs.first().rawFont().glyphIndexesForString(QString(letter)).value(0));
    EXPECT_NE(runs.first().glyphIndexes(), alone);
    EXPECT_FALSE(runs.first().glyphIndexes().contains(0u));
}

} // namespace
