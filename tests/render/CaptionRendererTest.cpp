#include "render/captions/CaptionRenderer.h"
#include "render/captions/PlacedImages.h"
#include "styles/CaptionFont.h"

#include <QFloat16>
#include <QFontMetricsF>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

namespace {

const QSizeF kPortrait(1080, 1920);

CaptionStyle plainStyle()
{
    CaptionStyle style;
    style.id = QUuid::fromString(QStringLiteral("{6a1c0f52-8d9e-4a54-9b1e-2f7f3c1d0a11}"));
    style.fontName = QStringLiteral("system:bold");
    style.fontSize = 52;
    style.padding = 20;
    style.backgroundEnabled = false;
    style.shadowEnabled = false;
    style.outlineEnabled = false;
    return style;
}

// The width of the drawn text inside the bitmap: what is left after the margin and padding.
double textWidth(const CaptionRenderer::Bitmap &bitmap, double pad)
{
    return bitmap.size.width() - 2 * (bitmap.margin + pad);
}

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

bool anyOpaquePixel(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (alphaAt(image, x, y) > 128)
                return true;
    return false;
}

TEST(CaptionRendererTest, nothingToDrawGivesNoBitmap)
{
    struct Row
    {
        QString text;
        QSizeF video;
        double sizeScale;
    };
    const Row rows[] = {
        {QString(), kPortrait, 1},
        {QStringLiteral("  \n \r\n\t "), kPortrait, 1},
        {QStringLiteral("Hello"), QSizeF(1, 1920), 1},
        {QStringLiteral("Hello"), QSizeF(1080, 1), 1},
        {QStringLiteral("Hello"), kPortrait, 0},
        {QStringLiteral("Hello"), kPortrait, -1},
        {QStringLiteral("Hello"), kPortrait, std::nan("")},
        {QStringLiteral("Hello"), QSizeF(std::nan(""), 1920), 1},
        {QStringLiteral("Hello"), QSizeF(0, 0), 1},
    };
    for (const Row &row : rows)
        EXPECT_FALSE(CaptionRenderer::bitmap(row.text, plainStyle(), row.video, row.sizeScale))
            << row.text.toStdString() << " " << row.video.width() << "x" << row.video.height();
}

TEST(CaptionRendererTest, capitalsShareOneCachedBitmap)
{
    CaptionStyle style = plainStyle();
    style.uppercase = true;
    const auto lower = CaptionRenderer::bitmap(QStringLiteral("hello there"), style, kPortrait, 1);
    const auto upper = CaptionRenderer::bitmap(QStringLiteral("HELLO THERE"), style, kPortrait, 1);
    ASSERT_TRUE(lower && upper);
    EXPECT_EQ(lower->image.cacheKey(), upper->image.cacheKey());
}

TEST(CaptionRendererTest, theShortSideSetsTheScale)
{
    const CaptionStyle style = plainStyle();
    const QString text = QStringLiteral("Same size");
    const auto tall = CaptionRenderer::bitmap(text, style, QSizeF(1080, 1920), 1);
    const auto wide = CaptionRenderer::bitmap(text, style, QSizeF(1920, 1080), 1);
    const auto large = CaptionRenderer::bitmap(text, style, QSizeF(2160, 3840), 1);
    const auto doubled = CaptionRenderer::bitmap(text, style, QSizeF(1080, 1920), 2);
    ASSERT_TRUE(tall && wide && large && doubled);
    EXPECT_EQ(tall->size, wide->size);
    EXPECT_NEAR(textWidth(*large, 40), 2 * textWidth(*tall, 20), 4);
    EXPECT_NEAR(large->size.height() - 2 * 42, 2 * (tall->size.height() - 2 * 22), 4);
    EXPECT_EQ(large->size, doubled->size);
}

// The widest line of a text of equal words when each line holds as many words as fit in `wrapWidth`.
double filledLineWidth(const QFont &font, const QString &word, double wrapWidth)
{
    const QFontMetricsF metrics(font);
    QString line = word;
    while (metrics.horizontalAdvance(line + QLatin1Char(' ') + word) <= wrapWidth)
        line += QLatin1Char(' ') + word;
    return metrics.horizontalAdvance(line);
}

TEST(CaptionRendererTest, longTextsWrapAtTheWidthLessPaddingAndNeverBelowFortyPixels)
{
    // Words narrow enough that two share a line 40 pixels wide.
    const QString word = QStringLiteral("ii");
    const QString words = QStringList(60, word).join(QLatin1Char(' '));
    struct Row
    {
        double maxWidthFraction;
        double padding;
        double wrapWidth;
    };
    const Row rows[] = {
        {0.5, 20, 0.5 * 1080 - 40},
        {0.84, 0, 0.84 * 1080},
        {0.84, 100, 0.84 * 1080 - 200},
        {0.01, 20, 40},
        {0.5, 400, 40},
    };
    for (const Row &row : rows) {
        CaptionStyle style = plainStyle();
        style.maxWidthFraction = row.maxWidthFraction;
        style.padding = row.padding;
        const auto bitmap = CaptionRenderer::bitmap(words, style, kPortrait, 1);
        ASSERT_TRUE(bitmap);
        const double widest = filledLineWidth(nsFont(style, 1), word, row.wrapWidth);
        EXPECT_NEAR(textWidth(*bitmap, row.padding), std::ceil(widest) + 2, 1)
            << row.maxWidthFraction << " " << row.padding;
    }
}

// Font sizes are whole pixels, so a text's font is a little larger or smaller against its wrap width
// at one export size than at another: the lines must still break where they break on the 1080
// canvas, or a quick export, a 4K one and the preview show a text in different lines. Measured by
// the drawn text's size, scaled back: a line more or less, or other words on a line, show in it.
TEST(CaptionRendererTest, aTextBreaksIntoTheSameLinesAtEverySize)
{
    const QString longLine
        = QStringLiteral("A much longer line that has to wrap over the width of the canvas");
    QList<std::pair<CaptionStyle, QString>> rows;
    for (const CaptionStyle &style : CaptionStyle::presets() + CaptionStyle::textPresets())
        rows.append({style, longLine});
    for (const CaptionStyle &style : CaptionStyle::textPresets()) {
        // A ligature ("Th") is one glyph of two characters.
        if (style.name == QLatin1String("Literature"))
            rows.append({style.scaled(2), QStringLiteral("The secret is out")});
    }
    const QSizeF sizes[] = {{540, 960}, {432, 540}, {608, 1080}, {1440, 2560}};
    for (const auto &[style, text] : std::as_const(rows)) {
        const auto reference = CaptionRenderer::bitmap(text, style, kPortrait, 1);
        ASSERT_TRUE(reference);
        const QSizeF referenceText = reference->size - 2 * QSizeF(1, 1) * (reference->margin + style.padding);
        for (const QSizeF &size : sizes) {
            const double k = std::min(size.width(), size.height()) / 1080;
            const auto scaled = CaptionRenderer::bitmap(text, style, size, 1);
            ASSERT_TRUE(scaled);
            const QSizeF scaledText = scaled->size - 2 * QSizeF(1, 1) * (scaled->margin + k * style.padding);
            const std::string what = style.name.toStdString() + " at " + std::to_string(int(size.width()))
                + "x" + std::to_string(int(size.height())) + ": " + text.toStdString();
            EXPECT_NEAR(scaledText.height() / k, referenceText.height(), 0.3 * style.fontSize) << what;
            // Each size rounds the text's box to whole pixels.
            EXPECT_NEAR(scaledText.width() / k, referenceText.width(), 0.04 * referenceText.width()) << what;
        }
    }
}

// A text centred on a transparent canvas of `size`: as the preview draws the bitmap of the 1080
// canvas, shrunk or enlarged into the picture, or as an export of that size burns in its own.
QImage textOnCanvas(const QString &text, const CaptionStyle &style, const QSizeF &size, bool fromReference)
{
    const QSizeF drawnFor = fromReference ? size * (1080 / std::min(size.width(), size.height())) : size;
    const auto placed = PlacedImages::text(TextOverlay {text, style, 0.5, 0.5}, drawnFor);
    QImage canvas(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    if (placed) {
        QPainter painter(&canvas);
        PlacedImages::paint(painter, *placed, drawnFor, QRectF(QPointF(), size));
    }
    return canvas;
}

// The largest difference of any channel between the averages of two pictures over cells of
// `cell` pixels square.
int cellDifference(const QImage &first, const QImage &second, int cell)
{
    const QSize cells(first.width() / cell, first.height() / cell);
    const QImage a = first.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage b = second.scaled(cells, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    int worst = 0;
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            worst = std::max({worst, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                              std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
        }
    }
    return worst;
}

// The preview shows a text as drawn for the 1080 canvas, an export as drawn for its own size: the
// two must be one picture. A handwritten face ("Journal") picks each letter by the letters before
// it, and reaches past its advance: drawn at 540, each line of it once started with other letters
// and sat a few pixels further left.
TEST(CaptionRendererTest, aTextLooksTheSameAtEverySize)
{
    const QString text = QStringLiteral("A much longer line that has to wrap over the width of the canvas");
    const QSizeF sizes[] = {{540, 960}, {432, 540}, {1440, 2560}};
    for (const CaptionStyle &style : CaptionStyle::presets() + CaptionStyle::textPresets()) {
        for (const QSizeF &size : sizes) {
            const int cell = int(std::min(size.width(), size.height()) / 36);
            EXPECT_LE(cellDifference(textOnCanvas(text, style, size, true),
                                     textOnCanvas(text, style, size, false), cell),
                      40)
                << style.name.toStdString() << " at " << size.width() << "x" << size.height();
        }
    }
}

TEST(CaptionRendererTest, marginsFollowShadowAndOutline)
{
    struct Row
    {
        bool shadow;
        double shadowOpacity;
        double shadowRadius;
        bool outline;
        double strokeWidth;
        QSizeF video;
        double margin;
    };
    const Row rows[] = {
        {false, 0.6, 10, false, 4, kPortrait, 2},  {false, 0.6, 10, true, 4, kPortrait, 6},
        {true, 0, 10, false, 4, kPortrait, 2},     {true, 0.6, 10, false, 4, kPortrait, 12},
        {true, 0.6, 10, true, 4, kPortrait, 16},   {false, 0.6, 10, true, 4, QSizeF(2160, 3840), 10},
        {false, 0.6, 10, true, 1.3, kPortrait, 4},
    };
    for (const Row &row : rows) {
        CaptionStyle style = plainStyle();
        style.shadowEnabled = row.shadow;
        style.shadowOpacity = row.shadowOpacity;
        style.shadowRadius = row.shadowRadius;
        style.outlineEnabled = row.outline;
        style.strokeWidth = row.strokeWidth;
        const auto bitmap = CaptionRenderer::bitmap(QStringLiteral("Margin"), style, row.video, 1);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->margin, row.margin) << row.shadow << row.outline << row.strokeWidth;
    }
}

TEST(CaptionRendererTest, theBoxNeedsABackgroundAboveHalfAPercentOpacity)
{
    for (const auto &[alpha, boxed] :
         {std::pair {0.005, false}, std::pair {0.0051, true}, std::pair {1.0, true}}) {
        CaptionStyle style = plainStyle();
        style.backgroundEnabled = true;
        style.backgroundColor = {0, 0, 1, alpha};
        style.cornerRadius = 0;
        const auto bitmap = CaptionRenderer::bitmap(QStringLiteral("Box"), style, kPortrait, 1);
        ASSERT_TRUE(bitmap);
        const int m = int(bitmap->margin);
        // Just inside the box's corner, away from the text; the margin outside stays clear.
        EXPECT_EQ(alphaAt(bitmap->image, m + 1, m + 1) > 0, boxed) << alpha;
        EXPECT_EQ(alphaAt(bitmap->image, 0, 0), 0);
    }
}

// The alpha at (x, y) as a fraction.
double alphaFraction(const QImage &image, int x, int y)
{
    return alphaAt(image, x, y) / 255.0;
}

// Where the alpha down column x falls below `level`, from row `from` on, between pixel centres.
double fallsBelow(const QImage &image, int x, int from, double level)
{
    for (int y = from + 1; y < image.height(); ++y) {
        const double above = alphaFraction(image, x, y - 1);
        const double here = alphaFraction(image, x, y);
        if (here < level)
            return y - 0.5 + (above - level) / (above - here);
    }
    return image.height();
}

// The middle of what row y holds, weighted by `weight` of each pixel.
double middleOf(const QImage &image, int y, int (*weight)(QRgb))
{
    double sum = 0;
    double moment = 0;
    for (int x = 0; x < image.width(); ++x) {
        sum += weight(image.pixel(x, y));
        moment += (x + 0.5) * weight(image.pixel(x, y));
    }
    return moment / sum;
}

TEST(CaptionRendererTest, theShadowFallsTwoPointsStraightDownBlurredByItsRadius)
{
    CaptionStyle style = plainStyle();
    style.textColor = {1, 1, 1, 1};
    style.fontSize = 100;
    style.shadowEnabled = true;
    style.shadowOpacity = 1;
    style.shadowRadius = 6;
    // At scale 2 the shadow falls 4 pixels and its blur is 12: a Gaussian of standard deviation 6,
    // a blur spanning two deviations as Core Graphics counts it.
    const auto shadowed = CaptionRenderer::bitmap(QStringLiteral("I"), style, QSizeF(2160, 3840), 1);
    ASSERT_TRUE(shadowed);
    const QImage &image = shadowed->image;
    // White text over a black shadow: red is the glyph's own coverage.
    const int middle = image.height() / 2;
    const int stem = int(middleOf(image, middle, qRed));
    double glyphFoot = middle;
    for (int y = middle; y < image.height(); ++y)
        glyphFoot += qRed(image.pixel(stem, y)) / 255.0;
    const int clear = int(std::ceil(glyphFoot)) + 1;
    ASSERT_EQ(qRed(image.pixel(stem, clear)), 0);

    // Below the glyph only the shadow shows. Its edge is where it falls to half, less the little
    // that blurring the stem sideways takes off; one deviation further down it is at 16 %.
    const double shadowFoot = fallsBelow(image, stem, clear, 0.485);
    EXPECT_NEAR(shadowFoot - glyphFoot, 4, 0.75);
    EXPECT_NEAR(fallsBelow(image, stem, clear, 0.154) - shadowFoot, 6, 1.2);
    EXPECT_NEAR(middleOf(image, clear, qAlpha), middleOf(image, middle, qRed), 0.5);
}

TEST(CaptionRendererTest, theOutlineTakesTheStrokeColour)
{
    CaptionStyle style = plainStyle();
    style.textColor = {1, 1, 1, 1};
    style.outlineEnabled = true;
    style.strokeColor = {1, 0, 0, 1};
    style.strokeWidth = 6;
    const auto outlined = CaptionRenderer::bitmap(QStringLiteral("O"), style, kPortrait, 1);
    ASSERT_TRUE(outlined);
    int red = 0;
    for (int y = 0; y < outlined->image.height(); ++y)
        for (int x = 0; x < outlined->image.width(); ++x) {
            const QRgb p = outlined->image.pixel(x, y);
            red += qAlpha(p) == 255 && qRed(p) == 255 && qGreen(p) == 0;
        }
    EXPECT_GT(red, 100);
}

TEST(CaptionRendererTest, theSameCallGivesTheSameImageUntilTheCacheDropsIt)
{
    const CaptionStyle style = plainStyle();
    const auto first = CaptionRenderer::bitmap(QStringLiteral("Cached"), style, kPortrait, 1);
    const auto again = CaptionRenderer::bitmap(QStringLiteral("Cached"), style, kPortrait, 1);
    ASSERT_TRUE(first && again);
    EXPECT_EQ(first->image.cacheKey(), again->image.cacheKey());
    for (int i = 0; i < 300; ++i)
        CaptionRenderer::bitmap(QString::number(i), style, QSizeF(108, 192), 1);
    const auto redrawn = CaptionRenderer::bitmap(QStringLiteral("Cached"), style, kPortrait, 1);
    ASSERT_TRUE(redrawn);
    EXPECT_NE(redrawn->image.cacheKey(), first->image.cacheKey());
    EXPECT_EQ(redrawn->image, first->image);
}

// A key with a NaN never equals itself: cached, it could not be found again, and dropping it later
// would erase another entry of the cache's table (which the sanitizer build sees).
TEST(CaptionRendererTest, aStyleWithANumberThatIsNotANumberIsDrawnAgainAndNeverCached)
{
    CaptionStyle unreadable = plainStyle();
    unreadable.letterSpacing = std::nan("");
    const auto first = CaptionRenderer::bitmap(QStringLiteral("Again"), unreadable, kPortrait, 1);
    const auto again = CaptionRenderer::bitmap(QStringLiteral("Again"), unreadable, kPortrait, 1);
    ASSERT_TRUE(first && again);
    EXPECT_NE(first->image.cacheKey(), again->image.cacheKey());
    EXPECT_EQ(first->image, again->image);
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(CaptionRenderer::bitmap(QString::number(i), plainStyle(), QSizeF(108, 192), 1));
}

TEST(CaptionRendererTest, captionBarsArePlacedByTheirBoxEdges)
{
    CaptionStyle style = plainStyle();
    style.backgroundEnabled = true;
    style.outlineEnabled = true;
    struct Row
    {
        CaptionPosition position;
        double verticalOffset;
    };
    for (const Row &row : {Row {CaptionPosition::bottom, 0.2}, Row {CaptionPosition::top, 0.2},
                           Row {CaptionPosition::center, 0.2}, Row {CaptionPosition::bottom, 0.05}}) {
        const auto placed = CaptionRenderer::render(QStringLiteral("Bar"), style,
                                                    {row.position, row.verticalOffset}, kPortrait);
        ASSERT_TRUE(placed);
        const QRectF &frame = placed->frame;
        EXPECT_EQ(frame.left(), std::round((1080 - frame.width()) / 2));
        EXPECT_EQ(placed->margin, 6);
        switch (row.position) {
        case CaptionPosition::bottom:
            EXPECT_EQ(frame.bottom() - placed->margin, 1920 - row.verticalOffset * 1920);
            break;
        case CaptionPosition::top:
            EXPECT_EQ(frame.top() + placed->margin, 288);
            break;
        case CaptionPosition::center:
            EXPECT_EQ(frame.top(), std::round((1920 - frame.height()) / 2));
            break;
        }
    }
}

TEST(CaptionRendererTest, oversizedStylesAndTextsAreCappedAtFourTimesTheLongerSide)
{
    CaptionStyle huge = plainStyle();
    huge.fontSize = 1e7;
    huge.padding = 1e9;
    huge.shadowEnabled = true;
    huge.shadowRadius = 1e9;
    const QString longText = QStringLiteral("word ").repeated(20000);
    for (const auto &[text, style] :
         {std::pair {QStringLiteral("W"), huge}, std::pair {longText, plainStyle()}}) {
        const auto bitmap = CaptionRenderer::bitmap(text, style, QSizeF(270, 480), 1);
        ASSERT_TRUE(bitmap);
        EXPECT_LE(bitmap->size.width(), 4 * 480);
        EXPECT_LE(bitmap->size.height(), 4 * 480);
    }
}

TEST(CaptionRendererTest, unusualTextsAndFontsStillDraw)
{
    CaptionStyle unknownFont = plainStyle();
    unknownFont.fontName = QStringLiteral("NoSuchFont-Regular");
    CaptionStyle badNumbers = plainStyle();
    badNumbers.padding = std::nan("");
    badNumbers.letterSpacing = std::nan("");
    badNumbers.maxWidthFraction = std::nan("");
    const std::pair<QString, CaptionStyle> rows[] = {
        {QStringLiteral("Unknown font"), unknownFont}, {QStringLiteral("שלום עולם مرحبا"), plainStyle()},
        {QStringLiteral("Party 🎉🎬"), plainStyle()},  {QStringLiteral("\nouter breaks\n"), plainStyle()},
        {QStringLiteral("Odd numbers"), badNumbers},
    };
    for (const auto &[text, style] : rows) {
        const auto bitmap = CaptionRenderer::bitmap(text, style, kPortrait, 1);
        ASSERT_TRUE(bitmap) << text.toStdString();
        EXPECT_TRUE(anyOpaquePixel(bitmap->image)) << text.toStdString();
    }
}

TEST(CaptionRendererTest, extendedRangeCopiesDoubleLinearColourAndKeepAlpha)
{
    QImage image(2, 1, QImage::Format_ARGB32_Premultiplied);
    image.setPixel(0, 0, qRgba(255, 255, 255, 255));
    image.setPixel(1, 0, qRgba(64, 0, 0, 128)); // premultiplied: colour 128/255 at half alpha
    const QImage copy = CaptionRenderer::extendedRangeImage(image, 2);
    ASSERT_EQ(copy.format(), QImage::Format_RGBA16FPx4_Premultiplied);
    const auto *white = reinterpret_cast<const qfloat16 *>(copy.constScanLine(0));
    EXPECT_NEAR(float(white[0]), 2.0f, 0.01f);
    EXPECT_NEAR(float(white[3]), 1.0f, 0.001f);
    const qfloat16 *red = white + 4;
    const double alpha = 128 / 255.0;
    const double linear = std::pow((64 / alpha / 255.0 + 0.055) / 1.055, 2.4);
    EXPECT_NEAR(float(red[0]), 2 * linear * alpha, 0.01);
    EXPECT_NEAR(float(red[3]), alpha, 0.002);
    EXPECT_EQ(CaptionRenderer::extendedRangeImage(image, 2).cacheKey(), copy.cacheKey());
}

} // namespace
